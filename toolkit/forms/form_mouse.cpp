// TCustomForm pointer dispatch. The control under the pointer is the topmost visible one;
// a disabled control takes nothing but still covers what lies below it. A left press on a
// control that captures keeps every pointer event on it until the release; without a
// capture a release goes to whatever lies under the pointer (so a right or middle release
// counts only over the control), also where the window system grabs on every press. A right
// click on the bare form, or on a passive control that leaves it to the form, opens the
// form's menu. A capture the system takes away ends the press for every control alike: the
// control hears the release it will never get, and no click.
#include "toolkit/forms/application.h"
#include "toolkit/forms/forms.h"
#include "toolkit/forms/hint_controller.h"

namespace tk {
namespace {

bool EnabledAll(const TControl* c) {
  for (; c; c = c->Parent()) {
    if (!c->Enabled()) return false;
  }
  return true;
}

platform::Cursor ToPlatform(TCursor c) {
  switch (c) {
    case crHandPoint:
      return platform::Cursor::kHandPoint;
    case crIBeam:
      return platform::Cursor::kIBeam;
    case crSizeAll:
      return platform::Cursor::kSizeAll;
    case crHourGlass:
      return platform::Cursor::kWait;
    case crDefault:
    case crArrow:
      break;
  }
  return platform::Cursor::kArrow;
}

gfx::Point Local(const TControl* c, gfx::Point p) {
  const gfx::Point o = c->OriginInForm();
  return {p.x - o.x, p.y - o.y};
}

}  // namespace

void TCustomForm::SetHover(TControl* c) {
  if (c == hover_) return;
  TControl* old = hover_;
  hover_ = c;
  // Exactly one leave for the control left, then one enter for the one reached.
  if (old) old->MouseLeave();
  if (hover_ == c && c) c->MouseEnter();
}

void TCustomForm::UpdateCursor() {
  if (!window_) return;
  TCursor cursor = crDefault;
  for (const TControl* c = hover_ ? hover_ : this; c && cursor == crDefault; c = c->Parent()) {
    cursor = c->Cursor();
  }
  window_->SetCursor(ToPlatform(cursor));
}

void TCustomForm::HandleMouseMove(TShiftState s, gfx::Point p) {
  if (!InputAllowed()) return;
  TControl* hit = ClientRect().Contains(p) ? ControlAtPos(p) : nullptr;
  TControl* live = hit && EnabledAll(hit) ? hit : nullptr;
  SetHover(live);
  UpdateCursor();
  if (Application) Application->Hints().PointerOver(live, ClientToScreen(p));
  if (capture_) {
    const gfx::Point l = Local(capture_, p);
    capture_->MouseMove(s, l.x, l.y);
  } else if (live) {
    const gfx::Point l = Local(live, p);
    live->MouseMove(s, l.x, l.y);
  } else if (!hit && ClientRect().Contains(p)) {
    TControl::MouseMove(s, p.x, p.y);
  }
}

void TCustomForm::HandleMouseLeave() {
  SetHover(nullptr);
  if (Application) Application->Hints().PointerOver(nullptr, {});
}

void TCustomForm::ReleaseCapture() {
  click_target_ = nullptr;
  if (!capture_) return;
  capture_ = nullptr;
  if (window_) window_->SetCapture(false);
}

void TCustomForm::HandleMouseDown(TMouseButton b, TShiftState s, gfx::Point p) {
  if (!InputAllowed()) return;
  if (Application) Application->Hints().Cancel();
  TControl* hit = ClientRect().Contains(p) ? ControlAtPos(p) : nullptr;
  TControl* target = capture_ ? capture_ : hit;
  if (!target) {
    if (!ClientRect().Contains(p)) return;
    if (b == mbRight) bare_right_press_ = true;
    if (b == mbLeft) click_target_ = this;
    TControl::MouseDown(b, s, p.x, p.y);
    return;
  }
  if (!EnabledAll(target)) return;
  if (b == mbRight) bare_right_press_ = !capture_ && !target->ClaimsRightClick();
  const unsigned style = target->ControlStyle();
  const bool dbl = (s & ssDouble) != 0 && (style & csDoubleClicks) != 0;
  if (!(style & csDoubleClicks)) s &= ~ssDouble;
  if (b == mbLeft && !capture_) {
    if (style & csCaptureMouse) {
      capture_ = target;
      if (window_) window_->SetCapture(true);
    }
    // A double click's second press makes no click of its own.
    click_target_ = (style & csClickEvents) && !dbl ? target : nullptr;
  }
  const gfx::Point l = Local(target, p);
  if (dbl && (style & csClickEvents)) {
    dispatching_ = target;
    target->DblClick();
    // The handler may have freed the control.
    if (dispatching_ != target) return;
    dispatching_ = nullptr;
  }
  target->MouseDown(b, s, l.x, l.y);
}

void TCustomForm::HandleMouseUp(TMouseButton b, TShiftState s, gfx::Point p) {
  // Releases still count behind a disabled form while a capture is under way: a press
  // that started before a modal form opened must end somewhere.
  if (!InputAllowed() && !capture_) return;
  TControl* hit = ClientRect().Contains(p) ? ControlAtPos(p) : nullptr;
  TControl* target = capture_ ? capture_ : hit;
  TControl* clicked = nullptr;
  if (b == mbLeft) {
    clicked = click_target_;
    ReleaseCapture();
  }
  if (!target) {
    if (!ClientRect().Contains(p)) return;
    if (clicked == this) Click();
    TControl::MouseUp(b, s, p.x, p.y);
    const bool bare_press = bare_right_press_;
    if (b == mbRight) bare_right_press_ = false;
    if (b == mbRight && bare_press) FormRightClick(p);
    return;
  }
  const bool bare_press = b == mbRight && bare_right_press_;
  if (b == mbRight) bare_right_press_ = false;
  if (!EnabledAll(target)) return;
  const gfx::Point l = Local(target, p);
  if (clicked == target && target->ClientRect().Contains(l)) {
    dispatching_ = target;
    target->Click();
    // The handler may have freed the control.
    if (dispatching_ != target) return;
    dispatching_ = nullptr;
  }
  dispatching_ = target;
  target->MouseUp(b, s, l.x, l.y);
  if (dispatching_ != target) return;
  dispatching_ = nullptr;
  // A right click on a control with a popup menu opens it, once the release is done; one
  // on a control that leaves it to the form is the form's.
  if (b != mbRight || hit != target || !Application) return;
  if (MenuHost* menus = Application->Menus(); menus && target->PopupMenu()) {
    menus->OpenControlMenu(*target, l);
  } else if (bare_press && !target->ClaimsRightClick()) {
    FormRightClick(p);
  }
}

void TCustomForm::FormRightClick(gfx::Point p) {
  if (!Application) return;
  // The form's own popup menu first; else, where the frame brings no window menu of its
  // own, ours.
  if (MenuHost* menus = Application->Menus(); menus && PopupMenu()) {
    menus->OpenControlMenu(*this, p);
  } else if (!Application->Platform().HasOwnWindowMenu()) {
    HandleWindowMenuRequest(ClientToScreen(p));
  }
}

void TCustomForm::HandleCaptureLost() {
  click_target_ = nullptr;
  TControl* target = capture_;
  if (!target) return;
  capture_ = nullptr;
  // Where the pointer is now, as a release there would report it; no button is held as far
  // as the form can tell.
  gfx::Point p{};
  if (Application) p = ScreenToClient(Application->Platform().GetDesktop().CursorPos());
  const gfx::Point l = Local(target, p);
  dispatching_ = target;
  target->MouseUp(mbLeft, 0, l.x, l.y);
  if (dispatching_ == target) dispatching_ = nullptr;
}

}  // namespace tk
