#include "platform/x11/x11_window_menu.h"

#include "platform/types.h"

namespace platform::x11 {

WindowMenu::WindowMenu(const WindowStyle& style) {
  if (style.frame == FrameStyle::kPopup) return;  // menus and hints have no window menu
  entries_.push_back({syscmd::kMove, "&Verschieben", true});
  // A dialog frame shows no minimize box, whatever the style asks for.
  if (style.minimize_box && style.frame != FrameStyle::kDialog) {
    entries_.push_back({syscmd::kMinimize, "Mi&nimieren", true});
  }
  entries_.push_back({syscmd::kClose,
                      "&Schlie\xC3\x9F"
                      "en\tAlt+F4",
                      true});
}

void WindowMenu::Append(unsigned command, std::string_view text) {
  entries_.push_back({command, std::string(text), true});
}

void WindowMenu::Enable(unsigned command, bool enabled) {
  if (enabled) {
    disabled_.erase(command);
  } else {
    disabled_.insert(command);
  }
}

std::vector<MenuEntry> WindowMenu::Entries() const {
  std::vector<MenuEntry> out = entries_;
  for (MenuEntry& e : out) e.enabled = IsEnabled(e.command);
  return out;
}

}  // namespace platform::x11
