#pragma once
// Draws into the fake desktop's framebuffer with exactly the pixel set gfx computes for the
// pen, the set the real backends put on the screen, so inverting twice can be checked pixel
// by pixel. The desktop has no compositor: every drawing stands as inverted pixels.
#include <memory>

#include "platform/common/standing_drawings.h"
#include "platform/desktop.h"

namespace platform::fake {

class FakeDesktop;

class FakeScreenCanvas : public DrawingSurface {
 public:
  explicit FakeScreenCanvas(FakeDesktop& desktop);
  // Erases what still stands.
  ~FakeScreenCanvas() override;
  FakeScreenCanvas(const FakeScreenCanvas&) = delete;
  FakeScreenCanvas& operator=(const FakeScreenCanvas&) = delete;

  void Rectangle(const gfx::Pen& pen, int x1, int y1, int x2, int y2) override;
  // Clipped to where `window` shows on the fake screen: nowhere while presents do not reach
  // it, so a re-applied drawing lands exactly where a present has painted.
  void RectangleClipped(const gfx::Pen& pen, int x1, int y1, int x2, int y2, const Rect& clip,
                        WindowId window) override;

 private:
  void Paint(const gfx::Pen& pen, int x1, int y1, int x2, int y2) override;
  std::unique_ptr<DrawingOverlay> Stand(const gfx::Pen& pen, int x1, int y1, int x2,
                                        int y2) override;

  FakeDesktop& desktop_;
  StandingDrawings standing_;
};

}  // namespace platform::fake
