#pragma once
// The desktop's picking answers read plainly, one request at a time and nothing kept: the
// oracle the backend's batched and replayed reads are held to, and the baseline of the
// picking step's benchmark. What the backend does not batch (the path to a point, a frame's
// client, the caption, moving a window, the screen) it asks of the backend's own code.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/desktop.h"
#include "platform/x11/x11_connection.h"
#include "platform/x11/x11_desktop.h"
#include "platform/x11/x11_dispatch.h"
#include "platform/x11/x11_overlays.h"
#include "platform/x11/x11_window_reads.h"

namespace kest::xtest {

class OneByOneDesktop : public platform::Desktop {
 public:
  // The dispatcher and our overlays of the connection it reads through.
  OneByOneDesktop(platform::x11::Connection& conn, platform::x11::Dispatcher& dispatch,
                  platform::x11::Overlays& overlays);

  platform::Point CursorPos() override { return rest_.CursorPos(); }
  platform::WindowId WindowFromPoint(platform::Point p) override;
  platform::WindowId Parent(platform::WindowId w) override;
  std::optional<platform::Rect> WindowRect(platform::WindowId w) override;
  std::string WindowCaption(platform::WindowId w, std::size_t max_chars) override;
  bool SetWindowPos(platform::WindowId w, int x, int y, int width, int height) override {
    return rest_.SetWindowPos(w, x, y, width, height);
  }
  platform::Size ScreenSize() override { return rest_.ScreenSize(); }
  platform::Rect PrimaryMonitor() override { return rest_.PrimaryMonitor(); }
  platform::Rect WorkAreaAt(platform::Point p) override { return rest_.WorkAreaAt(p); }
  std::vector<platform::Monitor> Monitors() override { return rest_.Monitors(); }
  std::unique_ptr<platform::ScreenCanvas> OpenScreenCanvas() override {
    return rest_.OpenScreenCanvas();
  }
  void EndScreenDrawing() override { rest_.EndScreenDrawing(); }

 private:
  // Nothing is kept, so a step is nothing to this reader.
  void BeginStep() override {}
  void EndStep() override {}

  bool IsTopLevel(platform::x11::XWindow w, platform::x11::XWindow parent);
  // The child of the root that holds `w` (its frame), `w` itself for a child of the root.
  platform::x11::XWindow RootChildOf(platform::x11::XWindow w);
  platform::x11::XWindow Owner(platform::x11::XWindow w);

  platform::x11::Connection& conn_;
  platform::x11::WindowReads reads_;
  platform::x11::X11Desktop rest_;  // used outside any step: it keeps nothing either
};

}  // namespace kest::xtest
