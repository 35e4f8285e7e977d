#pragma once
// Other programs' windows read one request at a time, each reply awaited before the next:
// the desktop's reads that are not sent together (the path to a point, where each level
// rests on the one above; a frame's client, off the picking step's usual path; a caption),
// shared by the desktop and the tests' reader that checks the desktop's batched reads.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/types.h"
#include "platform/x11/x11_ids.h"

namespace platform::x11 {

class Connection;
class Overlays;

namespace internal {
// Deeper than any real window tree; stops a walk on a tree that changes under it.
inline constexpr int kMaxDepth = 64;
}  // namespace internal

class WindowReads {
 public:
  // `before_read` hears of every window before anything is read from it.
  WindowReads(Connection& conn, const Overlays& overlays,
              std::function<void(XWindow)> before_read = {});

  struct Tree {
    XWindow parent = 0;
    std::vector<XWindow> children;  // bottom to top
  };
  std::optional<Tree> QueryTree(XWindow w);
  struct Attributes {
    int x = 0, y = 0, width = 0, height = 0, border_width = 0;
    bool viewable = false;
  };
  std::optional<Attributes> GetAttributes(XWindow w);
  bool HasWmState(XWindow w);
  // The windows that take the pointer at a screen point, from the child of the root down to
  // the deepest; our own overlays, menus and hints are looked through. Empty over the root.
  std::vector<XWindow> PathAt(Point p);
  // The client window somewhere below a frame, 0 when there is none.
  XWindow FindClient(XWindow frame);
  // The caption as UTF-8, cut to `max_chars` characters.
  std::string Caption(XWindow w, std::size_t max_chars);

 private:
  void Before(XWindow w) {
    if (before_read_) before_read_(w);
  }
  bool IsOurs(XWindow w) const;
  bool HaveShape();
  bool ContainsInShape(XWindow w, int x, int y);
  // The topmost child of `parent` at (x, y) (relative to `parent`) that is not ours.
  XWindow ScanForChild(XWindow parent, int x, int y);

  Connection& conn_;
  const Overlays& overlays_;
  std::function<void(XWindow)> before_read_;
  std::optional<bool> have_shape_;
};

}  // namespace platform::x11
