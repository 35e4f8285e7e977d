// TCanvas text: measured and drawn by the installed graphics context's text engine.
#include "toolkit/graphics/color_resolve.h"
#include "toolkit/graphics/graphics.h"
#include "toolkit/graphics/graphics_context.h"

namespace tk {
namespace {

platform::TextEngine* Engine() {
  return GraphicsContext::Current().Text();
}

}  // namespace

gfx::Size TCanvas::TextExtent(std::string_view text) {
  platform::TextEngine* engine = Engine();
  if (!engine) return {};
  const platform::TextExtent e = engine->Measure(font_.ToFontSpec(), text);
  return {e.width, e.height};
}

int TCanvas::TextWidth(std::string_view text) {
  return TextExtent(text).width;
}

int TCanvas::TextHeight(std::string_view text) {
  return TextExtent(text).height;
}

void TCanvas::TextOut(int x, int y, std::string_view text) {
  const gfx::Size ext = TextExtent(text);
  // The background fills the text's cell, as on a device context, but the glyphs are not
  // cut at it: a letter whose ink reaches past the measured width (by less than a line's
  // height) shows whole.
  const gfx::Rect cell = gfx::Rect::FromSize(x, y, ext.width, ext.height);
  const gfx::Rect room{cell.left - ext.height, cell.top, cell.right + ext.height, cell.bottom};
  DrawText(cell, room.Offset(origin_.x, origin_.y), x, y, text);
  pen_pos_ = {x + ext.width, y};
}

void TCanvas::TextRect(const gfx::Rect& r, int x, int y, std::string_view text) {
  DrawText(r, r.Offset(origin_.x, origin_.y), x, y, text);
}

void TCanvas::DrawText(const gfx::Rect& background, const gfx::Rect& ink_clip, int x, int y,
                       std::string_view text) {
  platform::TextEngine* engine = Engine();
  if (!image_ || !engine) return;
  const gfx::Rect writable = clip_.Intersect(image_->Bounds());
  const gfx::Rect cell = background.Offset(origin_.x, origin_.y).Intersect(writable);
  const gfx::Rect ink = ink_clip.Intersect(writable);
  // A solid brush gives the text an opaque background, as on a device context.
  if (brush_.Style() != bsClear && !cell.Empty()) {
    gfx::FillRect(*image_, cell, brush_.Resolved().color);
  }
  if (ink.Empty()) {
    Changed(cell);
    return;
  }
  // Masks must stay black and white, so text into a monochrome image is always aliased.
  const platform::TextRendering mode =
      image_->Monochrome() ? platform::TextRendering::kAliased : rendering_;
  engine->Draw(*image_, ink, x + origin_.x, y + origin_.y, font_.ToFontSpec(), text,
               ColorToRGB(font_.Color()), mode);
  Changed(cell.Empty() ? ink : cell.Union(ink));
}

void TCanvas::TextOutAngled(int x, int y, int escapement_tenths, const platform::FontSpec& font,
                            std::string_view text) {
  platform::TextEngine* engine = Engine();
  if (!image_ || !engine || text.empty()) return;
  const gfx::Rect area = clip_.Intersect(image_->Bounds());
  const platform::TextRendering mode =
      image_->Monochrome() ? platform::TextRendering::kAliased : rendering_;
  engine->Draw(*image_, area, x + origin_.x, y + origin_.y, font, text, ColorToRGB(font_.Color()),
               mode, escapement_tenths);
  // Where rotated text lands is the engine's business: report the whole clip as touched.
  Changed(area);
}

}  // namespace tk
