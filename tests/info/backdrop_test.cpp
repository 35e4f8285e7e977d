// What the Info dialog paints for itself: colour blending, the backdrop picture with its two
// emblem copies, the accent colour of an opening and the form's gradients and names.
#include <cstdint>

#include "components/info/backdrop.h"
#include "info_fixture.h"
#include "tests/lib/image_digest.h"
#include "toolkit/controls/image.h"
#include "toolkit/forms/random.h"

namespace info_test {
namespace {

constexpr tk::TColor Rgb(int r, int g, int b) {
  return static_cast<tk::TColor>(r | g << 8 | b << 16);
}

TEST(BlendColor, RunsFromTheFirstColourToTheSecondTruncatingTowardZero) {
  struct Case {
    const char* what;
    tk::TColor c0, c1;
    int i, n;
    tk::TColor want;
  };
  const Case cases[] = {
      {.what = "a third of the way to black: -200/3 is -66, not -67",
       .c0 = Rgb(200, 150, 255),
       .c1 = 0,
       .i = 1,
       .n = 3,
       .want = Rgb(134, 100, 170)},
      {.what = "upwards, truncation also toward zero",
       .c0 = Rgb(0, 10, 100),
       .c1 = Rgb(255, 20, 101),
       .i = 1,
       .n = 3,
       .want = Rgb(85, 13, 100)},
      {.what = "I = 0 gives C0 exactly",
       .c0 = Rgb(200, 150, 255),
       .c1 = Rgb(1, 2, 3),
       .i = 0,
       .n = 293,
       .want = Rgb(200, 150, 255)},
      {.what = "I = N gives C1 exactly",
       .c0 = Rgb(200, 150, 255),
       .c1 = Rgb(1, 2, 3),
       .i = 293,
       .n = 293,
       .want = Rgb(1, 2, 3)},
      {.what = "the bits above blue are ignored",
       .c0 = static_cast<tk::TColor>(0xFF000000u | Rgb(10, 20, 30)),
       .c1 = static_cast<tk::TColor>(0x80000000u | Rgb(30, 40, 50)),
       .i = 1,
       .n = 2,
       .want = Rgb(20, 30, 40)},
      {.what = "the last row of the band",
       .c0 = Rgb(255, 128, 200),
       .c1 = 0,
       .i = 292,
       .n = 293,
       .want = Rgb(1, 1, 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(info::BlendColor(c.c0, c.c1, c.i, c.n), c.want);
  }
}

TEST(AccentColor, EveryComponentIsAtLeast128) {
  tk::TRandom random;
  for (std::uint32_t seed = 0; seed < 2000; ++seed) {
    random.SetSeed(seed * 2654435761u);
    const auto c = static_cast<std::uint32_t>(info::ChooseAccentColor(random));
    ASSERT_GE(c & 0xFF, 128u);
    ASSERT_GE((c >> 8) & 0xFF, 128u);
    ASSERT_GE((c >> 16) & 0xFF, 128u);
    ASSERT_EQ(c >> 24, 0u);
  }
}

// A seed that makes the backdrop drawing put its copies at (x1, y).
std::uint32_t SeedFor(int x1, int y) {
  for (std::uint32_t seed = 0;; ++seed) {
    tk::TRandom r;
    r.SetSeed(seed);
    r.Random(256), r.Random(256), r.Random(256);
    if (static_cast<int>(r.Random(33)) == x1 && static_cast<int>(r.Random(73)) == y) return seed;
  }
}

enum class Kind { kSurround, kEnclosed, kEmblem };

// An emblem of the real size whose pixels are known: a surround of white, a blue ring with
// white inside it, red pixels on all four edges (so they land on the border at the edges).
class BackdropDrawing : public InfoDialog {
 protected:
  static constexpr int kW = 247, kH = 72;
  static constexpr gfx::Color kBlue = 0x8C3C1E, kRed = 0x3026D2;
  BackdropDrawing() : video_(nullptr), emblem_(nullptr) {
    video_.SetBounds(0, 0, 559, 145);
    gfx::Image e(kW, kH);
    e.Fill(gfx::kWhite);
    for (int y = 10; y < 60; ++y) {
      for (int x = 100; x < 160; ++x) {
        const bool ring = y < 14 || y >= 56 || x < 104 || x >= 156;
        if (ring) e.SetPixel(x, y, kBlue);
      }
    }
    e.SetPixel(0, 30, kRed);
    e.SetPixel(kW - 1, 40, kRed);
    e.SetPixel(50, 0, kRed);
    e.SetPixel(60, kH - 1, kRed);
    emblem_.SetPictureImage(e);
  }
  Kind KindAt(int ex, int ey) const {
    const gfx::Color c = emblem_.PictureImage().Pixel(ex, ey) & 0xFFFFFF;
    if (c != gfx::kWhite) return Kind::kEmblem;
    const bool inside_ring = ex >= 104 && ex < 156 && ey >= 14 && ey < 56;
    return inside_ring ? Kind::kEnclosed : Kind::kSurround;
  }
  // Checks every pixel of the picture against the three classes inside the copies, and
  // the border and fill outside them.
  void CheckPicture(const info::Backdrop& b) {
    const gfx::Image& pic = video_.PictureImage();
    ASSERT_EQ(pic.Width(), 559);
    ASSERT_EQ(pic.Height(), 145);
    int counts[3] = {};
    for (int y = 0; y < 145; ++y) {
      for (int x = 0; x < 559; ++x) {
        gfx::Color want;
        bool in_copy = false;
        for (const gfx::Point at : {b.first, b.second}) {
          const int ex = x - at.x, ey = y - at.y;
          if (ex < 0 || ey < 0 || ex >= kW || ey >= kH) continue;
          in_copy = true;
          const Kind k = KindAt(ex, ey);
          ++counts[static_cast<int>(k)];
          want = k == Kind::kSurround   ? static_cast<gfx::Color>(b.color)
                 : k == Kind::kEnclosed ? gfx::kWhite
                                        : emblem_.PictureImage().Pixel(ex, ey) & 0xFFFFFF;
        }
        if (!in_copy) {
          const bool border = x == 0 || y == 0 || x == 558 || y == 144;
          want = border ? gfx::kBlack : static_cast<gfx::Color>(b.color);
        }
        ASSERT_EQ(pic.Pixel(x, y) & 0xFFFFFF, want) << "at " << x << "," << y;
      }
    }
    EXPECT_GT(counts[0], 0);
    EXPECT_GT(counts[1], 0);
    EXPECT_GT(counts[2], 0);
  }

  tk::TImage video_;
  tk::TImage emblem_;
};

TEST_F(BackdropDrawing, ThreePixelClassesAlsoWhereACopyCrossesTheEdge) {
  struct Case {
    const char* what;
    int x1, y;
  };
  const Case cases[] = {
      {.what = "top-left: the first copy on the border, the second past the right edge",
       .x1 = 0,
       .y = 0},
      {.what = "bottom-right of the range", .x1 = 32, .y = 72},
      {.what = "somewhere between", .x1 = 17, .y = 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    tk::TRandom random;
    random.SetSeed(SeedFor(c.x1, c.y));
    video_.Picture().Clear();
    const info::Backdrop b = info::DrawBackdrop(video_, emblem_, random);
    ASSERT_EQ(b.first, (gfx::Point{c.x1, c.y}));
    ASSERT_EQ(b.second, (gfx::Point{313 - c.x1, c.y}));
    CheckPicture(b);
  }
}

TEST_F(BackdropDrawing, ColourIsBlueGreenRedFromTheFirstThreeNumbers) {
  tk::TRandom random, same;
  random.SetSeed(77);
  same.SetSeed(77);
  const std::uint32_t blue = same.Random(256), green = same.Random(256), red = same.Random(256);
  const info::Backdrop b = info::DrawBackdrop(video_, emblem_, random);
  EXPECT_EQ(static_cast<std::uint32_t>(b.color), blue * 65536 + green * 256 + red);
}

TEST_F(InfoDialog, ReopeningKeepsBackdropAndEmblemPlacesAndChangesTheAccent) {
  // The backdrop is the one the generator seeded from the clock at the start draws,
  // whenever it is drawn: the same numbers, into a picture of the same size from the same
  // emblem (the fake's clock has not moved since the dialog was made).
  tk::TRandom seeded_at_start;
  seeded_at_start.Randomize(fake_.Machine());
  tk::TImage expected_video(nullptr);
  expected_video.SetBounds(0, 0, info_->Video->Width(), info_->Video->Height());
  const info::Backdrop expected = info::DrawBackdrop(expected_video, *info_->Sym, seeded_at_start);

  std::vector<tk::TColor> accents;
  for (int i = 0; i < 3; ++i) {
    // The marquee's start seeds the generator from the clock, which the fake holds still
    // unless told: each opening starts at another time.
    fake_.Machine().SetClockSeed(static_cast<std::uint32_t>(1000 + i));
    WhileOpen([&] {
      accents.push_back(info_->AccentColor());
      EXPECT_EQ(info_->GetBackdrop().color, expected.color);
      EXPECT_EQ(info_->GetBackdrop().first, expected.first);
      EXPECT_EQ(info_->GetBackdrop().second, expected.second);
      EXPECT_TRUE(info_->Video->PictureImage() == expected_video.PictureImage());
      info_->OKClick(info_->OK);
    });
    Open();
  }
  ASSERT_EQ(accents.size(), 3u);
  EXPECT_NE(accents[0], accents[1]);
  EXPECT_NE(accents[1], accents[2]);
}

// The band and the corners as pen lines, one after another: line i of the band is row
// band_top + i across the form, line i of a corner joins the two edges i pixels from it.
void PaintGradientsWithLines(tk::TCanvas& canvas, const info::FormPaintGeometry& g) {
  const int a = g.height - g.band_top;
  for (int i = 0; i <= a; ++i) {
    canvas.Pen().SetColor(info::BlendColor(g.accent, g.form_color, i, a == 0 ? 1 : a));
    canvas.MoveTo(0, g.band_top + i);
    canvas.LineTo(g.width, g.band_top + i);
  }
  const int b = g.width / 2;
  for (int i = 0; i <= b; ++i) {
    canvas.Pen().SetColor(info::BlendColor(g.accent, g.form_color, i, b == 0 ? 1 : b));
    canvas.MoveTo(g.width - i, g.height);
    canvas.LineTo(g.width, g.height - i);
    canvas.MoveTo(i, g.height);
    canvas.LineTo(0, g.height - i);
  }
}

class GradientPainting : public kest_test::FakeAppFixture {};

TEST_F(GradientPainting, IsPixelForPixelThatOfItsPenLines) {
  struct Case {
    const char* what;
    gfx::Size image, form;
    int band_top;
    gfx::Point origin{};
    gfx::Rect clip{};  // empty: the whole image
  };
  const Case cases[] = {
      {.what = "the dialog", .image = {564, 467}, .form = {564, 467}, .band_top = 174},
      {.what = "corners above the band", .image = {300, 60}, .form = {300, 60}, .band_top = 20},
      {.what = "an odd width", .image = {101, 80}, .form = {101, 80}, .band_top = 30},
      {.what = "no band: below the form", .image = {90, 80}, .form = {90, 80}, .band_top = 95},
      {.what = "a band of one row", .image = {90, 80}, .form = {90, 80}, .band_top = 80},
      {.what = "one column", .image = {1, 40}, .form = {1, 40}, .band_top = 10},
      {.what = "the bottom edge's row", .image = {130, 110}, .form = {100, 80}, .band_top = 40},
      {.what = "moved", .image = {200, 150}, .form = {180, 120}, .band_top = 50, .origin = {-7, 5}},
      {.what = "clipped",
       .image = {200, 150},
       .form = {180, 120},
       .band_top = 50,
       .clip = {20, 60, 170, 118}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    info::FormPaintGeometry g;
    g.width = c.form.width;
    g.height = c.form.height;
    g.band_top = c.band_top;
    g.accent = Rgb(250, 140, 200);
    g.form_color = Rgb(3, 90, 17);
    // The name left out: only the gradients are painted.
    auto paint = [&](auto&& how) {
      gfx::Image img(c.image.width, c.image.height);
      img.Fill(0x123456);
      tk::TCanvas canvas;
      canvas.BindImage(&img, c.origin, c.clip.Empty() ? img.Bounds() : c.clip);
      how(canvas);
      return img;
    };
    const gfx::Image want = paint([&](tk::TCanvas& canvas) { PaintGradientsWithLines(canvas, g); });
    const gfx::Image got =
        paint([&](tk::TCanvas& canvas) { info::PaintGradientsAndNames(canvas, g); });
    for (int y = 0; y < want.Height(); ++y) {
      for (int x = 0; x < want.Width(); ++x) {
        ASSERT_EQ(got.Pixel(x, y), want.Pixel(x, y)) << "at " << x << "," << y;
      }
    }
  }
}

class FormPainting : public InfoDialog {
 protected:
  // The form's buffer as it is after a whole paint, with the accent colour of the opening.
  void PaintedOpen(std::string_view name) {
    WhileOpen([&] {
      info_->Invalidate();
      info_->UpdateNow();
      buffer_ = info_->BackBuffer();
      accent_ = info_->AccentColor();
      info_->OKClick(info_->OK);
    });
    Open(name);
  }
  gfx::Color At(int x, int y) const { return buffer_.Pixel(x, y) & 0xFFFFFF; }
  gfx::Image buffer_;
  tk::TColor accent_ = 0;
};

TEST_F(FormPainting, BandAndCornersFadeFromTheAccentColourToBlack) {
  PaintedOpen("Kalvoro");
  const auto a = static_cast<gfx::Color>(accent_);
  // Where no control lies: the band's first row left of the memory box is the accent
  // (the bevels' lines are at the form's edges only).
  EXPECT_EQ(At(20, 174), a);
  // Row 174 + i of the band has BlendColor(A, black, i, 293), away from the corners and
  // controls.
  for (int i : {0, 50, 100}) {
    SCOPED_TRACE(i);
    EXPECT_EQ(At(330, 174 + i), static_cast<gfx::Color>(info::BlendColor(a, 0, i, 293)));
  }
  // The corner lines over the band: line i joins the two edges i pixels from the corner,
  // so a pixel's i is its distance from the left (right) edge plus its distance from the
  // bottom edge (the form's height, 467). Points off the bevels and the web address.
  struct Point {
    int x, y, i;
  };
  for (const Point p :
       {Point{.x = 8, .y = 462, .i = 8 + 5}, Point{.x = 43, .y = 427, .i = 43 + 40},
        Point{.x = 556, .y = 460, .i = 8 + 7}, Point{.x = 558, .y = 462, .i = 6 + 5}}) {
    SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
    EXPECT_EQ(At(p.x, p.y), static_cast<gfx::Color>(info::BlendColor(a, 0, p.i, 282)));
  }
}

TEST_F(FormPainting, SlantedNamesStandAroundOKAndNotWithAnEmptyName) {
  PaintedOpen("Kalvoro");
  const gfx::Image with_name = buffer_;
  const auto a = static_cast<gfx::Color>(accent_);
  // The names are in the accent colour; the band under them is darker, so any pixel of
  // exactly A near OK (outside row 174, the band's first) is a glyph pixel.
  auto accent_pixels = [&](const gfx::Image& img, gfx::Rect r) {
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y) {
      for (int x = r.left; x < r.right; ++x) n += (img.Pixel(x, y) & 0xFFFFFF) == a;
    }
    return n;
  };
  // Above and to the right of (289, 424) for 45 degrees; up and to the left of the second.
  const gfx::Rect first{289, 330, 420, 424};
  const gfx::Rect second{120, 330, 257, 450};
  EXPECT_GT(accent_pixels(with_name, first), 30);
  EXPECT_GT(accent_pixels(with_name, second), 30);

  PaintedOpen("");
  EXPECT_EQ(accent_pixels(buffer_, first), 0);
  EXPECT_EQ(accent_pixels(buffer_, second), 0);
  // The gradients are still there.
  EXPECT_EQ(At(20, 174), static_cast<gfx::Color>(accent_));
}

// The font is made as the slanted names ask for it: bold, the canvas's face at the given
// character height, turned by the angle, in proof quality.
TEST_F(FormPainting, ASlantedNameIsDrawnInTheCanvasFaceBoldInProofQuality) {
  gfx::Image image(200, 200);
  tk::TCanvas canvas;
  canvas.BindImage(&image);
  canvas.Font().SetName("Arial");
  info::DrawSlantedText(100, 150, 135, 24, "Kalvoro", canvas);
  const platform::fake::FakeTextEngine& text = fake_.BitmapText();
  EXPECT_EQ(text.LastFont().name, "Arial");
  EXPECT_EQ(text.LastFont().height, -24);
  EXPECT_TRUE(text.LastFont().bold);
  EXPECT_EQ(text.LastFont().quality, platform::FontQuality::kProof);
  EXPECT_EQ(text.LastEscapement(), 1350);
}

TEST_F(FormPainting, TheWholeDialogsPaintAtAFixedSeedIsAsItWas) {
  // The backdrop's colour and emblem places and the opening's accent come from the
  // generator: seeded, the whole paint is one picture.
  info_->Random().SetSeed(20020101u);
  PaintedOpen("Kalvoro");
  EXPECT_EQ(kest_test::DigestOf(buffer_), 0xC48D6F059EFABF35ull);
}

}  // namespace
}  // namespace info_test
