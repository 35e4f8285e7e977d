#include "toolkit/controls/menus.h"

#include <algorithm>
#include <stdexcept>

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

void TPopupMenu::Popup(int x, int y) {
  if (open_window_ || Application == nullptr || Application->Menus() == nullptr) return;
  Application->Menus()->OpenPopupMenu(*this, {x, y});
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

}  // namespace tk
