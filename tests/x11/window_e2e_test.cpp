// Our own windows on Xvfb with openbox, as another program sees them: the sample program
// (the platform interface alone) driven with xdotool.
#include <gtest/gtest.h>  // before X11: its None macro breaks gtest

#include <X11/Xatom.h>
#include <X11/extensions/shape.h>

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "e2e_support.h"

namespace kest::xtest {
namespace {

using platform::FrameStyle;
using platform::Point;
using platform::Rect;

struct Sample {
  std::unique_ptr<ChildProcess> process;
  unsigned long id = 0;

  Sample() = default;
  Sample(Sample&&) = default;
  ~Sample() {
    if (!process) return;
    process.reset();
    // The next sample's window gets the same id from the server; wait until openbox has let
    // go of this one, or it tidies the new window's properties away as the old one's.
    Eventually([&] {
      char hex[32];
      std::snprintf(hex, sizeof hex, "%#lx", id);
      return RunTool({"xprop", "-root", "_NET_CLIENT_LIST"}).out.find(hex) == std::string::npos;
    });
  }

  static Sample Start(std::vector<std::string> args) {
    Sample s;
    std::vector<std::string> argv = {BinaryDir() + "/x11_platform_sample"};
    argv.insert(argv.end(), args.begin(), args.end());
    s.process = std::make_unique<ChildProcess>(argv);
    auto ready = s.process->WaitFor("ready", 10s);
    if (!ready) {
      ADD_FAILURE() << "platform_sample did not come up";
      return s;
    }
    s.id = std::stoul(ready->substr(6), nullptr, 16);
    return s;
  }
  // Makes it the active window, so keys reach it.
  void Focus() {
    Xdotool({"windowactivate", "--sync", std::to_string(id)});
    process->WaitFor("activate 1", 2s);
  }
  // The entry lines of the window menu as the sample lists them.
  std::vector<std::string> Entries() {
    std::vector<std::string> out;
    for (const std::string& l : Ask("entries", "end")) {
      if (l.rfind("entry", 0) == 0) out.push_back(l);
    }
    return out;
  }
  std::vector<std::string> Ask(const std::string& cmd, const std::string& until) {
    process->WriteLine(cmd);
    std::vector<std::string> lines;
    auto last = process->WaitFor(until, 5s, &lines);
    if (last) lines.push_back(*last);
    return lines;
  }
  bool Alive() { return !Ask("ping", "pong").empty() && Ask("ping", "pong").back() == "pong"; }
};

bool Contains(const std::vector<std::string>& lines, const std::string& what) {
  return std::find(lines.begin(), lines.end(), what) != lines.end();
}

// What a window manager sends for its close button.
void SendDeleteWindow(unsigned long window) {
  Display* dpy = XOpenDisplay(nullptr);
  ASSERT_NE(dpy, nullptr);
  XEvent ev{};
  ev.xclient.type = ClientMessage;
  ev.xclient.window = window;
  ev.xclient.message_type = XInternAtom(dpy, "WM_PROTOCOLS", False);
  ev.xclient.format = 32;
  ev.xclient.data.l[0] = static_cast<long>(XInternAtom(dpy, "WM_DELETE_WINDOW", False));
  ev.xclient.data.l[1] = CurrentTime;
  XSendEvent(dpy, window, False, NoEventMask, &ev);
  XSync(dpy, False);
  XCloseDisplay(dpy);
}

class WindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { server_ = new XServer(WindowManager::kOpenbox); }
  static void TearDownTestSuite() { delete server_; }
  static XServer* server_;
};
XServer* WindowTest::server_ = nullptr;

TEST_F(WindowTest, ShiftF10AndTheMenuKeyAskForTheWindowMenuAtTheClientOrigin) {
  Sample s = Sample::Start({"--style", "dialog", "--x", "300", "--y", "250"});
  s.Focus();
  auto client = XwininfoRect(s.id, false);
  ASSERT_TRUE(client.has_value());
  std::string want = "menu " + std::to_string(client->left) + " " + std::to_string(client->top);
  EXPECT_EQ(want, "menu 300 250");
  ASSERT_TRUE(Xdotool({"key", "shift+F10"}));
  EXPECT_EQ(s.process->WaitFor("menu", 3s), want);
  ASSERT_TRUE(Xdotool({"key", "Menu"}));
  EXPECT_EQ(s.process->WaitFor("menu", 3s), want);
  // F10 alone and other keys ask for nothing.
  ASSERT_TRUE(Xdotool({"key", "F10", "x"}));
  std::vector<std::string> lines;
  s.process->WaitFor("char 120", 3s, &lines);
  for (const std::string& l : lines) EXPECT_NE(l.rfind("menu", 0), 0u) << l;
}

TEST_F(WindowTest, TheWindowManagersCloseIsACloseCommand) {
  for (bool by_key : {false, true}) {
    Sample s = Sample::Start({"--style", "single"});
    if (by_key) {
      s.Focus();
      ASSERT_TRUE(Xdotool({"key", "alt+F4"}));  // openbox takes it and sends WM_DELETE_WINDOW
    } else {
      SendDeleteWindow(s.id);
    }
    std::vector<std::string> lines;
    ASSERT_TRUE(s.process->WaitFor("close", 5s, &lines)) << by_key;
    EXPECT_TRUE(Contains(lines, "syscmd 0xF060")) << by_key;
    EXPECT_EQ(s.process->Wait(5s), 0);
  }
}

TEST_F(WindowTest, AGreyedCloseOrADisabledWindowDoesNothing) {
  for (const char* how : {"grey-close", "enable 0"}) {
    Sample s = Sample::Start({"--style", "dialog"});
    s.Focus();
    s.Ask(how, std::string(how) == "grey-close" ? "greyed" : "enabled");
    SendDeleteWindow(s.id);
    Xdotool({"key", "alt+F4"});
    std::vector<std::string> lines = s.process->Drain(700ms);
    EXPECT_FALSE(Contains(lines, "syscmd 0xF060")) << how;
    EXPECT_FALSE(Contains(lines, "close")) << how;
    EXPECT_TRUE(s.Alive()) << how;
  }
}

TEST_F(WindowTest, MenuEntriesFitTheFrame) {
  Sample dialog = Sample::Start({"--style", "dialog"});
  EXPECT_EQ(dialog.Entries(), (std::vector<std::string>{"entry 0xF010 1 &Verschieben",
                                                        "entry 0xF060 1 &Schlie\xC3\x9F"
                                                        "en\tAlt+F4",
                                                        "entry 0xF200 1 &Info"}));
  Sample single = Sample::Start({"--style", "single"});
  single.Ask("grey-close", "greyed");
  EXPECT_EQ(single.Entries(),
            (std::vector<std::string>{"entry 0xF010 1 &Verschieben", "entry 0xF020 1 Mi&nimieren",
                                      "entry 0xF060 0 &Schlie\xC3\x9F"
                                      "en\tAlt+F4",
                                      "entry 0xF200 1 &Info"}));
}

TEST_F(WindowTest, TypedCharactersOfTheGermanLayout) {
  Sample s = Sample::Start({});
  s.Focus();
  // A dead key composes with the next through the input method, which opens at the focus.
  for (const char* k :
       {"Return", "ctrl+Return", "adiaeresis", "ssharp", "dead_acute", "e", "A", "BackSpace"}) {
    ASSERT_TRUE(Xdotool({"key", k}));
  }
  std::vector<std::string> lines;
  ASSERT_TRUE(s.process->WaitFor("char 8", 5s, &lines));
  std::vector<std::string> chars;
  for (const std::string& l : lines) {
    if (l.rfind("char", 0) == 0) chars.push_back(l);
  }
  EXPECT_EQ(chars, (std::vector<std::string>{"char 13", "char 10", "char 228", "char 223",
                                             "char 233", "char 65"}));
  EXPECT_TRUE(Contains(lines, "key 222 0x0"));  // VK_OEM_7 for ä
  EXPECT_TRUE(Contains(lines, "key 13 0x4"));   // Enter with Ctrl
}

TEST_F(WindowTest, ClientPlacementFrameAndPropertiesFollowTheStyle) {
  Sample s = Sample::Start({"--style", "dialog", "--on-top", "--x", "333", "--y", "244", "--w",
                            "137", "--h", "131", "--caption", "Kalvoro"});
  auto client = XwininfoRect(s.id, false);
  ASSERT_TRUE(client.has_value());
  EXPECT_EQ(*client, (XRect{333, 244, 333 + 137, 244 + 131}));  // exactly where it was put
  // The frame the sample was told matches what the window manager reports and draws.
  auto frame = s.Ask("frame", "frame");
  auto outer = XwininfoRect(s.id, true);
  ASSERT_TRUE(outer.has_value());
  std::ostringstream want;
  want << "frame " << 333 - outer->left << " " << 244 - outer->top << " "
       << outer->right - (333 + 137) << " " << outer->bottom - (244 + 131);
  EXPECT_EQ(frame.back(), want.str());
  EXPECT_NE(Xprop(s.id, "_NET_WM_STATE").find("_NET_WM_STATE_ABOVE"), std::string::npos)
      << Xprop(s.id, "_NET_WM_STATE");
  EXPECT_NE(Xprop(s.id, "_NET_WM_NAME").find("\"Kalvoro\""), std::string::npos);
  EXPECT_NE(Xprop(s.id, "_NET_WM_ICON_NAME").find("\"Kalvoro\""), std::string::npos);
  EXPECT_NE(Xprop(s.id, "WM_CLASS").find("\"Kalvoro\""), std::string::npos);
  // Fixed size: the window manager offers no resizing.
  std::string actions = Xprop(s.id, "_NET_WM_ALLOWED_ACTIONS");
  EXPECT_EQ(actions.find("_NET_WM_ACTION_RESIZE"), std::string::npos) << actions;
  EXPECT_NE(actions.find("_NET_WM_ACTION_CLOSE"), std::string::npos) << actions;
}

TEST_F(WindowTest, ARedPixelOfTheBufferIsRedOnTheScreen) {
  // 0x0000FF is red in our colours; a red-blue swap would show blue.
  Sample s = Sample::Start({"--color", "0000FF", "--x", "150", "--y", "160"});
  EXPECT_EQ(ScreenPixel(170, 180), "#FF0000");
  Sample blue = Sample::Start({"--color", "FF0000", "--x", "450", "--y", "160"});
  EXPECT_EQ(ScreenPixel(470, 180), "#0000FF");
  Sample mixed = Sample::Start({"--color", "336699", "--x", "650", "--y", "160"});
  EXPECT_EQ(ScreenPixel(670, 180), "#996633");
}

}  // namespace
}  // namespace kest::xtest
