#pragma once
// How forms reach menus. Forms know no menu window: a control's popup menu, a program's
// TPopupMenu::Popup, the window menu where the frame brings none, and the keys typed while a
// menu is open all go through the one host the application holds. The controls library
// installs it (InstallStandardControls, StandardMenuHost); where a menu goes on the screen is
// the host's decision.
#include <optional>
#include <vector>

#include "gfx/geometry.h"
#include "platform/native_window.h"
#include "toolkit/model/types.h"

namespace tk {

class TControl;
class TPopupMenu;

class MenuHost {
 public:
  virtual ~MenuHost() = default;

  // A right click at client point `at` of `control`: opens the popup menu the control names
  // when that one opens on a click (AutoPopup), and returns once it has closed. False when
  // no menu opened.
  virtual bool OpenControlMenu(TControl& control, gfx::Point at) = 0;
  // Shows `menu` asked for with its top-left at screen point `at` and returns once it has
  // closed, the chosen item's OnClick run.
  virtual void OpenPopupMenu(TPopupMenu& menu, gfx::Point at) = 0;
  // The window menu for frames that bring none: `entries` asked for at screen point `at`;
  // the chosen entry's command, nothing when the menu closed without a choice.
  virtual std::optional<unsigned> OpenWindowMenu(const std::vector<platform::MenuEntry>& entries,
                                                 gfx::Point at) = 0;
  // A menu never takes the focus, so the active form hands it the keyboard: true while a
  // menu is open, whether it used the key or not (the form's controls then hear nothing).
  virtual bool KeyDown(int key, TShiftState shift) = 0;
  virtual bool Typed(char32_t c) = 0;
};

}  // namespace tk
