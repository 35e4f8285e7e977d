#include "platform/win32/win32_gdi.h"

#include <windows.h>

namespace platform::win32 {
namespace {

HandleKind KindOf(HGDIOBJ object) {
  switch (GetObjectType(object)) {
    case OBJ_REGION:
      return HandleKind::kRegion;
    case OBJ_PEN:
    case OBJ_EXTPEN:
      return HandleKind::kPen;
    case OBJ_BRUSH:
      return HandleKind::kBrush;
    case OBJ_FONT:
      return HandleKind::kFont;
    case OBJ_BITMAP:
      return HandleKind::kBitmap;
    default:
      return HandleKind::kOther;
  }
}

}  // namespace

GdiObject::GdiObject(void* handle) : handle_(handle) {
  if (handle_ == nullptr) return;
  kind_ = KindOf(static_cast<HGDIOBJ>(handle_));
  CountHandle(kind_, +1);
}

void GdiObject::Reset() {
  if (handle_ == nullptr) return;
  DeleteObject(static_cast<HGDIOBJ>(handle_));
  CountHandle(kind_, -1);
  handle_ = nullptr;
}

void* GdiObject::Release() {
  if (handle_ != nullptr) CountHandle(kind_, -1);
  return std::exchange(handle_, nullptr);
}

void DeleteMemoryDc(void* dc) {
  DeleteDC(static_cast<HDC>(dc));
}

MemoryDc NewMemoryDc() {
  return MemoryDc(CreateCompatibleDC(nullptr));
}

WindowDc::WindowDc(void* hwnd) : hwnd_(hwnd), dc_(GetDC(static_cast<HWND>(hwnd))) {
  if (dc_ != nullptr) CountHandle(HandleKind::kWindowDc, +1);
}

WindowDc::~WindowDc() {
  if (dc_ == nullptr) return;
  ReleaseDC(static_cast<HWND>(hwnd_), static_cast<HDC>(dc_));
  CountHandle(HandleKind::kWindowDc, -1);
}

Selection::Selection(void* dc, void* object)
    : dc_(dc),
      old_(object != nullptr && dc != nullptr
               ? SelectObject(static_cast<HDC>(dc), static_cast<HGDIOBJ>(object))
               : nullptr) {}

Selection::~Selection() {
  if (old_ != nullptr) SelectObject(static_cast<HDC>(dc_), static_cast<HGDIOBJ>(old_));
}

}  // namespace platform::win32
