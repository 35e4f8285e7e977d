// TTimer on the fake clock.
#include "toolkit/forms/timer.h"
#include "toolkit_fixture.h"

namespace tk::test {
namespace {

class TimerTest : public ToolkitTest {
 protected:
  TTimer* NewTimer(unsigned interval, std::function<void()> tick) {
    auto* t = new TTimer(app.get());
    t->SetInterval(interval);
    t->OnTimer = TNotifyEvent([tick = std::move(tick)](TObject*) { tick(); });
    return t;
  }
};

TEST_F(TimerTest, FiresEveryIntervalOnTheClock) {
  int ticks = 0;
  NewTimer(100, [&] { ++ticks; });
  fake.Clock().AdvanceMs(99);
  EXPECT_EQ(ticks, 0);
  fake.Clock().AdvanceMs(1);
  EXPECT_EQ(ticks, 1);
  fake.Clock().AdvanceMs(1000);
  EXPECT_EQ(ticks, 11);
}

TEST_F(TimerTest, DefaultsAndAOneMillisecondInterval) {
  TTimer plain(nullptr);
  EXPECT_TRUE(plain.Enabled());
  EXPECT_EQ(plain.Interval(), 1000u);
  int ticks = 0;
  NewTimer(1, [&] { ++ticks; });
  fake.Clock().AdvanceMs(50);
  EXPECT_EQ(ticks, 50);
}

TEST_F(TimerTest, KeepsFiringWhileAHandlerPumpsMessagesInALoop) {
  int memory_ticks = 0;
  int loop_entries = 0;
  int memory_ticks_inside = 0;
  NewTimer(1000, [&] { ++memory_ticks; });
  TTimer* loop = nullptr;
  loop = NewTimer(10, [&] {
    ++loop_entries;
    for (int frame = 0; frame < 350; ++frame) {  // 3.5 s of frames
      fake.Clock().AdvanceClock(10);
      app->ProcessMessages();
    }
    memory_ticks_inside = memory_ticks;
    loop->SetEnabled(false);
  });
  fake.Clock().AdvanceMs(10);
  EXPECT_EQ(loop_entries, 1) << "a running tick is not entered again";
  EXPECT_EQ(memory_ticks_inside, 3);
}

TEST_F(TimerTest, SwitchingOffInsideTheHandlerIsSafe) {
  int ticks = 0;
  TTimer* t = nullptr;
  t = NewTimer(5, [&] {
    ++ticks;
    t->SetEnabled(false);
  });
  fake.Clock().AdvanceMs(100);
  EXPECT_EQ(ticks, 1);
  EXPECT_FALSE(t->Running());
  t->SetEnabled(true);
  fake.Clock().AdvanceMs(5);
  EXPECT_EQ(ticks, 2);
}

TEST_F(TimerTest, FreedInsideItsOwnHandler) {
  int ticks = 0;
  TTimer* t = nullptr;
  t = NewTimer(5, [&] {
    ++ticks;
    TTimer* doomed = t;
    t = nullptr;
    delete doomed;
  });
  fake.Clock().AdvanceMs(50);
  EXPECT_EQ(ticks, 1);
  EXPECT_EQ(fake.Clock().ActiveTimerCount(), 0);
}

TEST_F(TimerTest, ANewIntervalCountsFromNowAndZeroStops) {
  int ticks = 0;
  TTimer* t = NewTimer(100, [&] { ++ticks; });
  fake.Clock().AdvanceMs(90);
  t->SetInterval(50);
  fake.Clock().AdvanceMs(49);
  EXPECT_EQ(ticks, 0);
  fake.Clock().AdvanceMs(1);
  EXPECT_EQ(ticks, 1);
  t->SetInterval(0);
  EXPECT_FALSE(t->Running());
  fake.Clock().AdvanceMs(500);
  EXPECT_EQ(ticks, 1);
}

TEST_F(TimerTest, AnExceptionInTheHandlerGoesToTheApplication) {
  std::vector<std::string> seen;
  app->OnException =
      TExceptionEvent([&](TObject*, const std::exception& e) { seen.push_back(e.what()); });
  NewTimer(10, [] { throw std::runtime_error("tick failed"); });
  fake.Clock().AdvanceMs(20);
  EXPECT_EQ(seen, (std::vector<std::string>{"tick failed", "tick failed"}));
}

}  // namespace
}  // namespace tk::test
