#pragma once
// Little-endian fields of file formats and streams.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace base {

inline void PutU16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

inline void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  PutU16(out, v & 0xFFFF);
  PutU16(out, v >> 16);
}

inline void PutU64(std::vector<std::uint8_t>& out, std::uint64_t v) {
  PutU32(out, static_cast<std::uint32_t>(v & 0xFFFFFFFF));
  PutU32(out, static_cast<std::uint32_t>(v >> 32));
}

// A field written over bytes that are already there (a header patched in a copy); the caller
// has checked that they exist.
inline void SetU16(std::span<std::uint8_t> d, std::size_t at, std::uint32_t v) {
  d[at] = static_cast<std::uint8_t>(v);
  d[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

inline void SetU32(std::span<std::uint8_t> d, std::size_t at, std::uint32_t v) {
  SetU16(d, at, v & 0xFFFF);
  SetU16(d, at + 2, v >> 16);
}

// The caller has checked that the bytes exist.
inline std::uint32_t GetU16(std::span<const std::uint8_t> d, std::size_t at) {
  return static_cast<std::uint32_t>(d[at]) | (static_cast<std::uint32_t>(d[at + 1]) << 8);
}

inline std::uint32_t GetU32(std::span<const std::uint8_t> d, std::size_t at) {
  return GetU16(d, at) | (GetU16(d, at + 2) << 16);
}

inline std::uint64_t GetU64(std::span<const std::uint8_t> d, std::size_t at) {
  return GetU32(d, at) | (static_cast<std::uint64_t>(GetU32(d, at + 4)) << 32);
}

inline std::int32_t GetI32(std::span<const std::uint8_t> d, std::size_t at) {
  return static_cast<std::int32_t>(GetU32(d, at));
}

}  // namespace base
