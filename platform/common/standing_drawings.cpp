// Standing screen drawings: recording them as they are drawn and erased, and drawing them
// again after a present.
#include "platform/common/standing_drawings.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace platform {
namespace {

int PenWidth(const gfx::Pen& pen) {
  return std::max(pen.width, 1);
}

// Styles apply to one-pixel pens only: every backend draws a wider styled pen solid.
gfx::PenStyle EffectiveStyle(const gfx::Pen& pen) {
  return PenWidth(pen) > 1 ? gfx::PenStyle::kSolid : pen.style;
}

int Clamped(std::int64_t v) {
  return static_cast<int>(std::clamp<std::int64_t>(v, INT_MIN / 2, INT_MAX / 2));
}

// The rectangle grown by the whole pen width on every side: wider than any backend draws
// around the outline (a centred pen reaches half its width out), so a drawing that misses
// it cannot touch the area.
Rect BoundsOf(const Rect& r, int width) {
  const std::int64_t w = width;
  return {Clamped(r.left - w), Clamped(r.top - w), Clamped(std::int64_t{r.right} + w),
          Clamped(std::int64_t{r.bottom} + w)};
}

}  // namespace

StandingDrawings::StandingDrawings(ScreenDrawings& all, DrawingSurface& surface)
    : all_(all), surface_(surface) {
  all_.open_.push_back(this);
}

StandingDrawings::~StandingDrawings() {
  std::erase(all_.open_, this);
}

bool StandingDrawings::Recorded(const gfx::Pen& pen) {
  return pen.mode == gfx::PenMode::kNot && pen.style != gfx::PenStyle::kClear;
}

StandingDrawings::Drawing StandingDrawings::Make(const gfx::Pen& pen, int x1, int y1, int x2,
                                                 int y2) {
  // A rectangle without width or height is kept all the same: some backends draw a wide
  // pen's ends for it, and its second draw must find it.
  const Rect rect{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
  return {pen, rect, BoundsOf(rect, PenWidth(pen)), nullptr};
}

bool StandingDrawings::SamePixels(const Drawing& a, const Drawing& b) {
  return a.rect == b.rect && PenWidth(a.pen) == PenWidth(b.pen) &&
         EffectiveStyle(a.pen) == EffectiveStyle(b.pen);
}

std::vector<StandingDrawings::Drawing>::iterator StandingDrawings::Find(const Drawing& d) {
  // The drawing erased is nearly always the latest one.
  auto it = std::find_if(drawings_.rbegin(), drawings_.rend(),
                         [&](const Drawing& s) { return SamePixels(s, d); });
  return it == drawings_.rend() ? drawings_.end() : std::next(it).base();
}

void StandingDrawings::Add(Drawing d) {
  if (drawings_.size() >= kMaxStanding) drawings_.erase(drawings_.begin());
  drawings_.push_back(std::move(d));
}

void StandingDrawings::Toggle(const gfx::Pen& pen, int x1, int y1, int x2, int y2) {
  if (!Recorded(pen)) return;
  Drawing d = Make(pen, x1, y1, x2, y2);
  if (auto it = Find(d); it != drawings_.end()) {
    drawings_.erase(it);
  } else {
    Add(std::move(d));
  }
}

void StandingDrawings::Draw(const gfx::Pen& pen, int x1, int y1, int x2, int y2) {
  if (Closed()) return;
  if (!Recorded(pen)) {
    surface_.Paint(pen, x1, y1, x2, y2);
    return;
  }
  Drawing d = Make(pen, x1, y1, x2, y2);
  if (auto it = Find(d); it != drawings_.end()) {
    // Erased the way it shows, whatever the compositing state is now: an overlay goes,
    // inverted pixels are inverted back.
    const bool inverted = it->overlay == nullptr;
    drawings_.erase(it);
    if (inverted) surface_.Paint(pen, x1, y1, x2, y2);
    return;
  }
  d.overlay = surface_.Stand(pen, x1, y1, x2, y2);
  Add(std::move(d));
}

void StandingDrawings::EraseAll() {
  for (auto it = drawings_.rbegin(); it != drawings_.rend(); ++it) {
    if (!it->overlay)
      surface_.Paint(it->pen, it->rect.left, it->rect.top, it->rect.right, it->rect.bottom);
    it->overlay.reset();
  }
  drawings_.clear();
}

void StandingDrawings::Reapply(const Rect& clip, WindowId window) {
  if (clip.Empty()) return;
  for (const Drawing& d : drawings_) {
    // An overlay lies above every window of ours: no present reaches what it shows.
    if (d.overlay || d.bounds.Intersect(clip).Empty()) continue;
    surface_.RectangleClipped(d.pen, d.rect.left, d.rect.top, d.rect.right, d.rect.bottom, clip,
                              window);
  }
}

bool StandingDrawings::Closed() const {
  return all_.Ended();
}

void ScreenDrawings::AfterPresent(const Rect& dirty, const Rect& client, WindowId window) {
  if (!AnyStanding()) return;
  const Rect clip =
      dirty.Intersect({0, 0, client.Width(), client.Height()}).Offset(client.left, client.top);
  if (clip.Empty()) return;
  // Each drawing once, whichever canvas drew it: inverting is its own inverse, so the order
  // does not matter and two identical drawings of two canvases cancel here as on the screen.
  for (StandingDrawings* d : open_) d->Reapply(clip, window);
}

void ScreenDrawings::EndAll() {
  ended_ = true;
  for (StandingDrawings* d : open_) d->EraseAll();
}

bool ScreenDrawings::AnyStanding() const {
  return std::any_of(open_.begin(), open_.end(),
                     [](const StandingDrawings* d) { return !d->Empty(); });
}

std::size_t ScreenDrawings::StandingCount() const {
  std::size_t n = 0;
  for (const StandingDrawings* d : open_) n += d->Count();
  return n;
}

}  // namespace platform
