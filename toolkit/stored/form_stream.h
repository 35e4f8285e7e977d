#pragma once
// The binary form stream at the byte level (docs/form-stream.md): tags, bounds-checked
// cursor and builder, values, and a class-independent decoder. Every value carries its tag,
// so a stream can be walked without knowing the classes; the typed reader
// (form_reader.h) additionally checks each value against the property it is given to.
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/model/class_info.h"

namespace tk {

// Everything wrong with a stream, with the byte offset where it was found.
class FormStreamError : public std::runtime_error {
 public:
  FormStreamError(std::size_t offset, const std::string& message);
  std::size_t Offset() const { return offset_; }

 private:
  std::size_t offset_;
};

namespace form {

inline constexpr std::uint8_t kMagic[4] = {'K', 'F', 'R', 'M'};
inline constexpr std::uint8_t kVersion = 1;
inline constexpr std::size_t kHeaderSize = 5;
// Deeper nesting than any form needs is refused, so a hostile stream cannot exhaust the stack.
inline constexpr int kMaxDepth = 32;

// Record tags.
inline constexpr std::uint8_t kObject = 'O';
inline constexpr std::uint8_t kProperty = 'P';
inline constexpr std::uint8_t kExtra = 'X';
inline constexpr std::uint8_t kEnd = 'E';

// Value tags; each property kind has exactly one (kBool two).
enum ValueTag : std::uint8_t {
  kFalse = 0x01,
  kTrue = 0x02,
  kInteger = 0x03,      // i64
  kDouble = 0x04,       // IEEE binary64, finite
  kIdent = 0x05,        // enumeration identifier
  kSet = 0x06,          // u8 count, identifiers
  kColor = 0x07,        // i32
  kString = 0x08,       // u32 length, UTF-8
  kStrings = 0x09,      // u32 count, strings
  kFont = 0x0A,         // string name, i32 height, i32 colour, u8 style, u8 pitch, u8 charset
  kPicture = 0x0B,      // u32 length, one BMP file (0: no picture)
  kHandler = 0x0C,      // identifier: handler name
  kReference = 0x0D,    // identifier: component name
  kFilerValues = 0x0E,  // extra value: u32 length, primitive values (Boolean, integer, string)
  kFilerBinary = 0x0F,  // extra value: u32 length, bytes
};

// A tag or flag byte as the errors and dumps show it: "0x1F".
std::string HexByte(unsigned v);

// What a name in the stream names, and so what it may hold.
enum class NameKind {
  kIdentifier,     // a class name or an identifier value: never empty
  kComponentName,  // an identifier, or empty for a component without a name
  kPropertyName,   // a property path, its parts joined by dots ("Font.Name")
};

// Reads with every length checked against what is left; offsets count from the start of
// the whole stream, also in a cursor over a part of it.
class Cursor {
 public:
  explicit Cursor(std::span<const std::uint8_t> data, std::size_t base_offset = 0)
      : data_(data), base_(base_offset) {}

  std::size_t Offset() const { return base_ + pos_; }
  std::size_t Left() const { return data_.size() - pos_; }
  bool AtEnd() const { return pos_ == data_.size(); }
  std::uint8_t Peek() const;

  std::uint8_t U8();
  std::uint32_t U32();
  std::int32_t I32();
  std::int64_t I64();
  double F64();  // refuses NaN and infinities
  std::span<const std::uint8_t> Bytes(std::size_t n);
  // u32 length, then that many bytes.
  std::span<const std::uint8_t> Block();
  std::string Utf8String();
  // u8 length, then a name of the given kind; one the kind does not allow is refused.
  std::string Ident(NameKind kind = NameKind::kIdentifier);
  // A cursor over the next n bytes, which this one skips.
  Cursor Sub(std::size_t n);

  [[noreturn]] void Fail(const std::string& message) const;
  [[noreturn]] static void FailAt(std::size_t offset, const std::string& message);

 private:
  void Need(std::size_t n) const;
  std::span<const std::uint8_t> data_;
  std::size_t base_;
  std::size_t pos_ = 0;
};

class Builder {
 public:
  void U8(std::uint8_t v) { out_.push_back(v); }
  void U32(std::uint32_t v);
  void I32(std::int32_t v);
  void I64(std::int64_t v);
  void F64(double v);
  void Bytes(std::span<const std::uint8_t> b) { out_.insert(out_.end(), b.begin(), b.end()); }
  void Block(std::span<const std::uint8_t> b);
  void Utf8String(std::string_view s);
  // Checks what Cursor::Ident would check, so the writer never produces what the reader
  // refuses (std::invalid_argument).
  void Ident(std::string_view s, NameKind kind = NameKind::kIdentifier);

  std::vector<std::uint8_t>& Data() { return out_; }
  std::size_t Size() const { return out_.size(); }

 private:
  std::vector<std::uint8_t> out_;
};

// A value as stored: its tag, the decoded value, and for pictures and extra values the raw
// bytes (value stays empty).
struct StoredValue {
  std::uint8_t tag = 0;
  Value value;
  std::vector<std::uint8_t> bytes;
};

// The 5-byte header: magic and version.
void ReadHeader(Cursor& in);
void WriteHeader(Builder& out);

// One value with its tag (property values; not the extra-value tags).
StoredValue ReadStoredValue(Cursor& in);
// The tag that stores a property of `kind` holding `v`.
std::uint8_t TagFor(PropKind kind, const Value& v);
// Writes tag and value. Throws std::invalid_argument for what the format cannot hold (a
// font attribute out of its byte, a string that is not UTF-8, a picture too large).
void WriteStoredValue(Builder& out, PropKind kind, const Value& v);

// The stream as a tree, for tests and dumps: no class is looked up.
struct StoredExtra {
  std::string name;
  std::uint8_t tag = 0;  // kFilerValues or kFilerBinary
  std::vector<StoredValue> values;
  std::vector<std::uint8_t> bytes;  // kFilerBinary
};
struct StoredObject {
  std::string class_name;
  std::string name;
  std::vector<std::pair<std::string, StoredValue>> properties;
  std::vector<StoredExtra> extras;
  std::vector<StoredObject> children;
};
StoredObject DecodeStream(std::span<const std::uint8_t> data);

// Readable text of a decoded stream, one line per record.
std::string Dump(const StoredObject& root);

}  // namespace form
}  // namespace tk
