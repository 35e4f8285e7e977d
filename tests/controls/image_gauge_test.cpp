// TImage transparency and drawing into its picture; TGauge's bar and inverted percentage.
#include <gtest/gtest.h>

#include <string>

#include "controls_fixture.h"
#include "toolkit/controls/gauge.h"
#include "toolkit/controls/image.h"

namespace tk {
namespace {

using testing_support::ControlsTest;

class ImageTest : public ControlsTest {
 protected:
  ImageTest() {
    form_->SetColor(clBlack);
    image_ = new TImage(form_);
    image_->SetParent(form_);
    image_->SetBounds(10, 10, 8, 8);
  }
  TImage* image_ = nullptr;
};

constexpr gfx::Color kRed = 0x0000FF;
constexpr gfx::Color kBlue = 0xFF0000;

TEST_F(ImageTest, TransparentBitmapLeavesOutItsBottomLeftColour) {
  // Blue with a red cross; the bottom-left pixel is red, so red is the transparent colour.
  TBitmap bmp(8, 8);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) bmp.Image().SetPixel(x, y, (x == y || x == 7 - y) ? kRed : kBlue);
  }
  image_->SetBitmap(bmp);
  Flush();
  EXPECT_EQ(At(10 + 3, 10 + 3), kRed);
  EXPECT_EQ(At(10 + 1, 10 + 2), kBlue);
  image_->SetTransparent(true);
  Flush();
  EXPECT_EQ(At(10 + 3, 10 + 3), Rgb(clBlack));  // the form shows through
  EXPECT_EQ(At(10 + 0, 10 + 7), Rgb(clBlack));
  EXPECT_EQ(At(10 + 1, 10 + 2), kBlue);
}

TEST_F(ImageTest, IconShowsThroughItsMaskAlways) {
  gfx::Image colours(8, 8);
  colours.Fill(kBlue);
  gfx::Image mask(8, 8);
  mask.Fill(gfx::kBlack);
  mask.SetPixel(2, 5, gfx::kWhite);  // one transparent pixel
  TIcon icon;
  icon.SetImage(colours, mask);
  image_->SetIcon(icon);
  Flush();
  EXPECT_EQ(At(10 + 2, 10 + 5), Rgb(clBlack));
  EXPECT_EQ(At(10 + 3, 10 + 5), kBlue);
  // Icons are not stored with the form: they come from the program.
  EXPECT_TRUE(image_->PictureImage().Empty());
}

TEST_F(ImageTest, CanvasDrawsIntoAPictureOfTheImagesSize) {
  image_->SetBounds(10, 10, 30, 20);
  TCanvas& c = image_->Canvas();
  EXPECT_EQ(image_->Picture().Width(), 30);
  EXPECT_EQ(image_->Picture().Height(), 20);
  c.Brush().SetColor(clYellow);
  c.FillRect({5, 5, 15, 10});
  Flush();
  EXPECT_EQ(At(10 + 6, 10 + 6), Rgb(clYellow));
  EXPECT_EQ(At(10 + 20, 10 + 6), gfx::kWhite);  // the rest of a new bitmap
}

class GaugeTest : public ControlsTest {
 protected:
  GaugeTest() {
    gauge_ = new TGauge(form_);
    gauge_->SetParent(form_);
    gauge_->SetBounds(20, 20, 161, 20);
    TFont f;
    f.SetHeight(-16);
    f.SetStyle(fsBold);
    gauge_->SetFont(f);
  }
  TGauge* gauge_ = nullptr;
};

TEST_F(GaugeTest, FillsFromTheLeftByTheTruncatedPercentage) {
  gauge_->SetShowText(false);
  gauge_->SetProgress(50);
  Flush();
  const gfx::Image img = Snapshot(*gauge_);
  // One-pixel frame, then 159 pixels of bar: 50 % fills 79 of them.
  EXPECT_EQ(img.Pixel(0, 0), gfx::kBlack);
  EXPECT_EQ(img.Pixel(1 + 78, 10), gfx::kBlack);
  EXPECT_EQ(img.Pixel(1 + 79, 10), gfx::kWhite);
}

TEST_F(GaugeTest, PercentageIsCentredAndInvertsWhatIsUnderIt) {
  constexpr std::int64_t kGiB = 1024LL * 1024 * 1024;
  gauge_->SetMaxValue(16 * kGiB);
  gauge_->SetProgress(73 * kGiB / 10);  // 7.3 of 16 GiB in use: 45.6 %
  ASSERT_EQ(gauge_->PercentDone(), 45);
  gauge_->SetShowText(false);
  Flush();
  const gfx::Image bar = Snapshot(*gauge_);
  gauge_->SetShowText(true);
  Flush();
  const gfx::Image with_text = Snapshot(*gauge_);

  // The text as the engine draws it, centred in the bar inside the frame.
  platform::FontSpec font = gauge_->Font().ToFontSpec();
  const platform::TextExtent ext = fake_.BitmapText().Measure(font, "45%");
  gfx::Image expected(159, 18);
  expected.Fill(gfx::kBlack);
  fake_.BitmapText().Draw(expected, expected.Bounds(), (159 - ext.width) / 2, (18 - ext.height) / 2,
                          font, "45%", gfx::kWhite, platform::TextRendering::kAliased);
  int over_bar = 0, over_back = 0;
  for (int y = 0; y < 18; ++y) {
    for (int x = 0; x < 159; ++x) {
      const gfx::Color before = bar.Pixel(x + 1, y + 1);
      const gfx::Color after = with_text.Pixel(x + 1, y + 1);
      if (expected.Pixel(x, y) == gfx::kWhite) {
        EXPECT_EQ(after, ~before & 0xFFFFFFu) << x << "," << y;
        (before == gfx::kBlack ? over_bar : over_back)++;
      } else {
        EXPECT_EQ(after, before) << x << "," << y;
      }
    }
  }
  // The text crosses the end of the bar: white on the filled part, black beyond.
  EXPECT_GT(over_bar, 0);
  EXPECT_GT(over_back, 0);
}

TEST_F(GaugeTest, EmptyRangeShowsZeroPercentAndLimitsKeepOrder) {
  gauge_->SetMaxValue(0);
  gauge_->SetProgress(5);
  EXPECT_EQ(gauge_->Progress(), 0);
  EXPECT_EQ(gauge_->PercentDone(), 0);
  Flush();                  // paints "0%" without dividing by zero
  gauge_->SetMinValue(10);  // may not pass MaxValue
  EXPECT_EQ(gauge_->MinValue(), 0);
  gauge_->SetMaxValue(INT64_MAX);
  gauge_->SetProgress(INT64_MAX);
  EXPECT_EQ(gauge_->PercentDone(), 100);
  gauge_->AddProgress(INT64_MAX);  // saturates instead of wrapping negative
  EXPECT_EQ(gauge_->Progress(), INT64_MAX);
}

}  // namespace
}  // namespace tk
