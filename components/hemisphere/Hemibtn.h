#pragma once
// THemisphereButton: a round, shaded push button that looks like a half-sphere set into the
// window surface. Its look lives in three cached bitmaps (raised, pressed, mask) that are
// rebuilt only when a look property or the size changes, and stored with the form, so
// painting merely lays the cached image over the background.
//
// Start reading at the setters (the plain ones here, the others in Hemibtn.cpp; Caption and
// Font are the base control's and reach the images through its hooks); the pixels come from
// rebuild_images.h, the pointer rules are in hemibtn_pointer.cpp, painting in
// hemibtn_paint.cpp and the published properties and stored values in hemibtn_class.cpp.
#include <memory>
#include <optional>
#include <vector>

#include "components/hemisphere/hemisphere_bevel.h"
#include "components/hemisphere/hemisphere_look.h"
#include "toolkit/forms/control.h"
#include "toolkit/graphics/graphics.h"
#include "toolkit/model/class_info.h"
#include "toolkit/model/colors.h"
#include "toolkit/model/types.h"

namespace hemi {

// Drag-and-drop events, published so that stored layouts can name them; the toolkit has no
// drag and drop, so nothing raises them.
using TDragDropEvent = tk::TEvent<tk::TObject*, tk::TObject*, int, int>;
using TDragOverEvent = tk::TEvent<tk::TObject*, tk::TObject*, int, int, int, bool&>;
using TEndDragEvent = tk::TEvent<tk::TObject*, tk::TObject*, int, int>;
using TStartDragEvent = tk::TEvent<tk::TObject*, tk::TObject*&>;

class THemisphereButton : public tk::TGraphicControl {
 public:
  explicit THemisphereButton(tk::TComponent* owner);
  ~THemisphereButton() override;

  // --- published look and behaviour ---
  bool AllowAllUp() const { return allow_all_up_; }
  void SetAllowAllUp(bool v);
  double AttenControl() const { return atten_control_; }
  void SetAttenControl(double v) { SetLookValue(atten_control_, v); }
  THemisphereBevel BevelInner() const { return bevel_inner_; }
  void SetBevelInner(THemisphereBevel v) { SetLookValue(bevel_inner_, v); }
  THemisphereBevel BevelOuter() const { return bevel_outer_; }
  void SetBevelOuter(THemisphereBevel v) { SetLookValue(bevel_outer_, v); }
  int BevelWidth() const { return bevel_width_; }
  void SetBevelWidth(int v);
  tk::TColor BorderColor() const { return border_color_; }
  void SetBorderColor(tk::TColor v) { SetLookValue(border_color_, v); }
  tk::TBorderStyle BorderStyle() const { return border_style_; }
  void SetBorderStyle(tk::TBorderStyle v) { SetLookValue(border_style_, v); }
  // Caption and Font are the base control's; the button draws them into its images.
  bool Down() const { return down_; }
  void SetDown(bool v);
  tk::TColor FaceColor() const { return face_color_; }
  void SetFaceColor(tk::TColor v);
  bool FaceShaded() const { return face_shaded_; }
  void SetFaceShaded(bool v) { SetLookValue(face_shaded_, v); }
  bool FaceTransparent() const { return face_transparent_; }
  void SetFaceTransparent(bool v) { SetLookValue(face_transparent_, v); }
  // The glyph bitmap object itself; assigning copies the given bitmap (null: no glyph).
  tk::TBitmap* Glyph() const { return glyph_.get(); }
  void SetGlyph(tk::TBitmap* b);
  // The same from a picture, as a layout source gives it.
  void SetGlyphImage(const gfx::Image& img);
  int GlyphIndex() const { return glyph_index_; }
  void SetGlyphIndex(int v);
  bool GlyphShaded() const { return glyph_shaded_; }
  void SetGlyphShaded(bool v) { SetLookValue(glyph_shaded_, v); }
  bool GlyphMapped() const { return glyph_mapped_; }
  void SetGlyphMapped(bool v) { SetLookValue(glyph_mapped_, v); }
  bool GlyphTransparent() const { return glyph_transparent_; }
  void SetGlyphTransparent(bool v) { SetLookValue(glyph_transparent_, v); }
  int GroupIndex() const { return group_index_; }
  void SetGroupIndex(int v) { group_index_ = v; }
  int NumGlyphs() const { return num_glyphs_; }
  // Any count is taken as it is; GlyphIndex is not brought into range.
  void SetNumGlyphs(int v) { SetLookValue(num_glyphs_, v); }

  // OnClick, OnDblClick and the pointer events are the base control's slots, raised by the
  // button's pointer handling; the drag events are the button's own.
  TDragDropEvent OnDragDrop;
  TDragOverEvent OnDragOver;
  TEndDragEvent OnEndDrag;
  TStartDragEvent OnStartDrag;

  // --- state that is not published ---
  int FaceRed() const { return face_red_; }
  int FaceGreen() const { return face_green_; }
  int FaceBlue() const { return face_blue_; }
  int LastWidth() const { return last_width_; }
  int LastHeight() const { return last_height_; }
  bool GlyphValid() const { return glyph_valid_; }
  bool Tracking() const { return tracking_; }
  bool DownAtPress() const { return down_at_press_; }
  const tk::TBitmap& ImageOut() const { return *image_out_; }
  const tk::TBitmap& ImageIn() const { return *image_in_; }
  const tk::TBitmap& ImageMask() const { return *image_mask_; }

  // Everything the image synthesis reads, colours resolved.
  HemisphereLook Look() const;
  // Recomputes the three images from the look; does nothing while loading.
  void RebuildImages();
  // What captions are drawn with: the running application's text engine, as for every
  // canvas; none without an application (a caption is then left out).
  static platform::TextEngine* CaptionTextEngine();
  bool IsOnFace(int x, int y) const;

  void SetBounds(int left, int top, int width, int height) override;
  void Paint() override;
  void MouseDown(tk::TMouseButton button, tk::TShiftState shift, int x, int y) override;
  void MouseMove(tk::TShiftState shift, int x, int y) override;
  void MouseUp(tk::TMouseButton button, tk::TShiftState shift, int x, int y) override;
  // A new caption or an assigned font rebuilds the images.
  void TextChanged() override;
  void FontChanged() override;
  void DefineProperties(tk::TFiler& filer) override;
  void ComputeStoredData() override { RebuildImages(); }

  static const tk::ClassInfo& StaticClass();
  const tk::ClassInfo& Class() const override { return StaticClass(); }

 protected:
  // Every plain look setter above stores through the base's SetLookValue, which calls this.
  void LookChanged() override;
  // A new scale is a new synthesis, never a stretch: size, bevel width, caption font and
  // glyph (by the picture rule) of the 96-dpi look at the new scale, then one rebuild. At
  // 96 dpi the stored images come back.
  void ChangeScale(const DesignedLayout& designed) override;

 private:
  // What the button had at 96 dpi besides its bounds and font.
  struct DesignedLook {
    int bevel_width = 2;
    gfx::Image glyph;
    gfx::Image out, in, mask;
  };
  void ClickInGroup();
  // The buttons of this one's group in the owner's component order, this one included;
  // a button without an owner forms a group of its own.
  std::vector<THemisphereButton*> GroupMembers() const;

  std::unique_ptr<tk::TBitmap> image_out_;
  std::unique_ptr<tk::TBitmap> image_in_;
  std::unique_ptr<tk::TBitmap> image_mask_;
  std::unique_ptr<tk::TBitmap> glyph_;

  bool allow_all_up_ = false;
  double atten_control_ = 1.0;
  THemisphereBevel bevel_inner_ = hbNone;
  THemisphereBevel bevel_outer_ = hbLowered;
  int bevel_width_ = 2;
  tk::TColor border_color_ = tk::clGray;
  tk::TBorderStyle border_style_ = tk::bsNone;
  bool down_ = false;
  tk::TColor face_color_ = tk::clGray;
  bool face_shaded_ = true;
  bool face_transparent_ = false;
  int glyph_index_ = 1;
  bool glyph_shaded_ = true;
  bool glyph_mapped_ = false;
  bool glyph_transparent_ = true;
  int group_index_ = 0;
  int num_glyphs_ = 1;

  int face_red_ = 128;
  int face_green_ = 128;
  int face_blue_ = 128;
  int last_width_ = -1;
  int last_height_ = -1;
  bool glyph_valid_ = false;
  bool tracking_ = false;
  bool down_at_press_ = false;
  std::optional<DesignedLook> designed_look_;
  // While a new scale is applied piece by piece: one rebuild at the end instead of one per
  // piece.
  bool rescaling_ = false;
};

// Makes THemisphereButton known to a form reader (and the layout compiler).
void RegisterHemisphereClasses(tk::ClassRegistry& registry);

}  // namespace hemi
