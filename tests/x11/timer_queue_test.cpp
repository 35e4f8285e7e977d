#include <gtest/gtest.h>

#include "platform/x11/x11_timer_queue.h"

#include <vector>

namespace platform::x11 {
namespace {

TEST(TimerQueue, PeriodicTimersFireWhenDueAndCountFromTheirLastTick) {
  TimerQueue q;
  std::vector<int> fired;
  q.Start(
      10, [&] { fired.push_back(10); }, 0);
  q.Start(
      25, [&] { fired.push_back(25); }, 0);
  EXPECT_EQ(*q.TimeUntilNext(0), 10u);
  EXPECT_EQ(q.RunDue(9), 0);
  EXPECT_EQ(q.RunDue(10), 1);
  EXPECT_EQ(*q.TimeUntilNext(10), 10u);
  // A late round fires each due timer once, not once per missed period.
  EXPECT_EQ(q.RunDue(100), 2);
  EXPECT_EQ(fired, (std::vector<int>{10, 10, 25}));
  EXPECT_EQ(*q.TimeUntilNext(100), 10u);
}

TEST(TimerQueue, IntervalsBelowTheFloorCountAsTheFloorAndFireOncePerRound) {
  struct Case {
    unsigned interval;
    std::uint64_t period;
  };
  const Case cases[] = {
      {.interval = 0, .period = 10},  {.interval = 1, .period = 10},
      {.interval = 9, .period = 10},  {.interval = 10, .period = 10},
      {.interval = 11, .period = 11}, {.interval = 250, .period = 250},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "interval " << c.interval);
    TimerQueue q;
    int ticks = 0;
    q.Start(
        c.interval, [&] { ++ticks; }, 1000);
    EXPECT_EQ(*q.TimeUntilNext(1000), c.period);
    EXPECT_EQ(q.RunDue(1000 + c.period - 1), 0);
    EXPECT_EQ(q.RunDue(1000 + c.period), 1);
    EXPECT_EQ(q.RunDue(1000 + c.period), 0);  // same instant: not again
    EXPECT_EQ(*q.TimeUntilNext(1000 + c.period), c.period);
    EXPECT_EQ(ticks, 1);
  }
}

TEST(TimerQueue, StoppingItselfInsideItsTickIsSafe) {
  TimerQueue q;
  int ticks = 0;
  TimerId self = 0;
  // The capture keeps state the tick touches after Stop: it must still be alive.
  std::vector<int> state(100, 7);
  self = q.Start(
      10,
      [&, state] {
        q.Stop(self);
        ticks += state[99];
      },
      0);
  EXPECT_EQ(q.RunDue(10), 1);
  EXPECT_EQ(ticks, 7);
  EXPECT_TRUE(q.Empty());
  EXPECT_EQ(q.RunDue(50), 0);
  EXPECT_FALSE(q.TimeUntilNext(50).has_value());
}

TEST(TimerQueue, ATickCanStopOthersAndStartNewOnes) {
  TimerQueue q;
  std::vector<char> fired;
  TimerId b = 0;
  q.Start(
      10,
      [&] {
        fired.push_back('a');
        q.Stop(b);
        q.Start(
            10, [&] { fired.push_back('c'); }, 10);
      },
      0);
  b = q.Start(
      10, [&] { fired.push_back('b'); }, 0);
  q.RunDue(10);
  EXPECT_EQ(fired, (std::vector<char>{'a'}));  // b stopped before its turn, c not due yet
  q.RunDue(20);
  EXPECT_EQ(fired, (std::vector<char>{'a', 'a', 'c'}));
}

TEST(TimerQueue, ATickThatRunsTheLoopDoesNotReenterItself) {
  TimerQueue q;
  int outer = 0, other = 0;
  q.Start(
      10,
      [&] {
        ++outer;
        // A marquee-like tick pumps the loop; other timers fire inside it, this one does not.
        q.RunDue(20);
        q.RunDue(40);
      },
      0);
  q.Start(
      10, [&] { ++other; }, 0);
  q.RunDue(10);
  EXPECT_EQ(outer, 1);
  EXPECT_EQ(other, 2);  // in both nested rounds, and not once more after them
}

TEST(TimerQueue, IdsAreNeverZeroAndNotReused) {
  TimerQueue q;
  TimerId a = q.Start(
      1, [] {}, 0);
  q.Stop(a);
  TimerId b = q.Start(
      1, [] {}, 0);
  EXPECT_NE(a, 0);
  EXPECT_NE(a, b);
  q.Stop(12345);  // unknown: nothing happens
  EXPECT_FALSE(q.Empty());
}

}  // namespace
}  // namespace platform::x11
