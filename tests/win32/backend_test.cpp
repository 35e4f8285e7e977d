// The Win32 backend in one process, checked against the system's own view through plain
// Win32 calls. Needs a desktop: run-wine-e2e.sh runs it inside a Wine virtual desktop.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "gfx/draw.h"
#include "platform/platform.h"
#include "platform/win32/win32_backend.h"
#include "platform/win32/win32_dwm.h"
#include "platform/win32/win32_system_library.h"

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
  int captures_lost = 0;

  void OnExpose(const Rect& r) override {
    if (window != nullptr && buffer != nullptr) window->Present(*buffer, r);
  }
  // What the window shows with: the buffer, or nothing.
  gfx::Image Picture() const { return buffer != nullptr ? *buffer : gfx::Image(); }
  void OnMouseDown(MouseButton b, ShiftState s, Point) override { downs.push_back({b, s}); }
  void OnMouseMove(ShiftState, Point) override {}
  void OnMouseUp(MouseButton, ShiftState, Point) override {}
  void OnCaptureLost() override { ++captures_lost; }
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

  // A layout of this client size at 96 dpi, scaled as the toolkit scales one; none for a
  // listener that does not scale.
  std::optional<platform::Size> layout;
  std::vector<std::pair<unsigned, Rect>> dpi_changes;
  std::optional<platform::Size> ClientSizeAtDpi(unsigned dpi) override {
    if (!layout) return std::nullopt;
    const int d = static_cast<int>(dpi);
    return platform::Size{MulDiv(layout->width, d, 96), MulDiv(layout->height, d, 96)};
  }
  void OnDpiChanged(unsigned dpi, const Rect& suggested) override {
    dpi_changes.push_back({dpi, suggested});
  }
};

// The frame widths (left, top, right, bottom) the system gives a window of `hwnd`'s styles
// at `dpi`, asked of the system directly.
Rect FrameOfStylesAt(HWND hwnd, unsigned dpi) {
  RECT r{0, 0, 0, 0};
  using ForDpiFn = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
  auto for_dpi = reinterpret_cast<ForDpiFn>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleW(L"user32.dll"), "AdjustWindowRectExForDpi")));
  const auto style = static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE));
  const auto ex = static_cast<DWORD>(GetWindowLongW(hwnd, GWL_EXSTYLE));
  if (for_dpi == nullptr || !for_dpi(&r, style, FALSE, ex, dpi)) {
    AdjustWindowRectEx(&r, style, FALSE, ex);
  }
  return {-r.left, -r.top, r.right, r.bottom};
}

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
  for (const Case c : {Case{.frame = platform::FrameStyle::kDialog, .framed = true},
                       Case{.frame = platform::FrameStyle::kSingle, .framed = true},
                       Case{.frame = platform::FrameStyle::kNone, .framed = false},
                       Case{.frame = platform::FrameStyle::kPopup, .framed = false}}) {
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
  w->Show(platform::ShowAnimation::kNone, r.Picture());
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
  w->Show(platform::ShowAnimation::kNone, r.Picture());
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
  w->Show(platform::ShowAnimation::kGrowFromCentre, r.Picture());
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
  w->Show(platform::ShowAnimation::kNone, r.Picture());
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
  w->Show(platform::ShowAnimation::kNone, r.Picture());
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
  main_w->Show(platform::ShowAnimation::kNone, main_r.Picture());
  auto owned = MakeWindow(owned_r, platform::FrameStyle::kDialog, {500, 100, 600, 200});
  owned->SetOwner(main_w.get());
  owned->Show(platform::ShowAnimation::kNone, owned_r.Picture());
  auto popup = MakeWindow(popup_r, platform::FrameStyle::kPopup, {150, 150, 200, 200});
  popup->Show(platform::ShowAnimation::kNone, popup_r.Picture());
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

// --- the window's manners ---------------------------------------------------------------

TEST_F(BackendTest, ADialogFramesSystemMenuHoldsMoveAndCloseBeforeTheAppendedEntries) {
  Recorder r;
  auto w = MakeWindow(r, platform::FrameStyle::kDialog, {100, 100, 237, 231});
  w->AppendMenuItem(0xF200, "&Info");
  std::vector<unsigned> commands;
  for (const auto& e : w->MenuEntries()) commands.push_back(e.command);
  EXPECT_EQ(commands, (std::vector<unsigned>{SC_MOVE, SC_CLOSE, 0xF200}));
}

// DefWindowProc tells the CBT hook of every system command it is about to carry out; the
// hook also keeps the monitor on and the screen saver off while the test runs.
std::vector<WPARAM>* g_carried_out = nullptr;

LRESULT CALLBACK RecordSysCommands(int code, WPARAM wp, LPARAM lp) {
  if (code == HCBT_SYSCOMMAND && g_carried_out != nullptr) {
    g_carried_out->push_back(wp);
    return 1;
  }
  return CallNextHookEx(nullptr, code, wp, lp);
}

TEST_F(BackendTest, CommandsOfTheSystemReachTheDefaultProcedureAndFixedSizeIsKept) {
  Recorder r;
  auto w = MakeWindow(r, platform::FrameStyle::kDialog, {100, 100, 237, 231});
  std::vector<WPARAM> carried_out;
  g_carried_out = &carried_out;
  HHOOK hook = SetWindowsHookExW(WH_CBT, &RecordSysCommands, nullptr, GetCurrentThreadId());
  ASSERT_NE(hook, nullptr);
  struct Case {
    const char* name;
    WPARAM command;
    bool to_the_system;
  };
  for (const Case c : {
           Case{.name = "screen saver", .command = SC_SCREENSAVE, .to_the_system = true},
           Case{.name = "monitor power", .command = SC_MONITORPOWER, .to_the_system = true},
           Case{.name = "task list", .command = SC_TASKLIST, .to_the_system = true},
           Case{.name = "size", .command = SC_SIZE, .to_the_system = false},
           Case{.name = "maximize", .command = SC_MAXIMIZE, .to_the_system = false},
           Case{.name = "the program's own", .command = 0xF200, .to_the_system = false},
       }) {
    SCOPED_TRACE(c.name);
    carried_out.clear();
    SendMessageW(H(w->Id()), WM_SYSCOMMAND, c.command, 2);
    EXPECT_EQ(r.syscommands.back(), c.command) << "the listener hears it first";
    EXPECT_EQ(carried_out,
              c.to_the_system ? std::vector<WPARAM>{c.command} : std::vector<WPARAM>{});
  }
  UnhookWindowsHookEx(hook);
  g_carried_out = nullptr;
}

// Before a move to a monitor of another DPI the system asks what outer size the window will
// want there; the answer is the layout's client size at that DPI in the frame of that DPI,
// and a listener that does not scale keeps its client size.
TEST_F(BackendTest, TheSizeAskedForANewDpiIsTheLayoutsSizeThereInItsFrame) {
  constexpr UINT kGetDpiScaledSize = 0x02E4;
  struct Case {
    const char* what;
    platform::FrameStyle frame;
    std::optional<platform::Size> layout;
    unsigned dpi;
    platform::Size client;
  };
  const Case cases[] = {
      {.what = "a scaled dialog at 144 dpi",
       .frame = platform::FrameStyle::kDialog,
       .layout = platform::Size{137, 131},
       .dpi = 144,
       .client = {206, 197}},
      {.what = "a scaled form at 192 dpi",
       .frame = platform::FrameStyle::kSingle,
       .layout = platform::Size{137, 131},
       .dpi = 192,
       .client = {274, 262}},
      {.what = "a frameless window at 120 dpi",
       .frame = platform::FrameStyle::kNone,
       .layout = platform::Size{564, 467},
       .dpi = 120,
       .client = {705, 584}},
      {.what = "a listener that does not scale",
       .frame = platform::FrameStyle::kDialog,
       .layout = std::nullopt,
       .dpi = 192,
       .client = {137, 131}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Recorder r;
    r.layout = c.layout;
    auto w = MakeWindow(r, c.frame, {100, 100, 237, 231});
    const HWND hwnd = H(w->Id());
    const unsigned dpi_before = w->Dpi();
    SIZE size{1, 1};  // what the system would have guessed; the answer replaces it
    EXPECT_EQ(SendMessageW(hwnd, kGetDpiScaledSize, c.dpi, reinterpret_cast<LPARAM>(&size)), TRUE);
    const Rect frame = FrameOfStylesAt(hwnd, c.dpi);
    EXPECT_EQ(size.cx, c.client.width + frame.left + frame.right);
    EXPECT_EQ(size.cy, c.client.height + frame.top + frame.bottom);
    EXPECT_TRUE(r.dpi_changes.empty()) << "asking is no change";
    EXPECT_EQ(w->Dpi(), dpi_before) << "asking is no change";
  }
}

// The change itself: the window tells the new DPI from then on, takes the place the system
// suggests with the layout's size there, and the listener hears of it once, with that client
// rectangle, whatever size the sender suggested. The client area is exactly that on every
// system, also where the frame drawn does not follow the DPI (Wine's).
TEST_F(BackendTest, ADpiChangeTakesTheSuggestedPlaceWithTheLayoutsSizeAndIsToldOnce) {
  struct Case {
    const char* what;
    std::optional<platform::Size> layout = platform::Size{137, 131};
    unsigned dpi;
    RECT suggested;  // outer, screen pixels
    platform::Size client;
  };
  const Case cases[] = {
      {.what = "to 144 dpi, the size the system asked for",
       .dpi = 144,
       .suggested = {300, 200, 300 + 206 + 10, 200 + 197 + 40},
       .client = {206, 197}},
      {.what = "to 192 dpi, a linear guess of the sender's",
       .dpi = 192,
       .suggested = {40, 30, 40 + 300, 30 + 330},
       .client = {274, 262}},
      {.what = "back to 96 dpi",
       .dpi = 96,
       .suggested = {500, 400, 500 + 50, 400 + 50},
       .client = {137, 131}},
      {.what = "a listener that does not scale keeps its client size",
       .layout = std::nullopt,
       .dpi = 144,
       .suggested = {300, 200, 300 + 206, 200 + 197},
       .client = {137, 131}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Recorder r;
    r.layout = c.layout;
    auto w = MakeWindow(r, platform::FrameStyle::kDialog, {100, 100, 237, 231});
    if (c.dpi == 96) {
      // From a monitor of 192 dpi first.
      RECT there{100, 100, 500, 500};
      SendMessageW(H(w->Id()), WM_DPICHANGED, MAKEWPARAM(192, 192),
                   reinterpret_cast<LPARAM>(&there));
      r.dpi_changes.clear();
    }
    const HWND hwnd = H(w->Id());
    RECT suggested = c.suggested;
    SendMessageW(hwnd, WM_DPICHANGED, MAKEWPARAM(c.dpi, c.dpi),
                 reinterpret_cast<LPARAM>(&suggested));
    const Rect frame = FrameOfStylesAt(hwnd, c.dpi);
    const Rect client = Rect::FromSize(c.suggested.left + frame.left, c.suggested.top + frame.top,
                                       c.client.width, c.client.height);
    EXPECT_EQ(w->Dpi(), c.dpi);
    EXPECT_EQ(w->ClientRect(), client);
    ASSERT_EQ(r.dpi_changes.size(), 1u);
    EXPECT_EQ(r.dpi_changes[0].first, c.dpi);
    EXPECT_EQ(r.dpi_changes[0].second, client);
  }
}

// Made on the primary monitor, a window has its DPI; the monitor list tells the same DPI
// for it and puts it first. Under Wine the run script sets the system's DPI (LogPixels) and
// names it in KEST_EXPECTED_DPI, since a single monitor has the system's DPI there.
TEST_F(BackendTest, AWindowAndTheMonitorListTellThePrimaryMonitorsDpi) {
  Recorder r;
  auto w = MakeWindow(r, platform::FrameStyle::kSingle, {100, 100, 237, 231});
  const std::vector<platform::Monitor> monitors = p_->GetDesktop().Monitors();
  ASSERT_FALSE(monitors.empty());
  const platform::Monitor& first = monitors.front();
  EXPECT_TRUE(first.primary);
  EXPECT_EQ(first.area, p_->GetDesktop().PrimaryMonitor());
  EXPECT_EQ(first.dpi, w->Dpi());
  for (std::size_t i = 1; i < monitors.size(); ++i) EXPECT_FALSE(monitors[i].primary) << i;
  char expected[16] = {};
  if (GetEnvironmentVariableA("KEST_EXPECTED_DPI", expected, sizeof(expected)) > 0) {
    EXPECT_EQ(w->Dpi(), static_cast<unsigned>(std::atoi(expected)));
  }
}

TEST_F(BackendTest, ACaptureTakenByAnotherWindowIsReportedAndOurOwnReleaseIsNot) {
  Recorder r;
  auto w = MakeWindow(r, platform::FrameStyle::kDialog, {100, 100, 237, 231});
  w->Show(platform::ShowAnimation::kNone, r.Picture());
  w->SetCapture(true);
  w->SetCapture(false);
  EXPECT_EQ(r.captures_lost, 0);
  w->SetCapture(true);
  HWND thief = CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 400, 400, 20, 20, nullptr,
                               nullptr, GetModuleHandleW(nullptr), nullptr);
  ::SetCapture(thief);
  EXPECT_EQ(r.captures_lost, 1);
  ReleaseCapture();
  DestroyWindow(thief);
}

// --- other programs' windows ---------------------------------------------------------------

// Answers as a desktop window manager would give them, for windows the test names.
struct ChosenDwm : platform::win32::DwmQueries {
  std::map<platform::WindowId, Rect> bounds;
  std::set<platform::WindowId> cloaked;
  bool CompositionEnabled() override { return false; }
  std::optional<Rect> ExtendedFrameBounds(platform::WindowId w) override {
    auto it = bounds.find(w);
    return it == bounds.end() ? std::nullopt : std::optional<Rect>(it->second);
  }
  bool Cloaked(platform::WindowId w) override { return cloaked.count(w) != 0; }
};

// Plain windows of the system's classes: to the desktop service they are another
// program's.
class ForeignWindows : public BackendTest {
 protected:
  void SetUp() override {
    BackendTest::SetUp();
    dwm_ = std::make_shared<ChosenDwm>();
    desktop_ = platform::win32::MakeDesktop(dwm_, platform::win32::OverlayPolicy::kWhenComposing);
  }
  void TearDown() override {
    for (auto it = made_.rbegin(); it != made_.rend(); ++it) DestroyWindow(*it);
  }
  HWND Make(DWORD style, const RECT& r, HWND owner = nullptr, DWORD ex = 0) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    if (!GetClassInfoExW(GetModuleHandleW(nullptr), L"KestForeign", &wc)) {
      wc = WNDCLASSEXW{};
      wc.cbSize = sizeof(wc);
      wc.lpfnWndProc = DefWindowProcW;  // a static control would let the pointer through
      wc.hInstance = GetModuleHandleW(nullptr);
      wc.lpszClassName = L"KestForeign";
      RegisterClassExW(&wc);
    }
    HWND h = CreateWindowExW(ex, L"KestForeign", L"fremd", style, r.left, r.top, r.right - r.left,
                             r.bottom - r.top, owner, nullptr, GetModuleHandleW(nullptr), nullptr);
    made_.push_back(h);
    return h;
  }
  static platform::WindowId Id(HWND h) { return reinterpret_cast<platform::WindowId>(h); }

  std::shared_ptr<ChosenDwm> dwm_;
  std::unique_ptr<platform::Desktop> desktop_;
  std::vector<HWND> made_;
};

TEST_F(ForeignWindows, InvisibleBordersOfTheWindowManagerAreLeftOutAndPutBack) {
  HWND w = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, {100, 100, 500, 400});
  RECT outer{};
  GetWindowRect(w, &outer);
  // Windows 10's resize borders: 7 pixels left, right and below, none above.
  dwm_->bounds[Id(w)] = {outer.left + 7, outer.top, outer.right - 7, outer.bottom - 7};
  EXPECT_EQ(desktop_->WindowRect(Id(w)),
            (Rect{outer.left + 7, outer.top, outer.right - 7, outer.bottom - 7}));
  ASSERT_TRUE(desktop_->SetWindowPos(Id(w), 150, 120, 300, 200));
  GetWindowRect(w, &outer);
  EXPECT_EQ((Rect{outer.left, outer.top, outer.right, outer.bottom}),
            (Rect{150 - 7, 120, 150 + 300 + 7, 120 + 200 + 7}));

  // Bounds reaching outside the window (the scaled figures of a DPI-stretched window) or
  // empty ones are no frame: the window rectangle stands.
  for (const Rect odd : {Rect{outer.left - 20, outer.top, outer.right, outer.bottom},
                         Rect{outer.left + 5, outer.top + 5, outer.left + 5, outer.bottom}}) {
    dwm_->bounds[Id(w)] = odd;
    EXPECT_EQ(desktop_->WindowRect(Id(w)),
              (Rect{outer.left, outer.top, outer.right, outer.bottom}));
  }
}

TEST_F(ForeignWindows, ACloakedWindowIsPassedOverUnderThePointerAndInTheClimb) {
  HWND below = Make(WS_POPUP | WS_VISIBLE, {600, 400, 800, 560});
  HWND above = Make(WS_POPUP | WS_VISIBLE, {650, 450, 750, 520});
  HWND owned = Make(WS_POPUP | WS_VISIBLE, {820, 400, 900, 460}, above);
  SetWindowPos(above, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  Pump(100);
  ASSERT_EQ(desktop_->WindowFromPoint({700, 480}), Id(above));
  EXPECT_EQ(desktop_->Parent(Id(owned)), Id(above));
  dwm_->cloaked.insert(Id(above));
  EXPECT_EQ(desktop_->WindowFromPoint({700, 480}), Id(below));
  EXPECT_EQ(desktop_->Parent(Id(owned)), platform::kNoWindow);
}

// The climb of GetParent: a child to its parent, an owned pop-up to its owner, and an owned
// overlapped window to nowhere; never into an owner the user does not see.
TEST_F(ForeignWindows, TheClimbGoesAsGetParentGoesAndStopsAtTheLastVisibleWindow) {
  HWND visible = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, {100, 100, 400, 300});
  HWND hidden = Make(WS_OVERLAPPEDWINDOW, {100, 100, 400, 300});
  HWND minimised = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, {100, 100, 400, 300});
  ShowWindow(minimised, SW_MINIMIZE);
  HWND empty = Make(WS_POPUP | WS_VISIBLE, {500, 500, 500, 500});
  HWND child = Make(WS_CHILD | WS_VISIBLE, {10, 10, 50, 30}, visible);
  struct Case {
    const char* name;
    HWND window;
    HWND expected;
  };
  const Case cases[] = {
      {"a child", child, visible},
      {"a pop-up of a visible owner",
       Make(WS_POPUP | WS_CAPTION | WS_VISIBLE, {0, 0, 90, 90}, visible), visible},
      {"an overlapped window of a visible owner",
       Make(WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE, {0, 0, 90, 90}, visible), nullptr},
      {"a pop-up of a hidden owner",
       Make(WS_POPUP | WS_CAPTION | WS_VISIBLE, {0, 0, 90, 90}, hidden), nullptr},
      {"an overlapped window of a hidden owner",
       Make(WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE, {0, 0, 90, 90}, hidden), nullptr},
      {"a pop-up of a minimised owner",
       Make(WS_POPUP | WS_CAPTION | WS_VISIBLE, {0, 0, 90, 90}, minimised), nullptr},
      {"a pop-up of an owner without size",
       Make(WS_POPUP | WS_CAPTION | WS_VISIBLE, {0, 0, 90, 90}, empty), nullptr},
      {"an unowned window", visible, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(desktop_->Parent(Id(c.window)), Id(c.expected));
  }
}

// A target whose thread has stopped pumping messages: SetWindowPos would wait for it.
TEST_F(ForeignWindows, ResizingAWindowOfAHungThreadReturnsAtOnce) {
  std::atomic<HWND> target{nullptr};
  std::atomic<bool> woke{false};
  std::atomic<bool> quit{false};
  std::thread owner([&] {
    HWND h = CreateWindowExW(0, L"STATIC", L"haengt", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100,
                             300, 200, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    target = h;
    Sleep(3000);  // hangs
    woke = true;
    while (!quit) {
      MSG msg;
      while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
      Sleep(5);
    }
    DestroyWindow(h);
  });
  while (target == nullptr) Sleep(5);
  const bool posted = desktop_->SetWindowPos(Id(target), 120, 130, 333, 222);
  EXPECT_FALSE(woke) << "SetWindowPos waited for the hung thread";
  EXPECT_TRUE(posted);
  while (!woke) Sleep(10);
  Sleep(200);  // the posted change is carried out once the thread pumps again
  RECT r{};
  GetWindowRect(target, &r);
  EXPECT_EQ((Rect{r.left, r.top, r.right, r.bottom}), (Rect{120, 130, 453, 352}));
  quit = true;
  owner.join();
}

TEST_F(BackendTest, DwmapiComesFromTheSystemFolder) {
  platform::win32::SystemLibrary dwm(L"dwmapi.dll");
  ASSERT_TRUE(dwm.Loaded()) << "Wine has a dwmapi of its own";
  wchar_t dir[MAX_PATH] = {};
  const UINT n = GetSystemDirectoryW(dir, MAX_PATH);
  const std::wstring path = dwm.Path();
  std::wstring lower_path = path, lower_dir(dir, n);
  for (auto* s : {&lower_path, &lower_dir}) {
    for (wchar_t& ch : *s) ch = static_cast<wchar_t>(towlower(ch));
  }
  EXPECT_EQ(lower_path, lower_dir + L"\\dwmapi.dll");
  EXPECT_NE(dwm.Proc("DwmGetWindowAttribute"), nullptr);
  // Put together here, so that scripts/check-imports finds no bare DLL name in the program.
  const std::wstring missing = std::wstring(L"no-such-library") + L".dll";
  EXPECT_FALSE(platform::win32::SystemLibrary(missing.c_str()).Loaded());
}

}  // namespace
