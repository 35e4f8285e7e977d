#pragma once
// The standard controls' menu host: every menu of the program opens here, as a popup window
// of its own (menu_popup.h) running its loop until it closes. It decides where a menu goes on
// the screen and hands the keyboard to the menu open innermost. InstallStandardControls
// installs one on the application.
#include <cstddef>
#include <optional>
#include <vector>

#include "platform/platform.h"
#include "toolkit/forms/menu_host.h"

namespace tk {

class MenuPopupWindow;

class StandardMenuHost : public MenuHost {
 public:
  explicit StandardMenuHost(platform::Platform& platform) : platform_(platform) {}

  bool OpenControlMenu(TControl& control, gfx::Point at) override;
  void OpenPopupMenu(TPopupMenu& menu, gfx::Point at) override;
  std::optional<unsigned> OpenWindowMenu(const std::vector<platform::MenuEntry>& entries,
                                         gfx::Point at) override;
  bool KeyDown(int key, TShiftState shift) override;
  bool Typed(char32_t c) override;

  // Where a menu of `size` asked for at screen point `at` puts its top-left: as classic menus
  // do, to the left of or above the point where it would leave the screen otherwise.
  unsigned MenuDpi() const;
  gfx::Point Place(gfx::Point at, gfx::Size size) const;

 private:
  // Runs `window` placed for `at` until it closes, the keyboard going to it meanwhile.
  std::optional<std::size_t> Run(MenuPopupWindow& window, gfx::Point at, unsigned slide);

  platform::Platform& platform_;
  // The menus open now; one opened from inside another's loop comes last.
  std::vector<MenuPopupWindow*> open_;
};

}  // namespace tk
