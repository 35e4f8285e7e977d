// measure ended from outside mid-measurement: a request to end (a signal), the end of the
// session, or its window destroyed by another program. The band goes at once, the timer
// draws no band after, and the end leaves the screen clean.
#include <functional>
#include <ostream>
#include <string>

#include "measure_fixture.h"

namespace measure_test {
namespace {

struct Ending {
  const char* what;
  std::function<void(platform::fake::FakePlatform& fake, platform::WindowId form)> end;
};

void PrintTo(const Ending& e, std::ostream* out) {
  *out << e.what;
}

class EndingMidMeasurement : public MeasureForm, public testing::WithParamInterface<Ending> {};

TEST_P(EndingMidMeasurement, ErasesTheBandAtOnceAndDrawsNoneAfter) {
  Click(*form_->TopLeft, {10, 20});
  Enter();
  MoveTo({200, 150});
  Tick();
  ASSERT_EQ(Screen(), Expected(Band{{10, 20}, {200, 150}}));
  GetParam().end(fake_, FormWindow());
  // Before the loop has run again: the system may end the process now.
  EXPECT_EQ(Screen(), initial_);
  EXPECT_TRUE(app_->Terminated());
  // The pointer moves on while the loops return: the timer draws no band to it.
  MoveTo({300, 250});
  Tick(50);
  EXPECT_EQ(Screen(), initial_);
  EXPECT_EQ(form_->GetEndPoint(), (gfx::Point{200, 150}));
  EndProgram();
  EXPECT_EQ(Screen(), initial_);
  EXPECT_EQ(fake_.Desk().OpenScreenCanvases(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, EndingMidMeasurement,
    testing::Values(Ending{"a_request_to_end", [](platform::fake::FakePlatform& f,
                                                  platform::WindowId) { f.Clock().RequestEnd(); }},
                    Ending{"the_end_of_the_session", [](platform::fake::FakePlatform& f,
                                                        platform::WindowId) { f.EndSession(); }},
                    Ending{"the_window_destroyed_from_outside",
                           [](platform::fake::FakePlatform& f, platform::WindowId w) {
                             f.DestroyFromOutside(w);
                           }}),
    [](const auto& param_info) { return std::string(param_info.param.what); });

}  // namespace
}  // namespace measure_test
