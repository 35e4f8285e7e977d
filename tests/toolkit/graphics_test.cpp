// Canvas, bitmaps, icons and colour resolution.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gfx/bmp.h"
#include "platform/common/classic_colors.h"
#include "platform/fake/fake_platform.h"
#include "toolkit/forms/application.h"
#include "toolkit/graphics/canvas_state.h"
#include "toolkit/graphics/color_resolve.h"
#include "toolkit/graphics/graphics.h"
#include "toolkit/graphics/screen_canvas.h"

namespace tk {
namespace {

constexpr gfx::Color kRed = 0x0000FF;
constexpr gfx::Color kBlue = 0xFF0000;

class GraphicsTest : public ::testing::Test {
 protected:
  platform::fake::FakePlatform fake;
  TApplication app{fake};
};

TEST_F(GraphicsTest, ACanvasDrawsAtItsOriginAndOnlyInsideItsClip) {
  gfx::Image target(40, 30);
  TCanvas c;
  c.BindImage(&target, {10, 5}, {10, 5, 20, 15});
  c.Brush().SetColor(static_cast<TColor>(kRed));
  c.FillRect({-100, -100, 100, 100});
  EXPECT_EQ(target.Pixel(10, 5), kRed);
  EXPECT_EQ(target.Pixel(19, 14), kRed);
  EXPECT_EQ(target.Pixel(20, 14), gfx::kWhite);
  EXPECT_EQ(target.Pixel(9, 5), gfx::kWhite);
  // Reading is in canvas coordinates and is not limited to the clip.
  EXPECT_EQ(c.Pixel(0, 0), kRed);
  EXPECT_EQ(c.Pixel(20, 0), gfx::kWhite);
  c.SetPixel(15, 0, clBlack);  // outside the clip
  EXPECT_EQ(target.Pixel(25, 5), gfx::kWhite);
}

TEST_F(GraphicsTest, ASavedStatePutsBackToolsPlacementAndClip) {
  gfx::Image target(40, 30);
  TCanvas c;
  c.BindImage(&target, {10, 5}, {10, 5, 20, 15});
  c.Pen().SetColor(static_cast<TColor>(kBlue));
  c.Brush().SetColor(static_cast<TColor>(kBlue));
  c.Font().SetHeight(-20);
  {
    SavedCanvasState saved(c);
    c.Pen().SetColor(clBlack);
    c.Brush().SetStyle(bsClear);
    c.Font().SetHeight(-8);
    c.SetPlacement({0, 0}, {0, 0, 2, 2});
  }
  EXPECT_EQ(c.Pen().Color(), static_cast<TColor>(kBlue));
  EXPECT_EQ(c.Brush().Style(), bsSolid);
  EXPECT_EQ(c.Font().Height(), -20);
  EXPECT_EQ(c.Origin(), (gfx::Point{10, 5}));
  EXPECT_EQ(c.ClipRect(), (gfx::Rect{10, 5, 20, 15}));
  c.Brush().SetColor(static_cast<TColor>(kRed));
  c.FillRect({-100, -100, 100, 100});
  EXPECT_EQ(target.Pixel(10, 5), kRed);
  EXPECT_EQ(target.Pixel(19, 14), kRed);
  EXPECT_EQ(target.Pixel(1, 1), gfx::kWhite);
}

TEST_F(GraphicsTest, RectangleFillsWithTheBrushAndOutlinesWithThePen) {
  TBitmap b(10, 10);
  b.Canvas().Brush().SetColor(static_cast<TColor>(kBlue));
  b.Canvas().Pen().SetColor(static_cast<TColor>(kRed));
  b.Canvas().Rectangle(1, 1, 9, 9);
  EXPECT_EQ(b.Image().Pixel(1, 1), kRed);
  EXPECT_EQ(b.Image().Pixel(8, 8), kRed);
  EXPECT_EQ(b.Image().Pixel(4, 4), kBlue);
  EXPECT_EQ(b.Image().Pixel(9, 9), gfx::kWhite);
  b.Canvas().Brush().SetStyle(bsClear);
  b.Canvas().Pen().SetColor(clBlack);
  b.Canvas().Rectangle(3, 3, 7, 7);
  EXPECT_EQ(b.Image().Pixel(4, 4), kBlue) << "a hollow brush leaves the inside";
  EXPECT_EQ(b.Image().Pixel(3, 3), gfx::kBlack);
}

TEST_F(GraphicsTest, ABrushColourMakesAHollowBrushSolid) {
  TBrush brush;
  brush.SetStyle(bsClear);
  brush.SetColor(clBlack);
  EXPECT_EQ(brush.Style(), bsSolid);
}

TEST_F(GraphicsTest, TheNotPenInvertsAndTwiceRestores) {
  TBitmap b(20, 20);
  b.Canvas().Brush().SetColor(static_cast<TColor>(0x123456));
  b.Canvas().FillRect({0, 0, 20, 20});
  const gfx::Image before = b.Image();
  b.Canvas().Brush().SetStyle(bsClear);
  b.Canvas().Pen().SetMode(pmNot);
  b.Canvas().Pen().SetWidth(5);
  b.Canvas().Pen().SetStyle(psDash);
  EXPECT_EQ(b.Canvas().Pen().Resolved().mode, gfx::PenMode::kNot);
  b.Canvas().Rectangle(2, 2, 18, 18);
  EXPECT_EQ(b.Image().Pixel(2, 2), 0xEDCBA9u);
  EXPECT_FALSE(b.Image() == before);
  b.Canvas().Rectangle(2, 2, 18, 18);
  EXPECT_TRUE(b.Image() == before);
}

TEST_F(GraphicsTest, AScreenCanvasDrawsOutlinesOnTheDesktop) {
  auto screen = fake.GetDesktop().OpenScreenCanvas();
  TCanvas c;
  c.SetHandle(screen.get());
  EXPECT_TRUE(c.HandleAllocated());
  c.Pen().SetMode(pmNot);
  c.Pen().SetStyle(psDashDot);
  c.Brush().SetStyle(bsClear);
  const gfx::Image before = fake.Desk().Screen();
  c.Rectangle(10, 20, 110, 70);
  EXPECT_FALSE(fake.Desk().Screen() == before);
  EXPECT_EQ(fake.Desk().Screen().Pixel(10, 20), ~before.Pixel(10, 20) & 0xFFFFFF);
  EXPECT_EQ(fake.Desk().Screen().Pixel(50, 40), before.Pixel(50, 40)) << "inside untouched";
  c.Rectangle(10, 20, 110, 70);
  EXPECT_TRUE(fake.Desk().Screen() == before);
  EXPECT_EQ(fake.Desk().ScreenDraws(), 2);
  c.SetHandle(nullptr);
  c.Rectangle(10, 20, 110, 70);  // unbound: nothing, no crash
  EXPECT_EQ(fake.Desk().ScreenDraws(), 2);
}

// However a screen canvas goes, it leaves the screen as it found it and gives the handle
// back: a drawing still standing is erased through the handle before the handle closes, one
// already erased is not drawn again, and after the program's end erased everything nothing
// more is drawn.
TEST(ScreenCanvasTest, ErasesWhatStandsBeforeItGivesTheScreenBack) {
  struct Case {
    const char* name;
    int draws;         // of the same rectangle, before the canvas goes
    bool program_end;  // the record was erased and closed first
    int draws_at_the_end;
  };
  const Case cases[] = {
      {.name = "nothing drawn", .draws = 0, .program_end = false, .draws_at_the_end = 0},
      {.name = "mid-drawing", .draws = 1, .program_end = false, .draws_at_the_end = 2},
      {.name = "drawn and erased", .draws = 2, .program_end = false, .draws_at_the_end = 2},
      {.name = "standing twice over", .draws = 3, .program_end = false, .draws_at_the_end = 4},
      {.name = "after the program's end", .draws = 1, .program_end = true, .draws_at_the_end = 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::fake::FakePlatform desk;
    TApplication application{desk};
    const gfx::Image before = desk.Desk().Screen();
    {
      TScreenCanvas screen(desk.GetDesktop());
      EXPECT_EQ(desk.Desk().OpenScreenCanvases(), 1);
      EXPECT_EQ(application.ScreenDrawings().BoundCount(), 1u);
      screen.Canvas().Pen().SetMode(pmNot);
      screen.Canvas().Pen().SetWidth(5);
      for (int i = 0; i < c.draws; ++i) screen.Canvas().Rectangle(10, 20, 110, 70);
      EXPECT_EQ(desk.Desk().Screen() == before, c.draws % 2 == 0);
      if (c.program_end) application.ScreenDrawings().EraseAllAndClose();
    }
    EXPECT_TRUE(desk.Desk().Screen() == before);
    EXPECT_EQ(desk.Desk().ScreenDraws(), c.draws_at_the_end);
    EXPECT_EQ(desk.Desk().OpenScreenCanvases(), 0);
    EXPECT_EQ(application.ScreenDrawings().BoundCount(), 0u);
    EXPECT_EQ(application.ScreenDrawings().StandingCount(), 0u);
  }
}

// The fake desktop, with a note of what stood at the moment each screen handle closed.
class ClosingWatch : public platform::Desktop {
 public:
  struct AtClose {
    std::size_t bound = 0;  // canvases the record still held bound
    bool screen_clean = false;
  };

  explicit ClosingWatch(platform::fake::FakePlatform& fake) : fake_(fake) {}
  // The screen as it must be when a handle closes; one note per handle closed.
  gfx::Image clean;
  std::vector<AtClose> closes;

  gfx::Point CursorPos() override { return Desk().CursorPos(); }
  platform::WindowId WindowFromPoint(gfx::Point p) override { return Desk().WindowFromPoint(p); }
  platform::WindowId Parent(platform::WindowId w) override { return Desk().Parent(w); }
  std::optional<gfx::Rect> WindowRect(platform::WindowId w) override {
    return Desk().WindowRect(w);
  }
  std::string WindowCaption(platform::WindowId w, std::size_t max_chars) override {
    return Desk().WindowCaption(w, max_chars);
  }
  bool SetWindowPos(platform::WindowId w, int x, int y, int width, int height) override {
    return Desk().SetWindowPos(w, x, y, width, height);
  }
  gfx::Size ScreenSize() override { return Desk().ScreenSize(); }
  gfx::Rect PrimaryMonitor() override { return Desk().PrimaryMonitor(); }
  gfx::Rect WorkAreaAt(gfx::Point p) override { return Desk().WorkAreaAt(p); }
  std::unique_ptr<platform::ScreenCanvas> OpenScreenCanvas() override {
    return std::make_unique<Watched>(*this, Desk().OpenScreenCanvas());
  }

 private:
  void BeginStep() override {}
  void EndStep() override {}

  class Watched : public platform::ScreenCanvas {
   public:
    Watched(ClosingWatch& watch, std::unique_ptr<platform::ScreenCanvas> inner)
        : watch_(watch), inner_(std::move(inner)) {}
    ~Watched() override {
      watch_.closes.push_back({Application->ScreenDrawings().BoundCount(),
                               watch_.fake_.Desk().Screen() == watch_.clean});
    }
    void Rectangle(const gfx::Pen& pen, int x1, int y1, int x2, int y2) override {
      inner_->Rectangle(pen, x1, y1, x2, y2);
    }
    void RectangleClipped(const gfx::Pen& pen, int x1, int y1, int x2, int y2,
                          const gfx::Rect& clip, platform::WindowId window) override {
      inner_->RectangleClipped(pen, x1, y1, x2, y2, clip, window);
    }

   private:
    ClosingWatch& watch_;
    std::unique_ptr<platform::ScreenCanvas> inner_;
  };
  platform::Desktop& Desk() { return fake_.GetDesktop(); }
  platform::fake::FakePlatform& fake_;
};

// When the handle closes, the canvas has let go of it already (the record names no closed
// handle) and the drawing that stood mid-way is gone from the screen.
TEST(ScreenCanvasTest, TheCanvasLetsGoOfTheHandleBeforeItCloses) {
  platform::fake::FakePlatform fake;
  TApplication application{fake};
  ClosingWatch watch(fake);
  watch.clean = fake.Desk().Screen();
  {
    TScreenCanvas screen(watch);
    screen.Canvas().Pen().SetMode(pmNot);
    screen.Canvas().Rectangle(10, 20, 110, 70);
    ASSERT_EQ(application.ScreenDrawings().StandingCount(), 1u);
  }
  ASSERT_EQ(watch.closes.size(), 1u);
  EXPECT_EQ(watch.closes[0].bound, 0u);
  EXPECT_TRUE(watch.closes[0].screen_clean);
  EXPECT_EQ(fake.Desk().OpenScreenCanvases(), 0);
}

TEST_F(GraphicsTest, TextUsesTheApplicationsEngineAndAnOpaqueBrushFillsBehindIt) {
  TBitmap b(60, 20);
  b.Canvas().Font().SetColor(static_cast<TColor>(kRed));
  const gfx::Size ext = b.Canvas().TextExtent("Hi");
  EXPECT_GT(ext.width, 0);
  EXPECT_GT(ext.height, 0);
  b.Canvas().Brush().SetColor(clBlack);
  b.Canvas().TextOut(0, 0, "Hi");
  bool red = false;
  for (int y = 0; y < ext.height; ++y) {
    for (int x = 0; x < ext.width; ++x) {
      const gfx::Color c = b.Image().Pixel(x, y);
      EXPECT_TRUE(c == kRed || c == gfx::kBlack) << x << "," << y;
      red = red || c == kRed;
    }
  }
  EXPECT_TRUE(red);
  EXPECT_EQ(b.Image().Pixel(ext.width, 0), gfx::kWhite);
  // A clear brush leaves the background.
  TBitmap t(60, 20);
  t.Canvas().Brush().SetStyle(bsClear);
  t.Canvas().TextOut(0, 0, "Hi");
  EXPECT_EQ(t.Image().Pixel(ext.width - 1, ext.height - 1), gfx::kWhite);
}

TEST_F(GraphicsTest, TextIntoAMaskIsAliasedAndStaysBlackAndWhite) {
  TBitmap m(40, 20);
  m.Mask(clWhite);  // all white, monochrome
  ASSERT_TRUE(m.Monochrome());
  m.Canvas().Brush().SetStyle(bsClear);
  m.Canvas().Font().SetColor(clBlack);
  m.Canvas().TextOut(1, 1,
                     "\xC3\x9F"
                     "W");
  EXPECT_EQ(fake.BitmapText().LastRendering(), platform::TextRendering::kAliased);
  int black = 0;
  for (gfx::Color c : m.Image().Pixels()) {
    EXPECT_TRUE(c == gfx::kBlack || c == gfx::kWhite);
    black += c == gfx::kBlack;
  }
  EXPECT_GT(black, 0);
}

struct CopyCase {
  gfx::Rop rop;
  gfx::Color dst, src, expected;
};

class CopyModeTest : public GraphicsTest, public ::testing::WithParamInterface<CopyCase> {};

TEST_P(CopyModeTest, CopyRectCombinesWithTheCopyMode) {
  const CopyCase& c = GetParam();
  TBitmap src(4, 4), dst(4, 4);
  src.Image().Fill(c.src);
  dst.Image().Fill(c.dst);
  dst.Canvas().SetCopyMode(c.rop);
  dst.Canvas().CopyRect({1, 1, 3, 3}, src.Canvas(), {0, 0, 2, 2});
  EXPECT_EQ(dst.Image().Pixel(1, 1), c.expected);
  EXPECT_EQ(dst.Image().Pixel(0, 0), c.dst);
}

INSTANTIATE_TEST_SUITE_P(
    Rops, CopyModeTest,
    ::testing::Values(CopyCase{gfx::Rop::kSrcCopy, 0x112233, 0x0000C1, 0x0000C1},
                      CopyCase{gfx::Rop::kSrcAnd, 0xFFFFFF, 0x00FF0F, 0x00FF0F},
                      CopyCase{gfx::Rop::kSrcPaint, 0x0000F0, 0x00000F, 0x0000FF},
                      CopyCase{gfx::Rop::kSrcErase, 0x00FF00, 0x00FFFF, 0x0000FF},
                      CopyCase{gfx::Rop::kSrcInvert, 0xFF00FF, 0x0F000F, 0xF000F0}));

TEST_F(GraphicsTest, CopyRectStretchesWhenTheSizesDiffer) {
  TBitmap src(2, 1);
  src.Image().SetPixel(0, 0, kRed);
  src.Image().SetPixel(1, 0, kBlue);
  TBitmap dst(4, 2);
  dst.Canvas().CopyRect({0, 0, 4, 2}, src.Canvas(), {0, 0, 2, 1});
  EXPECT_EQ(dst.Image().Pixel(1, 1), kRed);
  EXPECT_EQ(dst.Image().Pixel(2, 0), kBlue);
}

TEST_F(GraphicsTest, AMonochromeSourceTakesTheDestinationsBrushAndFontColours) {
  TBitmap mask(2, 1);
  mask.Image().SetPixel(0, 0, gfx::kBlack);
  mask.Mask(clWhite);  // white stays white, black stays black; now monochrome
  TBitmap dst(2, 1);
  dst.Canvas().Brush().SetColor(static_cast<TColor>(kBlue));
  dst.Canvas().Font().SetColor(static_cast<TColor>(kRed));
  dst.Canvas().CopyRect({0, 0, 2, 1}, mask.Canvas(), {0, 0, 2, 1});
  EXPECT_EQ(dst.Image().Pixel(0, 0), kRed);
  EXPECT_EQ(dst.Image().Pixel(1, 0), kBlue);
}

TEST_F(GraphicsTest, NewBitmapPixelsTakeTheBrushColour) {
  TBitmap b;
  b.Canvas().Brush().SetColor(clBlack);
  b.SetWidth(3);
  b.SetHeight(2);
  for (gfx::Color c : b.Image().Pixels()) EXPECT_EQ(c, gfx::kBlack);
  b.Canvas().Brush().SetColor(static_cast<TColor>(kRed));
  b.SetSize(4, 3);
  EXPECT_EQ(b.Image().Pixel(0, 0), gfx::kBlack) << "old pixels stay";
  EXPECT_EQ(b.Image().Pixel(3, 0), kRed);
  EXPECT_EQ(b.Image().Pixel(0, 2), kRed);
  TBitmap fresh(2, 2);
  EXPECT_EQ(fresh.Image().Pixel(1, 1), gfx::kWhite);
  // The canvas follows the new size.
  b.Canvas().Brush().SetColor(static_cast<TColor>(kBlue));
  b.Canvas().FillRect({0, 0, 10, 10});
  EXPECT_EQ(b.Image().Pixel(3, 2), kBlue);
}

TEST_F(GraphicsTest, BitmapsRoundTripThroughStreamsAsWholeBmpFiles) {
  TBitmap b(25, 25);
  b.Image().SetPixel(3, 4, 0x0000C1);
  TMemoryStream s;
  b.SaveToStream(s);
  EXPECT_EQ(s.Size(), 2554u);
  s.Seek(0);
  TBitmap c;
  c.LoadFromStream(s);
  EXPECT_TRUE(c.Image() == b.Image());
  EXPECT_EQ(s.Position(), s.Size());
}

TEST_F(GraphicsTest, ADamagedStreamLeavesTheBitmapAsItWas) {
  TBitmap b(3, 3);
  b.Image().SetPixel(1, 1, kRed);
  TMemoryStream s;
  b.SaveToStream(s);
  std::vector<std::uint8_t> bytes(s.Data().begin(), s.Data().begin() + 40);
  TMemoryStream cut(bytes);
  TBitmap c(2, 2);
  c.Image().SetPixel(0, 0, kBlue);
  EXPECT_THROW(c.LoadFromStream(cut), gfx::BmpError);
  EXPECT_EQ(c.Width(), 2);
  EXPECT_EQ(c.Image().Pixel(0, 0), kBlue);
  EXPECT_THROW(c.LoadFromResource(100), std::runtime_error) << "no such resource here";
}

TEST_F(GraphicsTest, TransparentBitmapsLeaveOutTheirBottomLeftColour) {
  TBitmap glyph(2, 2);
  glyph.Image().Fill(kBlue);  // the surround
  glyph.Image().SetPixel(1, 0, kRed);
  glyph.SetTransparent(true);
  EXPECT_EQ(glyph.TransparentColor(), kBlue);
  TBitmap dst(4, 4);
  dst.Canvas().Draw(1, 1, glyph);
  EXPECT_EQ(dst.Image().Pixel(2, 1), kRed);
  EXPECT_EQ(dst.Image().Pixel(1, 1), gfx::kWhite);
  glyph.SetTransparent(false);
  dst.Canvas().Draw(1, 1, glyph);
  EXPECT_EQ(dst.Image().Pixel(1, 1), kBlue);
}

TEST_F(GraphicsTest, IconMasksComeFromTheFourthByte) {
  gfx::Image img(2, 1);
  img.SetPixel(0, 0, kRed);
  img.SetPixel(1, 0, gfx::kBlack);
  std::vector<std::uint8_t> bmp = gfx::WriteBmp(img);
  // Bottom row first, B G R A: the first pixel opaque, the second transparent.
  bmp[54 + 3] = 255;
  bmp[54 + 7] = 0;
  gfx::Image mask = gfx::BmpTransparencyMask(bmp, 2, 1);
  EXPECT_EQ(mask.Pixel(0, 0), gfx::kBlack);
  EXPECT_EQ(mask.Pixel(1, 0), gfx::kWhite);
  bmp[54 + 3] = 0;  // no opaque byte anywhere: an icon without transparency
  mask = gfx::BmpTransparencyMask(bmp, 2, 1);
  EXPECT_EQ(mask.Pixel(1, 0), gfx::kBlack);
  // Garbage gives an opaque mask, never a crash.
  mask = gfx::BmpTransparencyMask(std::vector<std::uint8_t>(10, 0xFF), 2, 1);
  EXPECT_EQ(mask.Pixel(0, 0), gfx::kBlack);

  // Drawing leaves the transparent pixels out.
  gfx::Image m(2, 1);
  m.SetPixel(0, 0, gfx::kBlack);  // opaque; (1, 0) stays white: transparent
  TIcon icon;
  icon.SetImage(img, m);
  TBitmap dst(2, 1);
  dst.Canvas().Draw(0, 0, icon);
  EXPECT_EQ(dst.Image().Pixel(0, 0), kRed);
  EXPECT_EQ(dst.Image().Pixel(1, 0), gfx::kWhite);
}

TEST_F(GraphicsTest, SystemColoursComeFromThePlatform) {
  EXPECT_EQ(ColorToRGB(clBtnFace), 0xC0C0C0u);
  fake.SetSysColor(platform::SystemColor::kBtnFace, 0x00D4D0C8);
  EXPECT_EQ(ColorToRGB(clBtnFace), 0xD4D0C8u);
  EXPECT_EQ(ColorToRGB(static_cast<TColor>(0x0000C1)), 0x0000C1u) << "plain colours as they are";
  EXPECT_EQ(ColorToRGB(clInfoBk), 0xE1FFFFu);
}

// The scheme as the X11 backend shows it: the fake platform and a toolkit without an
// application must draw the same, or unit tests pass on colours no user sees.
TEST_F(GraphicsTest, TheClassicSchemeIsOneWithOrWithoutAPlatform) {
  const struct {
    const char* name;
    TColor color;
    gfx::Color shown;
  } cases[] = {
      {.name = "clBtnFace", .color = clBtnFace, .shown = 0xC0C0C0},
      {.name = "cl3DLight", .color = cl3DLight, .shown = 0xC0C0C0},
      {.name = "clBtnShadow", .color = clBtnShadow, .shown = 0x808080},
      {.name = "clBtnHighlight", .color = clBtnHighlight, .shown = 0xFFFFFF},
      {.name = "cl3DDkShadow", .color = cl3DDkShadow, .shown = 0x000000},
      {.name = "clHighlight", .color = clHighlight, .shown = gfx::MakeColor(0, 0, 128)},
      {.name = "clInfoBk", .color = clInfoBk, .shown = gfx::MakeColor(255, 255, 225)},
      {.name = "clMenu", .color = clMenu, .shown = 0xC0C0C0},
      {.name = "clGrayText", .color = clGrayText, .shown = 0x808080},
      {.name = "clWindowFrame", .color = clWindowFrame, .shown = 0x000000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ColorToRGB(c.color), c.shown) << "through the fake platform";
    EXPECT_EQ(platform::ClassicColor(SystemColorIndex(c.color)), c.shown) << "without a platform";
  }
}

// The toolkit's colour numbers and the platform's colours are counted alike: each named
// system colour asks the platform for its own colour, never a neighbour's, and the indices
// the platform has no colour for stay the toolkit's own.
TEST_F(GraphicsTest, EachSystemColourAsksThePlatformForItsOwn) {
  using P = platform::SystemColor;
  const struct {
    const char* name;
    TColor color;
    P platform;
  } cases[] = {
      {.name = "clMenu", .color = clMenu, .platform = P::kMenu},
      {.name = "clWindow", .color = clWindow, .platform = P::kWindow},
      {.name = "clWindowFrame", .color = clWindowFrame, .platform = P::kWindowFrame},
      {.name = "clMenuText", .color = clMenuText, .platform = P::kMenuText},
      {.name = "clWindowText", .color = clWindowText, .platform = P::kWindowText},
      {.name = "clHighlight", .color = clHighlight, .platform = P::kHighlight},
      {.name = "clHighlightText", .color = clHighlightText, .platform = P::kHighlightText},
      {.name = "clBtnFace", .color = clBtnFace, .platform = P::kBtnFace},
      {.name = "clBtnShadow", .color = clBtnShadow, .platform = P::kBtnShadow},
      {.name = "clGrayText", .color = clGrayText, .platform = P::kGrayText},
      {.name = "clBtnText", .color = clBtnText, .platform = P::kBtnText},
      {.name = "clBtnHighlight", .color = clBtnHighlight, .platform = P::kBtnHighlight},
      {.name = "cl3DDkShadow", .color = cl3DDkShadow, .platform = P::k3DDkShadow},
      {.name = "cl3DLight", .color = cl3DLight, .platform = P::k3DLight},
      {.name = "clInfoText", .color = clInfoText, .platform = P::kInfoText},
      {.name = "clInfoBk", .color = clInfoBk, .platform = P::kInfoBk},
  };
  const auto mark = [](std::size_t row) { return static_cast<gfx::Color>(0x5A0000 + row); };
  for (std::size_t row = 0; row < std::size(cases); ++row) {
    fake.SetSysColor(cases[row].platform, mark(row));
  }
  for (std::size_t row = 0; row < std::size(cases); ++row) {
    SCOPED_TRACE(cases[row].name);
    EXPECT_EQ(ColorToRGB(cases[row].color), mark(row));
  }
  EXPECT_EQ(ColorToRGB(SystemColor(1)), 0x808000u) << "the desktop, drawn by the toolkit alone";
  EXPECT_EQ(ColorToRGB(SystemColor(2)), 0x800000u) << "the active caption";
}

TEST(ColorResolveWithoutApplication, UsesTheClassicScheme) {
  ASSERT_EQ(Application, nullptr);
  EXPECT_EQ(ColorToRGB(clBtnFace), 0xC0C0C0u);
  EXPECT_EQ(ColorToRGB(clBtnShadow), 0x808080u);
  EXPECT_EQ(ColorToRGB(clBtnHighlight), 0xFFFFFFu);
  EXPECT_EQ(ColorToRGB(clWindowText), 0x000000u);
  EXPECT_EQ(ColorToRGB(clHighlight), 0x800000u);
  // Text without an engine measures nothing and draws nothing, safely.
  TBitmap b(10, 10);
  EXPECT_EQ(b.Canvas().TextWidth("abc"), 0);
  b.Canvas().TextOut(0, 0, "abc");
}

TEST_F(GraphicsTest, PicturesHoldACopyOfABitmapOrAnIcon) {
  TPicture pic;
  EXPECT_EQ(pic.Graphic(), nullptr);
  TBitmap b(3, 2);
  pic.SetBitmap(b);
  b.SetSize(10, 10);
  EXPECT_EQ(pic.Width(), 3) << "a copy, not the object";
  TIcon icon;
  icon.SetImage(gfx::Image(32, 32), gfx::Image(1, 1));
  pic.SetIcon(icon);
  EXPECT_NE(pic.Icon(), nullptr);
  EXPECT_EQ(pic.Width(), 32);
  EXPECT_EQ(pic.Icon()->MaskImage().Width(), 32) << "a mask that does not fit is replaced";
  pic.Clear();
  EXPECT_EQ(pic.Width(), 0);
}

}  // namespace
}  // namespace tk
