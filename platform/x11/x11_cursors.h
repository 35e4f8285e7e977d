#pragma once
// The cursor font's shapes, each made at its first use and kept until the display closes:
// the pointer crosses controls far more often than it changes shape.
#include <unordered_map>

#include "platform/x11/x11_ids.h"

namespace platform::x11 {

class FontCursors {
 public:
  explicit FontCursors(XDisplay* dpy) : dpy_(dpy) {}
  ~FontCursors();
  FontCursors(const FontCursors&) = delete;
  FontCursors& operator=(const FontCursors&) = delete;

  // The cursor font's shape `shape` (an XC_ number of X11/cursorfont.h).
  XCursor Get(unsigned shape);

 private:
  XDisplay* dpy_;
  std::unordered_map<unsigned, XCursor> made_;
};

}  // namespace platform::x11
