#pragma once
// Notice of every change to the windows the picking code has read: it selects structure,
// substructure, property and shape events on each foreign window before reading it (so no
// change after the read goes unseen), and counts the changes. As long as the count stands,
// what was read from those windows still holds.
#include <cstdint>
#include <unordered_set>

#include "platform/x11/x11_event_sink.h"
#include "platform/x11/x11_ids.h"

namespace platform::x11 {

class Connection;
class Dispatcher;
class Overlays;

class WindowWatch : public EventSink {
 public:
  WindowWatch(Connection& conn, Dispatcher& dispatch, const Overlays& overlays);
  ~WindowWatch() override;
  WindowWatch(const WindowWatch&) = delete;
  WindowWatch& operator=(const WindowWatch&) = delete;

  // Selects the events on `w` (no round trip). False for a window whose events we cannot
  // take without disturbing its own handling (one of ours): what was read from it is not
  // covered by the count.
  bool Watch(XWindow w);
  // Whether the root's changes are counted (from the first Watch on).
  bool RootWatched() const { return root_watched_; }
  // Changes seen so far.
  std::uint64_t Generation() const { return generation_; }
  // Counts the changes among the events already read from the server but not dispatched yet
  // (those sent before the reply just read), leaving them queued.
  void CountQueued();
  // A change made by ourselves.
  void Bump() { ++generation_; }
  // Events dispatched so far, whatever they were: a new one means the program has gone
  // back to its loop since.
  std::uint64_t Dispatched() const { return dispatched_; }

  // Every event the dispatcher dispatches comes here first.
  void HandleEvent(XEvent& ev) override {
    ++dispatched_;
    Note(ev);
  }

 private:
  friend int CountEach(XDisplay*, XEvent*, char*);  // an XIfEvent predicate
  void Note(const XEvent& ev);
  bool Relevant(const XEvent& ev) const;
  void WatchRoot();

  Connection& conn_;
  Dispatcher& dispatch_;
  const Overlays& overlays_;
  int shape_event_ = -1;  // ShapeNotify's event number; -1 without the extension
  bool root_watched_ = false;
  std::uint64_t generation_ = 0;
  std::uint64_t dispatched_ = 0;
  std::unordered_set<XWindow> watched_;
  // The properties the picking code reads; any other property may change freely.
  XAtom properties_[8] = {};
};

}  // namespace platform::x11
