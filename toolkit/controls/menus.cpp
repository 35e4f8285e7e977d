#include "toolkit/controls/menus.h"

#include <algorithm>
#include <stdexcept>

#include "toolkit/controls/menu_popup.h"
#include "toolkit/forms/application.h"
#include "toolkit/model/class_builder.h"

namespace tk {

TMenuItem::TMenuItem(TComponent* owner) : TComponent(owner) {}

TMenuItem::~TMenuItem() {
  if (menu_) menu_->Remove(this);
}

void TMenuItem::Click() {
  if (enabled_) OnClick(this);
}

void TMenuItem::SetParentComponent(TComponent* parent) {
  if (auto* menu = As<TPopupMenu>(parent)) {
    menu->Add(this);
    return;
  }
  throw std::invalid_argument("menu item " + Name() + " must be nested in a popup menu");
}

const ClassInfo& TMenuItem::StaticClass() {
  static const ClassInfo info =
      ClassBuilder<TMenuItem>("TMenuItem", &TComponent::StaticClass())
          .String("Caption", &TMenuItem::Caption, &TMenuItem::SetCaption, std::string())
          .Bool("Checked", &TMenuItem::Checked, &TMenuItem::SetChecked, false)
          .Bool("Default", &TMenuItem::Default, &TMenuItem::SetDefault, false)
          .Bool("Enabled", &TMenuItem::Enabled, &TMenuItem::SetEnabled, true)
          .Int("Tag", &TMenuItem::Tag, &TMenuItem::SetTag, 0)
          .Bool("Visible", &TMenuItem::Visible, &TMenuItem::SetVisible, true)
          .Event("OnClick", &TMenuItem::OnClick)
          .Build();
  return info;
}

TPopupMenu::TPopupMenu(TComponent* owner) : TComponent(owner) {}

TPopupMenu::~TPopupMenu() {
  // Items may outlive the menu (the form owns both and frees them in its own order).
  for (TMenuItem* item : items_) item->menu_ = nullptr;
}

void TPopupMenu::Add(TMenuItem* item) {
  if (item == nullptr || item->menu_ == this) return;
  if (item->menu_) item->menu_->Remove(item);
  items_.push_back(item);
  item->menu_ = this;
}

void TPopupMenu::Remove(TMenuItem* item) {
  auto it = std::find(items_.begin(), items_.end(), item);
  if (it == items_.end()) return;
  items_.erase(it);
  item->menu_ = nullptr;
}

std::vector<TComponent*> TPopupMenu::GetChildren() const {
  return {items_.begin(), items_.end()};
}

namespace {

// maNone asks for no animation at all, as does the empty set: the plain show.
unsigned SlideSides(TMenuAnimations a) {
  if (a & maNone) return kSlideNone;
  return a & (maLeftToRight | maRightToLeft | maTopToBottom | maBottomToTop);
}

}  // namespace

void TPopupMenu::Popup(int x, int y) {
  if (open_window_ || Application == nullptr) return;
  OnPopup(this);
  // Hidden items are left out; the indices map the popup's rows back to the items.
  std::vector<PopupItem> rows;
  std::vector<TMenuItem*> shown;
  for (TMenuItem* item : items_) {
    if (!item->Visible()) continue;
    rows.push_back({item->Caption(), item->Enabled(), item->Default(), item->Checked()});
    shown.push_back(item);
  }
  if (rows.empty()) return;

  std::optional<std::size_t> chosen;
  {
    MenuPopupWindow window(Application->Platform(), std::move(rows));
    struct OpenScope {
      TPopupMenu& menu;
      OpenScope(TPopupMenu& m, MenuPopupWindow& w) : menu(m) { menu.open_window_ = &w; }
      ~OpenScope() { menu.open_window_ = nullptr; }
    } scope(*this, window);
    chosen = window.Run({x, y}, SlideSides(animation_));
  }
  // The window is gone now; the item may close the form or open the menu again.
  if (chosen) {
    TMenuItem* item = shown[*chosen];
    // The handler may have removed the item in the meantime (a timer in the menu's loop).
    if (std::find(items_.begin(), items_.end(), item) != items_.end()) item->Click();
  }
}

void TPopupMenu::CloseMenu() {
  if (open_window_) open_window_->Cancel();
}

const ClassInfo& TPopupMenu::StaticClass() {
  static const ClassInfo info =
      ClassBuilder<TPopupMenu>("TPopupMenu", &TComponent::StaticClass())
          .Bool("AutoPopup", &TPopupMenu::AutoPopup, &TPopupMenu::SetAutoPopup, true)
          .Set("MenuAnimation",
               {"maLeftToRight", "maRightToLeft", "maTopToBottom", "maBottomToTop", "maNone"},
               &TPopupMenu::MenuAnimation, &TPopupMenu::SetMenuAnimation, TMenuAnimations{0})
          .Event("OnPopup", &TPopupMenu::OnPopup)
          .Build();
  return info;
}

bool PopupAt(TControl& control, int x, int y) {
  TPopupMenu* menu = control.PopupMenu();
  if (menu == nullptr || !menu->AutoPopup()) return false;
  const gfx::Point screen = control.ClientToScreen({x, y});
  menu->SetPopupComponent(&control);
  menu->Popup(screen.x, screen.y);
  return true;
}

std::optional<unsigned> ShowWindowMenu(const std::vector<platform::MenuEntry>& entries,
                                       gfx::Point screen) {
  if (Application == nullptr || entries.empty()) return std::nullopt;
  std::vector<PopupItem> rows;
  for (const platform::MenuEntry& e : entries) rows.push_back({e.text, e.enabled});
  MenuPopupWindow window(Application->Platform(), std::move(rows));
  const std::optional<std::size_t> chosen = window.Run(screen);
  if (!chosen) return std::nullopt;
  return entries[*chosen].command;
}

}  // namespace tk
