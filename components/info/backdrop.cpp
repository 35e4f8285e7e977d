#include "components/info/backdrop.h"

#include <cstdint>

#include "components/info/random_color.h"
#include "gfx/dpi_scale.h"
#include "toolkit/controls/image.h"
#include "toolkit/forms/random.h"
#include "toolkit/graphics/graphics.h"

namespace info {
namespace {

// The emblem copies: the first from 0 to 32 columns in, the second mirrored about the line
// between the backdrop's columns 279 and 280; both from 0 to 72 rows down.
constexpr std::uint32_t kFirstColumns = 33;
constexpr std::uint32_t kRows = 73;
constexpr int kMirrorSum = 313;

}  // namespace

Backdrop DrawBackdrop(tk::TImage& video, const tk::TImage& emblem, tk::TRandom& random) {
  Backdrop b;
  b.color = DrawColor(random, FirstDrawn::kBlue, 256);

  tk::TCanvas& canvas = video.Canvas();
  canvas.Brush().SetColor(b.color);
  canvas.Rectangle(0, 0, video.Width(), video.Height());

  // Drawn in the 96-dpi layout's pixels and placed at the picture's scale, so the draws
  // and the picture are the same at every scale.
  const int x1 = static_cast<int>(random.Random(kFirstColumns));
  const int y = static_cast<int>(random.Random(kRows));
  const unsigned dpi = video.Dpi();
  b.first = {gfx::ScaleToDpi(x1, dpi), gfx::ScaleToDpi(y, dpi)};
  b.second = {gfx::ScaleToDpi(kMirrorSum - x1, dpi), gfx::ScaleToDpi(y, dpi)};

  const gfx::Image picture = emblem.PictureImage();
  if (picture.Empty()) return b;
  tk::TBitmap mask;
  tk::TBitmap colours;
  mask.SetImage(picture);
  colours.SetImage(picture);
  mask.Mask(tk::clWhite);
  // The white surround becomes black, so that or-ing it onto the backdrop colour changes
  // nothing; white that the emblem encloses is out of the fills' reach and stays white.
  tk::TCanvas& fill = colours.Canvas();
  fill.Brush().SetColor(tk::clBlack);
  const int w = colours.Width();
  const int h = colours.Height();
  for (const gfx::Point p :
       {gfx::Point{1, 1}, gfx::Point{w - 1, 1}, gfx::Point{w - 1, h - 1}, gfx::Point{1, h - 1}}) {
    fill.FloodFill(p.x, p.y, tk::clWhite, tk::fsSurface);
  }
  // The mask's white takes the canvas's brush colour (the backdrop colour), its black the
  // text colour (black): the surround shows the backdrop, the emblem is cut out in black
  // and or-ed with its colours.
  for (const gfx::Point at : {b.first, b.second}) {
    canvas.BitBlt(at.x, at.y, w, h, mask.Canvas(), 0, 0, gfx::Rop::kSrcCopy);
    canvas.BitBlt(at.x, at.y, w, h, colours.Canvas(), 0, 0, gfx::Rop::kSrcPaint);
  }
  video.PictureChanged();
  return b;
}

tk::TColor ChooseAccentColor(tk::TRandom& random) {
  return DrawColor(random, FirstDrawn::kBlue, 128, 128);
}

tk::TColor BlendColor(tk::TColor c0, tk::TColor c1, int i, int n) {
  const auto from = static_cast<std::uint32_t>(c0), to = static_cast<std::uint32_t>(c1);
  std::uint32_t result = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const auto a = static_cast<std::int32_t>((from >> shift) & 0xFF);
    const auto b = static_cast<std::int32_t>((to >> shift) & 0xFF);
    // The product first, then a division that truncates toward zero.
    const std::int32_t k = (b - a) * i / n + a;
    result |= (static_cast<std::uint32_t>(k) & 0xFF) << shift;
  }
  return static_cast<tk::TColor>(result);
}

void DrawSlantedText(int x, int y, int angle, int height, std::string_view text,
                     tk::TCanvas& canvas) {
  if (text.empty()) return;
  platform::FontSpec font;
  font.name = canvas.Font().Name();
  font.height = -height;
  font.bold = true;
  canvas.TextOutAngled(x, y, angle * 10, font, text);
}

void PaintGradientsAndNames(tk::TCanvas& canvas, const FormPaintGeometry& g) {
  // The band below the backdrop, row by row from the accent colour to the form's.
  const int a = g.height - g.band_top;
  if (a >= 0) {
    for (int i = 0; i <= a; ++i) {
      canvas.Pen().SetColor(BlendColor(g.accent, g.form_color, i, a == 0 ? 1 : a));
      canvas.MoveTo(0, g.band_top + i);
      canvas.LineTo(g.width, g.band_top + i);
    }
  }
  // The bottom corners: line i joins the two edges at distance i from the corner.
  const int b = g.width / 2;
  for (int i = 0; i <= b; ++i) {
    canvas.Pen().SetColor(BlendColor(g.accent, g.form_color, i, b == 0 ? 1 : b));
    canvas.MoveTo(g.width - i, g.height);
    canvas.LineTo(g.width, g.height - i);
    canvas.MoveTo(i, g.height);
    canvas.LineTo(0, g.height - i);
  }
  canvas.Font().SetColor(g.accent);
  const int h = canvas.Font().Height();
  const gfx::Rect ok = g.ok;
  DrawSlantedText(ok.left + ok.Width() / 2 + ok.Width() / 16, ok.top + ok.Height() / 2, 45, -h,
                  g.name, canvas);
  const int t = canvas.TextHeight(g.name);
  DrawSlantedText(ok.left + ok.Width() / 2 - ok.Width() / 6 - t - gfx::ScaleToDpi(3, g.dpi),
                  ok.top + ok.Height() / 2 + t, 135, -h, g.name, canvas);
  canvas.Font().SetColor(tk::clWhite);
}

}  // namespace info
