// The rooms the platform shares among its services, on a server of their own: which window
// an event goes to and who sees it first, the time of the last user event, and what is made
// once and kept.

#include <gtest/gtest.h>  // before X11: its None macro breaks gtest

#include <X11/Xlib.h>
#include <X11/cursorfont.h>

#include <string>
#include <vector>

#include "platform/x11/x11_connection.h"
#include "platform/x11/x11_cursors.h"
#include "platform/x11/x11_dispatch.h"
#include "platform/x11/x11_input_method.h"
#include "x_test_env.h"

namespace kest::xtest {
namespace {

using platform::x11::Connection;
using platform::x11::Dispatcher;

class DispatchTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { server_ = new XServer(WindowManager::kNone); }
  static void TearDownTestSuite() { delete server_; }
  // An event as the server would send it, for window `w`.
  XEvent Event(int type, Window w) const {
    XEvent ev{};
    ev.type = type;
    ev.xany.display = conn_.dpy();
    ev.xany.window = w;
    return ev;
  }
  static XServer* server_;
  Connection conn_{nullptr};
  Dispatcher dispatch_{conn_};
};
XServer* DispatchTest::server_ = nullptr;

// Writes "<name> <window>" into a shared log for every event handed to it.
class Recorder : public platform::x11::EventSink {
 public:
  Recorder(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
  void HandleEvent(XEvent& ev) override {
    log_.push_back(name_ + " " + std::to_string(ev.xany.window));
  }

 private:
  std::vector<std::string>& log_;
  std::string name_;
};

TEST_F(DispatchTest, WatchersSeeEveryEventBeforeTheWindowItIsFor) {
  constexpr Window kOurs = 0x100001, kOther = 0x100002, kForeign = 0x200001;
  std::vector<std::string> log;
  Recorder ours(log, "ours"), other(log, "other"), watcher(log, "watcher");
  dispatch_.Register(kOurs, &ours);
  dispatch_.Register(kOther, &other);
  dispatch_.AddWatcher(&watcher);
  EXPECT_TRUE(dispatch_.IsOurs(kOurs));
  EXPECT_FALSE(dispatch_.IsOurs(kForeign));
  EXPECT_EQ(dispatch_.Find(kOther), &other);
  EXPECT_EQ(dispatch_.Find(kForeign), nullptr);

  struct Step {
    const char* what;
    Window window;
    std::vector<std::string> seen;
  };
  const Step steps[] = {
      {.what = "one of ours", .window = kOurs, .seen = {"watcher 1048577", "ours 1048577"}},
      {.what = "another of ours", .window = kOther, .seen = {"watcher 1048578", "other 1048578"}},
      {.what = "a foreign window", .window = kForeign, .seen = {"watcher 2097153"}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    log.clear();
    XEvent ev = Event(ConfigureNotify, s.window);
    dispatch_.Dispatch(ev);
    EXPECT_EQ(log, s.seen);
  }

  // Gone from the record, a window hears nothing more; nor does a watcher taken away.
  dispatch_.Unregister(kOurs);
  EXPECT_FALSE(dispatch_.IsOurs(kOurs));
  log.clear();
  XEvent ev = Event(ConfigureNotify, kOurs);
  dispatch_.Dispatch(ev);
  EXPECT_EQ(log, (std::vector<std::string>{"watcher 1048577"}));
  dispatch_.RemoveWatcher(&watcher);
  log.clear();
  ev = Event(ConfigureNotify, kOther);
  dispatch_.Dispatch(ev);
  EXPECT_EQ(log, (std::vector<std::string>{"other 1048578"}));

  std::vector<platform::x11::EventSink*> sinks;
  dispatch_.ForEachSink([&](platform::x11::EventSink* s) { sinks.push_back(s); });
  EXPECT_EQ(sinks, (std::vector<platform::x11::EventSink*>{&other}));
}

// Focus and window manager requests carry the time of the user's last action: each kind of
// user event sets it, whatever window it was for; other events and a missing time leave it.
TEST_F(DispatchTest, TheLastEventTimeIsThatOfTheLastUserEventDispatched) {
  constexpr Window kForeign = 0x200001;
  EXPECT_EQ(dispatch_.LastEventTime(), CurrentTime);
  auto key = [&](int type, Time t) {
    XEvent ev = Event(type, kForeign);
    ev.xkey.time = t;
    return ev;
  };
  auto button = [&](int type, Time t) {
    XEvent ev = Event(type, kForeign);
    ev.xbutton.time = t;
    return ev;
  };
  auto crossing = [&](int type, Time t) {
    XEvent ev = Event(type, kForeign);
    ev.xcrossing.time = t;
    return ev;
  };
  XEvent motion = Event(MotionNotify, kForeign);
  motion.xmotion.time = 500;
  XEvent property = Event(PropertyNotify, kForeign);
  property.xproperty.time = 800;
  struct Step {
    const char* what;
    XEvent event;
    Time after;
  };
  const Step steps[] = {
      {.what = "a key press", .event = key(KeyPress, 100), .after = 100},
      {.what = "a configure, which has no time",
       .event = Event(ConfigureNotify, kForeign),
       .after = 100},
      {.what = "a press without a time", .event = button(ButtonPress, CurrentTime), .after = 100},
      {.what = "a key release", .event = key(KeyRelease, 200), .after = 200},
      {.what = "a button press", .event = button(ButtonPress, 300), .after = 300},
      {.what = "a button release", .event = button(ButtonRelease, 400), .after = 400},
      {.what = "a motion", .event = motion, .after = 500},
      {.what = "an enter", .event = crossing(EnterNotify, 600), .after = 600},
      {.what = "a leave", .event = crossing(LeaveNotify, 700), .after = 700},
      {.what = "a property change", .event = property, .after = 800},
      {.what = "an exposure", .event = Event(Expose, kForeign), .after = 800},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    XEvent ev = s.event;
    dispatch_.Dispatch(ev);
    EXPECT_EQ(dispatch_.LastEventTime(), s.after);
  }
}

// The pointer crosses controls far more often than it changes shape, and a window's first
// focus asks for the input method: both are made at their first use, then kept.
TEST_F(DispatchTest, CursorsAndTheInputMethodAreMadeOnceAndKept) {
  platform::x11::FontCursors cursors(conn_.dpy());
  const Cursor text = cursors.Get(XC_xterm);
  ASSERT_NE(text, 0u);
  EXPECT_EQ(cursors.Get(XC_xterm), text);
  const Cursor hand = cursors.Get(XC_hand2);
  EXPECT_NE(hand, text);
  EXPECT_EQ(cursors.Get(XC_xterm), text);
  // What is kept is a cursor the server knows.
  const Window w = XCreateSimpleWindow(conn_.dpy(), conn_.root(), 0, 0, 10, 10, 0, 0, 0);
  const unsigned long start = conn_.NextSerial();
  XDefineCursor(conn_.dpy(), w, text);
  XDefineCursor(conn_.dpy(), w, hand);
  EXPECT_FALSE(conn_.FailedSince(start));
  XDestroyWindow(conn_.dpy(), w);

  platform::x11::InputMethod im(conn_.dpy());
  const XIM first = im.Get();
  // Where none opens, a retry at every call would give null twice all the same.
  if (!first) GTEST_SKIP() << "no input method opens on this server";
  EXPECT_EQ(im.Get(), first);
}

}  // namespace
}  // namespace kest::xtest
