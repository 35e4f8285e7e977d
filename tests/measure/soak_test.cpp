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
    int timers = 0;
    int components = 0;
    std::size_t our_windows = 0;
    int forms = 0;
    int screen_canvases = 0;
    std::size_t standing = 0;
    std::size_t bound = 0;
    friend bool operator==(const Census&, const Census&) = default;
  };
  Census Count() {
    return {fake.Clock().ActiveTimerCount(),
            form->ComponentCount(),
            fake.Windows().size(),
            tk::Screen()->FormCount(),
            fake.Desk().OpenScreenCanvases(),
            app->ScreenDrawings().StandingCount(),
            app->ScreenDrawings().BoundCount()};
  }
  gfx::Point SomePoint() {
    std::uniform_int_distribution<int> x(0, 1023), y(0, 767);
    return {x(random_), y(random_)};
  }

  std::minstd_rand random_{20261225};
};

TEST_F(MeasuringSoak, TenThousandMeasurementsLeaveNothingBehind) {
  // A warm-up measurement, so that what is made once per run is there before counting.
  Click(*form->TopLeft, {10, 10});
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
      Click(*form->TopLeft, SomePoint());
      if (begin == 0) {
        Enter();
      } else {
        LineFeed();
      }
    } else {
      Click(*form->BottomRight, SomePoint());
    }
    ASSERT_EQ(form->GetMeasureState(), measure::Measuring) << "measurement " << i;
    for (int m = moves(random_); m > 0; --m) {
      // Now and then BottomRight mid-measurement: the band starts anew from the start point.
      if (way(random_) == 0) {
        Click(*form->BottomRight, SomePoint());
      } else {
        MoveTo(SomePoint());
      }
      Tick(10 + m);
    }
    ASSERT_EQ(app->ScreenDrawings().StandingCount(), 1u) << "measurement " << i;
    // The whole screen now and then: comparing it every time would be most of the run.
    if (i % 97 == 0) {
      ASSERT_EQ(Screen(), Expected(Band{form->GetStartPoint(), form->GetEndPoint()}))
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
        Click(*form->TopLeft, SomePoint());
        Enter();
        Enter();
        break;
    }
    app->ProcessMessages();
    ASSERT_EQ(form->GetMeasureState(), measure::Idle) << "measurement " << i;
    ASSERT_EQ(app->ScreenDrawings().StandingCount(), 0u) << "measurement " << i;
    if (i % 97 == 0) {
      ASSERT_EQ(Screen(), initial) << "measurement " << i;
    }
  }
  EXPECT_EQ(Screen(), initial);
  EXPECT_EQ(Count(), before);
  EndProgram();
  EXPECT_EQ(Screen(), initial);
  EXPECT_EQ(fake.Desk().OpenScreenCanvases(), 0);
}

}  // namespace
}  // namespace measure_test
