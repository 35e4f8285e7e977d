#include "toolkit/graphics/screen_canvas.h"

namespace tk {

TScreenCanvas::TScreenCanvas(platform::Desktop& desktop) : handle_(desktop.OpenScreenCanvas()) {
  canvas_.SetHandle(handle_.get());
}

}  // namespace tk
