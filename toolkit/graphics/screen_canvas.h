#pragma once
// A canvas that draws straight onto the screen, together with the screen handle it draws
// through. The two come as a pair because their order matters: the canvas must let go of
// the handle before the handle is given back, and closing the handle erases what the canvas
// left standing. A form that draws on the desktop holds one of these and nothing else.
//
//   ScreenCanvas = std::make_unique<tk::TScreenCanvas>(desktop);
//   ScreenCanvas->Canvas().Pen().SetMode(tk::pmNot);
//   ScreenCanvas->Canvas().Rectangle(...);  // twice to erase
//   ScreenCanvas.reset();                   // erases what still stands, then closes
#include <memory>

#include "platform/desktop.h"
#include "toolkit/graphics/graphics.h"

namespace tk {

class TScreenCanvas {
 public:
  // Opens the screen through `desktop` and binds the canvas to it. A desktop that gives no
  // handle leaves the canvas unbound: it then draws nothing.
  explicit TScreenCanvas(platform::Desktop& desktop);
  // Unbinds the canvas, then closes the handle, which erases what still stands.
  ~TScreenCanvas() = default;
  TScreenCanvas(const TScreenCanvas&) = delete;
  TScreenCanvas& operator=(const TScreenCanvas&) = delete;

  TCanvas& Canvas() { return canvas_; }
  const TCanvas& Canvas() const { return canvas_; }

 private:
  // Declared before the canvas, so that it is destroyed after it: the canvas never names a
  // closed handle.
  std::unique_ptr<platform::ScreenCanvas> handle_;
  TCanvas canvas_;
};

}  // namespace tk
