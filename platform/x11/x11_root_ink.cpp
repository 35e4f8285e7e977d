#include "platform/x11/x11_root_ink.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <X11/extensions/Xfixes.h>

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "platform/x11/x11_monitors.h"

namespace platform::x11 {
namespace {

// Remembered pixels closer than this along a row, or rows closer than this along a column,
// are read back in one request: a few pixels too many cost less than a round trip each (a
// dash-dot band has a gap every few pixels).
constexpr int kReadGap = 32;

bool IsStructureEvent(const XEvent& ev, Window root) {
  if (ev.xany.window != root) return false;
  switch (ev.type) {
    case MapNotify:
    case UnmapNotify:
    case DestroyNotify:
    case ConfigureNotify:
    case CirculateNotify:
    case ReparentNotify:
    case GravityNotify:
      return true;
    default:
      return false;
  }
}

struct QueueScan {
  Window root;
  bool found = false;
};

Bool NoteStructure(Display*, XEvent* ev, XPointer arg) {
  auto* scan = reinterpret_cast<QueueScan*>(arg);
  scan->found = scan->found || IsStructureEvent(*ev, scan->root);
  return False;  // looked at, left in the queue
}

}  // namespace

RootInk::RootInk(Display* dpy, Window root, int depth, RootEvents& root_events)
    : dpy_(dpy),
      root_(root),
      root_events_(root_events),
      mask_(depth >= 32 ? 0xFFFFFFFFu : (std::uint32_t{1} << depth) - 1) {
  int damage_error = 0, fixes_event = 0, fixes_error = 0;
  int damage_major = 1, damage_minor = 1, fixes_major = 2, fixes_minor = 0;
  tracking_ = XDamageQueryExtension(dpy_, &damage_event_, &damage_error) &&
              XDamageQueryVersion(dpy_, &damage_major, &damage_minor) &&
              XFixesQueryExtension(dpy_, &fixes_event, &fixes_error) &&
              XFixesQueryVersion(dpy_, &fixes_major, &fixes_minor) && fixes_major >= 2 &&
              // A server joining screens with Xinerama draws on the root of its first
              // screen only while a damage object watches the root: a drawing across a seam
              // would stop at it. There a drawing stands unrepaired but whole.
              !ServerJoinsScreens(dpy_);
  if (!tracking_) return;
  region_ = XFixesCreateRegion(dpy_, nullptr, 0);
  XGCValues v{};
  v.function = GXinvert;
  v.subwindow_mode = IncludeInferiors;
  v.graphics_exposures = False;
  v.plane_mask = AllPlanes;
  invert_gc_ =
      XCreateGC(dpy_, root_, GCFunction | GCSubwindowMode | GCGraphicsExposures | GCPlaneMask, &v);
}

RootInk::~RootInk() {
  if (!tracking_) return;
  if (damage_) XDamageDestroy(dpy_, damage_);
  XFixesDestroyRegion(dpy_, region_);
  XFreeGC(dpy_, invert_gc_);
}

RootInk::Bracket::Bracket(RootInk& ink, Purpose purpose) : ink_(ink) {
  if (!ink_.tracking_ || ink_.grabbed_) return;
  if (purpose == Purpose::kOverInk && ink_.ink_.empty()) return;
  active_ = true;
  ink_.Begin();
}

RootInk::Bracket::~Bracket() {
  if (active_) ink_.End();
}

void RootInk::Begin() {
  XGrabServer(dpy_);
  grabbed_ = true;
  if (damage_) {
    RepairPending();
  } else {
    // Created inside the grab: all it reports until the grab ends is ours.
    damage_ = XDamageCreate(dpy_, root_, XDamageReportNonEmpty);
    Listen(true);
  }
}

void RootInk::Listen(bool on) {
  if (on == listening_) return;
  listening_ = on;
  root_events_.Want(this, on ? SubstructureNotifyMask : 0);
  structure_changed_ = false;
}

bool RootInk::StructureQueued() {
  QueueScan scan{root_};
  XEvent ignored;
  XCheckIfEvent(dpy_, &ignored, NoteStructure, reinterpret_cast<XPointer>(&scan));
  return scan.found;
}

void RootInk::End() {
  end_serial_ = NextRequest(dpy_);
  XDamageSubtract(dpy_, damage_, None, None);
  if (ink_.empty()) {
    // Nothing stands: nothing to hear of until the next drawing.
    XDamageDestroy(dpy_, damage_);
    damage_ = 0;
    Listen(false);
  }
  XUngrabServer(dpy_);
  grabbed_ = false;
  XFlush(dpy_);
}

void RootInk::HandleEvent(const XEvent& ev) {
  if (listening_ && IsStructureEvent(ev, root_)) {
    structure_changed_ = true;
    return;
  }
  if (!tracking_ || ev.type != damage_event_ + XDamageNotify) return;
  const auto& d = reinterpret_cast<const XDamageNotifyEvent&>(ev);
  // Only damage that began after our last grab ended is news: what came before was repaired
  // or dropped inside it.
  if (damage_ && d.damage == damage_ && ev.xany.serial > end_serial_) RepairNow();
}

void RootInk::RepairNow() {
  Bracket repair(*this, Purpose::kOverInk);
}

void RootInk::RepairPending() {
  XDamageSubtract(dpy_, damage_, None, region_);
  int count = 0;
  XRectangle* parts = XFixesFetchRegion(dpy_, region_, &count);
  std::vector<InkRect> damaged;
  if (parts) {
    damaged.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
      damaged.push_back({parts[i].x, parts[i].y, parts[i].width, parts[i].height});
    }
    XFree(parts);
  }
  // The fetch was a round trip: every event sent before it is in the queue now.
  const bool revealed = std::exchange(structure_changed_, false) || StructureQueued();
  if (damaged.empty() || ink_.empty()) return;
  const std::vector<Run> runs = InkRuns(damaged);
  const std::vector<std::uint32_t> now = Read(runs);
  std::vector<Run> lost;
  std::size_t i = 0;
  for (const Run& r : runs) {
    for (int x = r.x0; x < r.x1; ++x, ++i) {
      if (now[i] == kUnknownPixel) continue;
      auto it = ink_.find(Key(x, r.y));
      if (!revealed && (it->second == now[i] || it->second == kUnknownPixel)) continue;
      // Painted over with clean pixels: the drawing stands there again, inverting them.
      it->second = ~now[i] & mask_;
      if (!lost.empty() && lost.back().y == r.y && lost.back().x1 == x) {
        ++lost.back().x1;
      } else {
        lost.push_back({r.y, x, x + 1});
      }
    }
  }
  Invert(lost);
}

void RootInk::Toggle(const std::vector<InkRect>& rects) {
  if (!tracking_) return;
  // The pixels a drawing newly covers, to be read before it inverts them; the ones that stood
  // inverted come back clean and are forgotten.
  std::vector<Run> fresh;
  std::vector<std::map<std::uint64_t, std::uint32_t>::iterator> cleaned;
  for (const InkRect& r : rects) {
    for (int y = r.y; y < r.y + r.height; ++y) {
      for (int x = r.x; x < r.x + r.width; ++x) {
        if (auto it = ink_.find(Key(x, y)); it != ink_.end()) {
          cleaned.push_back(it);
        } else if (!fresh.empty() && fresh.back().y == y && fresh.back().x1 == x) {
          ++fresh.back().x1;
        } else {
          fresh.push_back({y, x, x + 1});
        }
      }
    }
  }
  for (auto it : cleaned) ink_.erase(it);
  std::sort(fresh.begin(), fresh.end(),
            [](const Run& a, const Run& b) { return a.y != b.y ? a.y < b.y : a.x0 < b.x0; });
  const std::vector<std::uint32_t> before = Read(fresh);
  std::size_t i = 0;
  for (const Run& r : fresh) {
    for (int x = r.x0; x < r.x1; ++x, ++i) {
      ink_[Key(x, r.y)] = before[i] == kUnknownPixel ? kUnknownPixel : ~before[i] & mask_;
    }
  }
}

void RootInk::Refresh(const std::vector<InkRect>& rects) {
  if (!grabbed_ || ink_.empty()) return;
  const std::vector<Run> runs = InkRuns(rects);
  const std::vector<std::uint32_t> now = Read(runs);
  std::size_t i = 0;
  for (const Run& r : runs) {
    for (int x = r.x0; x < r.x1; ++x, ++i) ink_[Key(x, r.y)] = now[i];
  }
}

std::vector<RootInk::Run> RootInk::InkRuns(const std::vector<InkRect>& rects) const {
  std::vector<Run> runs;
  for (const InkRect& r : rects) {
    const int left = std::max<int>(r.x, 0), right = r.x + r.width;
    for (int y = std::max<int>(r.y, 0); y < r.y + r.height; ++y) {
      for (auto it = ink_.lower_bound(Key(left, y)), end = ink_.lower_bound(Key(right, y));
           it != end; ++it) {
        const int x = static_cast<int>(it->first & 0xFFFFFFFFu);
        if (!runs.empty() && runs.back().y == y && runs.back().x1 == x) {
          ++runs.back().x1;
        } else {
          runs.push_back({y, x, x + 1});
        }
      }
    }
  }
  std::sort(runs.begin(), runs.end(),
            [](const Run& a, const Run& b) { return a.y != b.y ? a.y < b.y : a.x0 < b.x0; });
  return runs;
}

std::vector<std::uint32_t> RootInk::Read(const std::vector<Run>& runs) {
  // Boxes to read: the runs of a row joined across short gaps, stacked on the box above when
  // they start and end near it. A frame's four sides come to four boxes.
  struct Box {
    int x0, x1, y0, y1;
  };
  std::vector<Box> boxes;
  std::vector<std::size_t> box_of(runs.size());
  std::vector<std::size_t> open;  // boxes that a later row may still extend
  for (std::size_t i = 0; i < runs.size();) {
    const int y = runs[i].y;
    std::size_t j = i + 1;
    int x0 = runs[i].x0, x1 = runs[i].x1;
    while (j < runs.size() && runs[j].y == y && runs[j].x0 - x1 <= kReadGap) {
      x1 = std::max(x1, runs[j].x1);
      ++j;
    }
    std::erase_if(open, [&](std::size_t b) { return boxes[b].y1 + kReadGap < y; });
    std::size_t target = boxes.size();
    for (std::size_t b : open) {
      Box& box = boxes[b];
      if (std::abs(box.x0 - x0) <= kReadGap && std::abs(box.x1 - x1) <= kReadGap) {
        box.x0 = std::min(box.x0, x0);
        box.x1 = std::max(box.x1, x1);
        box.y1 = y + 1;
        target = b;
        break;
      }
    }
    if (target == boxes.size()) {
      boxes.push_back({x0, x1, y, y + 1});
      open.push_back(target);
    }
    for (std::size_t k = i; k < j; ++k) box_of[k] = target;
    i = j;
  }

  std::vector<std::size_t> offset(runs.size() + 1, 0);
  for (std::size_t i = 0; i < runs.size(); ++i) {
    offset[i + 1] = offset[i] + static_cast<std::size_t>(runs[i].x1 - runs[i].x0);
  }
  std::vector<std::uint32_t> values(offset.back(), kUnknownPixel);
  std::vector<std::vector<std::size_t>> members(boxes.size());
  for (std::size_t i = 0; i < runs.size(); ++i) members[box_of[i]].push_back(i);
  for (std::size_t b = 0; b < boxes.size(); ++b) {
    const Box& box = boxes[b];
    XImage* img = XGetImage(dpy_, root_, box.x0, box.y0, static_cast<unsigned>(box.x1 - box.x0),
                            static_cast<unsigned>(box.y1 - box.y0), AllPlanes, ZPixmap);
    if (!img) continue;  // off the screen: left unknown
    for (std::size_t i : members[b]) {
      const Run& r = runs[i];
      for (int x = r.x0; x < r.x1; ++x) {
        values[offset[i] + static_cast<std::size_t>(x - r.x0)] =
            static_cast<std::uint32_t>(XGetPixel(img, x - box.x0, r.y - box.y0)) & mask_;
      }
    }
    XDestroyImage(img);
  }
  return values;
}

void RootInk::Invert(const std::vector<Run>& runs) {
  if (runs.empty()) return;
  std::vector<XRectangle> rects;
  rects.reserve(runs.size());
  for (const Run& r : runs) {
    rects.push_back({static_cast<short>(r.x0), static_cast<short>(r.y),
                     static_cast<unsigned short>(r.x1 - r.x0), 1});
  }
  XFillRectangles(dpy_, root_, invert_gc_, rects.data(), static_cast<int>(rects.size()));
}

}  // namespace platform::x11
