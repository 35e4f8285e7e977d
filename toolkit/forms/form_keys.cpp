// TCustomForm keyboard dispatch: tab order, accelerators, then the focused control (or the
// form itself when nothing has the focus, or first with KeyPreview).
#include "toolkit/forms/application.h"
#include "toolkit/forms/forms.h"
#include "toolkit/forms/hint_controller.h"

namespace tk {
namespace {

char32_t AcceleratorOfKey(int key) {
  if (key >= 'A' && key <= 'Z') return static_cast<char32_t>(key - 'A' + 'a');
  if (key >= '0' && key <= '9') return static_cast<char32_t>(key);
  return 0;
}

// Every control below `w`, in stacking order, depth first.
bool AskControls(TWinControl& w, char32_t c) {
  for (int i = 0; i < w.ControlCount(); ++i) {
    TControl* control = w.Controls(i);
    if (!control->Visible() || !control->Enabled()) continue;
    if (control->DialogChar(c)) return true;
    if (auto* inner = As<TWinControl>(control); inner && AskControls(*inner, c)) return true;
  }
  return false;
}

}  // namespace

bool TCustomForm::HandleAccelerator(char32_t c) {
  return AskControls(*this, c);
}

void TCustomForm::HandleKeyDown(int key, TShiftState s) {
  if (Application && Application->Menus() && Application->Menus()->KeyDown(key, s)) return;
  if (!InputAllowed()) return;
  if (Application) Application->Hints().Cancel();
  swallow_char_ = false;
  int k = key;
  if (key_preview_) {
    TWinControl::KeyDown(k, s);
    if (k == 0) return;
  }
  const TShiftState mods = s & (ssShift | ssAlt | ssCtrl);
  if (k == platform::key::kTab && (mods & (ssAlt | ssCtrl)) == 0) {
    SelectNext((mods & ssShift) ? TabDirection::kBackward : TabDirection::kForward);
    // The tab character the key also types belongs to the move, not to a control.
    swallow_char_ = true;
    return;
  }
  // Shift held as well still means the accelerator (a user reaching for Alt+Shift); Ctrl with
  // Alt does not: on Windows that is AltGr, which types a character.
  if ((mods & ~ssShift) == ssAlt) {
    if (const char32_t c = AcceleratorOfKey(k); c != 0 && HandleAccelerator(c)) {
      swallow_char_ = true;
      return;
    }
  }
  if (active_control_) {
    active_control_->KeyDown(k, s);
  } else if (!key_preview_) {
    TWinControl::KeyDown(k, s);
  }
}

void TCustomForm::HandleChar(char32_t c) {
  if (Application && Application->Menus() && Application->Menus()->Typed(c)) return;
  if (!InputAllowed()) return;
  if (swallow_char_) {
    swallow_char_ = false;
    return;
  }
  char32_t ch = c;
  if (key_preview_) {
    TWinControl::KeyPress(ch);
    if (ch == 0) return;
  }
  if (active_control_) {
    active_control_->KeyPress(ch);
  } else if (!key_preview_) {
    // With nothing focused every typed character is the form's.
    TWinControl::KeyPress(ch);
  }
}

}  // namespace tk
