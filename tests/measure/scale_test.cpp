// measure's form read for displays of other DPIs.
#include <gtest/gtest.h>

#include "measure/Measure1.h"
#include "measure/program_classes.h"
#include "tests/lib/fake_app_fixture.h"
#include "tests/lib/scaled_layout.h"

namespace measure_test {
namespace {

class ScaledMeasure : public kest_test::FakeAppFixture {
 protected:
  ScaledMeasure() {
    measure::RegisterProgramClasses(*app_);
    app_->SetTitle("Trelquist");
  }
  measure::TForm1* ReadAt(unsigned dpi) {
    fake_.SetDpi(dpi);
    return app_->CreateForm<measure::TForm1>();
  }
};

TEST_F(ScaledMeasure, EveryControlLiesAtItsScaledPlaceWithItsScaledFont) {
  const auto designed = kest_test::PlacesOf(*ReadAt(96));
  for (const unsigned dpi : {144u, 192u}) {
    kest_test::ExpectScaledPlaces(designed, *ReadAt(dpi), dpi);
  }
}

TEST_F(ScaledMeasure, TheRoundButtonsAreRebuiltAtTheirNewSize) {
  const measure::TForm1& form = *ReadAt(192);
  for (const hemi::THemisphereButton* b : {form.TopLeft, form.BottomRight}) {
    SCOPED_TRACE(b->Name());
    EXPECT_EQ(b->ImageOut().Width(), 50);
    EXPECT_EQ(b->ImageMask().Height(), 50);
    // Round, not a square: the mask's corner is background, its middle the button.
    EXPECT_EQ(b->ImageMask().Image().Pixel(0, 0), gfx::kWhite);
    EXPECT_EQ(b->ImageMask().Image().Pixel(25, 25), gfx::kBlack);
  }
}

}  // namespace
}  // namespace measure_test
