#pragma once
// Our windows that no one picks: menus, hints and the screen drawings' overlays. They lie
// above the windows the user points at, so WindowFromPoint looks through them, and the
// picking code leaves their event selection to their makers.
#include <unordered_set>

#include "platform/x11/x11_ids.h"

namespace platform::x11 {

class Overlays {
 public:
  Overlays() = default;
  Overlays(const Overlays&) = delete;
  Overlays& operator=(const Overlays&) = delete;

  void Add(XWindow w) { windows_.insert(w); }
  void Remove(XWindow w) { windows_.erase(w); }
  bool Contains(XWindow w) const { return windows_.count(w) != 0; }

 private:
  std::unordered_set<XWindow> windows_;
};

}  // namespace platform::x11
