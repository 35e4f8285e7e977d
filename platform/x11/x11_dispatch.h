#pragma once
// Which of our windows an X event is for, and who else sees every event. The loop hands each
// event it reads to Dispatch; so do the loops of our own that run inside a handler (the move
// loop), so that the windows are not deaf while it runs.
#include <unordered_map>
#include <vector>

#include "platform/x11/x11_event_sink.h"
#include "platform/x11/x11_ids.h"

namespace platform::x11 {

class Connection;

class Dispatcher {
 public:
  explicit Dispatcher(Connection& conn) : conn_(conn) {}
  Dispatcher(const Dispatcher&) = delete;
  Dispatcher& operator=(const Dispatcher&) = delete;

  // The windows whose events we dispatch.
  void Register(XWindow w, EventSink* sink) { sinks_[w] = sink; }
  void Unregister(XWindow w) { sinks_.erase(w); }
  EventSink* Find(XWindow w) const;
  bool IsOurs(XWindow w) const { return sinks_.count(w) != 0; }
  template <typename F>
  void ForEachSink(F f) const {
    for (const auto& entry : sinks_) f(entry.second);
  }
  // Receivers of every event dispatched, whatever window it is for, before its own window's.
  void AddWatcher(EventSink* w) { watchers_.push_back(w); }
  void RemoveWatcher(EventSink* w) { std::erase(watchers_, w); }

  // Hands one event to the connection's own readers, the watchers, the input method and then
  // to the window it is for.
  void Dispatch(XEvent& ev);

  // The server time of the last user event dispatched, for focus and window manager requests:
  // only what passes here tells it.
  XTime LastEventTime() const { return last_time_; }

 private:
  void NoteEventTime(XTime t) {
    if (t != kCurrentTime) last_time_ = t;
  }

  Connection& conn_;
  XTime last_time_ = kCurrentTime;
  std::unordered_map<XWindow, EventSink*> sinks_;
  std::vector<EventSink*> watchers_;
};

}  // namespace platform::x11
