#include "platform/fake/fake_system_figures.h"

#include "platform/fake/fake_event_loop.h"

namespace platform::fake {

void FakeSystemFigures::Sleep(unsigned ms) {
  log_.push_back("sleep " + std::to_string(ms));
  clock_.AdvanceClock(ms);
  tsc_ += ticks_per_ms_ * ms;
}

SavedPriority FakeSystemFigures::RaisePriority() {
  log_.push_back("raise");
  const SavedPriority before = current_;
  current_ = {0x100, 15};  // real-time class, time-critical thread
  return before;
}

void FakeSystemFigures::RestorePriority(const SavedPriority& saved) {
  log_.push_back("restore");
  current_ = saved;
}

}  // namespace platform::fake
