// A long run of measuring on the fake desktop: ten thousand measurements, begun and ended in
// each of the ways the user has. Meant to run under the sanitizers too, which report what
// leaks or is used after it went; here the band must be gone after every measurement and
// nothing the program keeps may grow.
#include <random>
#include <string>

#include "measure_fixture.h"

namespace measure_test {
namespace {

class MeasuringSoak : public MeasureForm {
 protected:
  struct Census {
    kest_test::AppCensus app;
    kest_test::ScreenCensus screen;
    friend bool operator==(const Census&, const Census&) = default;
  };
  Census Count() { return {CountApp(*form_), CountScreen()}; }
  gfx::Point SomePoint() {
    std::uniform_int_distribution<int> x(0, 1023), y(0, 767);
    return {x(random_), y(random_)};
  }

  std::minstd_rand random_{20261225};
};

TEST_F(MeasuringSoak, TenThousandMeasurementsLeaveNothingBehind) {
  // A warm-up measurement, so that what is made once per run is there before counting.
  Click(*form_->TopLeft, {10, 10});
  Enter();
  MoveTo({20, 20});
  Tick();
  Enter();
  const Census before = Count();

  std::uniform_int_distribution<int> way(0, 3), end(0, 2), moves(1, 4);
  for (int i = 0; i < 10000; ++i) {
    // Begun from a new start point (TopLeft, then Enter or line feed at the pointer) or from
    // the stored one (BottomRight).
    const int begin = way(random_);
    if (begin < 2) {
      Click(*form_->TopLeft, SomePoint());
      if (begin == 0) {
        Enter();
      } else {
        LineFeed();
      }
    } else {
      Click(*form_->BottomRight, SomePoint());
    }
    ASSERT_EQ(form_->GetMeasureState(), measure::Measuring) << "measurement " << i;
    for (int m = moves(random_); m > 0; --m) {
      // Now and then BottomRight mid-measurement: the band starts anew from the start point.
      if (way(random_) == 0) {
        Click(*form_->BottomRight, SomePoint());
      } else {
        MoveTo(SomePoint());
      }
      Tick(10 + m);
    }
    ASSERT_EQ(fake_.Desk().StandingDrawingCount(), 1u) << "measurement " << i;
    // The whole screen now and then: comparing it every time would be most of the run.
    if (i % 97 == 0) {
      ASSERT_EQ(Screen(), Expected(Band{form_->GetStartPoint(), form_->GetEndPoint()}))
          << "measurement " << i;
    }
    // Ended by Enter, by a line feed, or by TopLeft starting the next one over.
    switch (end(random_)) {
      case 0:
        Enter();
        break;
      case 1:
        LineFeed();
        break;
      default:
        Click(*form_->TopLeft, SomePoint());
        Enter();
        Enter();
        break;
    }
    app_->ProcessMessages();
    ASSERT_EQ(form_->GetMeasureState(), measure::Idle) << "measurement " << i;
    ASSERT_EQ(fake_.Desk().StandingDrawingCount(), 0u) << "measurement " << i;
    if (i % 97 == 0) {
      ASSERT_EQ(Screen(), initial_) << "measurement " << i;
    }
  }
  EXPECT_EQ(Screen(), initial_);
  EXPECT_EQ(Count(), before);
  EndProgram();
  EXPECT_EQ(Screen(), initial_);
  EXPECT_EQ(fake_.Desk().OpenScreenCanvases(), 0);
}

}  // namespace
}  // namespace measure_test
