#pragma once
#include "platform/x11/x11_ids.h"

namespace platform::x11 {

// Receives the X events of one window of ours.
class EventSink {
 public:
  virtual ~EventSink() = default;
  virtual void HandleEvent(XEvent& ev) = 0;
};

}  // namespace platform::x11
