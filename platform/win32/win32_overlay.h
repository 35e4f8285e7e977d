#pragma once
// A screen drawing shown by windows of ours instead of inverted pixels. Where the desktop
// window manager composes the screen, pixels drawn on the screen device context belong to
// no window's surface: the next repaint of anything under them (a caret, a hover effect, a
// video) takes them away, and the erasing draw then inverts clean pixels. Windows keep
// their pixels, so the drawing's pixel set is shown by topmost, click-through, never
// activated layered windows in one colour that stands out on most desktops.
#include <vector>

#include "gfx/draw.h"
#include "platform/common/standing_drawings.h"
#include "platform/types.h"

namespace platform::win32 {

// The colour of the overlay windows: the same as on X11 under a compositing manager.
inline constexpr gfx::Color kOverlayColor = 0xFF00FF;  // magenta

class SpanOverlay final : public DrawingOverlay {
 public:
  // Shows `spans` (screen pixels, as gfx gives a drawing's pixels) at once. A frame
  // `thickness` pixels wide comes out as four strips, each a window shaped to its part of
  // the spans, so that no window is as large as the rectangle inside the frame.
  SpanOverlay(gfx::SpanList spans, int thickness);
  ~SpanOverlay() override;
  SpanOverlay(const SpanOverlay&) = delete;
  SpanOverlay& operator=(const SpanOverlay&) = delete;

  const gfx::SpanList& Spans() const { return spans_; }
  std::vector<WindowId> Windows() const;

 private:
  gfx::SpanList spans_;
  std::vector<void*> windows_;
};

// The parts of `spans` inside `screen` (the virtual screen, whose origin is the primary
// monitor's corner, so it may start at negative coordinates): no overlay window can be
// larger, and a drawing with absurd coordinates must not ask for one.
gfx::SpanList SpansWithin(gfx::SpanList spans, const Rect& screen);

// The spans split into the four strips of a frame `thickness` pixels wide: the rows of the
// top and bottom edges, and the left and right parts of the rows between them. Empty strips
// are left out; every span lands in exactly one strip.
std::vector<gfx::SpanList> FrameStrips(const gfx::SpanList& spans, int thickness);

}  // namespace platform::win32
