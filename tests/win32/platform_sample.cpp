// A program built on nothing but the platform interface, for the Wine end-to-end tests
// (run-wine-e2e.sh). Every mode writes what it saw to a log file, one fact a line:
//
//   platform_sample window LOG [grey-close] [drag] [grow]
//       a dialog-framed window "Kest Sample" with a painted buffer and "&Info" (0xF200) in
//       its system menu; logs system commands, close requests and input until a close
//       request (or the command 0xF210) ends it
//   platform_sample pick X Y LOG          the window at a point and the top of its chain
//   platform_sample resize HWND W H LOG   keeps the window's place, gives it W x H
//   platform_sample caption HWND MAX LOG  the window's caption cut to MAX characters
//   platform_sample start-failure TITLE REASON
//       what a program shows when it cannot start; returns when it has been dismissed
//   platform_sample outline X1 Y1 X2 Y2 WIDTH STYLE LOG
//       an inverting rectangle drawn, then (once LOG.go exists) drawn again on the same
//       screen canvas; Wine keeps screen drawing only while the canvas is open
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "gfx/draw.h"
#include "platform/platform.h"

namespace {

constexpr unsigned kInfoCommand = 0xF200;
constexpr unsigned kQuitCommand = 0xF210;
constexpr gfx::Color kRed = 0x0000FF;
constexpr gfx::Color kOther = 0x336699;  // red 0x99, green 0x66, blue 0x33

class Log {
 public:
  explicit Log(const char* path) : f_(std::fopen(path, "ab")) {}
  ~Log() {
    if (f_ != nullptr) std::fclose(f_);
  }
  Log(const Log&) = delete;
  Log& operator=(const Log&) = delete;
  template <typename... A>
  void Line(const char* fmt, A... args) {
    if (f_ == nullptr) return;
    std::fprintf(f_, fmt, args...);
    std::fputc('\n', f_);
    std::fflush(f_);
  }
  bool Ok() const { return f_ != nullptr; }

 private:
  FILE* f_;
};

struct Options {
  bool grey_close = false;
  bool drag = false;
  bool grow = false;
};

class SampleWindow final : public platform::WindowListener {
 public:
  SampleWindow(platform::Platform& p, Log& log, const Options& o) : p_(p), log_(log), o_(o) {
    platform::WindowStyle style;
    style.frame = platform::FrameStyle::kDialog;
    style.stay_on_top = true;
    window_ = p.CreateNativeWindow(style, this);
    buffer_ = gfx::Image(160, 100);
    gfx::FillRect(buffer_, {0, 0, 80, 100}, kRed);
    gfx::FillRect(buffer_, {80, 0, 160, 100}, kOther);
    window_->SetCaption("Kest Sample");
    window_->SetTaskbarTitle("Kest Sample App");
    window_->SetIcon(buffer_);
    window_->SetClientRect({600, 400, 760, 500});
    window_->AppendMenuItem(kInfoCommand, "&Info");
    if (o_.grey_close) window_->EnableMenuItem(platform::syscmd::kClose, false);
    for (const auto& e : window_->MenuEntries()) {
      log_.Line("menu %#x %d %s", e.command, e.enabled ? 1 : 0, e.text.c_str());
    }
    window_->Show(
        o_.grow ? platform::ShowAnimation::kGrowFromCentre : platform::ShowAnimation::kNone,
        buffer_);
    const platform::Rect c = window_->ClientRect();
    log_.Line("ready %lu client %d %d %d %d", static_cast<unsigned long>(window_->Id()), c.left,
              c.top, c.right, c.bottom);
  }

  bool Done() const { return done_; }

  void OnExpose(const platform::Rect& r) override { window_->Present(buffer_, r); }
  void OnMouseDown(platform::MouseButton b, platform::ShiftState s, platform::Point pt) override {
    log_.Line("down %d %#x %d %d", static_cast<int>(b), s, pt.x, pt.y);
    if (o_.drag && b == platform::MouseButton::kLeft) {
      window_->SetCapture(false);
      window_->DefaultSysCommand(platform::syscmd::kMove + 2);
      const platform::Rect c = window_->ClientRect();
      log_.Line("drag-returned client %d %d", c.left, c.top);
    }
  }
  void OnMouseMove(platform::ShiftState, platform::Point) override {}
  void OnMouseUp(platform::MouseButton b, platform::ShiftState s, platform::Point pt) override {
    log_.Line("up %d %#x %d %d", static_cast<int>(b), s, pt.x, pt.y);
  }
  void OnMouseLeave() override {}
  void OnKeyDown(int key, platform::ShiftState s) override { log_.Line("key %d %#x", key, s); }
  void OnChar(char32_t c) override { log_.Line("char %u", static_cast<unsigned>(c)); }
  void OnSysCommand(unsigned command) override {
    log_.Line("syscmd %#x", command);
    // As the forms do: the system's handling first, then our own command.
    window_->DefaultSysCommand(command);
    log_.Line("after-default %#x", command);
    if (command == kInfoCommand) log_.Line("info");
    if (command == kQuitCommand) done_ = true;
  }
  void OnCloseRequest() override {
    log_.Line("close-request");
    done_ = true;
  }
  void OnMoved(platform::Point client) override { log_.Line("moved %d %d", client.x, client.y); }
  void OnActivate(bool active) override { log_.Line("activate %d", active ? 1 : 0); }
  void OnWindowMenuRequest(platform::Point) override {}

 private:
  platform::Platform& p_;
  Log& log_;
  Options o_;
  std::unique_ptr<platform::NativeWindow> window_;
  gfx::Image buffer_;
  bool done_ = false;
};

int RunWindow(platform::Platform& p, Log& log, int argc, char** argv) {
  Options o;
  for (int i = 3; i < argc; ++i) {
    const std::string a = argv[i];
    o.grey_close |= a == "grey-close";
    o.drag |= a == "drag";
    o.grow |= a == "grow";
  }
  SampleWindow w(p, log, o);
  platform::EventLoop& loop = p.Loop();
  // A stuck test must not keep the program alive: it ends by itself after a while.
  const std::uint64_t deadline = loop.NowMs() + 120000;
  const platform::TimerId alive = loop.StartTimer(500, [] {});
  while (!w.Done() && loop.NowMs() < deadline) loop.WaitAndDispatch();
  loop.StopTimer(alive);
  log.Line("end");
  return 0;
}

platform::WindowId ParseId(const char* s) {
  return static_cast<platform::WindowId>(std::strtoull(s, nullptr, 0));
}

gfx::PenStyle ParseStyle(const std::string& s) {
  if (s == "dash") return gfx::PenStyle::kDash;
  if (s == "dot") return gfx::PenStyle::kDot;
  if (s == "dashdot") return gfx::PenStyle::kDashDot;
  if (s == "dashdotdot") return gfx::PenStyle::kDashDotDot;
  return gfx::PenStyle::kSolid;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  auto num = [&](int i) { return std::atoi(argv[i]); };
  if (mode == "start-failure" && argc == 4) {
    platform::ReportStartFailure(argv[2], argv[3]);
    return 1;
  }
  std::unique_ptr<platform::Platform> p;
  try {
    p = platform::CreateNativePlatform();
  } catch (const platform::PlatformError& e) {
    std::fprintf(stderr, "platform_sample: %s\n", e.what());
    return 1;
  }
  platform::Desktop& desktop = p->GetDesktop();

  if (mode == "outline" && argc == 9) {
    Log log(argv[8]);
    gfx::Pen pen;
    pen.width = num(6);
    pen.style = ParseStyle(argv[7]);
    pen.mode = gfx::PenMode::kNot;
    auto canvas = desktop.OpenScreenCanvas();
    // As in the programs, the loop runs between the draws: Wine puts what was drawn on
    // the screen device context on the screen when the program pumps its messages.
    auto wait_for_file = [&](const std::filesystem::path& f) {
      for (int i = 0; i < 1200 && !std::filesystem::exists(f); ++i) {
        p->Loop().ProcessPending();
        p->Figures().Sleep(50);
      }
    };
    const std::string go = std::string(argv[8]) + ".go";
    canvas->Rectangle(pen, num(2), num(3), num(4), num(5));
    p->Loop().ProcessPending();
    log.Line("drawn 1");
    wait_for_file(go);
    canvas->Rectangle(pen, num(2), num(3), num(4), num(5));
    p->Loop().ProcessPending();
    log.Line("drawn 2");
    wait_for_file(go + "2");  // the screen is read while the canvas still exists
    return 0;
  }

  const char* log_path = argc > 2 ? argv[argc - 1] : nullptr;
  if (mode == "window" && argc >= 3) {
    Log log(argv[2]);
    if (!log.Ok()) return 1;
    return RunWindow(*p, log, argc, argv);
  }
  if (log_path == nullptr) return 2;
  Log log(log_path);
  if (!log.Ok()) return 1;
  if (mode == "pick" && argc == 5) {
    const platform::WindowId hit = desktop.WindowFromPoint({num(2), num(3)});
    const platform::WindowId top = desktop.ClimbToTop(hit);
    const auto r = desktop.WindowRect(top).value_or(platform::Rect{});
    log.Line("hit %lu top %lu rect %d %d %d %d caption %s", static_cast<unsigned long>(hit),
             static_cast<unsigned long>(top), r.left, r.top, r.right, r.bottom,
             desktop.WindowCaption(top, 254).c_str());
    return 0;
  }
  if (mode == "resize" && argc == 6) {
    const platform::WindowId w = ParseId(argv[2]);
    const auto r = desktop.WindowRect(w);
    const bool ok = r && desktop.SetWindowPos(w, r->left, r->top, num(3), num(4));
    const auto after = desktop.WindowRect(w).value_or(platform::Rect{});
    log.Line("resized %d rect %d %d %d %d", ok ? 1 : 0, after.left, after.top, after.right,
             after.bottom);
    return 0;
  }
  if (mode == "caption" && argc == 5) {
    const std::string c =
        desktop.WindowCaption(ParseId(argv[2]), std::strtoul(argv[3], nullptr, 0));
    log.Line("bytes %zu caption %s", c.size(), c.c_str());
    return 0;
  }
  std::fprintf(stderr, "usage: see the top of platform_sample.cpp\n");
  return 2;
}
