#pragma once
// Owners for GDI objects and device contexts: each gives its handle back, and restores what
// was selected before, on every path out of a drawing call. Each counts what it holds
// (win32_handle_count.h). Handles are kept as void* so this header needs no <windows.h>.
#include <utility>

#include "platform/win32/win32_handle_count.h"

namespace platform::win32 {

// Deletes the GDI object (region, pen, brush, font, bitmap) it holds.
class GdiObject {
 public:
  GdiObject() = default;
  explicit GdiObject(void* handle);
  ~GdiObject() { Reset(); }
  GdiObject(GdiObject&& o) noexcept : handle_(std::exchange(o.handle_, nullptr)), kind_(o.kind_) {}
  GdiObject& operator=(GdiObject&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, nullptr);
      kind_ = o.kind_;
    }
    return *this;
  }
  GdiObject(const GdiObject&) = delete;
  GdiObject& operator=(const GdiObject&) = delete;

  void* Get() const { return handle_; }
  explicit operator bool() const { return handle_ != nullptr; }
  void Reset();
  // Hands the object to whoever deletes it from now on (the system, for a window's region).
  void* Release();

 private:
  void* handle_ = nullptr;
  HandleKind kind_ = HandleKind::kOther;
};

// A memory device context (CreateCompatibleDC on the screen's), deleted at the end.
void DeleteMemoryDc(void* dc);
using MemoryDc = CountedHandle<HandleKind::kMemoryDc, &DeleteMemoryDc>;
MemoryDc NewMemoryDc();

// The device context of a window (GetDC; null: the screen's) for one scope.
class WindowDc {
 public:
  explicit WindowDc(void* hwnd);
  ~WindowDc();
  WindowDc(const WindowDc&) = delete;
  WindowDc& operator=(const WindowDc&) = delete;

  void* Get() const { return dc_; }
  explicit operator bool() const { return dc_ != nullptr; }

 private:
  void* hwnd_;
  void* dc_;
};

// Selects an object into a device context for one scope.
class Selection {
 public:
  Selection(void* dc, void* object);
  ~Selection();
  Selection(const Selection&) = delete;
  Selection& operator=(const Selection&) = delete;

 private:
  void* dc_;
  void* old_;
};

}  // namespace platform::win32
