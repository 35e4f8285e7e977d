#pragma once
// Owns a window of ours that no other object stands for (an overlay strip): destroys it at
// the end, counted as HandleKind::kWindow while it lives. The handle is kept as void*, so
// this header needs no <windows.h>.
#include <utility>

namespace platform::win32 {

class OwnedWindow {
 public:
  OwnedWindow() = default;
  explicit OwnedWindow(void* hwnd);
  ~OwnedWindow() { Reset(); }
  OwnedWindow(OwnedWindow&& o) noexcept : hwnd_(std::exchange(o.hwnd_, nullptr)) {}
  OwnedWindow& operator=(OwnedWindow&& o) noexcept {
    if (this != &o) {
      Reset();
      hwnd_ = std::exchange(o.hwnd_, nullptr);
    }
    return *this;
  }
  OwnedWindow(const OwnedWindow&) = delete;
  OwnedWindow& operator=(const OwnedWindow&) = delete;

  void* Get() const { return hwnd_; }
  explicit operator bool() const { return hwnd_ != nullptr; }
  void Reset();

 private:
  void* hwnd_ = nullptr;
};

}  // namespace platform::win32
