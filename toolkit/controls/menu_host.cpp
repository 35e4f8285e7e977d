#include "toolkit/controls/menu_host.h"

#include <algorithm>
#include <cstdint>

#include "toolkit/controls/menu_popup.h"
#include "toolkit/controls/menus.h"
#include "toolkit/forms/application.h"
#include "toolkit/forms/control.h"
#include "toolkit/forms/forms.h"

namespace tk {
namespace {

// maNone asks for no animation at all, as does the empty set: the plain show.
unsigned SlideSides(TMenuAnimations a) {
  if (a & maNone) return kSlideNone;
  return a & (maLeftToRight | maRightToLeft | maTopToBottom | maBottomToTop);
}

}  // namespace

bool StandardMenuHost::OpenControlMenu(TControl& control, gfx::Point at) {
  TPopupMenu* menu = control.PopupMenu();
  if (menu == nullptr || !menu->AutoPopup()) return false;
  menu->SetPopupComponent(&control);
  OpenPopupMenu(*menu, control.ClientToScreen(at));
  return true;
}

void StandardMenuHost::OpenPopupMenu(TPopupMenu& menu, gfx::Point at) {
  if (menu.IsOpen()) return;
  menu.OnPopup(&menu);
  // Hidden items are left out; the indices map the popup's rows back to the items.
  std::vector<PopupItem> rows;
  std::vector<TMenuItem*> shown;
  for (int i = 0; i < menu.Count(); ++i) {
    TMenuItem* item = menu.Items(i);
    if (!item->Visible()) continue;
    rows.push_back({item->Caption(), item->Enabled(), item->Default(), item->Checked()});
    shown.push_back(item);
  }
  if (rows.empty()) return;

  std::optional<std::size_t> chosen;
  {
    MenuPopupWindow window(platform_, std::move(rows), MenuDpi());
    struct OpenScope {
      TPopupMenu& menu;
      OpenScope(TPopupMenu& m, MenuPopupWindow& w) : menu(m) { menu.open_window_ = &w; }
      ~OpenScope() { menu.open_window_ = nullptr; }
    } scope(menu, window);
    chosen = Run(window, at, SlideSides(menu.MenuAnimation()));
  }
  // The window is gone now; the item may close the form or open the menu again.
  if (!chosen) return;
  TMenuItem* item = shown[*chosen];
  // A handler may have removed or freed the item in the meantime (a timer in the menu's
  // loop): only one the menu still holds is clicked.
  for (int i = 0; i < menu.Count(); ++i) {
    if (menu.Items(i) == item) {
      item->Click();
      return;
    }
  }
}

std::optional<unsigned> StandardMenuHost::OpenWindowMenu(
    const std::vector<platform::MenuEntry>& entries, gfx::Point at) {
  if (entries.empty()) return std::nullopt;
  std::vector<PopupItem> rows;
  for (const platform::MenuEntry& e : entries) rows.push_back({e.text, e.enabled});
  MenuPopupWindow window(platform_, std::move(rows), MenuDpi());
  const std::optional<std::size_t> chosen = Run(window, at, kSlideNone);
  if (!chosen) return std::nullopt;
  return entries[*chosen].command;
}

bool StandardMenuHost::KeyDown(int key, TShiftState) {
  if (open_.empty()) return false;
  open_.back()->HandleKey(key);
  return true;
}

bool StandardMenuHost::Typed(char32_t c) {
  if (open_.empty()) return false;
  open_.back()->HandleChar(c);
  return true;
}

unsigned StandardMenuHost::MenuDpi() const {
  // The scale of the form the menu opens for: menus open from the active one.
  const TScreen* screen = Screen();
  const TCustomForm* form = screen ? screen->ActiveForm() : nullptr;
  return form ? form->Dpi() : gfx::kDesignDpi;
}

gfx::Point StandardMenuHost::Place(gfx::Point at, gfx::Size size) const {
  // The monitor of the invoking point, never the whole desktop: a menu opened near the seam
  // of two monitors would otherwise hang across it.
  const gfx::Rect area = platform_.GetDesktop().MonitorAt(at).area;
  // Below and right of the point; across an edge, on the other side of the point; held at
  // the monitor's near edge where neither side has room (or the point lies off it).
  auto side = [](int from, int extent, int lo, int hi) {
    int v = from;
    if (std::int64_t{v} + extent > hi) v = from - extent;
    return std::max(lo, v);
  };
  return {side(at.x, size.width, area.left, area.right),
          side(at.y, size.height, area.top, area.bottom)};
}

std::optional<std::size_t> StandardMenuHost::Run(MenuPopupWindow& window, gfx::Point at,
                                                 unsigned slide) {
  struct OpenScope {
    std::vector<MenuPopupWindow*>& open;
    OpenScope(std::vector<MenuPopupWindow*>& o, MenuPopupWindow& w) : open(o) {
      open.push_back(&w);
    }
    ~OpenScope() { open.pop_back(); }
  } scope(open_, window);
  return window.Run(Place(at, window.WindowSize()), slide);
}

}  // namespace tk
