#pragma once
// Fonts, pens, brushes, canvases, bitmaps and icons. A canvas draws into a gfx::Image (a
// bitmap's own pixels, or a form's back buffer at a control's place, clipped to it) or, for
// a canvas whose handle is the screen, straight onto the desktop.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "gfx/draw.h"
#include "gfx/image.h"
#include "gfx/raster_ops.h"
#include "platform/desktop.h"
#include "platform/text_engine.h"
#include "toolkit/model/colors.h"
#include "toolkit/model/stream.h"
#include "toolkit/model/types.h"

namespace tk {

class TFont {
 public:
  TFont();
  const std::string& Name() const { return name_; }
  void SetName(std::string_view n);
  int Height() const { return height_; }
  void SetHeight(int h);
  TColor Color() const { return color_; }
  void SetColor(TColor c);
  TFontStyles Style() const { return style_; }
  void SetStyle(TFontStyles s);
  int Pitch() const { return pitch_; }
  void SetPitch(int p);
  int Charset() const { return charset_; }
  void SetCharset(int c);
  // Copies every attribute; fires OnChange once.
  void Assign(const TFont& other);
  bool SameAs(const TFont& other) const;
  platform::FontSpec ToFontSpec() const;  // what the text engine needs
  TNotifyEvent OnChange;                  // unassigned unless someone asks

 private:
  void Changed();
  std::string name_ = "MS Sans Serif";
  int height_ = -11;
  TColor color_ = clWindowText;
  TFontStyles style_ = 0;
  int pitch_ = 0;
  int charset_ = 1;
};

class TPen {
 public:
  TColor Color() const { return color_; }
  void SetColor(TColor c) { color_ = c; }
  int Width() const { return width_; }
  void SetWidth(int w) { width_ = w; }
  TPenStyle Style() const { return style_; }
  void SetStyle(TPenStyle s) { style_ = s; }
  TPenMode Mode() const { return mode_; }
  void SetMode(TPenMode m) { mode_ = m; }
  gfx::Pen Resolved() const;  // system colours resolved, modes mapped

 private:
  TColor color_ = clBlack;
  int width_ = 1;
  TPenStyle style_ = psSolid;
  TPenMode mode_ = pmCopy;
};

class TBrush {
 public:
  TColor Color() const { return color_; }
  void SetColor(TColor c);
  TBrushStyle Style() const { return style_; }
  void SetStyle(TBrushStyle s) { style_ = s; }
  gfx::Brush Resolved() const;

 private:
  TColor color_ = clWhite;
  TBrushStyle style_ = bsSolid;
};

class TGraphic;
class TBitmap;

class TCanvas {
 public:
  TCanvas();
  ~TCanvas();
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  // Drawing goes into `image`, translated by `origin` and clipped to `clip` (in image
  // coordinates). A null image unbinds.
  void BindImage(gfx::Image* image, gfx::Point origin, const gfx::Rect& clip);
  void BindImage(gfx::Image* image);  // whole image, no offset
  gfx::Point Origin() const { return origin_; }
  const gfx::Rect& ClipRect() const { return clip_; }
  // Moves the drawing of the bound image: a part painted as if it stood at `origin`,
  // clipped to `clip` (image coordinates).
  void SetPlacement(gfx::Point origin, const gfx::Rect& clip) {
    origin_ = origin;
    clip_ = clip;
  }
  // The screen handle: drawing goes straight onto the desktop (only Rectangle is supported
  // there, with the pen and a hollow brush). Null unbinds.
  void SetHandle(platform::ScreenCanvas* screen);
  platform::ScreenCanvas* Handle() const { return screen_; }
  bool HandleAllocated() const { return image_ != nullptr || screen_ != nullptr; }
  gfx::Image* Target() const { return image_; }

  TPen& Pen() { return pen_; }
  TBrush& Brush() { return brush_; }
  TFont& Font() { return font_; }
  void SetFont(const TFont& f) { font_.Assign(f); }
  gfx::Rop CopyMode() const { return copy_mode_; }
  void SetCopyMode(gfx::Rop r) { copy_mode_ = r; }
  // Text is drawn aliased (for masks) when set.
  void SetTextRendering(platform::TextRendering r) { rendering_ = r; }

  void Rectangle(int x1, int y1, int x2, int y2);
  void Ellipse(int x1, int y1, int x2, int y2);
  void FillRect(const gfx::Rect& r);
  void FrameRect(const gfx::Rect& r);
  void MoveTo(int x, int y);
  void LineTo(int x, int y);
  void TextOut(int x, int y, std::string_view text);
  // Text clipped to `r`, written at (x, y).
  void TextRect(const gfx::Rect& r, int x, int y, std::string_view text);
  int TextWidth(std::string_view text);
  int TextHeight(std::string_view text);
  gfx::Size TextExtent(std::string_view text);
  // Text rotated counter-clockwise by tenths of a degree, in `font`.
  void TextOutAngled(int x, int y, int escapement_tenths, const platform::FontSpec& font,
                     std::string_view text);

  // Copies `src_rect` of `src` onto `dst_rect` (stretching when sizes differ) with CopyMode.
  void CopyRect(const gfx::Rect& dst_rect, TCanvas& src, const gfx::Rect& src_rect);
  // Block transfer with an explicit raster operation, sizes equal.
  void BitBlt(int x, int y, int w, int h, TCanvas& src, int sx, int sy, gfx::Rop rop);
  // Lays `image` over the canvas at (x, y) where `mask` is black, in one pass (see
  // gfx::MaskedBlt), combined with CopyMode; the block is the mask's size.
  void MaskedDraw(int x, int y, const gfx::Image& image, const gfx::Image& mask,
                  gfx::MonoColors mono);
  void Draw(int x, int y, const TGraphic& graphic);
  void StretchDraw(const gfx::Rect& r, const TGraphic& graphic);
  // Draws `image` stretched onto `r`, leaving out the pixels where `mask` (of the image's
  // size) is white or that have the colour `transparent`; with neither, it combines with
  // CopyMode like CopyRect. What graphics use to draw themselves.
  void DrawImage(const gfx::Rect& r, const gfx::Image& image, const gfx::Image* mask = nullptr,
                 std::optional<gfx::Color> transparent = std::nullopt);

  gfx::Color Pixel(int x, int y) const;
  void SetPixel(int x, int y, TColor c);
  // Writes `colors` (already resolved) into row y from column x on, clipped like every
  // write: a gradient's row in one call where pen lines would set it pixel by pixel.
  void PutRow(int x, int y, std::span<const gfx::Color> colors);
  void FloodFill(int x, int y, TColor c, TFillStyle style);

  // How a monochrome source meets this canvas: white -> brush colour, black -> text colour
  // (the font colour's system default, window text).
  gfx::MonoColors MonoMapping() const;
  // Called after every drawing operation with the touched rectangle (target coordinates):
  // a form uses it to put drawing outside its paint cycle on the screen.
  std::function<void(const gfx::Rect&)> on_changed;

 private:
  void Changed(const gfx::Rect& r);
  // Text at (x, y) on an opaque `background` (with a solid brush; canvas coordinates), its
  // glyphs clipped to `ink_clip` (target coordinates) and the canvas's clip.
  void DrawText(const gfx::Rect& background, const gfx::Rect& ink_clip, int x, int y,
                std::string_view text);
  gfx::Image* image_ = nullptr;
  gfx::Point origin_;
  gfx::Rect clip_;
  platform::ScreenCanvas* screen_ = nullptr;
  TPen pen_;
  TBrush brush_;
  TFont font_;
  gfx::Rop copy_mode_ = gfx::Rop::kSrcCopy;
  platform::TextRendering rendering_ = platform::TextRendering::kAntialiased;
  gfx::Point pen_pos_;
};

class TGraphic {
 public:
  virtual ~TGraphic() = default;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  virtual bool Empty() const = 0;
  // Draws onto `canvas` into `r` (stretched when sizes differ), honouring transparency.
  virtual void DrawOn(TCanvas& canvas, const gfx::Rect& r) const = 0;
};

class TBitmap : public TGraphic {
 public:
  TBitmap();
  TBitmap(int width, int height);
  ~TBitmap() override;
  TBitmap(const TBitmap&) = delete;
  TBitmap& operator=(const TBitmap&) = delete;

  int Width() const override { return image_.Width(); }
  int Height() const override { return image_.Height(); }
  bool Empty() const override { return image_.Empty(); }
  // New pixels take the canvas's brush colour (white unless changed).
  void SetWidth(int w);
  void SetHeight(int h);
  void SetSize(int w, int h);
  void Assign(const TBitmap& other);

  TCanvas& Canvas() { return canvas_; }
  gfx::Image& Image() { return image_; }
  const gfx::Image& Image() const { return image_; }
  void SetImage(gfx::Image img);

  bool Monochrome() const { return image_.Monochrome(); }
  // Turns the bitmap into a monochrome mask: `transparent` -> white, all else black.
  void Mask(TColor transparent);
  // The bottom-left pixel, which transparent drawing leaves out.
  gfx::Color TransparentColor() const;
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool t) { transparent_ = t; }

  void SaveToStream(TMemoryStream& s) const;  // a whole 32-bit BMP file
  void LoadFromStream(TMemoryStream& s);      // the rest of the stream is one BMP file
  void LoadFromResource(int id);              // bitmap resource by number ("100")
  void DrawOn(TCanvas& canvas, const gfx::Rect& r) const override;

 private:
  gfx::Image image_;
  TCanvas canvas_;
  bool transparent_ = false;
};

// An icon: a colour image and the mask of its transparent pixels.
class TIcon : public TGraphic {
 public:
  int Width() const override { return image_.Width(); }
  int Height() const override { return image_.Height(); }
  bool Empty() const override { return image_.Empty(); }
  void Assign(const TIcon& other);
  // `other`'s 96-dpi pixels at `dpi` by the picture rule (gfx/picture_scale.h); the mask
  // stays black and white, cut at the middle grey.
  void AssignScaled(const TIcon& other, unsigned dpi);
  const gfx::Image& Image() const { return image_; }
  const gfx::Image& MaskImage() const { return mask_; }  // white = transparent
  void SetImage(gfx::Image image, gfx::Image mask);
  void LoadFromResource(std::string_view name);  // "MAINICON"
  void DrawOn(TCanvas& canvas, const gfx::Rect& r) const override;

 private:
  gfx::Image image_;
  gfx::Image mask_;
};

// Either a bitmap or an icon, as a TImage shows it.
class TPicture {
 public:
  TPicture();
  ~TPicture();
  TBitmap& Bitmap();  // makes the picture a bitmap
  const TIcon* Icon() const { return icon_.get(); }
  void SetIcon(const TIcon& icon);
  void SetBitmap(const TBitmap& bmp);
  const TGraphic* Graphic() const;
  void Clear();
  int Width() const;
  int Height() const;

 private:
  std::unique_ptr<TBitmap> bitmap_;
  std::unique_ptr<TIcon> icon_;
};

}  // namespace tk
