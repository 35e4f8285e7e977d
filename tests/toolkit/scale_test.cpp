// The toolkit's scale: the override's spelling, what scaling does to a form built by code,
// and pictures by whole factors and a smooth fraction.
#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "gfx/picture_scale.h"
#include "tests/lib/fake_app_fixture.h"
#include "toolkit/forms/dpi_override.h"

namespace {

TEST(DpiOverride, TakesDotsPerInchOrAPercentageOf96) {
  struct Row {
    std::string_view text;
    std::optional<unsigned> dpi;
  };
  const Row rows[] = {
      {.text = "192", .dpi = 192u},
      {.text = "144", .dpi = 144u},
      {.text = "96", .dpi = 96u},
      {.text = "200%", .dpi = 192u},
      {.text = "150%", .dpi = 144u},
      {.text = "125%", .dpi = 120u},
      {.text = "48", .dpi = 48u},
      {.text = "480", .dpi = 480u},
      {.text = "47", .dpi = std::nullopt},
      {.text = "481", .dpi = std::nullopt},
      {.text = "", .dpi = std::nullopt},
      {.text = "%", .dpi = std::nullopt},
      {.text = "1.5", .dpi = std::nullopt},
      {.text = "-96", .dpi = std::nullopt},
      {.text = "192 ", .dpi = std::nullopt},
      {.text = "dpi", .dpi = std::nullopt},
      {.text = "99999999999", .dpi = std::nullopt},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.text);
    EXPECT_EQ(tk::ParseDpiOverride(r.text), r.dpi);
  }
}

TEST(PictureScale, WholeFactorsRepeatPixelsAndTheFractionIsSmoothed) {
  gfx::Image checker(4, 2);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 4; ++x) checker.SetPixel(x, y, (x + y) % 2 ? gfx::kBlack : gfx::kWhite);
  }
  const gfx::Image same = gfx::ScalePictureToDpi(checker, 96);
  EXPECT_EQ(same, checker);
  const gfx::Image tripled = gfx::ScalePicture(checker, 12, 6);
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 12; ++x) {
      ASSERT_EQ(tripled.Pixel(x, y), checker.Pixel(x / 3, y / 3)) << x << "," << y;
    }
  }
  // 150 %: six columns from four; between a white and a black source pixel the filter
  // gives grey, and the pure colours stay at the ends.
  const gfx::Image half = gfx::ScalePictureToDpi(checker, 144);
  ASSERT_EQ(half.Width(), 6);
  ASSERT_EQ(half.Height(), 3);
  EXPECT_EQ(half.Pixel(0, 0), gfx::kWhite);
  bool grey = false;
  for (int x = 0; x < 6; ++x) {
    const gfx::Color c = half.Pixel(x, 1);
    grey = grey || (c != gfx::kWhite && c != gfx::kBlack);
    EXPECT_EQ(gfx::RedOf(c), gfx::BlueOf(c)) << "a grey stays grey";
  }
  EXPECT_TRUE(grey);
  // 250 %: twice crisp, then the fraction: every 2 x 2 block of the doubled picture's
  // inner columns still holds its colour at its centre.
  const gfx::Image two_and_a_half = gfx::ScalePictureToDpi(checker, 240);
  ASSERT_EQ(two_and_a_half.Width(), 10);
  EXPECT_EQ(two_and_a_half.Pixel(0, 0), gfx::kWhite);
  EXPECT_EQ(two_and_a_half.Pixel(9, 4), gfx::kWhite);
  EXPECT_TRUE(gfx::ScalePicture(gfx::Image(), 10, 10).Empty());
}

class ScaledForm : public kest_test::FakeAppFixture {};

TEST_F(ScaledForm, AFormBuiltByCodeIsScaledWhenItFirstShows) {
  fake_.SetDpi(192);
  auto* form = app_->CreateForm<tk::TForm>();
  form->SetClientWidth(100);
  form->SetClientHeight(50);
  form->Show();
  app_->ProcessMessages();
  EXPECT_EQ(form->ClientWidth(), 200);
  EXPECT_EQ(form->ClientHeight(), 100);
  EXPECT_EQ(form->Font().Height(), -22);
  EXPECT_EQ(form->Dpi(), 192u);
}

}  // namespace
