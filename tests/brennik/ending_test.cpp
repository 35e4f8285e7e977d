// The program ended from outside mid-drag: a request to end (a signal), the end of the
// session, or its window destroyed by another program. The outline goes at once, nothing
// outlines again while the loops on the stack return, and the end leaves the screen clean.
#include <functional>
#include <ostream>

#include "brennik_fixture.h"

namespace brennik_test {
namespace {

struct Ending {
  const char* what;
  std::function<void(platform::fake::FakePlatform& fake, WindowId form)> end;
};

void PrintTo(const Ending& e, std::ostream* out) {
  *out << e.what;
}

class EndingMidDrag : public BrennikForm, public testing::WithParamInterface<Ending> {
 protected:
  EndingMidDrag() {
    first_ = Desk().AddWindow({.rect = {40, 40, 342, 261}, .caption = "Testfenster"});
    second_ = Desk().AddWindow({.rect = {700, 40, 901, 181}, .caption = "Anderes Fenster"});
  }
  WindowId first_, second_;
};

TEST_P(EndingMidDrag, ErasesTheOutlineAtOnceAndOutlinesNothingAfter) {
  const gfx::Image before = Screen();
  PressWindowButton();
  DragTo({100, 100});
  ASSERT_EQ(Screen(), WithOutline(before, {40, 40, 342, 261}));
  GetParam().end(fake_, form_->Handle()->Id());
  // Before the loop has run again: the system may end the process now.
  EXPECT_EQ(Screen(), before);
  EXPECT_TRUE(app_->Terminated());
  // The pointer moves on to another window while the loops return: no step outlines it.
  DragTo({800, 100});
  Run(50);
  EXPECT_EQ(Screen(), before);
  EXPECT_EQ(form_->GetPickedWindow(), first_);
  EndProgram();
  EXPECT_EQ(Screen(), before);
  EXPECT_EQ(Desk().OpenScreenCanvases(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, EndingMidDrag,
    testing::Values(Ending{"a_request_to_end", [](platform::fake::FakePlatform& fake,
                                                  WindowId) { fake.Clock().RequestEnd(); }},
                    Ending{"the_end_of_the_session",
                           [](platform::fake::FakePlatform& fake, WindowId) { fake.EndSession(); }},
                    Ending{"the_window_destroyed_from_outside",
                           [](platform::fake::FakePlatform& fake, WindowId form) {
                             fake.DestroyFromOutside(form);
                           }}),
    [](const auto& param_info) { return std::string(param_info.param.what); });

}  // namespace
}  // namespace brennik_test
