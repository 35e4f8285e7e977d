#include "components/hemisphere/Hemibtn.h"

#include "components/hemisphere/face_hit_test.h"
#include "components/hemisphere/rebuild_images.h"
#include "toolkit/forms/application.h"
#include "toolkit/graphics/color_resolve.h"
#include "toolkit/graphics/graphics_context.h"

namespace hemi {

THemisphereButton::THemisphereButton(tk::TComponent* owner)
    : tk::TGraphicControl(owner),
      image_out_(std::make_unique<tk::TBitmap>()),
      image_in_(std::make_unique<tk::TBitmap>()),
      image_mask_(std::make_unique<tk::TBitmap>()),
      glyph_(std::make_unique<tk::TBitmap>()) {
  // The base's own bounds operation: a new button has no images until its first SetBounds
  // (LastWidth -1 never matches) or its first look change.
  tk::TGraphicControl::SetBounds(Left(), Top(), 25, 25);
  // The caption font is the button's own: the parent's never reaches it, and only an
  // assignment rebuilds the images. The button makes its own clicks, on the face only
  // (hemibtn_pointer.cpp), so the form's click dispatch is left out.
  SetControlStyle((ControlStyle() | tk::csOwnFont) & ~tk::csClickEvents);
}

THemisphereButton::~THemisphereButton() {
  image_out_.reset();
  image_in_.reset();
  image_mask_.reset();
  glyph_.reset();
}

void THemisphereButton::SetBevelWidth(int v) {
  if (v < 1) return;
  SetLookValue(bevel_width_, v);
}

// The base stores the value and invalidates after each of these; an equal value of a look
// property or of the caption does not get here.
void THemisphereButton::LookChanged() {
  RebuildImages();
}

void THemisphereButton::TextChanged() {
  RebuildImages();
}

void THemisphereButton::SetGlyphIndex(int v) {
  if (v == glyph_index_ || v < 1) return;
  // While loading NumGlyphs has not been read yet: it follows GlyphIndex in the stream.
  if (!Loading() && v > num_glyphs_) return;
  glyph_index_ = v;
  RebuildImages();
  Invalidate();
}

void THemisphereButton::SetFaceColor(tk::TColor v) {
  if (v == face_color_) return;
  // The raw bytes, as they stand: a system colour's index byte is taken as red.
  const std::uint32_t bits = tk::ColorBits(v);
  face_red_ = static_cast<int>(bits & 0xFF);
  face_green_ = static_cast<int>((bits >> 8) & 0xFF);
  face_blue_ = static_cast<int>((bits >> 16) & 0xFF);
  face_color_ = v;
  RebuildImages();
  Invalidate();
}

// Every assignment gets here, even of an identical font, and nothing else does (csOwnFont):
// an attribute changed in place leaves the images as they are.
void THemisphereButton::FontChanged() {
  if (rescaling_) return;
  RebuildImages();
}

void THemisphereButton::SetDown(bool v) {
  if (v == down_) return;
  down_ = v;
  // Without a parent window there is no surface to paint on; the next paint shows it.
  if (HasParentWindow()) Paint();
}

void THemisphereButton::SetAllowAllUp(bool v) {
  if (v == allow_all_up_) return;
  if (Loading() || group_index_ == 0) {
    allow_all_up_ = v;
    return;
  }
  // The whole group shares the rule; members take it without repainting.
  for (THemisphereButton* member : GroupMembers()) member->allow_all_up_ = v;
}

void THemisphereButton::SetGlyph(tk::TBitmap* b) {
  if (b == glyph_.get()) return;
  if (b == nullptr) {
    // The pixels stay, but are no longer drawn or stored.
    glyph_valid_ = false;
  } else {
    glyph_valid_ = true;
    glyph_->SetWidth(b->Width());
    glyph_->SetHeight(b->Height());
    const gfx::Rect all{0, 0, b->Width(), b->Height()};
    glyph_->Canvas().SetCopyMode(gfx::Rop::kSrcCopy);
    glyph_->Canvas().CopyRect(all, b->Canvas(), all);
    // A glyph is a horizontal strip of square cells.
    const int w = b->Width();
    const int h = b->Height();
    num_glyphs_ = (h != 0 && w % h == 0) ? w / h : 1;
    glyph_index_ = 1;
  }
  RebuildImages();
  Invalidate();
}

void THemisphereButton::SetGlyphImage(const gfx::Image& img) {
  tk::TBitmap b;
  b.SetImage(img);
  SetGlyph(&b);
}

void THemisphereButton::SetBounds(int left, int top, int width, int height) {
  tk::TGraphicControl::SetBounds(left, top, width, height);
  if (width == last_width_ && height == last_height_) return;
  if (!Loading() && !rescaling_) {
    RebuildImages();
    Invalidate();
  }
  last_width_ = width;
  last_height_ = height;
}

HemisphereLook THemisphereButton::Look() const {
  HemisphereLook look;
  look.width = Width();
  look.height = Height();
  look.bevel_outer = bevel_outer_;
  look.bevel_inner = bevel_inner_;
  look.bevel_width = bevel_width_;
  look.border_single = border_style_ == tk::bsSingle;
  look.border_color = tk::ColorToRGB(border_color_);
  look.caption = Caption();
  look.font = Font().ToFontSpec();
  look.font_color = tk::ColorToRGB(Font().Color());
  look.face_transparent = face_transparent_;
  look.face_shaded = face_shaded_;
  look.face_red = face_red_;
  look.face_green = face_green_;
  look.face_blue = face_blue_;
  look.atten_control = atten_control_;
  look.glyph = &glyph_->Image();
  look.glyph_valid = glyph_valid_;
  look.num_glyphs = num_glyphs_;
  look.glyph_index = glyph_index_;
  look.glyph_mapped = glyph_mapped_;
  look.glyph_shaded = glyph_shaded_;
  look.glyph_transparent = glyph_transparent_;
  return look;
}

void THemisphereButton::RebuildImages() {
  if (Loading()) return;
  hemi::RebuildImages(Look(), CaptionTextEngine(),
                      {image_out_->Image(), image_in_->Image(), image_mask_->Image()});
}

platform::TextEngine* THemisphereButton::CaptionTextEngine() {
  return tk::GraphicsContext::Current().Text();
}

bool THemisphereButton::IsOnFace(int x, int y) const {
  return hemi::IsOnFace(x, y, Width(), Height(), bevel_width_, bevel_outer_, bevel_inner_);
}

}  // namespace hemi
