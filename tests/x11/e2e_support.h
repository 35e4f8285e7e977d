#pragma once
// Shared pieces of the backend's end-to-end tests: a listener that records what a window
// reports, the known windows of testwin, and reading the screen back.
#include <gtest/gtest.h>  // before X11: its None macro breaks gtest

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/native_window.h"
#include "platform/x11/x11_platform.h"
#include "x_test_env.h"

namespace kest::xtest {

class RecordingListener : public platform::WindowListener {
 public:
  std::vector<std::string> events;
  platform::NativeWindow* window = nullptr;
  gfx::Image buffer;
  // When set, every event also goes here as "label:event", to see the order across windows.
  std::vector<std::string>* journal = nullptr;
  std::string label;
  // Called from OnMouseDown, to act inside the handler as the toolkit would.
  std::function<void(platform::MouseButton)> on_down;

  void OnExpose(const platform::Rect& r) override {
    Add("expose");
    if (window && !buffer.Empty()) window->Present(buffer, r);
  }
  void OnMouseDown(platform::MouseButton b, platform::ShiftState s, platform::Point p) override {
    Add("down", static_cast<int>(b), p.x, p.y, s);
    if (on_down) on_down(b);
  }
  void OnMouseMove(platform::ShiftState, platform::Point) override {}
  void OnMouseUp(platform::MouseButton b, platform::ShiftState s, platform::Point p) override {
    Add("up", static_cast<int>(b), p.x, p.y, s);
  }
  void OnMouseLeave() override { Add("leave"); }
  void OnCaptureLost() override { Add("capture-lost"); }
  void OnKeyDown(int key, platform::ShiftState s) override { Add("key", key, s); }
  void OnChar(char32_t c) override { Add("char", static_cast<int>(c)); }
  void OnSysCommand(unsigned command) override {
    Add("syscmd", static_cast<int>(command));
    if (window) window->DefaultSysCommand(command);
  }
  void OnCloseRequest() override { Add("close"); }
  void OnMoved(platform::Point p) override { Add("moved", p.x, p.y); }
  void OnFrameExtents(const platform::Rect& e) override {
    Add("frame", e.left, e.top, e.right, e.bottom);
  }
  void OnActivate(bool active) override { Add("activate", active ? 1 : 0); }
  void OnWindowMenuRequest(platform::Point p) override { Add("menu", p.x, p.y); }

  // Events whose text starts with `prefix`.
  std::vector<std::string> With(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const std::string& e : events) {
      if (e.rfind(prefix, 0) == 0) out.push_back(e);
    }
    return out;
  }

 private:
  template <typename... T>
  void Add(const char* name, T... values) {
    std::ostringstream s;
    s << name;
    ((s << ' ' << values), ...);
    events.push_back(s.str());
    if (journal) journal->push_back(label + ":" + s.str());
  }
};

// testwin's windows, from its "status" answer.
struct TestWin {
  std::unique_ptr<ChildProcess> process;
  std::map<std::string, unsigned long> ids;

  static TestWin Start(std::vector<std::string> args = {}) {
    TestWin t;
    std::vector<std::string> argv = {BinaryDir() + "/x11_testwin"};
    argv.insert(argv.end(), args.begin(), args.end());
    t.process = std::make_unique<ChildProcess>(argv);
    if (!t.process->WaitFor("ready", 10s)) {
      ADD_FAILURE() << "testwin did not come up" << RunTool({"xwininfo", "-root", "-tree"}).out;
      return t;
    }
    t.Refresh();
    return t;
  }
  void Refresh() {
    process->WriteLine("status");
    std::vector<std::string> lines;
    process->WaitFor("end", 5s, &lines);
    for (const std::string& l : lines) {
      std::istringstream in(l);
      std::string word, name, id;
      in >> word >> name >> id;
      if (word == "window") ids[name] = std::stoul(id, nullptr, 16);
    }
  }
};

// The whole root window as pixel values, read with a connection of the test's own.
inline std::vector<unsigned long> CaptureRoot(Display* dpy) {
  Window root = DefaultRootWindow(dpy);
  XWindowAttributes wa;
  XGetWindowAttributes(dpy, root, &wa);
  XSync(dpy, False);
  XImage* img = XGetImage(dpy, root, 0, 0, static_cast<unsigned>(wa.width),
                          static_cast<unsigned>(wa.height), AllPlanes, ZPixmap);
  std::vector<unsigned long> out;
  if (!img) return out;
  out.reserve(static_cast<std::size_t>(wa.width) * wa.height);
  for (int y = 0; y < wa.height; ++y) {
    for (int x = 0; x < wa.width; ++x) out.push_back(XGetPixel(img, x, y));
  }
  XDestroyImage(img);
  return out;
}

// Pumps the loop until `done` holds or the time is up.
template <typename F>
bool PumpUntil(platform::EventLoop& loop, F done, std::chrono::milliseconds timeout = 5000ms) {
  return Eventually(
      [&] {
        loop.ProcessPending();
        return done();
      },
      timeout);
}

}  // namespace kest::xtest
