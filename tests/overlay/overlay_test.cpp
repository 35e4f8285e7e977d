// Drawings that stand on the screen while our own windows present over them: the screen
// shows what the windows show with each drawing applied once, and erasing a drawing leaves
// nothing behind.
#include <gtest/gtest.h>

#include <vector>

#include "overlay_fixture.h"

namespace tk::overlay_test {
namespace {

// The label's screen place is (123..323, 202..222): each of these runs across it.
const Drawing kAcrossTheLabel[] = {
    // Top edge along the label's middle row, from outside the form to beyond it.
    Band(50, 210, 500, 400),
    // The same band measured from the other corner.
    Band(500, 400, 50, 210),
    // Bottom edge and right column both through the label, from above the form.
    Outline(60, 30, 250, 215),
    // A one-pixel band standing wholly inside the label.
    Band(130, 205, 300, 219),
};

class CrossingTest : public OverlayTest, public ::testing::WithParamInterface<Drawing> {};

TEST_P(CrossingTest, ThePresentsKeepTheDrawingWholeAndTheEraseLeavesNothing) {
  const Drawing d = GetParam();
  const gfx::SpanList spans = SpansOf(d);
  const gfx::Image start = Screen();
  ScreenPen pen(fake_.Desk(), d);
  pen.Draw(d);
  ASSERT_EQ(Differences(Screen(), Inverted(start, spans)), "");

  const int presents = FormWindow().PresentCount();
  SetLabel("4711");
  ASSERT_GT(FormWindow().PresentCount(), presents);
  // The present really covered pixels of the drawing, or this case would prove nothing.
  const gfx::Point o = form_->ClientOrigin();
  const gfx::Rect presented = FormWindow().PresentedRects().back().Offset(o.x, o.y);
  bool met = false;
  for (const gfx::Span& s : spans) {
    met = met || (s.y >= presented.top && s.y < presented.bottom && s.x0 < presented.right &&
                  s.x1 > presented.left);
  }
  ASSERT_TRUE(met) << d.name;
  const gfx::Image with_text = Screen();

  SetLabel("");
  pen.Draw(d);
  EXPECT_EQ(Differences(Screen(), start), "") << d.name << ": something was left on the screen";

  // While it stood, the screen was the windows' picture with the drawing applied once.
  SetLabel("4711");
  EXPECT_EQ(Differences(Screen(), Inverted(with_text, spans)), "") << d.name;
}

INSTANTIATE_TEST_SUITE_P(Drawings, CrossingTest, ::testing::ValuesIn(kAcrossTheLabel),
                         [](const ::testing::TestParamInfo<Drawing>& p) {
                           return std::string(p.param.name) + std::to_string(p.index);
                         });

TEST_F(OverlayTest, BandAndOutlineStandingTogetherBothSurviveTheLabel) {
  // Where the two cross, pixels are inverted twice: the re-applied picture must be too.
  const Drawing band = Band(50, 210, 500, 400);
  const Drawing outline = Outline(60, 30, 250, 215);
  const gfx::Image start = Screen();
  ScreenPen band_pen(fake_.Desk(), band);
  ScreenPen outline_pen(fake_.Desk(), outline);
  band_pen.Draw(band);
  outline_pen.Draw(outline);
  SetLabel("12345");
  SetLabel("");
  band_pen.Draw(band);
  SetLabel("7");
  SetLabel("");
  outline_pen.Draw(outline);
  EXPECT_EQ(Differences(Screen(), start), "");
}

TEST_F(OverlayTest, APresentCostsNoDrawWhenNothingStandsOrNothingMeetsIt) {
  const gfx::Image start = Screen();
  SetLabel("1");
  EXPECT_EQ(ClippedDraws(), 0) << "nothing stands";
  // Right of the form and above it: the label's presents never reach it.
  const Drawing away = Band(450, 20, 600, 90);
  ScreenPen pen(fake_.Desk(), away);
  pen.Draw(away);
  SetLabel("22");
  SetLabel("333");
  EXPECT_EQ(ClippedDraws(), 0);
  pen.Draw(away);
  SetLabel("");
  EXPECT_EQ(Differences(Screen(), start), "");
  // An erased drawing is not put back either.
  EXPECT_EQ(fake_.Desk().StandingDrawingCount(), 0u);
  SetLabel("4");
  EXPECT_EQ(ClippedDraws(), 0);
}

TEST_F(OverlayTest, TwoIdenticalDrawingsCancelOnTheScreenAndInTheRecord) {
  const Drawing d = Band(50, 210, 500, 400);
  const gfx::Image start = Screen();
  {
    // Through one canvas the second draw is the erase.
    ScreenPen pen(fake_.Desk(), d);
    pen.Draw(d);
    pen.Draw(d);
    EXPECT_EQ(fake_.Desk().StandingDrawingCount(), 0u);
  }
  // Through two canvases both stand and cancel out: the presents keep it so.
  ScreenPen first(fake_.Desk(), d);
  ScreenPen second(fake_.Desk(), d);
  first.Draw(d);
  second.Draw(d);
  EXPECT_EQ(Differences(Screen(), start), "");
  SetLabel("4711");
  const gfx::Image with_text = Screen();
  SetLabel("");
  EXPECT_EQ(Differences(Screen(), start), "");
  first.Draw(d);
  SetLabel("4711");
  EXPECT_EQ(Differences(Screen(), Inverted(with_text, SpansOf(d))), "");
  SetLabel("");
  second.Draw(d);
  EXPECT_EQ(Differences(Screen(), start), "");
}

// Ways a canvas stops drawing on the screen while its drawing still stands there.
enum class LetGo { kDestroyed, kUnbound, kBoundToAnImage, kRebound };

class LetGoTest : public OverlayTest, public ::testing::WithParamInterface<LetGo> {};

// What stands is the handle's: the canvas letting go leaves it standing, and the handle
// closing erases it, so no present puts it back afterwards.
TEST_P(LetGoTest, ADrawingOfACanvasThatLetGoIsNoLongerPutBack) {
  const Drawing d = Band(50, 210, 500, 400);
  const gfx::Image start = Screen();
  ScreenPen pen(fake_.Desk(), d);
  auto other = fake_.Desk().OpenScreenCanvas();
  gfx::Image image(4, 4);
  pen.Draw(d);
  ASSERT_EQ(fake_.Desk().StandingDrawingCount(), 1u);
  switch (GetParam()) {
    case LetGo::kDestroyed:
      pen.DropCanvas();
      break;
    case LetGo::kUnbound:
      pen.Canvas()->SetHandle(nullptr);
      break;
    case LetGo::kBoundToAnImage:
      pen.Canvas()->BindImage(&image);
      break;
    case LetGo::kRebound:
      pen.Canvas()->SetHandle(other.get());
      break;
  }
  EXPECT_EQ(fake_.Desk().StandingDrawingCount(), 1u);
  // Its screen handle closes too, as the programs close theirs: a present must not use it.
  pen.DropScreen();
  EXPECT_EQ(fake_.Desk().StandingDrawingCount(), 0u);
  EXPECT_EQ(Differences(Screen(), start), "");
  const int clipped = ClippedDraws();
  SetLabel("4711");
  EXPECT_EQ(ClippedDraws(), clipped);
}

TEST_F(OverlayTest, BindingTheSameHandleAgainKeepsWhatStands) {
  const Drawing d = Band(50, 210, 500, 400);
  const gfx::Image start = Screen();
  ScreenPen pen(fake_.Desk(), d);
  pen.Draw(d);
  pen.Canvas()->SetHandle(pen.Screen());
  SetLabel("4711");
  SetLabel("");
  pen.Draw(d);
  EXPECT_EQ(Differences(Screen(), start), "");
}

INSTANTIATE_TEST_SUITE_P(Ways, LetGoTest,
                         ::testing::Values(LetGo::kDestroyed, LetGo::kUnbound,
                                           LetGo::kBoundToAnImage, LetGo::kRebound));

TEST_F(OverlayTest, AWindowAboveTheFormKeepsItsPixelsWhenTheFormPresentsUnderIt) {
  // Another program's window over the label's left half; the band runs across both.
  const gfx::Rect label = LabelOnScreen();
  const gfx::Rect editor{label.left - 10, label.top - 10, label.left + 100, 300};
  fake_.Desk().AddWindow({.rect = editor, .caption = "Editor", .topmost = true});
  const Drawing d = Band(50, 210, 500, 400);
  const gfx::Image start = Screen();
  ScreenPen pen(fake_.Desk(), d);
  pen.Draw(d);
  // One present only: a second one would hide a wrong re-application under the window by
  // doing it twice.
  SetLabel("4711");
  pen.Draw(d);
  // The label's new text shows where the form is uncovered; under the window nothing changed.
  gfx::Image want = start;
  const gfx::Point o = form_->ClientOrigin();
  for (int y = label.top; y < label.bottom; ++y) {
    for (int x = label.left; x < label.right; ++x) {
      if (!editor.Contains({x, y}))
        want.SetPixel(x, y, form_->BackBuffer().Pixel(x - o.x, y - o.y));
    }
  }
  EXPECT_EQ(Differences(Screen(), want), "");
}

TEST_F(OverlayTest, AHintShownOverABandShowsTheBandOnceOverIt) {
  label_->SetHint("Abstand in Pixeln");
  label_->SetShowHint(true);
  const gfx::Rect label = LabelOnScreen();
  fake_.MoveMouse({label.left + 5, label.top + 5});
  // Below the pointer, where the hint will come, a band across the screen.
  const Drawing d = Band(10, label.top + 28, 630, 470);
  ScreenPen pen(fake_.Desk(), d);
  pen.Draw(d);
  fake_.Clock().AdvanceMs(app_.HintPause());
  app_.ProcessMessages();
  ASSERT_EQ(fake_.VisiblePopups().size(), 1u);
  const platform::fake::FakeNativeWindow& hint = *fake_.VisiblePopups()[0];
  const gfx::Rect at = hint.ClientRect();
  ASSERT_LT(at.top, d.y1);
  ASSERT_GT(at.bottom, d.y1);
  // Inverting the band once more gives back exactly what the hint window presented.
  const gfx::Image screen = Inverted(Screen(), SpansOf(d));
  int wrong = 0;
  for (int y = at.top; y < at.bottom; ++y) {
    for (int x = at.left; x < at.right; ++x) {
      wrong += screen.Pixel(x, y) != (hint.Presented().Pixel(x - at.left, y - at.top) & 0xFFFFFF);
    }
  }
  EXPECT_EQ(wrong, 0);
}

TEST_F(OverlayTest, AHiddenFormPresentsNothingAndPutsNothingBack) {
  const Drawing d = Band(50, 210, 500, 400);
  const gfx::Image start = Screen();
  form_->Hide();
  app_.ProcessMessages();
  ScreenPen pen(fake_.Desk(), d);
  pen.Draw(d);
  label_->SetCaption("4711");
  app_.ProcessMessages();
  EXPECT_EQ(Differences(Screen(), Inverted(start, SpansOf(d))), "");
  pen.Draw(d);
  EXPECT_EQ(Differences(Screen(), start), "");
}

}  // namespace
}  // namespace tk::overlay_test
