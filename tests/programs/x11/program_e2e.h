#pragma once
// What the programs' end-to-end tests on a real X server share: finding a program's window,
// the pointer and keyboard as xdotool drives them, and captures of the whole screen.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "capture.h"
#include "gfx/geometry.h"
#include "x_test_env.h"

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

// The pointer and the keyboard, driven through xdotool. The pointer moves in a few steps, as
// a hand does, so the program sees the way.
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

// Lets the program work for a while (timer steps, repaints).
void Settle(std::chrono::milliseconds ms = 300ms);

}  // namespace programs_e2e
