// The window menu. It is the system's own: we add our entries to it, grey them, and read
// them back.
#include <windows.h>

#include <string>

#include "platform/win32/utf16.h"
#include "platform/win32/win32_window.h"

namespace platform::win32 {

// A dialog frame has no size or maximise box, and its form no minimised or maximised state
// of its own: its system menu offers what a dialog box's does, Move and Close, and nothing
// else a system may add (Wine adds an entry of its own).
void TrimDialogMenu(HWND hwnd) {
  HMENU menu = GetSystemMenu(hwnd, FALSE);
  if (menu == nullptr) return;
  // A separator is kept only between two entries that stay.
  bool after_entry = false;
  for (int i = 0; i < GetMenuItemCount(menu);) {
    const UINT id = GetMenuItemID(menu, i);
    const bool separator =
        (GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION) & MF_SEPARATOR) != 0;
    const bool keep =
        separator ? after_entry && i + 1 < GetMenuItemCount(menu) : id == SC_MOVE || id == SC_CLOSE;
    if (!keep) {
      DeleteMenu(menu, static_cast<UINT>(i), MF_BYPOSITION);
      continue;
    }
    after_entry = !separator;
    ++i;
  }
  // A separator left last, once the entries after it went.
  const int n = GetMenuItemCount(menu);
  if (n > 0 && (GetMenuState(menu, static_cast<UINT>(n - 1), MF_BYPOSITION) & MF_SEPARATOR)) {
    DeleteMenu(menu, static_cast<UINT>(n - 1), MF_BYPOSITION);
  }
}

void Win32Window::AppendMenuItem(unsigned command, std::string_view text) {
  HMENU menu = SystemMenu();
  if (menu != nullptr) AppendMenuW(menu, MF_STRING, command, Utf8ToUtf16(text).c_str());
}

void Win32Window::EnableMenuItem(unsigned command, bool enabled) {
  if (enabled) {
    disabled_.erase(command);
  } else {
    disabled_.insert(command);
  }
  HMENU menu = SystemMenu();
  if (menu != nullptr) {
    ::EnableMenuItem(menu, command, MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
  }
}

std::vector<MenuEntry> Win32Window::MenuEntries() const {
  std::vector<MenuEntry> entries;
  HMENU menu = SystemMenu();
  if (menu == nullptr) return entries;
  const int count = GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_STATE | MIIM_STRING;
    if (!GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info)) continue;
    if (info.fType & MFT_SEPARATOR) continue;
    std::wstring text(info.cch + 1, L'\0');
    info.dwTypeData = text.data();
    info.cch += 1;
    if (!GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info)) continue;
    text.resize(info.cch);
    entries.push_back(
        {info.wID, Utf16ToUtf8(text), (info.fState & (MFS_DISABLED | MFS_GRAYED)) == 0});
  }
  return entries;
}

}  // namespace platform::win32
