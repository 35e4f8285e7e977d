// TCanvas: binding, shapes and pixels. Coordinates are the canvas's own; the binding's
// origin moves them into the target image and its clip limits every write.
#include <algorithm>
#include <vector>

#include "toolkit/graphics/canvas_clip.h"
#include "toolkit/graphics/color_resolve.h"
#include "toolkit/graphics/graphics.h"

namespace tk {

TCanvas::TCanvas() = default;
TCanvas::~TCanvas() = default;

void TCanvas::BindImage(gfx::Image* image, gfx::Point origin, const gfx::Rect& clip) {
  image_ = image;
  origin_ = origin;
  clip_ = clip;
  if (image_) screen_ = nullptr;
}

void TCanvas::BindImage(gfx::Image* image) {
  BindImage(image, {0, 0}, image ? image->Bounds() : gfx::Rect{});
}

void TCanvas::SetHandle(platform::ScreenCanvas* screen) {
  screen_ = screen;
  if (screen_) image_ = nullptr;
}

void TCanvas::Changed(const gfx::Rect& r) {
  if (!r.Empty() && on_changed) on_changed(r);
}

namespace {

// The part of the image a canvas may write.
gfx::Rect WritableArea(const gfx::Image& img, const gfx::Rect& clip) {
  return clip.Intersect(img.Bounds());
}

}  // namespace

void TCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  const gfx::Pen pen = pen_.Resolved();
  if (screen_) {
    // The screen takes outlines only: the brush there is always hollow. What stands there is
    // the handle's to keep, to put back and to erase.
    screen_->Rectangle(pen, x1, y1, x2, y2);
    return;
  }
  if (!image_) return;
  const gfx::Rect area = WritableArea(*image_, clip_);
  gfx::Rect touched;
  if (brush_.Style() != bsClear) {
    const auto inside = detail::TranslateAndClip(gfx::RectangleInteriorSpans(pen, x1, y1, x2, y2),
                                                 origin_.x, origin_.y, area);
    gfx::ApplySpans(*image_, inside, brush_.Resolved().color, gfx::PenMode::kCopy);
    touched = touched.Union(detail::SpanBounds(inside));
  }
  if (pen.style != gfx::PenStyle::kClear) {
    const auto frame = detail::TranslateAndClip(gfx::RectangleFrameSpans(pen, x1, y1, x2, y2),
                                                origin_.x, origin_.y, area);
    gfx::ApplySpans(*image_, frame, pen.color, pen.mode);
    touched = touched.Union(detail::SpanBounds(frame));
  }
  Changed(touched);
}

void TCanvas::Ellipse(int x1, int y1, int x2, int y2) {
  if (!image_) return;
  const gfx::Pen pen = pen_.Resolved();
  const gfx::Rect area = WritableArea(*image_, clip_);
  gfx::Rect touched;
  if (brush_.Style() != bsClear) {
    const auto fill =
        detail::TranslateAndClip(gfx::EllipseFillSpans(x1, y1, x2, y2), origin_.x, origin_.y, area);
    gfx::ApplySpans(*image_, fill, brush_.Resolved().color, gfx::PenMode::kCopy);
    touched = touched.Union(detail::SpanBounds(fill));
  }
  if (pen.style != gfx::PenStyle::kClear) {
    const auto rim = detail::TranslateAndClip(gfx::EllipseOutlineSpans(x1, y1, x2, y2), origin_.x,
                                              origin_.y, area);
    gfx::ApplySpans(*image_, rim, pen.color, pen.mode);
    touched = touched.Union(detail::SpanBounds(rim));
  }
  Changed(touched);
}

void TCanvas::FillRect(const gfx::Rect& r) {
  if (!image_ || brush_.Style() == bsClear) return;
  const gfx::Rect t = r.Offset(origin_.x, origin_.y).Intersect(WritableArea(*image_, clip_));
  if (t.Empty()) return;
  gfx::FillRect(*image_, t, brush_.Resolved().color);
  Changed(t);
}

void TCanvas::FrameRect(const gfx::Rect& r) {
  if (!image_ || r.Empty()) return;
  const gfx::Color c = brush_.Resolved().color;
  const gfx::Rect area = WritableArea(*image_, clip_);
  const gfx::Rect t = r.Offset(origin_.x, origin_.y);
  const gfx::Rect edges[4] = {
      {t.left, t.top, t.right, t.top + 1},
      {t.left, t.bottom - 1, t.right, t.bottom},
      {t.left, t.top, t.left + 1, t.bottom},
      {t.right - 1, t.top, t.right, t.bottom},
  };
  for (const gfx::Rect& e : edges) {
    const gfx::Rect k = e.Intersect(area);
    if (!k.Empty()) gfx::FillRect(*image_, k, c);
  }
  Changed(t.Intersect(area));
}

void TCanvas::MoveTo(int x, int y) {
  pen_pos_ = {x, y};
}

void TCanvas::LineTo(int x, int y) {
  const gfx::Point from = pen_pos_;
  pen_pos_ = {x, y};
  if (!image_) return;
  const gfx::Pen pen = pen_.Resolved();
  if (pen.style == gfx::PenStyle::kClear) return;
  const auto spans = detail::TranslateAndClip(gfx::LineSpans(pen, from.x, from.y, x, y), origin_.x,
                                              origin_.y, WritableArea(*image_, clip_));
  gfx::ApplySpans(*image_, spans, pen.color, pen.mode);
  Changed(detail::SpanBounds(spans));
}

gfx::Color TCanvas::Pixel(int x, int y) const {
  // Reading is not limited to the clip: a control reads what its parent shows around it,
  // the way a device context reads its window.
  if (!image_) return gfx::kOutsideRead;
  return image_->Pixel(x + origin_.x, y + origin_.y);
}

void TCanvas::SetPixel(int x, int y, TColor c) {
  if (!image_) return;
  const gfx::Point p{x + origin_.x, y + origin_.y};
  if (!WritableArea(*image_, clip_).Contains(p)) return;
  image_->SetPixel(p.x, p.y, ColorToRGB(c));
  Changed({p.x, p.y, p.x + 1, p.y + 1});
}

void TCanvas::PutRow(int x, int y, std::span<const gfx::Color> colors) {
  if (!image_ || colors.empty()) return;
  const gfx::Rect area = WritableArea(*image_, clip_);
  const long long row = static_cast<long long>(y) + origin_.y;
  if (row < area.top || row >= area.bottom) return;
  const long long from = std::max<long long>(static_cast<long long>(x) + origin_.x, area.left);
  const long long to = std::min<long long>(
      static_cast<long long>(x) + origin_.x + static_cast<long long>(colors.size()), area.right);
  if (from >= to) return;
  const long long skip = from - (static_cast<long long>(x) + origin_.x);
  gfx::Color* out = image_->Row(static_cast<int>(row));
  for (long long i = from; i < to; ++i)
    out[i] = colors[static_cast<std::size_t>(i - from + skip)] & 0xFFFFFF;
  Changed({static_cast<int>(from), static_cast<int>(row), static_cast<int>(to),
           static_cast<int>(row) + 1});
}

void TCanvas::FloodFill(int x, int y, TColor c, TFillStyle style) {
  if (!image_ || brush_.Style() == bsClear) return;
  const gfx::Rect area = WritableArea(*image_, clip_);
  const gfx::Point start{x + origin_.x, y + origin_.y};
  if (!area.Contains(start)) return;
  const gfx::Color target = ColorToRGB(c);
  const gfx::Color fill = brush_.Resolved().color;
  // fsSurface fills the area of exactly the given colour, fsBorder everything up to it.
  auto fillable = [&](gfx::Color p) {
    return style == fsSurface ? (p & 0xFFFFFF) == target : (p & 0xFFFFFF) != target;
  };
  if (!fillable(image_->Pixel(start.x, start.y))) return;
  const int w = area.Width();
  std::vector<unsigned char> seen(static_cast<std::size_t>(w) * area.Height(), 0);
  auto index = [&](int px, int py) {
    return static_cast<std::size_t>(py - area.top) * w + (px - area.left);
  };
  // An explicit stack of points: no recursion depth that depends on the image.
  std::vector<gfx::Point> stack{start};
  seen[index(start.x, start.y)] = 1;
  gfx::Rect touched;
  while (!stack.empty()) {
    const gfx::Point p = stack.back();
    stack.pop_back();
    image_->SetPixel(p.x, p.y, fill);
    touched = touched.Union({p.x, p.y, p.x + 1, p.y + 1});
    const gfx::Point next[4] = {{p.x + 1, p.y}, {p.x - 1, p.y}, {p.x, p.y + 1}, {p.x, p.y - 1}};
    for (const gfx::Point& n : next) {
      if (!area.Contains(n) || seen[index(n.x, n.y)]) continue;
      seen[index(n.x, n.y)] = 1;
      if (fillable(image_->Pixel(n.x, n.y))) stack.push_back(n);
    }
  }
  Changed(touched);
}

gfx::MonoColors TCanvas::MonoMapping() const {
  return {brush_.Resolved().color, ColorToRGB(font_.Color())};
}

}  // namespace tk
