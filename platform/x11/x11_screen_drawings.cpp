#include "platform/x11/x11_screen_drawings.h"

#include <X11/Xlib.h>

#include <algorithm>
#include <climits>

#include "platform/x11/x11_session.h"

namespace platform::x11 {

DesktopReach X11ScreenDrawings::Reach() {
  if (!reach_) reach_ = ReachOf(ReadServerFacts(conn_.dpy(), conn_.root()));
  return *reach_;
}

X11ScreenDrawings::~X11ScreenDrawings() {
  if (ink_) dispatch_.RemoveWatcher(this);
}

RootInk& X11ScreenDrawings::Ink() {
  if (!ink_) {
    ink_ = std::make_unique<RootInk>(conn_.dpy(), conn_.root(), conn_.depth(),
                                     conn_.RootEventsWanted());
    // Its damage and the root's structure changes, whatever window they are for.
    dispatch_.AddWatcher(this);
  }
  return *ink_;
}

void X11ScreenDrawings::HandleEvent(XEvent& ev) {
  if (ink_) ink_->HandleEvent(ev);
}

X11ScreenDrawings::Present::Present(X11ScreenDrawings& drawings, XWindow window)
    : drawings_(drawings), window_(window) {
  // Without the ink nothing was ever inverted on the root: nothing to keep apart.
  if (drawings_.ink_) bracket_.emplace(*drawings_.ink_, RootInk::Purpose::kOverInk);
}

void X11ScreenDrawings::Present::Done(const Rect& dirty, const Rect& client) {
  Display* dpy = drawings_.conn_.dpy();
  if (bracket_ && bracket_->Active() && !dirty.Empty()) {
    // The drawings are drawn again over what was presented just below; until then the clean
    // pixels there are what our drawings left, not another client's repaint.
    int ox = 0, oy = 0;
    Window child = 0;
    if (XTranslateCoordinates(dpy, window_, drawings_.conn_.root(), 0, 0, &ox, &oy, &child)) {
      const int left = std::max(dirty.left + ox, 0), top = std::max(dirty.top + oy, 0);
      const int right = std::min(dirty.right + ox, SHRT_MAX);
      const int bottom = std::min(dirty.bottom + oy, SHRT_MAX);
      if (left < right && top < bottom) {
        drawings_.ink_->Refresh({{static_cast<short>(left), static_cast<short>(top),
                                  static_cast<unsigned short>(right - left),
                                  static_cast<unsigned short>(bottom - top)}});
      }
    }
  }
  drawings_.canvases_.AfterPresent(dirty, client, window_);
}

}  // namespace platform::x11
