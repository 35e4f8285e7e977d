// Standing screen drawings: recording them as they are drawn and erased, and drawing them
// again after a present.
#include "toolkit/graphics/screen_drawings.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "toolkit/forms/application.h"

namespace tk {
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
gfx::Rect BoundsOf(const gfx::Rect& r, int width) {
  const std::int64_t w = width;
  return {Clamped(r.left - w), Clamped(r.top - w), Clamped(std::int64_t{r.right} + w),
          Clamped(std::int64_t{r.bottom} + w)};
}

}  // namespace

bool StandingDrawings::SamePixels(const Drawing& a, const Drawing& b) {
  return a.rect == b.rect && PenWidth(a.pen) == PenWidth(b.pen) &&
         EffectiveStyle(a.pen) == EffectiveStyle(b.pen);
}

void StandingDrawings::Toggle(const gfx::Pen& pen, int x1, int y1, int x2, int y2) {
  if (pen.mode != gfx::PenMode::kNot || pen.style == gfx::PenStyle::kClear) return;
  // A rectangle without width or height is kept all the same: some backends draw a wide
  // pen's ends for it, and its second draw must find it.
  const gfx::Rect rect{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
  const Drawing d{pen, rect, BoundsOf(rect, PenWidth(pen))};
  // The drawing erased is nearly always the latest one.
  for (auto it = drawings_.rbegin(); it != drawings_.rend(); ++it) {
    if (SamePixels(*it, d)) {
      drawings_.erase(std::next(it).base());
      return;
    }
  }
  if (drawings_.size() >= kMaxStanding) drawings_.erase(drawings_.begin());
  drawings_.push_back(d);
}

void StandingDrawings::Reapply(platform::ScreenCanvas& screen, const gfx::Rect& clip,
                               platform::WindowId window) const {
  if (clip.Empty()) return;
  for (const Drawing& d : drawings_) {
    if (d.bounds.Intersect(clip).Empty()) continue;
    screen.RectangleClipped(d.pen, d.rect.left, d.rect.top, d.rect.right, d.rect.bottom, clip,
                            window);
  }
}

void StandingDrawings::EraseAll(platform::ScreenCanvas& screen) {
  for (auto it = drawings_.rbegin(); it != drawings_.rend(); ++it) {
    screen.Rectangle(it->pen, it->rect.left, it->rect.top, it->rect.right, it->rect.bottom);
  }
  drawings_.clear();
}

ScreenDrawingRegistry::Entry* ScreenDrawingRegistry::Find(const TCanvas* canvas) {
  auto it = std::find_if(entries_.begin(), entries_.end(),
                         [&](const Entry& e) { return e.canvas == canvas; });
  return it == entries_.end() ? nullptr : &*it;
}

void ScreenDrawingRegistry::Bind(const TCanvas* canvas, platform::ScreenCanvas* screen) {
  if (const Entry* e = Find(canvas); e && screen && e->screen == screen) return;
  std::erase_if(entries_, [&](const Entry& e) { return e.canvas == canvas; });
  if (canvas && screen) entries_.push_back({canvas, screen, {}});
}

void ScreenDrawingRegistry::Drawn(const TCanvas* canvas, platform::ScreenCanvas* screen,
                                  const gfx::Pen& pen, int x1, int y1, int x2, int y2) {
  if (!canvas || !screen) return;
  Entry* e = Find(canvas);
  if (!e || e->screen != screen) {
    Bind(canvas, screen);
    e = Find(canvas);
  }
  e->drawings.Toggle(pen, x1, y1, x2, y2);
}

void ScreenDrawingRegistry::EraseStandingOf(const TCanvas* canvas) {
  if (Entry* e = Find(canvas)) e->drawings.EraseAll(*e->screen);
}

bool ScreenDrawingRegistry::AnyStanding() const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [](const Entry& e) { return !e.drawings.Empty(); });
}

std::size_t ScreenDrawingRegistry::StandingOf(const TCanvas* canvas) const {
  for (const Entry& e : entries_) {
    if (e.canvas == canvas) return e.drawings.Count();
  }
  return 0;
}

std::size_t ScreenDrawingRegistry::StandingCount() const {
  std::size_t n = 0;
  for (const Entry& e : entries_) n += e.drawings.Count();
  return n;
}

void ScreenDrawingRegistry::AfterPresent(platform::NativeWindow& window, const gfx::Rect& dirty) {
  if (!AnyStanding()) return;
  const gfx::Rect client = window.ClientRect();
  const gfx::Rect clip =
      dirty.Intersect({0, 0, client.Width(), client.Height()}).Offset(client.left, client.top);
  if (clip.Empty()) return;
  const platform::WindowId id = window.Id();
  // Each drawing once, whichever canvas drew it: inverting is its own inverse, so the order
  // does not matter and two identical drawings of two canvases cancel here as on the screen.
  for (const Entry& e : entries_) e.drawings.Reapply(*e.screen, clip, id);
}

void ScreenDrawingRegistry::EraseAllAndClose() {
  closed_ = true;
  for (Entry& e : entries_) e.drawings.EraseAll(*e.screen);
}

void PresentOverDrawings(platform::NativeWindow& window, const gfx::Image& buffer,
                         const gfx::Rect& dirty) {
  window.Present(buffer, dirty);
  if (Application)
    Application->ScreenDrawings().AfterPresent(window, dirty.Intersect(buffer.Bounds()));
}

}  // namespace tk
