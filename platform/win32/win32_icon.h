#pragma once
// Window icons made from our images.
#include <utility>

#include "gfx/image.h"

namespace platform::win32 {

// Owns an HICON (kept as void*, so no <windows.h> here) and destroys it; counted as
// HandleKind::kIcon while it holds one.
class Icon {
 public:
  Icon() = default;
  explicit Icon(void* handle);
  ~Icon() { Reset(); }
  Icon(Icon&& o) noexcept : handle_(std::exchange(o.handle_, nullptr)) {}
  Icon& operator=(Icon&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, nullptr);
    }
    return *this;
  }
  Icon(const Icon&) = delete;
  Icon& operator=(const Icon&) = delete;

  void* Get() const { return handle_; }
  void Reset();

 private:
  void* handle_ = nullptr;
};

// An opaque icon of `width` x `height` showing `image` scaled to that size (nearest pixel).
// Empty when the image is empty or the system refuses.
Icon MakeIcon(const gfx::Image& image, int width, int height);

}  // namespace platform::win32
