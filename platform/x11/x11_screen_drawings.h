#pragma once
// What our drawings on the screen need of the X11 backend as a whole: the screen canvases
// open (platform/common/standing_drawings.h), which every present of our windows goes over,
// and the root ink (x11_root_ink.h), which repairs what other clients paint under them. The
// desktop owns it; its screen canvases and the platform's windows hold it.
//
// A present and the drawings put back over it go inside one bracket of the root ink (one
// server grab): no other client paints between them, and the damage of both is ours.
#include <memory>
#include <optional>

#include "platform/common/standing_drawings.h"
#include "platform/x11/x11_connection.h"
#include "platform/x11/x11_dispatch.h"
#include "platform/x11/x11_event_sink.h"
#include "platform/x11/x11_ids.h"
#include "platform/x11/x11_root_ink.h"

namespace platform::x11 {

class X11ScreenDrawings : private EventSink {
 public:
  // `reach` as the server is known to be (a test's), or nothing to ask the server at the
  // first need.
  X11ScreenDrawings(Connection& conn, Dispatcher& dispatch, std::optional<DesktopReach> reach)
      : conn_(conn), dispatch_(dispatch), reach_(reach) {}
  ~X11ScreenDrawings() override;
  X11ScreenDrawings(const X11ScreenDrawings&) = delete;
  X11ScreenDrawings& operator=(const X11ScreenDrawings&) = delete;

  ScreenDrawings& Canvases() { return canvases_; }
  // What the server lets our drawings reach: under XWayland none shows on the root. Asked of
  // the server at the first need (a drawing, the start's word on the session, which comes
  // after the first picture): its questions cost round trips the start need not wait for.
  DesktopReach Reach();
  // Made at the first use, which is the first inverting drawing: the extensions it needs are
  // asked for then, not at the start.
  RootInk& Ink();
  // Whether inverted pixels of ours stand on the root (never making the ink for it).
  bool InkStanding() const { return ink_ && ink_->Standing(); }

  // Around one present of ours into `window`:
  //   X11ScreenDrawings::Present present(drawings, window);
  //   ... the pixels go to the window ...
  //   present.Done(dirty, client);
  class Present {
   public:
    Present(X11ScreenDrawings& drawings, XWindow window);
    Present(const Present&) = delete;
    Present& operator=(const Present&) = delete;
    // `dirty` (client pixels) is on the screen now, the client area lying at `client`: what
    // it shows there is what our drawings left, and the standing drawings are drawn once
    // more over it.
    void Done(const Rect& dirty, const Rect& client);

   private:
    X11ScreenDrawings& drawings_;
    XWindow window_;
    std::optional<RootInk::Bracket> bracket_;
  };

 private:
  void HandleEvent(XEvent& ev) override;

  Connection& conn_;
  Dispatcher& dispatch_;
  std::optional<DesktopReach> reach_;
  std::unique_ptr<RootInk> ink_;
  ScreenDrawings canvases_;
};

}  // namespace platform::x11
