// The fake clock and loop.
#include <gtest/gtest.h>

#include "platform/fake/fake_event_loop.h"

namespace platform::fake {
namespace {

TEST(FakeLoop, TimersFireInTheOrderTheyFallDue) {
  FakeEventLoop loop;
  std::vector<std::string> log;
  loop.StartTimer(30, [&] { log.push_back("30@" + std::to_string(loop.NowMs())); });
  loop.StartTimer(20, [&] { log.push_back("20@" + std::to_string(loop.NowMs())); });
  loop.At(25, [&] { log.push_back("act@" + std::to_string(loop.NowMs())); });
  loop.AdvanceMs(60);
  EXPECT_EQ(log, (std::vector<std::string>{"20@20", "act@25", "30@30", "20@40", "30@60", "20@60"}));
  EXPECT_EQ(loop.NowMs(), 60u);
}

TEST(FakeLoop, ADueTimerFiresOnceHoweverManyIntervalsPassed) {
  FakeEventLoop loop;
  int ticks = 0;
  loop.StartTimer(10, [&] { ++ticks; });
  loop.AdvanceClock(95);
  loop.ProcessPending();
  loop.ProcessPending();
  EXPECT_EQ(ticks, 1);
  loop.AdvanceClock(10);
  loop.ProcessPending();
  EXPECT_EQ(ticks, 2);
}

TEST(FakeLoop, ATimerMayStopItselfOrAnotherDueOneInItsTick) {
  FakeEventLoop loop;
  int a = 0, b = 0;
  TimerId ta = 0, tb = 0;
  ta = loop.StartTimer(10, [&] {
    ++a;
    loop.StopTimer(ta);
    loop.StopTimer(tb);
  });
  tb = loop.StartTimer(10, [&] { ++b; });
  loop.AdvanceMs(100);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 0) << "stopped before its turn in the same round";
  EXPECT_EQ(loop.ActiveTimerCount(), 0);
}

TEST(FakeLoop, AZeroIntervalIsTheShortestOne) {
  FakeEventLoop loop;
  int ticks = 0;
  const TimerId t = loop.StartTimer(0, [&] { ++ticks; });
  EXPECT_EQ(loop.TimerInterval(t), 1u);
  loop.AdvanceMs(5);
  EXPECT_EQ(ticks, 5);
}

TEST(FakeLoop, WaitAndDispatchJumpsToTheNextThingDue) {
  FakeEventLoop loop;
  bool ran = false;
  loop.After(250, [&] { ran = true; });
  loop.WaitAndDispatch();
  EXPECT_TRUE(ran);
  EXPECT_EQ(loop.NowMs(), 250u);
}

TEST(FakeLoop, WaitingWithNothingScheduledFailsInsteadOfHanging) {
  FakeEventLoop loop;
  EXPECT_THROW(loop.WaitAndDispatch(), LoopStalled);
  loop.SetStallLimitMs(1000);
  loop.StartTimer(5000, [] {});
  EXPECT_THROW(loop.WaitAndDispatch(), LoopStalled);
  // Posted work and a wake-up count as something to do.
  bool posted = false;
  loop.Post([&] { posted = true; });
  loop.WaitAndDispatch();
  EXPECT_TRUE(posted);
  loop.Wake();
  EXPECT_NO_THROW(loop.WaitAndDispatch());
}

TEST(FakeLoop, WhatATickStartsBelongsToALaterRound) {
  FakeEventLoop loop;
  std::vector<std::string> log;
  loop.StartTimer(10, [&] {
    log.push_back("outer@" + std::to_string(loop.NowMs()));
    if (log.size() == 1) {
      loop.StartTimer(10, [&] { log.push_back("inner@" + std::to_string(loop.NowMs())); });
      loop.Post([&] { log.push_back("posted@" + std::to_string(loop.NowMs())); });
    }
  });
  loop.AdvanceMs(20);
  EXPECT_EQ(log, (std::vector<std::string>{"outer@10", "posted@10", "outer@20", "inner@20"}));
}

}  // namespace
}  // namespace platform::fake
