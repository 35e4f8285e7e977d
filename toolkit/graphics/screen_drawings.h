#pragma once
// Inverting drawings that stand on the screen, put back where our own windows paint over
// them.
//
// A canvas whose handle is the screen draws straight onto the desktop with an inverting
// pen and erases a drawing by drawing it again. When one of our windows presents its back
// buffer in between, the pixels it puts on the screen are clean: there the drawing is gone,
// and the erasing draw would invert clean pixels and leave them inverted. So the toolkit
// keeps the screen at "what the windows show, with every standing inverting drawing applied
// once": each screen canvas records what it has standing (an identical draw takes the
// record away again), and every present is followed by drawing each standing drawing once
// more, clipped to the area presented. Nothing of this costs anything while no drawing
// stands; a present away from every drawing costs a rectangle test per drawing.
//
// Other programs painting under a drawing are the backend's to repair, where it can hear of
// them at all: only it can read the pixels back, and it must do so between its own draws.
//
// The application holds the one registry (TApplication::ScreenDrawings); canvases bind and
// unbind themselves, and every present of the toolkit goes through PresentOverDrawings.
#include <cstddef>
#include <vector>

#include "gfx/draw.h"
#include "gfx/image.h"
#include "platform/desktop.h"
#include "platform/native_window.h"

namespace tk {

class TCanvas;

// The drawings standing on the screen from one screen canvas.
class StandingDrawings {
 public:
  // More than this many drawings left standing at once is a program gone astray; the oldest
  // is then no longer put back, so neither memory nor the work per present grows without end.
  static constexpr std::size_t kMaxStanding = 1024;

  // Records Rectangle(x1, y1, x2, y2) drawn with `pen`: one identical in its pixels to a
  // standing drawing erased it, any other stands from now on. Only inverting pens that draw
  // something are recorded: a copying pen has no second draw that undoes it.
  void Toggle(const gfx::Pen& pen, int x1, int y1, int x2, int y2);
  bool Empty() const { return drawings_.empty(); }
  std::size_t Count() const { return drawings_.size(); }
  void Clear() { drawings_.clear(); }
  // Draws every standing drawing once more through `screen` (erasing it), newest first.
  void EraseAll(platform::ScreenCanvas& screen);
  // Draws every standing drawing that may meet `clip` (screen pixels) once more through
  // `screen`, clipped to `clip` and to what `window` shows.
  void Reapply(platform::ScreenCanvas& screen, const gfx::Rect& clip,
               platform::WindowId window) const;

 private:
  struct Drawing {
    gfx::Pen pen;
    gfx::Rect rect;    // normalised
    gfx::Rect bounds;  // holds every pixel the pen may cover
  };
  static bool SamePixels(const Drawing& a, const Drawing& b);
  std::vector<Drawing> drawings_;
};

// Every canvas bound to the screen, with what it has standing.
class ScreenDrawingRegistry {
 public:
  ScreenDrawingRegistry() = default;
  ScreenDrawingRegistry(const ScreenDrawingRegistry&) = delete;
  ScreenDrawingRegistry& operator=(const ScreenDrawingRegistry&) = delete;

  // `canvas` now draws through `screen` (null: through nothing). What it had standing through
  // another handle is forgotten, as that handle may be closed right after; a handle must
  // stay open as long as a canvas is bound to it, for drawing as for this.
  void Bind(const TCanvas* canvas, platform::ScreenCanvas* screen);
  void Unbind(const TCanvas* canvas) { Bind(canvas, nullptr); }
  // `canvas` drew a rectangle through `screen` (registered now if it was bound before the
  // application existed).
  void Drawn(const TCanvas* canvas, platform::ScreenCanvas* screen, const gfx::Pen& pen, int x1,
             int y1, int x2, int y2);
  // Draws what `canvas` has standing once more through its handle, erasing it.
  void EraseStandingOf(const TCanvas* canvas);
  bool AnyStanding() const;
  // Standing drawings of `canvas` (0 when it is not bound to the screen).
  std::size_t StandingOf(const TCanvas* canvas) const;
  // What the record holds in all: drawings standing from every canvas, and canvases bound.
  std::size_t StandingCount() const;
  std::size_t BoundCount() const { return entries_.size(); }
  // `window` has just presented `dirty` (client pixels) of a buffer: every standing drawing
  // is drawn once more over that area of the screen.
  void AfterPresent(platform::NativeWindow& window, const gfx::Rect& dirty);
  // The program ends: every standing drawing is erased, and from now on no canvas draws on
  // the screen, so a tick or a handler still on the stack leaves nothing there that no one
  // would erase.
  void EraseAllAndClose();
  bool Closed() const { return closed_; }

 private:
  struct Entry {
    const TCanvas* canvas = nullptr;
    platform::ScreenCanvas* screen = nullptr;
    StandingDrawings drawings;
  };
  Entry* Find(const TCanvas* canvas);
  std::vector<Entry> entries_;
  bool closed_ = false;
};

// Presents `dirty` of `buffer` in `window`, then puts back what of the standing screen
// drawings the present painted over. Every present of the toolkit's windows goes here.
void PresentOverDrawings(platform::NativeWindow& window, const gfx::Image& buffer,
                         const gfx::Rect& dirty);

}  // namespace tk
