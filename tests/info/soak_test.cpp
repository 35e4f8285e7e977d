// A long run of the Info dialog on the fake desktop: a thousand openings and closings by
// every closing path, each with the marquee running. Meant to run under the sanitizers too,
// which report what leaks or is freed twice; here the live objects must not grow.
#include <vector>

#include "info_fixture.h"

namespace info_test {
namespace {

class Soak : public InfoDialog {
 protected:
  struct Census {
    kest_test::AppCensus app;
    std::size_t popups = 0;
    friend bool operator==(const Census&, const Census&) = default;
  };
  Census Count() { return {CountApp(*info_), fake_.VisiblePopups().size()}; }
};

TEST_F(Soak, AThousandOpeningsByEveryClosingPathLeaveNothingBehind) {
  fake_.Machine().SetTicksPerMs(1000);
  platform::fake::FakeWindowSpec other;
  other.rect = {600, 400, 800, 500};
  other.caption = "Anderes Programm";
  const platform::WindowId foreign = fake_.Desk().AddWindow(other);
  // A dialog that failed to close fails the test instead of running for ever.
  fake_.Clock().SetStallLimitMs(fake_.Clock().NowMs() + 1000 * 2000);
  // Clicks of successive openings on the same control are not meant as double clicks.
  fake_.Clock().SetDoubleClickTime(1);

  const std::vector<std::function<void()>> paths = {
      [&] { ClickOn(*info_->OK); },
      [&] { info_->CaptionClose->Click(); },
      [&] { ClickOn(*info_->EMail); },
      [&] { ClickOn(*info_->Web); },
      [&] { fake_.Activate(foreign); },
      // During the growing show, before the marquee has started.
      [&] { info_->FormDeactivate(info_); },
  };
  // A warm-up opening, so that what is made once per run is there before counting.
  WhileOpen([&] { ClickOn(*info_->OK); });
  Open();
  Run(200);
  const Census before = Count();

  int frames_seen = 0;
  info_->GetMarquee().OnFrame = [&] { ++frames_seen; };
  for (int i = 0; i < 1000; ++i) {
    const std::size_t path = static_cast<std::size_t>(i) % paths.size();
    const bool before_start = path == paths.size() - 1;
    const int frames_at_open = frames_seen;
    WhileOpen(
        [&, path] {
          if (!before_start) {
            EXPECT_TRUE(info_->GetMarquee().Running());
          }
          paths[path]();
        },
        before_start ? 5 : kOpenedMs + i % 7);
    Open();
    ASSERT_FALSE(info_->Visible()) << "opening " << i;
    ASSERT_FALSE(info_->GetMarquee().Running());
    ASSERT_FALSE(info_->GetMarquee().StripBackground || info_->GetMarquee().StripFrame);
    if (before_start) {
      ASSERT_EQ(frames_seen, frames_at_open);
    }
    // Back to our own program for the next opening.
    fake_.Activate(main_->Handle()->Id());
    Run(150);
  }
  EXPECT_GT(frames_seen, 1000);
  EXPECT_EQ(Count(), before);
  EXPECT_EQ(fake_.Clock().PreciseWaits(), 0);
}

}  // namespace
}  // namespace info_test
