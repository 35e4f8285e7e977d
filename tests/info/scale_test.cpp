// The Info dialog read for displays of other DPIs.
#include <gtest/gtest.h>

#include "tests/info/info_fixture.h"
#include "tests/lib/scaled_layout.h"

namespace info_test {
namespace {

TEST_F(InfoDialog, EveryControlLiesAtItsScaledPlaceWithItsScaledFont) {
  const auto designed = kest_test::PlacesOf(*info_);
  for (const unsigned dpi : {144u, 192u}) {
    fake_.SetDpi(dpi);
    kest_test::ExpectScaledPlaces(designed, *app_->CreateForm<info::TInfo>(), dpi);
  }
}

TEST_F(InfoDialog, TheEmblemIsShownByThePictureRule) {
  const gfx::Image designed = info_->Sym->PictureImage();
  ASSERT_FALSE(designed.Empty());
  fake_.SetDpi(192);
  const gfx::Image scaled = app_->CreateForm<info::TInfo>()->Sym->PictureImage();
  ASSERT_EQ(scaled.Width(), designed.Width() * 2);
  ASSERT_EQ(scaled.Height(), designed.Height() * 2);
  // A whole factor repeats every pixel: nothing blurred.
  for (int y = 0; y < scaled.Height(); ++y) {
    for (int x = 0; x < scaled.Width(); ++x) {
      ASSERT_EQ(scaled.Pixel(x, y), designed.Pixel(x / 2, y / 2)) << x << "," << y;
    }
  }
}

class ScaledInfoDialog : public InfoDialog {
 protected:
  ScaledInfoDialog() : InfoDialog(192) {}
};

TEST_F(ScaledInfoDialog, OpensAtItsScaledSizeCentred) {
  WhileOpen([&] {
    EXPECT_EQ(info_->ClientWidth(), 1128);
    EXPECT_EQ(info_->ClientHeight(), 934);
    EXPECT_EQ(info_->Left(), 1024 / 2 - 1128 / 2);
    EXPECT_EQ(info_->Top(), 768 / 2 - 934 / 2);
    EXPECT_EQ(info_->OK->Width(), 258);
    ClickOn(*info_->OK);
  });
  Open();
  EXPECT_FALSE(info_->Visible());
}

}  // namespace
}  // namespace info_test
