#pragma once
// The events of an xcb connection, each stamped when it was read from the server: a reader
// thread waits for them, so a round trip the meter makes meanwhile delays no stamp.
#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <thread>

#include "tests/lib/stamped_queue.h"

namespace kest::bench {

struct FreeXcb {
  void operator()(void* p) const { std::free(p); }
};
using XcbEvent = std::unique_ptr<xcb_generic_event_t, FreeXcb>;

struct StampedEvent {
  XcbEvent event;
  double at_ms;
};

class StampedEvents {
 public:
  explicit StampedEvents(xcb_connection_t* c);
  ~StampedEvents();
  StampedEvents(const StampedEvents&) = delete;
  StampedEvents& operator=(const StampedEvents&) = delete;

  // The next event, waiting until `deadline_ms` (monotonic) at most.
  std::optional<StampedEvent> Next(double deadline_ms) { return queue_.Next(deadline_ms); }

 private:
  void Read();

  xcb_connection_t* c_;
  xcb_window_t wake_ = 0;  // an unmapped window of ours: a message to it ends the reader
  xcb_atom_t stop_ = 0;
  testlib::StampedQueue<StampedEvent> queue_;
  std::thread reader_;
};

}  // namespace kest::bench
