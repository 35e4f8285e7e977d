#pragma once
// What the programs' end-to-end tests on a real X server share: finding a program's window,
// the pointer and keyboard as xdotool drives them, and captures of the whole screen.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "capture.h"
#include "gfx/geometry.h"
#include "x_test_env.h"
#include "x_waits.h"

namespace programs_e2e {

using namespace std::chrono_literals;
using kest::xtest::XRect;

inline gfx::Rect ToRect(const XRect& r) {
  return {static_cast<int>(r.left), static_cast<int>(r.top), static_cast<int>(r.right),
          static_cast<int>(r.bottom)};
}

// testwin's windows by name ("main", "control", "dialog", ...), as its "status" command
// lists them.
std::map<std::string, unsigned long> TestwinWindows(kest::xtest::ChildProcess& testwin);

inline gfx::Point CentreOf(const gfx::Rect& r) {
  return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// The visible top-level window whose name is exactly `name`, once it is mapped.
unsigned long WaitForWindow(const std::string& name, std::chrono::milliseconds timeout = 10000ms);

// Client and outer rectangle (frame included) of a window, as xwininfo reports them.
gfx::Rect ClientRect(unsigned long window);
gfx::Rect OuterRect(unsigned long window);

// The pointer and the keyboard, driven through xdotool, at a hand's pace: the pointer moves
// in a few steps, so the program sees the way, and each input is followed by the pause a
// hand makes (in which the program takes it: a click's change of focus comes before the keys
// typed after it). Nothing is waited for here; the tests wait for what the input brings.
class User {
 public:
  void MoveTo(gfx::Point p);
  void Press();
  void Release();
  void ClickAt(gfx::Point p);
  void Keys(const std::vector<std::string>& keys);  // xdotool names: Return, ctrl+a, Tab
  void Type(const std::string& text);

 private:
  std::optional<gfx::Point> pointer_;
};

// The whole screen, read back with ImageMagick's import.
gfx::Image CaptureScreen(const std::string& file);

// A label's text as the program's text engine draws it (by the label_render tool at `tool`,
// at `height` when one is given, into `file`), and the colour it is drawn on.
struct Rendered {
  gfx::Image image;
  gfx::Color background = 0;
};
Rendered RenderLabel(const std::string& tool, const std::string& text, const std::string& file,
                     std::optional<int> height = std::nullopt);

// Captures the screen until `holds` is true of the capture or the time is up (a loaded
// machine may take a while to draw); gives the last capture.
template <typename F>
gfx::Image CaptureWhen(const std::string& file, F holds,
                       std::chrono::milliseconds timeout = 5000ms) {
  gfx::Image shot;
  kest::xtest::Eventually(
      [&] {
        shot = CaptureScreen(file);
        return holds(shot);
      },
      timeout);
  return shot;
}

// A folder of this test's own for captures: removed when the test passed, kept for a look
// when it failed (or when KEST_E2E_KEEP is set).
class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  // The path, ending in a slash.
  const std::string& Path() const { return path_; }
  std::string operator+(const std::string& name) const { return path_ + name; }

 private:
  std::string path_;
};
inline std::ostream& operator<<(std::ostream& os, const ScratchDir& d) {
  return os << d.Path();
}

inline XRect ToXRect(const gfx::Rect& r) {
  return {r.left, r.top, r.right, r.bottom};
}

// Until a program's main form stands where the window manager put it, framed, and the screen
// has stopped changing (the frames and the form painted); false at the deadline.
bool WaitSettled(unsigned long form, std::chrono::milliseconds timeout = 10000ms);

// Until the Info dialog is shown at its size, its lower part painted and standing still and
// its caption strip moving (the calibration, the growing show and the start are behind it).
bool WaitInfoRunning(unsigned long dialog, std::chrono::milliseconds timeout = 10000ms);

// Runs `open` (a click, a key) and waits for the popup it opens: its window, or 0.
template <typename F>
unsigned long PopupOpenedBy(F open, std::chrono::milliseconds timeout = 5000ms) {
  std::set<unsigned long> before;
  {
    kest::xtest::XWatch watch;
    before = watch.ShownPopups();
  }
  open();
  return kest::xtest::WaitNewPopup(before, timeout);
}

}  // namespace programs_e2e
