#pragma once
// Zeroed bytes in pages of their own: given back to the system the moment they are freed,
// where a heap block of the same size would stay resident in the heap's free lists.
#include <sys/mman.h>

#include <cstddef>
#include <utility>

namespace platform::x11 {

class PageBuffer {
 public:
  PageBuffer() = default;
  // `size` zeroed bytes; empty where the system has no room.
  explicit PageBuffer(std::size_t size) {
    if (size == 0) return;
    void* p = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) return;
    data_ = static_cast<char*>(p);
    size_ = size;
  }
  ~PageBuffer() {
    if (data_) munmap(data_, size_);
  }
  PageBuffer(PageBuffer&& other) noexcept
      : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}
  PageBuffer& operator=(PageBuffer&& other) noexcept {
    PageBuffer gone(std::move(*this));
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
    return *this;
  }
  PageBuffer(const PageBuffer&) = delete;
  PageBuffer& operator=(const PageBuffer&) = delete;

  char* data() const { return data_; }
  bool empty() const { return data_ == nullptr; }

 private:
  char* data_ = nullptr;
  std::size_t size_ = 0;
};

}  // namespace platform::x11
