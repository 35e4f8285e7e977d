// Pointer handling and button groups of THemisphereButton. Only presses on the round face
// count; a click is a tracked left press released on the face. The base control's slots are
// raised from here, through the base's handlers, and only from here: the form's own click
// dispatch is off for the button.
#include "components/hemisphere/Hemibtn.h"

namespace hemi {

void THemisphereButton::MouseDown(tk::TMouseButton button, tk::TShiftState shift, int x, int y) {
  if (!Enabled() || !IsOnFace(x, y)) return;
  tk::TGraphicControl::MouseDown(button, shift, x, y);
  if (button != tk::mbLeft) return;
  tracking_ = true;
  down_at_press_ = down_;
  SetDown(true);
  if ((shift & tk::ssDouble) != 0) DblClick();
}

void THemisphereButton::MouseMove(tk::TShiftState shift, int x, int y) {
  // A button that was already down stays down while the pointer wanders.
  if (tracking_ && !down_at_press_) SetDown(IsOnFace(x, y));
  tk::TGraphicControl::MouseMove(shift, x, y);
}

void THemisphereButton::MouseUp(tk::TMouseButton button, tk::TShiftState shift, int x, int y) {
  // Any button's release ends the tracking, whichever button started it.
  if (tracking_) {
    tracking_ = false;
    if (IsOnFace(x, y)) {
      Click();
      ClickInGroup();
    }
  }
  tk::TGraphicControl::MouseUp(button, shift, x, y);
}

void THemisphereButton::ClickInGroup() {
  if (group_index_ == 0) {
    SetDown(false);
    return;
  }
  // A member that was down stays down unless the group allows all up.
  if (!allow_all_up_ && down_at_press_) return;
  for (THemisphereButton* member : GroupMembers()) {
    if (member != this) member->SetDown(false);
  }
  SetDown(!down_at_press_);
}

std::vector<THemisphereButton*> THemisphereButton::GroupMembers() const {
  std::vector<THemisphereButton*> members;
  tk::TComponent* owner = Owner();
  if (owner == nullptr) {
    // No owner means no component list to walk: the button is its group's only member.
    members.push_back(const_cast<THemisphereButton*>(this));
    return members;
  }
  for (int i = 0; i < owner->ComponentCount(); ++i) {
    THemisphereButton* b = tk::As<THemisphereButton>(owner->Components(i));
    if (b != nullptr && b->group_index_ == group_index_) members.push_back(b);
  }
  return members;
}

}  // namespace hemi
