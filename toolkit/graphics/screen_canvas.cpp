#include "toolkit/graphics/screen_canvas.h"

#include "toolkit/forms/application.h"

namespace tk {

TScreenCanvas::TScreenCanvas(platform::Desktop& desktop) : handle_(desktop.OpenScreenCanvas()) {
  canvas_.SetHandle(handle_.get());
}

TScreenCanvas::~TScreenCanvas() {
  // A form torn down in the middle of a drawing (no erasing draw came) leaves nothing on the
  // screen that no one could erase any more.
  if (Application) Application->ScreenDrawings().EraseStandingOf(&canvas_);
  // The canvas, unbinding itself as it goes, then the handle: the members' order.
}

}  // namespace tk
