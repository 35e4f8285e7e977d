#pragma once
// What the X11 end-to-end tests need around them: a private X server (Xvfb, optionally with
// openbox), child programs talked to over pipes, and the X command-line tools run with their
// output captured. Reusable by the programs' own end-to-end tests.
#include <sys/types.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gfx/draw.h"
#include "tests/lib/waits.h"

namespace kest::xtest {

// The inverting pen the programs draw their outline and band with, in a width and style.
inline gfx::Pen NotPen(int width, gfx::PenStyle style) {
  return {.color = gfx::kBlack, .width = width, .style = style, .mode = gfx::PenMode::kNot};
}

using namespace std::chrono_literals;

// A program started with its stdin and stdout connected to us.
class ChildProcess {
 public:
  // Throws std::runtime_error when the program cannot be started.
  explicit ChildProcess(const std::vector<std::string>& argv);
  ~ChildProcess();  // kills and reaps
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  void WriteLine(const std::string& line);
  // The next line of output, or nothing when none came within the timeout.
  std::optional<std::string> ReadLine(std::chrono::milliseconds timeout = 5000ms);
  // Reads lines until one starts with `prefix`; the lines passed over are kept in `skipped`.
  std::optional<std::string> WaitFor(const std::string& prefix,
                                     std::chrono::milliseconds timeout = 5000ms,
                                     std::vector<std::string>* skipped = nullptr);
  // Every line that arrives within `quiet` (for checking that something did NOT happen).
  std::vector<std::string> Drain(std::chrono::milliseconds quiet);
  // Waits for the exit; the exit status, or nothing after the timeout.
  std::optional<int> Wait(std::chrono::milliseconds timeout = 5000ms);
  void Kill(int signal);
  pid_t Pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
  int in_ = -1;   // its stdin
  int out_ = -1;  // its stdout
  std::string buffer_;
  bool reaped_ = false;
};

struct RunResult {
  int status = -1;  // exit status, -1 when it did not finish
  std::string out;
};
// Runs a tool to its end (at most `timeout`) and captures its stdout.
RunResult RunTool(const std::vector<std::string>& argv,
                  std::chrono::milliseconds timeout = 10000ms);

enum class WindowManager { kNone, kOpenbox };

// Several monitors side by side, as Xinerama joins one X screen per head.
struct XineramaHeads {
  int count = 2;
  int width = 1280, height = 1024;
};

// Xvfb on a display number it chooses itself (-displayfd), so tests running side by side
// never collide; with openbox when asked, waited for until it manages windows. Sets DISPLAY
// for this process and its children.
class XServer {
 public:
  // `server_args` go to Xvfb as well (e.g. "-extension", "DAMAGE" to leave one out).
  explicit XServer(WindowManager wm, int width = 1024, int height = 768,
                   const std::vector<std::string>& server_args = {});
  // Xephyr with +xinerama and one screen per head, hosted by an Xvfb of its own (both on
  // numbers they choose).
  XServer(WindowManager wm, XineramaHeads heads);
  ~XServer();
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;
  const std::string& Display() const { return display_; }
  pid_t ServerPid() const { return server_; }
  // The display Xephyr shows its screens on; empty for a plain Xvfb.
  const std::string& HostDisplay() const { return host_display_; }

 private:
  void Begin(WindowManager wm);

  std::string display_, host_display_;
  pid_t server_ = -1;
  pid_t host_ = -1;
  pid_t wm_ = -1;
};

// A Wayland session without a screen: weston with its headless backend and XWayland, whose X
// server (started by weston at the first X client) serves the test. Sets DISPLAY and
// WAYLAND_DISPLAY for this process and its children. Throws std::runtime_error with the
// reason when weston or its X server cannot start here, for the test to skip on.
class WestonSession {
 public:
  WestonSession();
  ~WestonSession();
  WestonSession(const WestonSession&) = delete;
  WestonSession& operator=(const WestonSession&) = delete;
  const std::string& Display() const { return display_; }

 private:
  void End();
  std::string dir_;  // its runtime folder: the Wayland socket and weston's log
  std::string display_;
  pid_t weston_ = -1;
};

// The directory of the running test binary (the helper programs are built next to it).
std::string BinaryDir();

// Parses the first integer (decimal or 0x hex) after `key` in `text`, as xwininfo prints
// "  Absolute upper-left X:  123".
std::optional<long> FieldAfter(const std::string& text, const std::string& key);

// The outer rectangle of a top-level window as `xwininfo -frame` shows it: that of the frame
// the window manager put around `client` (the window itself when it has none), as
// left, top, right, bottom.
struct XRect {
  long left = 0, top = 0, right = 0, bottom = 0;
  friend bool operator==(const XRect&, const XRect&) = default;
};
std::optional<XRect> XwininfoRect(unsigned long window, bool frame);
// The child of the root that holds `window`, by `xwininfo -children`.
std::optional<unsigned long> FrameOf(unsigned long window);
// `xprop -id window property` as printed.
std::string Xprop(unsigned long window, const std::string& property);
// The colour of one screen pixel as ImageMagick's `import` reads it, "#RRGGBB".
std::string ScreenPixel(int x, int y);
// Runs xdotool with the arguments; true when it succeeded.
bool Xdotool(const std::vector<std::string>& args);

// Polls `done` every 20 ms until it is true or the timeout passes.
template <typename F>
bool Eventually(F done, std::chrono::milliseconds timeout = 5000ms) {
  return waits::Until(done, timeout);
}

}  // namespace kest::xtest
