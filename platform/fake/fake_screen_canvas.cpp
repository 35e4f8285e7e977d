#include "platform/fake/fake_screen_canvas.h"

#include "gfx/draw.h"
#include "platform/fake/fake_desktop.h"

namespace platform::fake {

FakeScreenCanvas::FakeScreenCanvas(FakeDesktop& desktop)
    : desktop_(desktop), standing_(desktop.Drawings(), *this) {}

FakeScreenCanvas::~FakeScreenCanvas() {
  standing_.EraseAll();
}

void FakeScreenCanvas::Rectangle(const gfx::Pen& pen, int x1, int y1, int x2, int y2) {
  standing_.Draw(pen, x1, y1, x2, y2);
}

void FakeScreenCanvas::Paint(const gfx::Pen& pen, int x1, int y1, int x2, int y2) {
  ++desktop_.screen_draws_;
  if (pen.style == gfx::PenStyle::kClear) return;
  gfx::ApplySpans(desktop_.screen_, gfx::RectangleFrameSpans(pen, x1, y1, x2, y2), pen.color,
                  pen.mode);
}

std::unique_ptr<DrawingOverlay> FakeScreenCanvas::Stand(const gfx::Pen& pen, int x1, int y1, int x2,
                                                        int y2) {
  Paint(pen, x1, y1, x2, y2);
  return nullptr;
}

void FakeScreenCanvas::RectangleClipped(const gfx::Pen& pen, int x1, int y1, int x2, int y2,
                                        const Rect& clip, WindowId window) {
  ++desktop_.clipped_draws_;
  if (pen.style == gfx::PenStyle::kClear) return;
  const Rect area = clip.Intersect(desktop_.screen_.Bounds());
  if (area.Empty()) return;
  gfx::SpanList spans = gfx::RectangleFrameSpans(pen, x1, y1, x2, y2, area);
  if (window != kNoWindow) {
    if (!desktop_.presents_reach_screen_) return;
    spans = desktop_.ShownSpans(window, spans);
  }
  gfx::ApplySpans(desktop_.screen_, spans, pen.color, pen.mode);
}

}  // namespace platform::fake
