#pragma once
// A canvas that draws straight onto the screen, together with the screen handle it draws
// through. The two come as a pair because their order matters: the canvas must let go of
// the handle (and the record of what it has standing, which names the handle) before the
// handle is given back, and a drawing still standing must be erased while the handle is
// open. A form that draws on the desktop holds one of these and nothing else.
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
  // Erases what the canvas left standing, unbinds it, then closes the handle.
  ~TScreenCanvas();
  TScreenCanvas(const TScreenCanvas&) = delete;
  TScreenCanvas& operator=(const TScreenCanvas&) = delete;

  TCanvas& Canvas() { return canvas_; }
  const TCanvas& Canvas() const { return canvas_; }

 private:
  // Declared before the canvas, so that it is destroyed after it: the record of standing
  // drawings never names a closed handle.
  std::unique_ptr<platform::ScreenCanvas> handle_;
  TCanvas canvas_;
};

}  // namespace tk
