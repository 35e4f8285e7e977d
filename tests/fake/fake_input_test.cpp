// The fake pointer and keyboard, seen from a window listener.
#include <gtest/gtest.h>

#include "platform/fake/fake_platform.h"

namespace platform::fake {
namespace {

class Recorder : public WindowListener {
 public:
  void OnExpose(const Rect&) override { log.push_back("expose"); }
  void OnMouseDown(MouseButton b, ShiftState s, Point p) override {
    log.push_back("down " + B(b) + At(p) + ((s & kDoubleClick) ? " dbl" : ""));
  }
  void OnMouseMove(ShiftState, Point p) override { log.push_back("move" + At(p)); }
  void OnMouseUp(MouseButton b, ShiftState, Point p) override {
    log.push_back("up " + B(b) + At(p));
  }
  void OnMouseLeave() override { log.push_back("leave"); }
  void OnKeyDown(int key, ShiftState) override { log.push_back("key " + std::to_string(key)); }
  void OnChar(char32_t c) override { log.push_back("char " + std::to_string(c)); }
  void OnSysCommand(unsigned c) override { log.push_back("syscmd " + std::to_string(c)); }
  void OnCloseRequest() override { log.push_back("close"); }
  void OnMoved(Point) override {}
  void OnActivate(bool a) override { log.push_back(a ? "activate" : "deactivate"); }
  void OnWindowMenuRequest(Point) override { log.push_back("menu"); }
  std::vector<std::string> log;

 private:
  static std::string B(MouseButton b) {
    return b == MouseButton::kLeft ? "L" : b == MouseButton::kRight ? "R" : "M";
  }
  static std::string At(Point p) { return " " + std::to_string(p.x) + "," + std::to_string(p.y); }
};

class FakeInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WindowStyle style;
    style.frame = FrameStyle::kNone;
    window = fake.CreateNativeWindow(style, &rec);
    window->SetClientRect({100, 100, 300, 200});
    window->Show(ShowAnimation::kNone, gfx::Image());
    rec.log.clear();
  }
  FakePlatform fake;
  Recorder rec;
  std::unique_ptr<NativeWindow> window;
};

TEST_F(FakeInputTest, ShowingActivatesAndPointerEventsComeInClientCoordinates) {
  EXPECT_EQ(fake.ActiveWindow(), window->Id());
  fake.MoveMouse({110, 120});
  fake.Click();
  EXPECT_EQ(rec.log, (std::vector<std::string>{"move 10,20", "down L 10,20", "up L 10,20"}));
}

TEST_F(FakeInputTest, DoubleClicksFollowTheClock) {
  fake.MoveMouse({110, 120});
  fake.Click();
  fake.Clock().AdvanceMs(500);
  fake.Press(MouseButton::kLeft);
  fake.Release(MouseButton::kLeft);
  fake.Clock().AdvanceMs(100);
  fake.Click(MouseButton::kRight);
  fake.Clock().AdvanceMs(100);
  fake.Click(MouseButton::kRight);
  std::vector<std::string> downs;
  for (const auto& l : rec.log) {
    if (l.rfind("down", 0) == 0) downs.push_back(l);
  }
  EXPECT_EQ(downs, (std::vector<std::string>{"down L 10,20", "down L 10,20 dbl", "down R 10,20",
                                             "down R 10,20 dbl"}));
}

TEST_F(FakeInputTest, CaptureKeepsThePointerAndReleasingItBringsTheLeave) {
  fake.MoveMouse({110, 120});
  window->SetCapture(true);
  fake.MoveMouse({700, 500});
  fake.Release(MouseButton::kLeft);
  window->SetCapture(false);
  fake.MoveMouse({710, 510});
  EXPECT_EQ(rec.log,
            (std::vector<std::string>{"move 10,20", "move 600,400", "up L 600,400", "leave"}));
}

TEST_F(FakeInputTest, WithoutCaptureAReleaseOutsideGoesNowhereUnlessTheSystemGrabs) {
  fake.MoveMouse({110, 120});
  fake.Press(MouseButton::kRight);
  fake.MoveMouse({700, 500});
  fake.Release(MouseButton::kRight);
  EXPECT_EQ(rec.log.back(), "leave");
  rec.log.clear();
  fake.Clock().AdvanceMs(1000);  // not a double click
  fake.SetImplicitGrab(true);
  fake.MoveMouse({110, 120});
  fake.Press(MouseButton::kRight);
  fake.MoveMouse({700, 500});
  fake.Release(MouseButton::kRight);
  EXPECT_EQ(rec.log, (std::vector<std::string>{"move 10,20", "down R 10,20", "move 600,400",
                                               "up R 600,400", "leave"}));
}

TEST_F(FakeInputTest, KeysTypeWhatTheyGive) {
  fake.PressKey(key::kReturn);
  fake.PressKey(key::kReturn, kCtrlKey);
  fake.PressKey('B', kAltKey);
  fake.PressKey('B');
  EXPECT_EQ(rec.log, (std::vector<std::string>{"key 13", "char 13", "key 13", "char 10", "key 66",
                                               "key 66", "char 98"}));
}

// Typed text arrives character by character as the X11 backend reads what its input method
// gives: a broken sequence is one U+FFFD, never a letter made of its bits.
TEST_F(FakeInputTest, TypedTextArrivesAsCharacters) {
  const struct {
    const char* name;
    const char* utf8;
    std::vector<std::string> chars;
  } cases[] = {
      {.name = "ASCII and an umlaut", .utf8 = "a\xC3\xB6", .chars = {"char 97", "char 246"}},
      {.name = "outside the BMP", .utf8 = "\xF0\x9F\x98\x80", .chars = {"char 128512"}},
      {.name = "cut short at the end", .utf8 = "a\xC3", .chars = {"char 97", "char 65533"}},
      {.name = "overlong slash", .utf8 = "\xC0\xAFx", .chars = {"char 65533", "char 120"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    rec.log.clear();
    fake.TypeText(c.utf8);
    EXPECT_EQ(rec.log, c.chars);
  }
}

TEST_F(FakeInputTest, ADisabledWindowHearsNothing) {
  window->SetEnabled(false);
  fake.MoveMouse({110, 120});
  fake.Click();
  fake.PressKey('A');
  fake.RequestClose(window->Id());
  fake.SendSysCommand(window->Id(), 0xF200);
  EXPECT_TRUE(rec.log.empty());
}

TEST_F(FakeInputTest, AForeignWindowOnTopTakesTheClickAndTheActivation) {
  const WindowId other = fake.Desk().AddWindow({0, {150, 150, 250, 250}, "Other"});
  fake.MoveMouse({160, 160});
  fake.Click();
  EXPECT_EQ(fake.ActiveWindow(), other);
  EXPECT_EQ(rec.log, (std::vector<std::string>{"deactivate"}));
}

TEST_F(FakeInputTest, CloseRequestsArriveAsTheCloseCommandUnlessGreyed) {
  fake.RequestClose(window->Id());
  window->DefaultSysCommand(syscmd::kClose);
  window->EnableMenuItem(syscmd::kClose, false);
  fake.RequestClose(window->Id());
  window->DefaultSysCommand(syscmd::kClose);
  EXPECT_EQ(rec.log, (std::vector<std::string>{"syscmd 61536", "close"}));
}

TEST_F(FakeInputTest, TheWindowMenuListsTheFrameEntriesThenTheAppendedOnes) {
  window->AppendMenuItem(0xF200, "&Info");
  const auto entries = window->MenuEntries();
  ASSERT_GE(entries.size(), 2u);
  EXPECT_EQ(entries.back().command, 0xF200u);
  EXPECT_EQ(entries[entries.size() - 2].command, syscmd::kClose);
  fake.RequestWindowMenu(window->Id());
  EXPECT_EQ(rec.log, (std::vector<std::string>{"menu"}));
}

TEST_F(FakeInputTest, WhatIsPresentedIsKeptAndCounted) {
  gfx::Image buffer(200, 100);
  buffer.Fill(0x0000FF);
  window->Present(buffer, {10, 10, 20, 20});
  auto* w = fake.Window(window->Id());
  EXPECT_EQ(w->Presented().Pixel(15, 15), 0x0000FFu);
  EXPECT_EQ(w->Presented().Pixel(25, 15), gfx::kWhite);
  EXPECT_EQ(w->PresentCount(), 1);
  EXPECT_EQ(fake.TotalPresents(), 1);
}

TEST(FakeServices, ShellAndFigures) {
  FakePlatform fake;
  EXPECT_TRUE(fake.GetShell().Open("mailto:someone@example.com"));
  EXPECT_FALSE(fake.GetShell().Open("file:///etc/passwd"));
  fake.ShellLog().SetSucceeds(false);
  EXPECT_FALSE(fake.GetShell().Open("https://example.com"));
  EXPECT_EQ(fake.ShellLog().Opened(),
            (std::vector<std::string>{"mailto:someone@example.com", "https://example.com"}));
  EXPECT_EQ(fake.ShellLog().Refused(), std::vector<std::string>{"file:///etc/passwd"});

  fake.Machine().SetTicksPerMs(2000000);
  SystemFigures& f = fake.Figures();
  const SavedPriority saved = f.RaisePriority();
  const std::uint64_t t0 = f.TimeStampCounter();
  f.Sleep(500);
  EXPECT_EQ(f.TimeStampCounter() - t0, 1000000000u);
  EXPECT_EQ(fake.Clock().NowMs(), 500u);
  f.RestorePriority(saved);
  EXPECT_EQ(fake.Machine().Current().process, saved.process);
  EXPECT_EQ(fake.Machine().Log(), (std::vector<std::string>{"raise", "sleep 500", "restore"}));
  fake.Machine().SetDecimalSeparator(".");
  EXPECT_EQ(f.DecimalSeparator(), ".");
}

}  // namespace
}  // namespace platform::fake
