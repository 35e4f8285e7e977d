#pragma once
// TFlatButton: a flat push button with a glyph beside its caption. It shows no border until
// the pointer is over it or it has the focus; pressed it shows ColorDown. With
// TransparentMode tmNotFocused the parent shows through while it is idle.
#include <optional>

#include "toolkit/forms/control.h"

namespace tk {

enum TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
enum TTransparentMode { tmAlways, tmNotFocused, tmNone };

class TFlatButton : public TWinControl {
 public:
  explicit TFlatButton(TComponent* owner);
  ~TFlatButton() override;

  // The glyph is copied; its bottom-left pixel's colour is left out when drawing.
  const TBitmap& Glyph() const { return glyph_; }
  void SetGlyph(const TBitmap& bmp);
  gfx::Image GlyphImage() const { return glyph_.Image(); }
  void SetGlyphImage(const gfx::Image& img);

  TButtonLayout Layout() const { return layout_; }
  void SetLayout(TButtonLayout l) { SetLookValue(layout_, l); }
  int Spacing() const { return spacing_; }  // between glyph and caption
  void SetSpacing(int s) { SetLookValue(spacing_, s); }
  TTransparentMode TransparentMode() const { return transparent_mode_; }
  void SetTransparentMode(TTransparentMode m) { SetLookValue(transparent_mode_, m); }
  TColor ColorFocused() const { return color_focused_; }
  void SetColorFocused(TColor c) { SetLookValue(color_focused_, c); }
  TColor ColorDown() const { return color_down_; }
  void SetColorDown(TColor c) { SetLookValue(color_down_, c); }
  TColor ColorBorder() const { return color_border_; }
  void SetColorBorder(TColor c) { SetLookValue(color_border_, c); }
  TColor ColorHighLight() const { return color_highlight_; }
  void SetColorHighLight(TColor c) { SetLookValue(color_highlight_, c); }
  TColor ColorShadow() const { return color_shadow_; }
  void SetColorShadow(TColor c) { SetLookValue(color_shadow_, c); }

  bool MouseInside() const { return hot_; }
  bool Pressed() const { return pressed_; }

  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseEnter() override;
  void MouseLeave() override;
  // Space and Enter click.
  void KeyDown(int& key, TShiftState shift) override;
  void DoEnter() override;
  void DoExit() override;
  void TextChanged() override;
  void Paint() override;

  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }

 protected:
  // The glyph by the picture rule and the spacing by the scale, from their 96-dpi values.
  void ChangeScale(const DesignedLayout& designed) override;

 private:
  void SetPressed(bool v) { SetLookValue(pressed_, v); }
  struct DesignedLook {
    gfx::Image glyph;
    int spacing = 4;
  };
  std::optional<DesignedLook> designed_look_;
  TBitmap glyph_;
  TButtonLayout layout_ = blGlyphLeft;
  int spacing_ = 4;
  TTransparentMode transparent_mode_ = tmNone;
  TColor color_focused_ = cl3DLight;
  TColor color_down_ = clBtnShadow;
  TColor color_border_ = cl3DDkShadow;
  TColor color_highlight_ = clBtnHighlight;
  TColor color_shadow_ = clBtnShadow;
  bool hot_ = false;
  bool pressed_ = false;     // drawn pushed in
  bool mouse_down_ = false;  // the left button went down on the button
};

}  // namespace tk
