// TPen and TBrush: what a drawing operation gets once colours and modes are resolved.
#include "toolkit/graphics/color_resolve.h"
#include "toolkit/graphics/graphics.h"

namespace tk {

gfx::Pen TPen::Resolved() const {
  gfx::Pen p;
  p.color = ColorToRGB(color_);
  p.width = width_ < 1 ? 1 : width_;
  switch (style_) {
    case psSolid:
    case psInsideFrame:
      p.style = gfx::PenStyle::kSolid;
      break;
    case psDash:
      p.style = gfx::PenStyle::kDash;
      break;
    case psDot:
      p.style = gfx::PenStyle::kDot;
      break;
    case psDashDot:
      p.style = gfx::PenStyle::kDashDot;
      break;
    case psDashDotDot:
      p.style = gfx::PenStyle::kDashDotDot;
      break;
    case psClear:
      p.style = gfx::PenStyle::kClear;
      break;
  }
  // Inverting is the one mode the programs rely on; the modes that only pick a fixed colour
  // are that colour drawn plainly, and those that would mix source and destination bits
  // are drawn as plain copies of the pen colour.
  switch (mode_) {
    case pmNot:
      p.mode = gfx::PenMode::kNot;
      break;
    case pmBlack:
      p.color = gfx::kBlack;
      break;
    case pmWhite:
      p.color = gfx::kWhite;
      break;
    case pmNop:
      p.style = gfx::PenStyle::kClear;
      break;
    case pmNotCopy:
      p.color = ~p.color & 0xFFFFFF;
      break;
    default:
      break;
  }
  return p;
}

void TBrush::SetColor(TColor c) {
  color_ = c;
  // A colour makes a hollow brush solid again, as the classic canvas does: whoever sets a
  // colour wants it painted.
  if (style_ == bsClear) style_ = bsSolid;
}

gfx::Brush TBrush::Resolved() const {
  gfx::Brush b;
  b.color = ColorToRGB(color_);
  b.style = style_ == bsClear ? gfx::BrushStyle::kClear : gfx::BrushStyle::kSolid;
  return b;
}

}  // namespace tk
