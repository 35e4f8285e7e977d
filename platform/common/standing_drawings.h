#pragma once
// Inverting drawings that stand on the screen: one record per screen canvas, kept below the
// toolkit, and the list of the canvases a platform has open.
//
// A screen canvas draws straight onto the desktop with an inverting pen and erases a drawing
// by drawing it again. When one of our windows presents its back buffer in between, the
// pixels it puts on the screen are clean: there the drawing is gone, and the erasing draw
// would invert clean pixels and leave them inverted. So the platform keeps the screen at
// "what the windows show, with every standing inverting drawing applied once": each screen
// canvas records what it has standing (an identical draw takes the record away again), and
// a window's own Present draws each standing drawing once more, clipped to what it
// presented. Nothing of this costs anything while no drawing stands; a present away from
// every drawing costs a rectangle test per drawing.
//
// Where inverted pixels would not last (a compositor), a backend shows a drawing by overlay
// windows instead; the record holds them, and erasing the drawing removes them. Other
// programs painting under a drawing are the backend's to repair, where it can hear of them
// at all: only it can read the pixels back, and it must do so between its own draws.
//
// A backend's screen canvas is a DrawingSurface and owns the StandingDrawings that draws
// through it; its desktop owns the ScreenDrawings of every canvas it opened, and the
// backend's windows tell that one after each present.
#include <cstddef>
#include <memory>
#include <vector>

#include "gfx/draw.h"
#include "platform/desktop.h"
#include "platform/types.h"

namespace platform {

// What shows a standing drawing where inverting the screen would not last: windows of ours,
// gone with this object.
class DrawingOverlay {
 public:
  virtual ~DrawingOverlay() = default;
};

// A backend's screen canvas as its record draws through it: besides RectangleClipped, which
// puts a drawing back after a present, how the pixels of Rectangle(x1, y1, x2, y2) reach
// the screen.
class DrawingSurface : public ScreenCanvas {
 public:
  // The pixels as the pen says, inverted or painted: draws a drawing, and erases one that
  // shows as inverted pixels.
  virtual void Paint(const gfx::Pen& pen, int x1, int y1, int x2, int y2) = 0;
  // An inverting drawing that is to stand from now on: the overlay that shows it, or null
  // once it is painted (or when nothing of it can show).
  virtual std::unique_ptr<DrawingOverlay> Stand(const gfx::Pen& pen, int x1, int y1, int x2,
                                                int y2) = 0;
};

class ScreenDrawings;

// The drawings standing on the screen from one screen canvas.
class StandingDrawings {
 public:
  // More than this many drawings left standing at once is a program gone astray; the oldest
  // is then no longer put back (an overlay showing it goes), so neither memory nor the work
  // per present grows without end.
  static constexpr std::size_t kMaxStanding = 1024;

  // Joins `all`, the list of its platform's open screen canvases, until destroyed.
  StandingDrawings(ScreenDrawings& all, DrawingSurface& surface);
  ~StandingDrawings();
  StandingDrawings(const StandingDrawings&) = delete;
  StandingDrawings& operator=(const StandingDrawings&) = delete;

  // ScreenCanvas::Rectangle: a draw identical in its pixels to a standing drawing erases it,
  // any other inverting draw stands from now on. Copying pens and clear ones are painted
  // and not recorded: a copying pen has no second draw that undoes it. Nothing is drawn
  // once the program has ended.
  void Draw(const gfx::Pen& pen, int x1, int y1, int x2, int y2);
  // Only records, draws nothing: as Draw would record.
  void Toggle(const gfx::Pen& pen, int x1, int y1, int x2, int y2);
  bool Empty() const { return drawings_.empty(); }
  std::size_t Count() const { return drawings_.size(); }
  // Draws every standing drawing once more (erasing it), newest first.
  void EraseAll();
  // Draws every standing drawing that may meet `clip` (screen pixels) and that shows as
  // inverted pixels once more, clipped to `clip` and to what `window` shows.
  void Reapply(const Rect& clip, WindowId window);
  // Whether the program's end has come: this canvas draws nothing any more.
  bool Closed() const;

 private:
  struct Drawing {
    gfx::Pen pen;
    Rect rect;    // normalised
    Rect bounds;  // holds every pixel the pen may cover
    std::unique_ptr<DrawingOverlay> overlay;
  };
  static bool Recorded(const gfx::Pen& pen);
  static Drawing Make(const gfx::Pen& pen, int x1, int y1, int x2, int y2);
  static bool SamePixels(const Drawing& a, const Drawing& b);
  // The standing drawing `d` erases, or the end.
  std::vector<Drawing>::iterator Find(const Drawing& d);
  void Add(Drawing d);

  ScreenDrawings& all_;
  DrawingSurface& surface_;
  std::vector<Drawing> drawings_;
};

// Every screen canvas a platform has open, with what each has standing.
class ScreenDrawings {
 public:
  ScreenDrawings() = default;
  ScreenDrawings(const ScreenDrawings&) = delete;
  ScreenDrawings& operator=(const ScreenDrawings&) = delete;

  // A window of ours has just presented `dirty` (client pixels) at `client` (its client
  // area on the screen): every standing drawing is drawn once more over that area.
  void AfterPresent(const Rect& dirty, const Rect& client, WindowId window);
  // The program ends: every standing drawing is erased, and from now on no canvas, open or
  // opened later, draws on the screen, so a tick or a handler still on the stack leaves
  // nothing there that no one would erase.
  void EndAll();
  bool Ended() const { return ended_; }
  bool AnyStanding() const;
  // Drawings standing from every open canvas, and the canvases open.
  std::size_t StandingCount() const;
  std::size_t OpenCount() const { return open_.size(); }

 private:
  friend class StandingDrawings;
  std::vector<StandingDrawings*> open_;
  bool ended_ = false;
};

}  // namespace platform
