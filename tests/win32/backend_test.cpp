// The Win32 backend in one process, checked against the system's own view through plain
// Win32 calls. Needs a desktop: run-wine-e2e.sh runs it inside a Wine virtual desktop.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "gfx/draw.h"
#include "platform/platform.h"

namespace {

using platform::MouseButton;
using platform::Point;
using platform::Rect;
using platform::ShiftState;

HWND H(platform::WindowId id) {
  return reinterpret_cast<HWND>(id);
}

struct Recorder : platform::WindowListener {
  platform::NativeWindow* window = nullptr;
  const gfx::Image* buffer = nullptr;
  bool forward_syscommands = true;
  std::vector<unsigned> syscommands;
  int close_requests = 0;
  std::u32string chars;
  std::vector<std::pair<MouseButton, ShiftState>> downs;
  std::vector<bool> activations;

  void OnExpose(const Rect& r) override {
    if (window != nullptr && buffer != nullptr) window->Present(*buffer, r);
  }
  void OnMouseDown(MouseButton b, ShiftState s, Point) override { downs.push_back({b, s}); }
  void OnMouseMove(ShiftState, Point) override {}
  void OnMouseUp(MouseButton, ShiftState, Point) override {}
  void OnMouseLeave() override {}
  void OnKeyDown(int, ShiftState) override {}
  void OnChar(char32_t c) override { chars.push_back(c); }
  void OnSysCommand(unsigned command) override {
    syscommands.push_back(command);
    if (forward_syscommands) window->DefaultSysCommand(command);
  }
  void OnCloseRequest() override { ++close_requests; }
  void OnMoved(Point) override {}
  void OnActivate(bool active) override { activations.push_back(active); }
  void OnWindowMenuRequest(Point) override {}
};

class BackendTest : public ::testing::Test {
 protected:
  void SetUp() override { p_ = platform::CreateNativePlatform(); }

  std::unique_ptr<platform::NativeWindow> MakeWindow(Recorder& r, platform::FrameStyle frame,
                                                     const Rect& client) {
    platform::WindowStyle style;
    style.frame = frame;
    auto w = p_->CreateNativeWindow(style, &r);
    r.window = w.get();
    w->SetClientRect(client);
    return w;
  }

  // Lets the messages that the calls above caused reach the windows.
  void Pump(int ms = 100) {
    const auto end = p_->Loop().NowMs() + ms;
    while (p_->Loop().NowMs() < end) {
      p_->Loop().ProcessPending();
      Sleep(5);
    }
  }

  std::unique_ptr<platform::Platform> p_;
};

TEST_F(BackendTest, FrameLoopThatProcessesPendingOncePerFrameSeesTimersFire) {
  // The marquee's shape: no waiting for messages, only ProcessPending between frames.
  platform::EventLoop& loop = p_->Loop();
  int ticks = 0;
  const auto id = loop.StartTimer(1, [&] { ++ticks; });
  const auto end = loop.NowMs() + 400;
  while (loop.NowMs() < end) {
    loop.ProcessPending();
    Sleep(2);
  }
  loop.StopTimer(id);
  EXPECT_GE(ticks, 5);
  const int after_stop = ticks;
  Pump(100);
  EXPECT_EQ(ticks, after_stop);
}

TEST_F(BackendTest, StopTimerFromInsideItsOwnTick) {
  platform::EventLoop& loop = p_->Loop();
  int ticks = 0;
  std::string seen;
  platform::TimerId id = 0;
  const std::string text = "state captured by the callable";
  id = loop.StartTimer(1, [&, text] {
    ++ticks;
    loop.StopTimer(id);
    seen = text;  // the callable is still alive after its own stop
  });
  Pump(200);
  EXPECT_EQ(ticks, 1);
  EXPECT_EQ(seen, text);
}

TEST_F(BackendTest, WaitAndDispatchRunsDueTimerAndReturnsOnWake) {
  platform::EventLoop& loop = p_->Loop();
  int ticks = 0;
  const auto id = loop.StartTimer(30, [&] { ++ticks; });
  const auto start = loop.NowMs();
  while (ticks == 0 && loop.NowMs() - start < 2000) loop.WaitAndDispatch();
  loop.StopTimer(id);
  EXPECT_EQ(ticks, 1);

  // Nothing else is due: only the wake-up can make this return soon.
  const auto guard = loop.StartTimer(3000, [] {});
  loop.Wake();
  const auto before = loop.NowMs();
  loop.WaitAndDispatch();
  EXPECT_LT(loop.NowMs() - before, 2000u);
  loop.StopTimer(guard);
}

TEST_F(BackendTest, ClientRectAndFrames) {
  struct Case {
    platform::FrameStyle frame;
    bool framed;
  };
  for (const Case c :
       {Case{platform::FrameStyle::kDialog, true}, Case{platform::FrameStyle::kSingle, true},
        Case{platform::FrameStyle::kNone, false}, Case{platform::FrameStyle::kPopup, false}}) {
    Recorder r;
    const Rect wanted{200, 150, 337, 281};
    auto w = MakeWindow(r, c.frame, wanted);
    EXPECT_EQ(w->ClientRect(), wanted) << static_cast<int>(c.frame);
    const Rect f = w->FrameExtents();
    RECT outer{};
    GetWindowRect(H(w->Id()), &outer);
    EXPECT_EQ(outer.left, wanted.left - f.left);
    EXPECT_EQ(outer.bottom, wanted.bottom + f.bottom);
    if (c.framed) {
      EXPECT_GT(f.top, f.bottom) << "caption above";
    } else {
      EXPECT_EQ(f, (Rect{0, 0, 0, 0}));
    }
  }
}

TEST_F(BackendTest, SystemMenuTakesAppendedEntryAndItsState) {
  Recorder r;
  auto w = MakeWindow(r, platform::FrameStyle::kDialog, {100, 100, 237, 231});
  w->AppendMenuItem(0xF200, "&Info \xC3\xA4");
  auto entries = w->MenuEntries();
  ASSERT_FALSE(entries.empty());
  EXPECT_EQ(entries.back().command, 0xF200u);
  EXPECT_EQ(entries.back().text, "&Info \xC3\xA4");
  EXPECT_TRUE(entries.back().enabled);
  // The system's own entries come first; Close among them.
  EXPECT_TRUE(std::any_of(entries.begin(), entries.end() - 1,
                          [](const auto& e) { return e.command == SC_CLOSE; }));
  w->EnableMenuItem(0xF200, false);
  EXPECT_FALSE(w->MenuEntries().back().enabled);
  // The state is the real menu's, as the system shows it.
  EXPECT_NE(GetMenuState(GetSystemMenu(H(w->Id()), FALSE), 0xF200, MF_BYCOMMAND) & MF_GRAYED, 0u);
}

TEST_F(BackendTest, SystemCommandReachesListenerWholeAndCloseEndsInCloseRequest) {
  Recorder r;
  auto w = MakeWindow(r, platform::FrameStyle::kDialog, {100, 100, 237, 231});
  SendMessageW(H(w->Id()), WM_SYSCOMMAND, 0xF203, 0);
  SendMessageW(H(w->Id()), WM_SYSCOMMAND, 0xF200, 0);
  SendMessageW(H(w->Id()), WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_EQ(r.syscommands, (std::vector<unsigned>{0xF203, 0xF200, SC_CLOSE}));
  EXPECT_EQ(r.close_requests, 1);
  EXPECT_TRUE(IsWindow(H(w->Id()))) << "closing is the program's decision";
}

TEST_F(BackendTest, GreyedCloseNeverCloses) {
  Recorder r;
  auto w = MakeWindow(r, platform::FrameStyle::kNone, {100, 100, 237, 231});
  w->EnableMenuItem(SC_CLOSE, false);
  const HWND hwnd = H(w->Id());
  SendMessageW(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
  SendMessageW(hwnd, WM_CLOSE, 0, 0);
  w->DefaultSysCommand(SC_CLOSE);
  EXPECT_EQ(r.close_requests, 0);
  w->EnableMenuItem(SC_CLOSE, true);
  w->DefaultSysCommand(SC_CLOSE);
  EXPECT_EQ(r.close_requests, 1);
}

TEST_F(BackendTest, DragCommandWithoutPressedButtonReturns) {
  Recorder r;
  auto w = MakeWindow(r, platform::FrameStyle::kNone, {100, 100, 237, 231});
  w->Show(platform::ShowAnimation::kNone);
  const Rect before = w->ClientRect();
  w->DefaultSysCommand(platform::syscmd::kMove + 2);  // must not wait for a drag
  EXPECT_EQ(w->ClientRect(), before);
}

TEST_F(BackendTest, TypedCharactersAndMouseFlags) {
  Recorder r;
  auto w = MakeWindow(r, platform::FrameStyle::kDialog, {100, 100, 237, 231});
  const HWND hwnd = H(w->Id());
  for (WPARAM u : {WPARAM{13}, WPARAM{10}, WPARAM{0xD83D}, WPARAM{0xDE00}, WPARAM{L'x'}}) {
    SendMessageW(hwnd, WM_CHAR, u, 1);
  }
  EXPECT_EQ(r.chars, (std::u32string{13, 10, 0x1F600, U'x'}));

  SendMessageW(hwnd, WM_LBUTTONDBLCLK, MK_LBUTTON | MK_SHIFT, MAKELPARAM(5, 6));
  SendMessageW(hwnd, WM_RBUTTONDOWN, MK_RBUTTON | MK_CONTROL, MAKELPARAM(5, 6));
  ASSERT_EQ(r.downs.size(), 2u);
  EXPECT_EQ(r.downs[0].first, MouseButton::kLeft);
  EXPECT_EQ(
      r.downs[0].second & (platform::kDoubleClick | platform::kShiftKey | platform::kLeftDown),
      platform::kDoubleClick | platform::kShiftKey | platform::kLeftDown);
  EXPECT_EQ(r.downs[1].first, MouseButton::kRight);
  EXPECT_EQ(r.downs[1].second & (platform::kDoubleClick | platform::kCtrlKey),
            unsigned{platform::kCtrlKey});
}

// gfx red (0x0000FF) must come out as red on the screen: a red-blue swap would pass every
// round trip through our own code.
TEST_F(BackendTest, PresentedPixelsReadBackWithTheirColours) {
  Recorder r;
  gfx::Image buffer(40, 30);
  gfx::FillRect(buffer, {0, 0, 20, 30}, 0x0000FF);
  gfx::FillRect(buffer, {20, 0, 40, 30}, 0x336699);
  r.buffer = &buffer;
  auto w = MakeWindow(r, platform::FrameStyle::kNone, {300, 300, 340, 330});
  w->Present(buffer, buffer.Bounds());
  w->Show(platform::ShowAnimation::kNone);
  Pump(200);
  HDC dc = GetDC(H(w->Id()));
  EXPECT_EQ(GetPixel(dc, 5, 5), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(dc, 30, 5), RGB(0x99, 0x66, 0x33));
  ReleaseDC(H(w->Id()), dc);

  // What AnimateWindow asks for: the buffer painted into a device context of its own.
  HDC screen = GetDC(nullptr);
  HDC mem = CreateCompatibleDC(screen);
  HBITMAP bmp = CreateCompatibleBitmap(screen, 40, 30);
  ReleaseDC(nullptr, screen);
  HGDIOBJ old = SelectObject(mem, bmp);
  SendMessageW(H(w->Id()), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(mem), PRF_CLIENT);
  EXPECT_EQ(GetPixel(mem, 5, 25), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(mem, 39, 0), RGB(0x99, 0x66, 0x33));
  SelectObject(mem, old);
  DeleteObject(bmp);
  DeleteDC(mem);
}

TEST_F(BackendTest, GrowAnimationShowsTheWindow) {
  Recorder r;
  gfx::Image buffer(60, 40);
  gfx::FillRect(buffer, buffer.Bounds(), 0x0000FF);
  r.buffer = &buffer;
  auto w = MakeWindow(r, platform::FrameStyle::kNone, {400, 300, 460, 340});
  w->Show(platform::ShowAnimation::kGrowFromCentre);
  EXPECT_TRUE(w->Visible());
  Pump(200);
  HDC dc = GetDC(H(w->Id()));
  EXPECT_EQ(GetPixel(dc, 30, 20), RGB(255, 0, 0));
  ReleaseDC(H(w->Id()), dc);
}

// The taskbar shows the application title: one unowned application window carries the
// entry, and the forms are owned by it so that they have none of their own.
TEST_F(BackendTest, TaskbarEntryCarriesTheApplicationTitle) {
  Recorder r;
  auto w = MakeWindow(r, platform::FrameStyle::kSingle, {200, 200, 480, 377});
  w->SetCaption("Trelquist");
  w->SetTaskbarTitle("Pellomar");
  const HWND form = H(w->Id());
  EXPECT_FALSE(IsWindowVisible(GetWindow(form, GW_OWNER))) << "no entry before a form shows";
  w->Show(platform::ShowAnimation::kNone);
  const HWND app = GetWindow(form, GW_OWNER);
  ASSERT_NE(app, nullptr);
  EXPECT_EQ(GetWindow(app, GW_OWNER), nullptr);
  EXPECT_TRUE(IsWindowVisible(app));
  EXPECT_NE(GetWindowLongW(app, GWL_EXSTYLE) & WS_EX_APPWINDOW, 0);
  EXPECT_EQ(GetWindowLongW(form, GWL_EXSTYLE) & WS_EX_APPWINDOW, 0);
  wchar_t text[64] = {};
  GetWindowTextW(app, text, 64);
  EXPECT_STREQ(text, L"Pellomar");
  GetWindowTextW(form, text, 64);
  EXPECT_STREQ(text, L"Trelquist");
  RECT ar{};
  GetWindowRect(app, &ar);
  EXPECT_TRUE(ar.right == ar.left && ar.bottom == ar.top) << "never seen on the screen";

  // Minimizing goes through the application window and takes the forms along.
  w->Minimize();
  Pump(100);
  EXPECT_TRUE(IsIconic(app));
  EXPECT_FALSE(w->Visible());
  w->Show(platform::ShowAnimation::kNone);
  Pump(100);
  EXPECT_FALSE(IsIconic(app));
  EXPECT_TRUE(w->Visible());
}

TEST_F(BackendTest, IconFromImageReachesTheWindow) {
  Recorder r;
  auto w = MakeWindow(r, platform::FrameStyle::kSingle, {200, 200, 300, 300});
  gfx::Image icon(32, 32);
  gfx::FillRect(icon, {0, 0, 16, 32}, 0x0000FF);
  w->SetIcon(icon);
  auto big = reinterpret_cast<HICON>(SendMessageW(H(w->Id()), WM_GETICON, ICON_BIG, 0));
  ASSERT_NE(big, nullptr);
  // Drawn back: left half red, right half white, no red-blue swap.
  HDC screen = GetDC(nullptr);
  HDC mem = CreateCompatibleDC(screen);
  HBITMAP bmp = CreateCompatibleBitmap(screen, 32, 32);
  ReleaseDC(nullptr, screen);
  HGDIOBJ old = SelectObject(mem, bmp);
  DrawIconEx(mem, 0, 0, big, 32, 32, 0, nullptr, DI_NORMAL);
  EXPECT_EQ(GetPixel(mem, 4, 16), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(mem, 28, 16), RGB(255, 255, 255));
  SelectObject(mem, old);
  DeleteObject(bmp);
  DeleteDC(mem);
  w->SetIcon(gfx::Image());  // an empty image takes the icon away
  EXPECT_EQ(SendMessageW(H(w->Id()), WM_GETICON, ICON_BIG, 0), 0);
}

TEST_F(BackendTest, DesktopSeesOurWindowsButNotOurPopups) {
  Recorder main_r, popup_r, owned_r;
  auto main_w = MakeWindow(main_r, platform::FrameStyle::kSingle, {100, 100, 300, 250});
  main_w->SetCaption("Haupt \xE2\x80\x93 Fenster");
  main_w->Show(platform::ShowAnimation::kNone);
  auto owned = MakeWindow(owned_r, platform::FrameStyle::kDialog, {500, 100, 600, 200});
  owned->SetOwner(main_w.get());
  owned->Show(platform::ShowAnimation::kNone);
  auto popup = MakeWindow(popup_r, platform::FrameStyle::kPopup, {150, 150, 200, 200});
  popup->Show(platform::ShowAnimation::kNone);
  Pump(200);

  platform::Desktop& d = p_->GetDesktop();
  EXPECT_EQ(d.WindowFromPoint({160, 160}), main_w->Id()) << "the popup is looked through";
  EXPECT_EQ(d.WindowFromPoint({250, 220}), main_w->Id());
  EXPECT_EQ(d.Parent(owned->Id()), main_w->Id());
  EXPECT_EQ(d.Parent(main_w->Id()), platform::kNoWindow);
  EXPECT_EQ(d.WindowCaption(main_w->Id(), 254), "Haupt \xE2\x80\x93 Fenster");
  EXPECT_EQ(d.WindowCaption(main_w->Id(), 7), "Haupt \xE2\x80\x93");

  RECT outer{};
  GetWindowRect(H(main_w->Id()), &outer);
  EXPECT_EQ(d.WindowRect(main_w->Id()), (Rect{outer.left, outer.top, outer.right, outer.bottom}));
  ASSERT_TRUE(d.SetWindowPos(main_w->Id(), 120, 110, 321, 222));
  EXPECT_EQ(d.WindowRect(main_w->Id()), (Rect{120, 110, 441, 332}));
}

TEST_F(BackendTest, VanishedWindowGivesSafeAnswers) {
  Recorder r;
  auto w = MakeWindow(r, platform::FrameStyle::kSingle, {100, 100, 200, 200});
  const platform::WindowId gone = w->Id();
  w.reset();
  platform::Desktop& d = p_->GetDesktop();
  EXPECT_FALSE(d.WindowRect(gone).has_value());
  EXPECT_FALSE(d.SetWindowPos(gone, 0, 0, 10, 10));
  EXPECT_EQ(d.WindowCaption(gone, 254), "");
  EXPECT_EQ(d.Parent(gone), platform::kNoWindow);
}

// Text: aliased masks stay black and white; antialiased text has in-between levels; the
// background is never touched outside the glyphs; angled text runs upwards.
struct InkBox {
  int pixels = 0;
  int grey = 0;
  Rect box{1 << 20, 1 << 20, -(1 << 20), -(1 << 20)};
};

InkBox Ink(const gfx::Image& img, gfx::Color background) {
  InkBox ink;
  for (int y = 0; y < img.Height(); ++y) {
    for (int x = 0; x < img.Width(); ++x) {
      const gfx::Color c = img.Pixel(x, y);
      if (c == background) continue;
      ++ink.pixels;
      if (c != gfx::kBlack) ++ink.grey;
      ink.box = {std::min(ink.box.left, x), std::min(ink.box.top, y),
                 std::max(ink.box.right, x + 1), std::max(ink.box.bottom, y + 1)};
    }
  }
  return ink;
}

TEST_F(BackendTest, TextMeasureAndDraw) {
  platform::TextEngine& t = p_->Text();
  platform::FontSpec arial{"Arial", -24, true};
  const auto e = t.Measure(arial, "Kalvoro");
  EXPECT_GT(e.width, 40);
  EXPECT_GE(e.height, 24);
  EXPECT_GT(e.ascent, 0);
  EXPECT_LT(e.ascent, e.height);
  EXPECT_EQ(t.Measure(arial, "").width, 0);
  EXPECT_GT(t.Measure(arial, "KalvoroKalvoro").width, e.width);

  gfx::Image aliased(200, 60);
  t.Draw(aliased, aliased.Bounds(), 10, 10, arial, "Kalvoro", gfx::kBlack,
         platform::TextRendering::kAliased);
  const InkBox a = Ink(aliased, gfx::kWhite);
  EXPECT_GT(a.pixels, 50);
  EXPECT_EQ(a.grey, 0) << "a mask must hold only black and white";
  EXPECT_GE(a.box.left, 10);
  EXPECT_GE(a.box.top, 10);
  EXPECT_LE(a.box.right, 10 + e.width + 2);
  EXPECT_LE(a.box.bottom, 10 + e.height);

  gfx::Image smooth(200, 60);
  t.Draw(smooth, smooth.Bounds(), 10, 10, arial, "Kalvoro", gfx::kBlack,
         platform::TextRendering::kAntialiased);
  EXPECT_GT(Ink(smooth, gfx::kWhite).grey, 0);

  // Colour lands as given (no red-blue swap) where the text covers fully.
  gfx::Image red(200, 60);
  t.Draw(red, red.Bounds(), 10, 10, arial, "Kalvoro", 0x0000FF, platform::TextRendering::kAliased);
  bool any_red = false;
  for (gfx::Color c : red.Pixels()) {
    EXPECT_TRUE(c == gfx::kWhite || c == 0x0000FF);
    any_red |= c == 0x0000FF;
  }
  EXPECT_TRUE(any_red);

  gfx::Image clipped(200, 60);
  t.Draw(clipped, {0, 0, 40, 60}, 10, 10, arial, "Kalvoro", gfx::kBlack,
         platform::TextRendering::kAliased);
  EXPECT_LE(Ink(clipped, gfx::kWhite).box.right, 40);

  // 90 degrees counter-clockwise: the text climbs from (x, y) upwards.
  gfx::Image turned(60, 200);
  t.Draw(turned, turned.Bounds(), 10, 190, arial, "Kalvoro", gfx::kBlack,
         platform::TextRendering::kAliased, 900);
  const InkBox up = Ink(turned, gfx::kWhite);
  EXPECT_GT(up.box.Height(), up.box.Width());
  EXPECT_LE(up.box.bottom, 191);
}

TEST_F(BackendTest, TextSurvivesOddInput) {
  platform::TextEngine& t = p_->Text();
  gfx::Image img(50, 20);
  const gfx::Image blank = img;
  // A face that does not exist is substituted; malformed UTF-8 still draws something.
  t.Draw(img, img.Bounds(), 0, 0, {"Westminster", -13}, "ab\xFF\xFE", gfx::kBlack,
         platform::TextRendering::kAliased);
  EXPECT_NE(img, blank);
  gfx::Image untouched = blank;
  t.Draw(untouched, img.Bounds(), 5000, -5000, {"Arial", -13}, "far away", gfx::kBlack,
         platform::TextRendering::kAliased);
  t.Draw(untouched, {}, 0, 0, {"Arial", -13}, "no clip", gfx::kBlack,
         platform::TextRendering::kAliased);
  EXPECT_EQ(untouched, blank) << "nothing lies inside the clip";
  // A huge font is clamped rather than handed to GDI, and a huge text is cut.
  const auto huge = t.Measure({"Arial", -100000}, "W");
  EXPECT_GT(huge.height, 1000);
  EXPECT_LT(huge.height, 4000);
  t.Draw(untouched, img.Bounds(), -50, -50, {"Arial", -100000}, std::string(200000, 'W'),
         gfx::kBlack, platform::TextRendering::kAntialiased);
  EXPECT_GT(t.Measure({"Arial", -13}, std::string(200000, 'W')).width, 0);
  EXPECT_GT(t.Measure({std::string(100, 'F'), -13}, "x").width, 0);
}

TEST_F(BackendTest, SystemFigures) {
  platform::SystemFigures& f = p_->Figures();
  const auto mem = f.PhysicalMemory();
  EXPECT_GT(mem.total, 0u);
  EXPECT_LE(mem.available, mem.total);
  EXPECT_FALSE(f.DecimalSeparator().empty());
  const auto t0 = f.TimeStampCounter();
  f.Sleep(20);
  EXPECT_GT(f.TimeStampCounter(), t0);

  const int process = static_cast<int>(GetPriorityClass(GetCurrentProcess()));
  const int thread = GetThreadPriority(GetCurrentThread());
  const auto saved = f.RaisePriority();
  EXPECT_EQ(saved.process, process);
  EXPECT_EQ(saved.thread, thread);
  f.RestorePriority(saved);
  EXPECT_EQ(static_cast<int>(GetPriorityClass(GetCurrentProcess())), process);
  EXPECT_EQ(GetThreadPriority(GetCurrentThread()), thread);
}

TEST_F(BackendTest, ShellRefusesWhatIsNoMailOrWebAddress) {
  for (const char* a :
       {"", "file:///c:/windows/notepad.exe", "notepad.exe", "mailto:", "http://x\r\ny"}) {
    EXPECT_FALSE(p_->GetShell().Open(a)) << a;
  }
}

}  // namespace
