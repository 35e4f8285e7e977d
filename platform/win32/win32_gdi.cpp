#include "platform/win32/win32_gdi.h"

#include <windows.h>

namespace platform::win32 {

void GdiObject::Reset() {
  if (handle_ != nullptr) DeleteObject(static_cast<HGDIOBJ>(handle_));
  handle_ = nullptr;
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
