// The event loop on a real X connection (a plain Xvfb): timers, waking, events.

#include <gtest/gtest.h>  // before X11: its None macro breaks gtest

#include <signal.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "e2e_support.h"

namespace kest::xtest {
namespace {

class EventLoopTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { server_ = new XServer(WindowManager::kNone); }
  static void TearDownTestSuite() { delete server_; }
  void SetUp() override { plat_ = std::make_unique<platform::x11::X11Platform>(); }
  platform::EventLoop& loop() { return plat_->Loop(); }
  static XServer* server_;
  std::unique_ptr<platform::x11::X11Platform> plat_;
};
XServer* EventLoopTest::server_ = nullptr;

TEST_F(EventLoopTest, WaitAndDispatchBlocksUntilATimerIsDue) {
  int ticks = 0;
  // Read before the timer starts: a millisecond passing in between would otherwise make
  // three exact periods look one short.
  const std::uint64_t start = loop().NowMs();
  platform::TimerId id = loop().StartTimer(30, [&] { ++ticks; });
  while (ticks < 3) loop().WaitAndDispatch();
  EXPECT_GE(loop().NowMs() - start, 90u);  // three periods, never earlier
  loop().StopTimer(id);
}

TEST_F(EventLoopTest, TimersBelowTenMillisecondsTickNoMoreOftenThanATenMillisecondOne) {
  for (const unsigned interval : {0u, 1u, 5u}) {
    SCOPED_TRACE(testing::Message() << "interval " << interval);
    int ticks = 0;
    const std::uint64_t start = loop().NowMs();
    platform::TimerId id = loop().StartTimer(interval, [&] { ++ticks; });
    while (loop().NowMs() - start < 100) loop().WaitAndDispatch();
    const std::uint64_t elapsed = loop().NowMs() - start;
    loop().StopTimer(id);
    // Each tick comes at least 10 ms after the one before, the first 10 ms after the start.
    EXPECT_LE(static_cast<std::uint64_t>(ticks), elapsed / 10);
    EXPECT_GE(ticks, 1);
  }
}

TEST_F(EventLoopTest, ProcessPendingFiresDueTimersWithoutBlocking) {
  // The marquee's loop: a tick that pumps with ProcessPending once per frame must still see
  // the other timers fire.
  int refresh = 0, frames = 0;
  platform::TimerId refresh_id = loop().StartTimer(20, [&] { ++refresh; });
  platform::TimerId once = 0;
  once = loop().StartTimer(5, [&] {
    loop().StopTimer(once);  // stops itself inside its own tick
    std::uint64_t start = loop().NowMs();
    while (loop().NowMs() - start < 120) {
      loop().ProcessPending();
      ++frames;
      std::this_thread::sleep_for(1ms);
    }
  });
  std::uint64_t start = loop().NowMs();
  while (loop().NowMs() - start < 200) loop().WaitAndDispatch();
  loop().StopTimer(refresh_id);
  EXPECT_GT(frames, 10);
  EXPECT_GE(refresh, 5);
}

TEST_F(EventLoopTest, WakeReturnsABlockedWait) {
  std::atomic<bool> woke{false};
  std::thread waker([&] {
    std::this_thread::sleep_for(100ms);
    woke = true;
    loop().Wake();
  });
  loop().WaitAndDispatch();  // no timers, no events: only the wake ends it
  EXPECT_TRUE(woke);
  waker.join();
}

TEST_F(EventLoopTest, WindowEventsAreDispatchedToTheirWindow) {
  RecordingListener l;
  auto w =
      plat_->CreateNativeWindow({.frame = platform::FrameStyle::kNone, .minimize_box = false}, &l);
  l.window = w.get();
  l.buffer = gfx::Image(50, 50);
  w->SetClientRect(platform::Rect::FromSize(10, 10, 50, 50));
  w->Show(platform::ShowAnimation::kNone, l.buffer);
  l.events.clear();
  Xdotool({"mousemove", "--sync", "20", "30", "click", "1"});
  EXPECT_TRUE(PumpUntil(loop(), [&] { return !l.With("up").empty(); }));
  EXPECT_EQ(l.With("down").front(), "down 0 10 20 8");
  EXPECT_EQ(loop().DoubleClickTime(), 500u);
}

// A signal to end arrives while the loop waits: the wait returns, and the end handler runs
// once, before the timer that is due in the same round.
TEST_F(EventLoopTest, ASignalToEndWakesTheWaitAndRunsTheEndHandlerBeforeDueTimers) {
  for (const int sig : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(testing::Message() << "signal " << sig);
    std::vector<std::string> log;
    loop().SetEndRequestHandler([&] { log.push_back("end"); });
    std::thread sender([sig] {
      std::this_thread::sleep_for(100ms);
      kill(getpid(), sig);
    });
    loop().WaitAndDispatch();  // no timers, no events: only the signal ends it
    sender.join();
    EXPECT_EQ(log, (std::vector<std::string>{"end"}));

    log.clear();
    platform::TimerId id = loop().StartTimer(10, [&] { log.push_back("tick"); });
    std::this_thread::sleep_for(30ms);
    kill(getpid(), sig);
    kill(getpid(), sig);  // two in one round: one request
    loop().ProcessPending();
    loop().StopTimer(id);
    EXPECT_EQ(log, (std::vector<std::string>{"end", "tick"}));
  }
  loop().SetEndRequestHandler({});
}

TEST_F(EventLoopTest, ASignalToEndReturnsAWaitForADeadline) {
  bool ended = false;
  loop().SetEndRequestHandler([&] { ended = true; });
  std::thread sender([] {
    std::this_thread::sleep_for(50ms);
    kill(getpid(), SIGTERM);
  });
  const std::uint64_t start = loop().NowUs();
  loop().WaitUntil(start + 5'000'000);
  const std::uint64_t waited = loop().NowUs() - start;
  sender.join();
  EXPECT_LT(waited, 4'000'000u);  // the deadline was not what ended it
  loop().ProcessPending();
  EXPECT_TRUE(ended);
  loop().SetEndRequestHandler({});
}

int handled_hups = 0;
extern "C" void CountHup(int) {
  ++handled_hups;
}

// The signals are the loop's only while it stands; one ignored when it was made (nohup)
// stays ignored.
TEST_F(EventLoopTest, TheSignalsGoBackAsTheyWereAndAnIgnoredOneStaysIgnored) {
  plat_.reset();
  struct sigaction counting {
  }, ignoring{}, before_int{}, now{};
  counting.sa_handler = CountHup;
  sigemptyset(&counting.sa_mask);
  ignoring.sa_handler = SIG_IGN;
  sigemptyset(&ignoring.sa_mask);
  sigaction(SIGHUP, &counting, nullptr);
  sigaction(SIGINT, &ignoring, &before_int);

  plat_ = std::make_unique<platform::x11::X11Platform>();
  bool ended = false;
  loop().SetEndRequestHandler([&] { ended = true; });
  sigaction(SIGINT, nullptr, &now);
  EXPECT_EQ(now.sa_handler, SIG_IGN);
  kill(getpid(), SIGINT);
  loop().ProcessPending();
  EXPECT_FALSE(ended);
  kill(getpid(), SIGHUP);
  loop().ProcessPending();
  EXPECT_TRUE(ended);
  EXPECT_EQ(handled_hups, 0);

  plat_.reset();
  kill(getpid(), SIGHUP);
  EXPECT_EQ(handled_hups, 1);
  sigaction(SIGINT, &before_int, nullptr);
  signal(SIGHUP, SIG_DFL);
  plat_ = std::make_unique<platform::x11::X11Platform>();
}

}  // namespace
}  // namespace kest::xtest
