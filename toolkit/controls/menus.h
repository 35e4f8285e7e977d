#pragma once
// Popup menus. A TPopupMenu holds TMenuItems (nested in it in the stored form); Popup(x, y)
// shows them in a popup window at a screen point and runs its own loop until the menu
// closes: a click on an item chooses it, a click elsewhere, Escape or the application
// losing activation closes it without a choice. The chosen item's OnClick runs after the
// window has gone and before Popup returns, exactly once.
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/controls/menu_popup.h"
#include "toolkit/forms/control.h"
#include "toolkit/model/component.h"
#include "toolkit/model/types.h"

namespace tk {

class TPopupMenu;
class MenuPopupWindow;

class TMenuItem : public TComponent {
 public:
  explicit TMenuItem(TComponent* owner);
  ~TMenuItem() override;

  // "-" makes the item a separator line.
  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string_view c) { caption_ = c; }
  bool IsSeparator() const { return caption_ == "-"; }
  bool Checked() const { return checked_; }
  void SetChecked(bool v) { checked_ = v; }
  // The default item is drawn bold.
  bool Default() const { return default_; }
  void SetDefault(bool v) { default_ = v; }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool v) { enabled_ = v; }
  bool Visible() const { return visible_; }
  void SetVisible(bool v) { visible_ = v; }
  // The number the window menu reports for this item (its command).
  int Tag() const { return tag_; }
  void SetTag(int t) { tag_ = t; }

  TPopupMenu* Menu() const { return menu_; }
  // Fires OnClick when the item is enabled.
  void Click();

  TNotifyEvent OnClick;

  // Stored forms nest items in their menu; items do not nest in items (no submenus).
  void SetParentComponent(TComponent* parent) override;
  std::vector<TComponent*> GetChildren() const override { return {}; }

  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }

 private:
  friend class TPopupMenu;
  class MenuPopupWindow;
  TPopupMenu* menu_ = nullptr;
  std::string caption_;
  bool checked_ = false;
  bool default_ = false;
  bool enabled_ = true;
  bool visible_ = true;
  int tag_ = 0;
};

// The sides a menu unrolls from, as the popup window takes them; maNone switches it off.
enum TMenuAnimation : unsigned {
  maLeftToRight = kSlideFromLeft,
  maRightToLeft = kSlideFromRight,
  maTopToBottom = kSlideFromTop,
  maBottomToTop = kSlideFromBottom,
  maNone = 16,
};
using TMenuAnimations = unsigned;

class TPopupMenu : public TComponent {
 public:
  explicit TPopupMenu(TComponent* owner);
  ~TPopupMenu() override;

  int Count() const { return static_cast<int>(items_.size()); }
  TMenuItem* Items(int i) const { return items_.at(static_cast<std::size_t>(i)); }
  // An item belongs to one menu at a time; adding it here takes it out of any other.
  void Add(TMenuItem* item);
  void Remove(TMenuItem* item);

  // With sides set, the menu unrolls from them over about 150 ms (maRightToLeft: from the
  // right edge leftwards); with the empty set or maNone it appears at once.
  TMenuAnimations MenuAnimation() const { return animation_; }
  void SetMenuAnimation(TMenuAnimations a) { animation_ = a; }
  // Whether a right click on a control that names this menu opens it.
  bool AutoPopup() const { return auto_popup_; }
  void SetAutoPopup(bool v) { auto_popup_ = v; }
  // The control the menu was last opened for (null when opened by a program call).
  TComponent* PopupComponent() const { return popup_component_; }
  void SetPopupComponent(TComponent* c) { popup_component_ = c; }

  // Shows the menu with its top-left at screen (x, y) (moved to stay on the screen) and
  // returns when it has closed, through the application's menu host. Does nothing without
  // one or when the menu is already open.
  void Popup(int x, int y);
  bool IsOpen() const { return open_window_ != nullptr; }
  // Closes an open menu without a choice (the application lost activation).
  void CloseMenu();

  TNotifyEvent OnPopup;

  std::vector<TComponent*> GetChildren() const override;

  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }

 private:
  friend class StandardMenuHost;  // marks the menu open while its window runs
  std::vector<TMenuItem*> items_;
  TMenuAnimations animation_ = 0;
  bool auto_popup_ = true;
  MenuPopupWindow* open_window_ = nullptr;
  TComponent* popup_component_ = nullptr;
};

}  // namespace tk
