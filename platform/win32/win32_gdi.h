#pragma once
// Owners for GDI objects: each deletes its object, and restores what was selected before,
// on every path out of a drawing call.
#include <utility>

namespace platform::win32 {

// Deletes the GDI object (pen, brush, font, bitmap) it holds. The handle is kept as void* so
// this header needs no <windows.h>; the deleter lives in win32_gdi.cpp.
class GdiObject {
 public:
  GdiObject() = default;
  explicit GdiObject(void* handle) : handle_(handle) {}
  ~GdiObject() { Reset(); }
  GdiObject(GdiObject&& o) noexcept : handle_(std::exchange(o.handle_, nullptr)) {}
  GdiObject& operator=(GdiObject&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, nullptr);
    }
    return *this;
  }
  GdiObject(const GdiObject&) = delete;
  GdiObject& operator=(const GdiObject&) = delete;

  void* Get() const { return handle_; }
  explicit operator bool() const { return handle_ != nullptr; }
  void Reset();

 private:
  void* handle_ = nullptr;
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
