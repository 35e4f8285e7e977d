#pragma once
// A byte stream in memory: what binary extra values are read from and written to.
#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

namespace tk {

class StreamError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TMemoryStream {
 public:
  TMemoryStream() = default;
  explicit TMemoryStream(std::span<const std::uint8_t> data) : data_(data.begin(), data.end()) {}

  void Write(std::span<const std::uint8_t> bytes) {
    data_.insert(data_.begin() + static_cast<std::ptrdiff_t>(pos_), bytes.begin(), bytes.end());
    pos_ += bytes.size();
  }
  // Throws StreamError when fewer than `n` bytes are left.
  std::span<const std::uint8_t> Read(std::size_t n) {
    if (n > data_.size() - pos_) throw StreamError("read past the end of the stream");
    std::span<const std::uint8_t> out(data_.data() + pos_, n);
    pos_ += n;
    return out;
  }
  std::span<const std::uint8_t> Remaining() const {
    return {data_.data() + pos_, data_.size() - pos_};
  }
  std::size_t Size() const { return data_.size(); }
  std::size_t Position() const { return pos_; }
  void Seek(std::size_t pos) { pos_ = pos > data_.size() ? data_.size() : pos; }
  const std::vector<std::uint8_t>& Data() const { return data_; }

 private:
  std::vector<std::uint8_t> data_;
  std::size_t pos_ = 0;
};

}  // namespace tk
