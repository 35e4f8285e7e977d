// Both programs on a desktop that asks for twice the scale (Xft.dpi 192, loaded with xrdb,
// as desktops on 4K screens set it): their forms twice as large with round buttons drawn at
// that size, while what they pick, resize and measure stays in the screen's own pixels; and
// a new Xft.dpi while they run rescales them where they stand.
#include <cmath>
#include <fstream>
#include <string>

#include "program_e2e.h"
#include "screen_diff.h"

namespace programs_e2e {
namespace {

using kest::xtest::ChildProcess;
using kest::xtest::Eventually;
using kest::xtest::RunTool;
using kest::xtest::WindowManager;
using kest::xtest::XServer;

// Loads `Xft.dpi: dpi` into the root's resources, as a desktop's scaling setting does.
void LoadXftDpi(const ScratchDir& dir, int dpi) {
  const std::string file = dir + "resources-" + std::to_string(dpi);
  std::ofstream(file) << "Xft.dpi:\t" << dpi << "\n";
  const auto r = RunTool({"xrdb", "-nocpp", "-merge", file});
  ASSERT_EQ(r.status, 0) << "xrdb failed";
}

int AtDpi(int v, int dpi) {
  return static_cast<int>(std::lround(v * dpi / 96.0));
}

// The client size becomes the 96-dpi one at `dpi`, within the rounding of a frame.
bool ClientSizeIs(unsigned long form, int w96, int h96, int dpi) {
  const gfx::Rect c = ClientRect(form);
  return std::abs(c.Width() - AtDpi(w96, dpi)) <= 2 && std::abs(c.Height() - AtDpi(h96, dpi)) <= 2;
}

std::string SizeOf(unsigned long form) {
  const gfx::Rect c = ClientRect(form);
  return std::to_string(c.Width()) + " x " + std::to_string(c.Height());
}

gfx::Color PixelAt(const gfx::Image& shot, gfx::Point p) {
  return shot.Pixel(p.x, p.y) & 0xFFFFFF;
}

// A program's form come up on the desktop at 200 %: its window, client area and a capture.
struct ScaledForm {
  unsigned long window = 0;
  gfx::Rect client;
  gfx::Image shot;
  // The screen point of the 96-dpi layout's (x, y).
  gfx::Point At(int x96, int y96) const { return {client.left + 2 * x96, client.top + 2 * y96}; }
};

// The form captioned `caption`, whose 96-dpi client size is w96 x h96, once it has settled.
ScaledForm WaitForScaledForm(const std::string& caption, int w96, int h96, const ScratchDir& dir) {
  ScaledForm f;
  f.window = WaitForWindow(caption);
  if (f.window == 0) {
    ADD_FAILURE() << caption << "'s window did not come up";
    return f;
  }
  EXPECT_TRUE(WaitSettled(f.window));
  EXPECT_TRUE(ClientSizeIs(f.window, w96, h96, 192)) << SizeOf(f.window);
  f.client = ClientRect(f.window);
  f.shot = CaptureScreen(dir + caption + "-192.bmp");
  return f;
}

// A round button of the 96-dpi box `box96` at twice the scale: its corners show the form
// around it, its middle the face colour (`face`, shaded, so only its strong channels).
void ExpectRoundFace(const gfx::Image& shot, const gfx::Rect& client, const gfx::Rect& box96,
                     gfx::Color background, bool yellow) {
  const gfx::Rect box{client.left + 2 * box96.left, client.top + 2 * box96.top,
                      client.left + 2 * box96.right, client.top + 2 * box96.bottom};
  SCOPED_TRACE("button at " + std::to_string(box.left) + "," + std::to_string(box.top));
  ASSERT_EQ(box.Width(), 2 * box96.Width());
  for (const gfx::Point corner :
       {gfx::Point{box.left + 1, box.top + 1}, gfx::Point{box.right - 2, box.top + 1},
        gfx::Point{box.left + 1, box.bottom - 2}, gfx::Point{box.right - 2, box.bottom - 2}}) {
    EXPECT_EQ(PixelAt(shot, corner), background) << corner.x << "," << corner.y;
  }
  // Below the middle, where a glyph may stand, above the bevel.
  const gfx::Color middle =
      PixelAt(shot, {box.left + box.Width() / 2, box.top + box.Height() * 13 / 16});
  EXPECT_NE(middle, background);
  if (yellow) {
    EXPECT_GT(gfx::RedOf(middle), 100);
    EXPECT_GT(gfx::GreenOf(middle), 100);
    EXPECT_LT(gfx::BlueOf(middle), 60);
  }
}

TEST(ScaledOnX11, BrennikIsTwiceAsLargeAndPicksAndResizesInScreenPixels) {
  XServer server(WindowManager::kOpenbox);
  const ScratchDir dir;
  LoadXftDpi(dir, 192);
  ChildProcess testwin({KEST_TESTWIN, "--caption", "Zielfenster", "--x", "500", "--y", "80"});
  ASSERT_TRUE(testwin.WaitFor("ready", 10000ms));
  auto ids = TestwinWindows(testwin);
  ASSERT_TRUE(ids.count("main") && ids.count("control"));

  ChildProcess brennik({KEST_BRENNIK});
  const ScaledForm f = WaitForScaledForm("Kalvoro", 137, 131, dir);
  ASSERT_NE(f.window, 0u);
  const unsigned long form = f.window;
  auto at = [&](int x96, int y96) { return f.At(x96, y96); };
  // A bare place of the form, left of the Window button.
  const gfx::Color background = PixelAt(f.shot, at(40, 110));
  ExpectRoundFace(f.shot, f.client, gfx::Rect::FromSize(48, 88, 41, 41), background, true);
  ExpectRoundFace(f.shot, f.client, gfx::Rect::FromSize(8, 96, 25, 25), background, false);
  ExpectRoundFace(f.shot, f.client, gfx::Rect::FromSize(104, 96, 25, 25), background, false);

  User user;
  // Pick the target, give it 300 x 200, OK.
  auto pick = [&] {
    user.MoveTo(at(48 + 20, 88 + 20));
    user.Press();
    user.MoveTo(CentreOf(ClientRect(ids["control"])));
    user.MoveTo(CentreOf(ClientRect(ids["control"])));
    user.Release();
  };
  pick();
  user.ClickAt(at(48 + 30, 32 + 11));
  user.Keys({"ctrl+a"});
  user.Type("300");
  user.Keys({"Tab", "ctrl+a"});
  user.Type("200");
  user.ClickAt(at(8 + 12, 96 + 12));
  auto outer_is_300_by_200 = [&] {
    const gfx::Rect r = OuterRect(ids["main"]);
    return r.Width() == 300 && r.Height() == 200;
  };
  EXPECT_TRUE(Eventually(outer_is_300_by_200, 5000ms))
      << "OK gave " << OuterRect(ids["main"]).Width() << " x " << OuterRect(ids["main"]).Height();
  // Picked again, the fields show 300 and 200: OK with them leaves the target as it is
  // (figures scaled with the form would halve or double it).
  pick();
  user.ClickAt(at(8 + 12, 96 + 12));
  EXPECT_FALSE(Eventually([&] { return !outer_is_300_by_200(); }, 1500ms))
      << "the picked size came back as " << OuterRect(ids["main"]).Width() << " x "
      << OuterRect(ids["main"]).Height();

  // The desktop goes to 150 % while Brennik runs: the form rescales where it stands.
  const gfx::Rect before = ClientRect(form);
  LoadXftDpi(dir, 144);
  EXPECT_TRUE(Eventually([&] { return ClientSizeIs(form, 137, 131, 144); }, 5000ms))
      << SizeOf(form);
  const gfx::Rect now = ClientRect(form);
  EXPECT_NEAR(now.left, before.left, 2);
  EXPECT_NEAR(now.top, before.top, 2);
}

TEST(ScaledOnX11, MeasureIsTwiceAsLargeAndMeasuresInScreenPixels) {
  // Room for the band beside the larger form.
  XServer server(WindowManager::kOpenbox, 1600, 1000);
  const ScratchDir dir;
  LoadXftDpi(dir, 192);
  ChildProcess measure({KEST_MEASURE});
  const ScaledForm f = WaitForScaledForm("Trelquist", 280, 177, dir);
  ASSERT_NE(f.window, 0u);
  const unsigned long form = f.window;
  const gfx::Rect client = f.client;
  auto at = [&](int x96, int y96) { return f.At(x96, y96); };
  const gfx::Color background = PixelAt(f.shot, at(4, 100));
  ExpectRoundFace(f.shot, client, gfx::Rect::FromSize(8, 8, 25, 25), background, false);

  // A 300 x 200 measurement: the labels, in the scaled font, say 300 and 200.
  const gfx::Point start{1250, 100}, end{1550, 300};
  User user;
  user.ClickAt(at(8 + 12, 8 + 12));
  user.MoveTo(start);
  user.Keys({"Return"});
  user.MoveTo(end);
  const Rendered width = RenderLabel(KEST_LABEL_RENDER, "300", dir + "label-300.bmp", -22);
  const Rendered height = RenderLabel(KEST_LABEL_RENDER, "200", dir + "label-200.bmp", -22);
  const gfx::Rect bottom_area{client.left + 48, client.top + 286, client.left + 480,
                              client.top + 316};
  const gfx::Rect right_area{client.left + 360, client.top + 142, client.left + 516,
                             client.top + 172};
  auto labels = [&](const gfx::Image& s) {
    return screen_check::TextMatches(s, bottom_area, width.image, width.background).ok &&
           screen_check::TextMatches(s, right_area, height.image, height.background).ok;
  };
  const gfx::Image during = CaptureWhen(dir + "measure-during.bmp", labels);
  EXPECT_TRUE(labels(during))
      << "the labels do not show 300 and 200 (captures in " << dir << "): "
      << screen_check::TextMatches(during, bottom_area, width.image, width.background).detail
      << "; "
      << screen_check::TextMatches(during, right_area, height.image, height.background).detail;
  user.Keys({"Return"});

  LoadXftDpi(dir, 144);
  EXPECT_TRUE(Eventually([&] { return ClientSizeIs(form, 280, 177, 144); }, 5000ms))
      << SizeOf(form);
}

}  // namespace
}  // namespace programs_e2e
