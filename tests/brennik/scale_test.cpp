// Brennik's form read for a display of another DPI, and moved between such displays.
#include <gtest/gtest.h>

#include "brennik/Brennik1.h"
#include "brennik/program_classes.h"
#include "components/hemisphere/rebuild_images.h"
#include "tests/lib/fake_app_fixture.h"
#include "tests/lib/scaled_layout.h"
#include "toolkit/controls/menu_popup.h"
#include "toolkit/graphics/graphics_context.h"

namespace brennik_test {
namespace {

class ScaledBrennik : public kest_test::FakeAppFixture {
 protected:
  ScaledBrennik() {
    brennik::RegisterProgramClasses(*app_);
    app_->SetTitle("Kalvoro");
  }
  // A form read as the program reads it, on a display of `dpi`.
  brennik::TForm1* ReadAt(unsigned dpi) {
    fake_.SetDpi(dpi);
    return app_->CreateForm<brennik::TForm1>();
  }
  platform::fake::FakeNativeWindow& WindowOf(tk::TCustomForm& form) {
    return *fake_.Window(form.Handle()->Id());
  }
};

TEST_F(ScaledBrennik, EveryControlLiesAtItsScaledPlaceWithItsScaledFont) {
  brennik::TForm1* at96 = ReadAt(96);
  const auto designed = kest_test::PlacesOf(*at96);
  for (const unsigned dpi : {144u, 192u}) {
    kest_test::ExpectScaledPlaces(designed, *ReadAt(dpi), dpi);
  }
}

// Every pixel of `img` as a 2 x 2 block.
gfx::Image Doubled(const gfx::Image& img) {
  gfx::Image out(img.Width() * 2, img.Height() * 2);
  for (int y = 0; y < out.Height(); ++y) {
    for (int x = 0; x < out.Width(); ++x) out.SetPixel(x, y, img.Pixel(x / 2, y / 2));
  }
  return out;
}

TEST_F(ScaledBrennik, TheWindowButtonAtTwiceTheScaleIsTheSynthesisAtThatSize) {
  const hemi::THemisphereButton& designed = *ReadAt(96)->Window;
  const hemi::THemisphereButton& b = *ReadAt(192)->Window;
  // The stored look with the inputs a scale of two gives: twice the size, the bevel and the
  // caption font's height, and the glyph's pixels as 2 x 2 blocks.
  hemi::HemisphereLook look = designed.Look();
  look.width *= 2;
  look.height *= 2;
  look.bevel_width *= 2;
  look.font.height *= 2;
  const gfx::Image glyph = Doubled(*look.glyph);
  look.glyph = &glyph;
  ASSERT_GT(glyph.Width(), 0) << "the window button has its glyph";
  gfx::Image out, in, mask;
  hemi::RebuildImages(look, tk::GraphicsContext::Current().Text(), {out, in, mask});
  EXPECT_EQ(out, b.ImageOut().Image());
  EXPECT_EQ(in, b.ImageIn().Image());
  EXPECT_EQ(mask, b.ImageMask().Image());
  EXPECT_EQ(b.ImageOut().Width(), 82);
}

TEST_F(ScaledBrennik, AMoveToAMonitorOfAnotherDpiRelaysOutOnceAndKeepsThePlace) {
  brennik::TForm1* form = ReadAt(96);
  const auto designed = kest_test::PlacesOf(*form);
  form->Show();
  app_->ProcessMessages();
  platform::fake::FakeNativeWindow& window = WindowOf(*form);
  struct Move {
    unsigned dpi;
    gfx::Point to;
  };
  // There and back again: each step starts from the stored layout, so nothing drifts.
  for (const Move m : {Move{.dpi = 144, .to = {300, 200}}, Move{.dpi = 192, .to = {-700, 40}},
                       Move{.dpi = 96, .to = {20, 30}}}) {
    SCOPED_TRACE(m.dpi);
    const std::size_t rects_before = window.ClientRectHistory().size();
    window.MoveToDpi(m.dpi, m.to);
    Advance(5);
    ASSERT_EQ(window.ClientRectHistory().size(), rects_before + 1) << "one move, not one a side";
    const gfx::Rect want = gfx::Rect::FromSize(m.to.x, m.to.y, kest_test::AtDpi(137, m.dpi),
                                               kest_test::AtDpi(131, m.dpi));
    EXPECT_EQ(window.ClientRectHistory().back(), want);
    EXPECT_EQ(window.ClientRect(), want);
    EXPECT_EQ(form->ClientOrigin(), (gfx::Point{m.to.x, m.to.y}));
    kest_test::ExpectScaledPlaces(designed, *form, m.dpi);
  }
}

TEST_F(ScaledBrennik, TheOverrideHoldsWhateverTheDisplaySays) {
  app_->SetDpiOverride(192u);
  brennik::TForm1* form = ReadAt(96);
  EXPECT_EQ(form->ClientWidth(), 274);
  EXPECT_EQ(form->ClientHeight(), 262);
  form->Show();
  app_->ProcessMessages();
  WindowOf(*form).MoveToDpi(144, {50, 60});
  Advance(5);
  EXPECT_EQ(form->ClientWidth(), 274);
  EXPECT_EQ(form->Window->Width(), 82);
}

// The hint of the Window button and a menu, at the form's scale: the hint twice as large
// (give or take its frame's pixel), the menu's rows in the larger font.
TEST_F(ScaledBrennik, HintsAndMenusFollowTheFormsScale) {
  struct Seen {
    gfx::Size hint;
    gfx::Size menu;
  };
  auto seen_at = [&](unsigned dpi) {
    brennik::TForm1* form = ReadAt(dpi);
    form->Show();
    app_->ProcessMessages();
    fake_.Activate(form->Handle()->Id());
    fake_.MoveMouse(PointOn(*form, *form->Window));
    Advance(app_->HintPause() + 5);
    Seen s;
    const auto popups = fake_.VisiblePopups();
    if (!popups.empty())
      s.hint = {popups[0]->ClientRect().Width(), popups[0]->ClientRect().Height()};
    const tk::MenuPopupWindow menu(fake_, {{.caption = "&Info"}}, form->Dpi());
    s.menu = menu.WindowSize();
    form->Hide();
    return s;
  };
  const Seen at96 = seen_at(96);
  const Seen at192 = seen_at(192);
  ASSERT_GT(at96.hint.height, 0) << "the hint shows";
  EXPECT_GE(at192.hint.height, 2 * at96.hint.height - 4);
  EXPECT_GE(at192.hint.width, 2 * at96.hint.width - 8);
  EXPECT_GT(at192.menu.height, at96.menu.height);
  EXPECT_GT(at192.menu.width, at96.menu.width);
}

}  // namespace
}  // namespace brennik_test
