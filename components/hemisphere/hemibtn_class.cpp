// The published properties of THemisphereButton in their stored order, its extra stored
// values (GlyphValid and the four images) and its registration.
#include "components/hemisphere/Hemibtn.h"
#include "toolkit/controls/menus.h"
#include "toolkit/forms/control_props.h"
#include "toolkit/model/class_builder.h"
#include "toolkit/model/filer.h"

namespace hemi {
namespace {

using B = THemisphereButton;

const std::vector<std::string> kBevelIds = {"hbNone", "hbLowered", "hbRaised"};
const std::vector<std::string> kBorderIds = {"bsNone",   "bsSingle",     "bsSizeable",
                                             "bsDialog", "bsToolWindow", "bsSizeToolWin"};
const std::vector<std::string> kAlignIds = {"alNone", "alTop",   "alBottom",
                                            "alLeft", "alRight", "alClient"};

// Whether the button's own Boolean, enumeration and integer properties are written does not
// depend on their value: they declare no default.
tk::ClassInfo BuildClass() {
  tk::ClassBuilder<B> b("THemisphereButton", &tk::TGraphicControl::StaticClass());
  tk::props::Align(b);
  b.Bool("AllowAllUp", &B::AllowAllUp, &B::SetAllowAllUp)
      .Double("AttenControl", &B::AttenControl, &B::SetAttenControl)
      .Enum("BevelInner", kBevelIds, &B::BevelInner, &B::SetBevelInner)
      .Enum("BevelOuter", kBevelIds, &B::BevelOuter, &B::SetBevelOuter)
      .Int("BevelWidth", &B::BevelWidth, &B::SetBevelWidth)
      .Color("BorderColor", &B::BorderColor, &B::SetBorderColor)
      .Enum("BorderStyle", kBorderIds, &B::BorderStyle, &B::SetBorderStyle);
  tk::props::Caption(b);
  b.Bool("Down", &B::Down, &B::SetDown);
  tk::props::Enabled(b);
  b.Color("FaceColor", &B::FaceColor, &B::SetFaceColor)
      .Bool("FaceShaded", &B::FaceShaded, &B::SetFaceShaded)
      .Bool("FaceTransparent", &B::FaceTransparent, &B::SetFaceTransparent)
      // Always written: the button's font is never the parent's (csOwnFont), so the rule of
      // the other controls, stored only while not inherited, would never store it.
      .Font("Font", &tk::TControl::Font, &tk::TControl::SetFont)
      // Read from a layout source, never written: the glyph travels as ImageGlyph.
      .Picture(
          "Glyph", [](const B& x) -> const gfx::Image& { return x.Glyph()->Image(); },
          [](B& x, const gfx::Image& img) { x.SetGlyphImage(img); })
      .Stored([](const B&) { return false; })
      .Int("GlyphIndex", &B::GlyphIndex, &B::SetGlyphIndex)
      .Bool("GlyphShaded", &B::GlyphShaded, &B::SetGlyphShaded)
      .Bool("GlyphMapped", &B::GlyphMapped, &B::SetGlyphMapped)
      .Bool("GlyphTransparent", &B::GlyphTransparent, &B::SetGlyphTransparent)
      .Int("GroupIndex", &B::GroupIndex, &B::SetGroupIndex)
      .Int("NumGlyphs", &B::NumGlyphs, &B::SetNumGlyphs);
  tk::props::OnClick(b);
  tk::props::OnDblClick(b);
  b.Event("OnDragDrop", &B::OnDragDrop)
      .Event("OnDragOver", &B::OnDragOver)
      .Event("OnEndDrag", &B::OnEndDrag)
      .Event("OnStartDrag", &B::OnStartDrag);
  tk::props::MouseEvents(b);
  tk::props::ParentFont(b);
  tk::props::ParentShowHint(b);
  tk::props::PopupMenu(b);
  tk::props::ShowHint(b);
  tk::props::Visible(b);
  return b.Build();
}

// A bitmap never built (0 x 0) has no BMP form, since a BMP file must have pixels: it is
// stored as an empty value and read back as an empty bitmap.
void DefineImage(tk::TFiler& filer, std::string_view name, tk::TBitmap& bitmap, bool has_data) {
  filer.DefineBinaryProperty(
      name,
      [&bitmap](tk::TMemoryStream& s) {
        if (s.Remaining().empty()) {
          bitmap.SetImage(gfx::Image());
        } else {
          bitmap.LoadFromStream(s);
        }
      },
      [&bitmap](tk::TMemoryStream& s) {
        if (!bitmap.Empty()) bitmap.SaveToStream(s);
      },
      has_data);
}

}  // namespace

const tk::ClassInfo& THemisphereButton::StaticClass() {
  static const tk::ClassInfo info = BuildClass();
  return info;
}

// Reading a value only loads it: no rebuild, no repaint, no NumGlyphs derived from the glyph.
void THemisphereButton::DefineProperties(tk::TFiler& filer) {
  tk::TGraphicControl::DefineProperties(filer);
  filer.DefineProperty(
      "GlyphValid", [this](tk::TReader& r) { glyph_valid_ = r.ReadBoolean(); },
      [this](tk::TWriter& w) { w.WriteBoolean(glyph_valid_); }, true);
  DefineImage(filer, "ImageOut", *image_out_, true);
  DefineImage(filer, "ImageIn", *image_in_, true);
  DefineImage(filer, "ImageMask", *image_mask_, true);
  DefineImage(filer, "ImageGlyph", *glyph_, glyph_valid_);
}

void RegisterHemisphereClasses(tk::ClassRegistry& registry) {
  registry.Register("THemisphereButton", &THemisphereButton::StaticClass);
}

}  // namespace hemi
