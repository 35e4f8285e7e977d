#pragma once
// What our inverting drawings on the root left on the screen, kept whole while other clients
// paint under them.
//
// A drawing on the root inverts the pixels it covers, and the second, identical draw inverts
// them back. When another client paints in between (a window under the outline repaints, is
// killed, a frame is redrawn), those pixels show its fresh, clean content: the drawing is
// gone there, and the second draw would invert clean pixels and leave them inverted. With
// the DAMAGE extension we hear of every change on the root and its inferiors, and put the
// inversion back where it was lost.
//
// Two things make that exact:
// - Which damage is another client's. Every request of ours that changes pixels under a
//   standing drawing runs inside a short server grab (a Bracket): damage pending at its start
//   is foreign and repaired first, damage made inside it is ours and dropped before the grab
//   ends. A request serial could not tell the two apart: an event generated after another
//   client drew carries the serial of our last request all the same.
// - Which pixels were painted over. A damage rectangle can be far larger than what was drawn
//   (a filled polygon reports its bounding box), so inverting the whole damaged area would
//   corrupt pixels that still show the drawing. Every pixel a standing drawing inverted keeps
//   the value it showed after our last request touched it; in a damaged area only the pixels
//   that show something else now are inverted again. A repaint that puts exactly the value
//   our drawing left cannot be told from no repaint by the pixels; but when a top-level
//   window was mapped, unmapped, destroyed, moved or restacked, what shows in the damaged
//   area was revealed or carried there, not drawn over our pixels: there every remembered
//   pixel is inverted again (a killed window under the outline, over a frame whose white
//   line the outline had turned into the black of the desktop behind it).
//
// The memory holds the pixels covered by an odd number of standing drawings, the ones that
// are inverted on the screen; its size is bounded by the screen's. Without the extension (or
// while nothing stands) this does nothing and costs nothing: no grab, no damage object. Nor
// on a server that joins X screens with Xinerama, where a damage object on the root keeps
// every drawing on the root off all screens but the first.
#include <cstdint>
#include <map>
#include <vector>

#include "platform/x11/x11_ids.h"
#include "platform/x11/x11_root_events.h"

namespace platform::x11 {

// Screen pixels as an X request carries them: the fields of an XRectangle, which Xlib declares
// without a tag that a header could name.
struct InkRect {
  short x, y;
  unsigned short width, height;
};

class RootInk {
 public:
  RootInk(XDisplay* dpy, XWindow root, int depth, RootEvents& root_events);
  ~RootInk();
  RootInk(const RootInk&) = delete;
  RootInk& operator=(const RootInk&) = delete;

  // Whether the server has DAMAGE and XFixes, so drawings are repaired at all.
  bool Tracking() const { return tracking_; }
  // Whether any inverted pixel of ours stands on the screen.
  bool Standing() const { return !ink_.empty(); }
  std::size_t PixelCount() const { return ink_.size(); }

  enum class Purpose {
    kInk,      // an inverting draw on the root: may start the first drawing
    kOverInk,  // anything else of ours that may paint under a drawing: only while one stands
  };
  // One request of ours (or a few) that changes the screen, inside a server grab. Brackets
  // nest; only the outermost grabs.
  class Bracket {
   public:
    Bracket(RootInk& ink, Purpose purpose);
    ~Bracket();
    Bracket(const Bracket&) = delete;
    Bracket& operator=(const Bracket&) = delete;
    bool Active() const { return active_; }

   private:
    RootInk& ink_;
    bool active_ = false;
  };

  // Inside a Bracket, just before `rects` (screen pixels, disjoint, within the screen) are
  // inverted on the root: pixels that stood inverted are clean again, the others stand.
  void Toggle(const std::vector<InkRect>& rects);
  // Inside a Bracket, just after a request of ours painted somewhere in `rects` (screen
  // pixels): what the screen shows there now is what our drawings left.
  void Refresh(const std::vector<InkRect>& rects);

  // Any event of the connection: a change of the root's structure is noted, and damage that
  // another client caused is repaired at once.
  void HandleEvent(const XEvent& ev);
  // Repairs what other clients painted over since our last request.
  void RepairNow();

 private:
  struct Run {
    int y, x0, x1;
  };
  // Outside every depth's pixel mask below 32: a pixel that could not be read, never taken
  // as painted over.
  static constexpr std::uint32_t kUnknownPixel = 0xFFFFFFFFu;
  static std::uint64_t Key(int x, int y) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(y)) << 32) |
           static_cast<std::uint32_t>(x);
  }
  void Begin();
  void End();
  void RepairPending();
  void Listen(bool on);
  bool StructureQueued();
  // The runs of remembered pixels inside `rects`.
  std::vector<Run> InkRuns(const std::vector<InkRect>& rects) const;
  // What the screen shows now along `runs`, pixel after pixel in their order.
  std::vector<std::uint32_t> Read(const std::vector<Run>& runs);
  void Invert(const std::vector<Run>& runs);

  XDisplay* dpy_;
  XWindow root_;
  RootEvents& root_events_;
  std::uint32_t mask_;
  bool tracking_ = false;
  int damage_event_ = 0;
  XDamage damage_ = 0;
  XServerRegion region_ = 0;
  XGc invert_gc_ = nullptr;
  int depth_ = 0;  // of nested brackets
  bool grabbed_ = false;
  bool listening_ = false;
  bool structure_changed_ = false;              // since the last repair
  unsigned long end_serial_ = 0;                // the request that dropped our own damage last
  std::map<std::uint64_t, std::uint32_t> ink_;  // pixel -> what it shows
};

}  // namespace platform::x11
