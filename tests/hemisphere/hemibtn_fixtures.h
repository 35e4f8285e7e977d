#pragma once
// Helpers of the round-button component tests.
#include <string>
#include <vector>

#include "components/hemisphere/Hemibtn.h"
#include "components/hemisphere/rebuild_images.h"
#include "toolkit/model/component.h"

namespace hemi::test {

// Whether the cached images are what the button's current look gives. A look change while loading
// stores the value only, which leaves the images "stale"; whether a later call rebuilds shows in
// this.
inline bool ImagesMatchLook(const THemisphereButton& b) {
  gfx::Image out, in, mask;
  RebuildImages(b.Look(), THemisphereButton::CaptionTextEngine(), {out, in, mask});
  return b.ImageOut().Image() == out && b.ImageIn().Image() == in && b.ImageMask().Image() == mask;
}

// Changes the look while loading, so the images no longer match it.
inline void MakeStale(THemisphereButton& b) {
  b.SetComponentState(tk::csLoading, true);
  b.SetFaceColor(b.FaceColor() == 0x0000C1 ? 0x00C100 : 0x0000C1);
  b.SetComponentState(tk::csLoading, false);
}

// Records the button's events as short names, with the Down state each one saw.
class EventLog {
 public:
  explicit EventLog(THemisphereButton& b) {
    b.OnMouseDown = tk::TMouseEvent([this, &b](tk::TObject* s, tk::TMouseButton, tk::TShiftState,
                                               int, int) { Add("down", s, b); });
    b.OnMouseUp = tk::TMouseEvent([this, &b](tk::TObject* s, tk::TMouseButton, tk::TShiftState, int,
                                             int) { Add("up", s, b); });
    b.OnClick = tk::TNotifyEvent([this, &b](tk::TObject* s) { Add("click", s, b); });
    b.OnDblClick = tk::TNotifyEvent([this, &b](tk::TObject* s) { Add("dblclick", s, b); });
    b.OnMouseMove = tk::TMouseMoveEvent(
        [this, &b](tk::TObject* s, tk::TShiftState, int, int) { Add("move", s, b); });
  }
  std::vector<std::string> events;
  std::vector<bool> down_seen;
  bool wrong_sender = false;

 private:
  void Add(const char* name, tk::TObject* sender, const THemisphereButton& b) {
    events.push_back(name);
    down_seen.push_back(b.Down());
    if (sender != &b) wrong_sender = true;
  }
};

}  // namespace hemi::test
