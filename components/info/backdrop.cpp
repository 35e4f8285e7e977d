#include "components/info/backdrop.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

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
  font.quality = platform::FontQuality::kProof;
  canvas.TextOutAngled(x, y, angle * 10, font, text);
}

namespace {

// The colours of a gradient of n steps: entry i is step i of n (n 0 reads as 1).
std::vector<gfx::Color> GradientSteps(tk::TColor from, tk::TColor to, int n) {
  std::vector<gfx::Color> steps(static_cast<std::size_t>(n + 1));
  for (int i = 0; i <= n; ++i) {
    steps[static_cast<std::size_t>(i)] =
        static_cast<gfx::Color>(BlendColor(from, to, i, n == 0 ? 1 : n));
  }
  return steps;
}

}  // namespace

void PaintGradientsAndNames(tk::TCanvas& canvas, const FormPaintGeometry& g) {
  // The band is a line per row from the accent colour to the form's; each corner line i
  // joins the two edges at distance i from its corner (the end point left out), so in the
  // row k above the bottom edge the pixel at distance d from the side edge is on line d + k.
  // Every pixel lies on one line of each corner and the two corners meet only where both
  // give line W / 2, so painting row by row sets what the lines, drawn one after another,
  // would. The bottom edge row is painted too, for a canvas taller than the form.
  const int a = g.height - g.band_top;
  const int b = g.width / 2;
  const std::vector<gfx::Color> band =
      a >= 0 ? GradientSteps(g.accent, g.form_color, a) : std::vector<gfx::Color>{};
  const std::vector<gfx::Color> corner = GradientSteps(g.accent, g.form_color, std::max(b, 0));
  const int top = std::min(a >= 0 ? g.band_top : g.height, g.height - b + 1);
  std::vector<gfx::Color> row(static_cast<std::size_t>(std::max(g.width, 0)));
  for (int y = std::max(top, 0); y <= g.height; ++y) {
    const int k = g.height - y;
    const bool in_band = a >= 0 && y >= g.band_top;
    // Columns 1 ... b - k carry the left corner's lines, W - b + k ... W - 1 the right's.
    const int left_to = std::min(b - k, g.width - 1);
    const int right_from = std::max(g.width - b + k, 0);
    if (in_band) std::fill(row.begin(), row.end(), band[static_cast<std::size_t>(y - g.band_top)]);
    for (int x = 1; x <= left_to; ++x) row[static_cast<std::size_t>(x)] = corner[x + k];
    for (int x = right_from; x < g.width; ++x) {
      row[static_cast<std::size_t>(x)] = corner[static_cast<std::size_t>(g.width - x + k)];
    }
    const std::span<const gfx::Color> all(row);
    if (in_band) {
      canvas.PutRow(0, y, all);
      continue;
    }
    if (left_to >= 1) canvas.PutRow(1, y, all.subspan(1, static_cast<std::size_t>(left_to)));
    if (right_from < g.width) {
      canvas.PutRow(right_from, y, all.subspan(static_cast<std::size_t>(right_from)));
    }
  }
  // The pen as the last corner line left it.
  if (b >= 0) {
    canvas.Pen().SetColor(static_cast<tk::TColor>(corner.back()));
    canvas.MoveTo(0, g.height - b);
  } else if (a >= 0) {
    canvas.Pen().SetColor(static_cast<tk::TColor>(band.back()));
    canvas.MoveTo(g.width, g.height);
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
