// The Info dialog read for displays of other DPIs.
#include <gtest/gtest.h>

#include <vector>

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

template <unsigned Dpi>
class InfoDialogAt : public InfoDialog {
 protected:
  InfoDialogAt() : InfoDialog(Dpi) {}

  // Where the marquee drew its first `n` frames.
  std::vector<int> MarqueeFrames(std::size_t n) {
    std::vector<int> xs;
    fake_.Machine().SetTicksPerMs(1000);
    info_->GetMarquee().OnFrame = [&] {
      xs.push_back(info_->GetMarquee().MarqueeX);
      if (xs.size() == n) info_->OKClick(info_->OK);
    };
    Open();
    return xs;
  }
};
using ScaledInfoDialog = InfoDialogAt<192>;
using InfoDialogAt144 = InfoDialogAt<144>;

// At scale s the text moves about s pixels a frame, so it crosses the wider strip in as
// many frames as at 96 dpi.
TEST_F(ScaledInfoDialog, TheMarqueeMovesTwoPixelsAFrame) {
  const std::vector<int> xs = MarqueeFrames(40);
  ASSERT_EQ(xs.size(), 40u);
  EXPECT_EQ(xs.front(), info_->Ani->Width() + 1 - 2);
  for (std::size_t i = 1; i < xs.size(); ++i) EXPECT_EQ(xs[i - 1] - xs[i], 2) << i;
}

TEST_F(InfoDialogAt144, TheMarqueeMovesThreePixelsEveryTwoFrames) {
  const std::vector<int> xs = MarqueeFrames(40);
  ASSERT_EQ(xs.size(), 40u);
  for (std::size_t i = 2; i < xs.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(xs[i - 2] - xs[i], 3);
    EXPECT_GE(xs[i - 1] - xs[i], 1);
    EXPECT_LE(xs[i - 1] - xs[i], 2);
  }
}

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
