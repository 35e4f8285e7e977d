#pragma once
// Live counts of the handles the backend's owners hold, one per kind. A soak reads them
// before and after a thousand drawings: where the system's own figures are missing (Wine's
// GetGuiResources answers 0), they are the only way to see a handle that is never given back.
#include <utility>

namespace platform::win32 {

enum class HandleKind {
  kRegion,
  kPen,
  kBrush,
  kFont,
  kBitmap,
  kMemoryDc,  // made by CreateCompatibleDC, deleted by DeleteDC
  kWindowDc,  // taken by GetDC, given back by ReleaseDC
  kWindow,
  kIcon,
  kOther,  // a GDI object of another type
};
inline constexpr int kHandleKinds = static_cast<int>(HandleKind::kOther) + 1;

// How many handles of `kind` the owners hold now.
long LiveHandles(HandleKind kind);

// For the owners: a handle of `kind` was taken (+1) or given back (-1).
void CountHandle(HandleKind kind, int delta);

// Owns one handle of `Kind`, counted while it holds it, and gives it back with `Free`. The
// handle is kept as void*, so this header needs no <windows.h>.
template <HandleKind Kind, void (*Free)(void*)>
class CountedHandle {
 public:
  CountedHandle() = default;
  explicit CountedHandle(void* handle) : handle_(handle) {
    if (handle_ != nullptr) CountHandle(Kind, +1);
  }
  ~CountedHandle() { Reset(); }
  CountedHandle(CountedHandle&& o) noexcept : handle_(std::exchange(o.handle_, nullptr)) {}
  CountedHandle& operator=(CountedHandle&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, nullptr);
    }
    return *this;
  }
  CountedHandle(const CountedHandle&) = delete;
  CountedHandle& operator=(const CountedHandle&) = delete;

  void* Get() const { return handle_; }
  explicit operator bool() const { return handle_ != nullptr; }
  void Reset() {
    if (handle_ == nullptr) return;
    Free(handle_);
    CountHandle(Kind, -1);
    handle_ = nullptr;
  }

 private:
  void* handle_ = nullptr;
};

}  // namespace platform::win32
