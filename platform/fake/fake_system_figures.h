#pragma once
// Machine figures a test sets. Sleeping moves the fake clock (without running anything, as
// a blocked thread runs nothing) and the time-stamp counter at the rate the test chose.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/system_figures.h"

namespace platform::fake {

class FakeEventLoop;

class FakeSystemFigures : public SystemFigures {
 public:
  explicit FakeSystemFigures(FakeEventLoop& clock) : clock_(clock) {}

  MemoryStatus PhysicalMemory() override { return memory_; }
  std::uint64_t TimeStampCounter() override { return tsc_; }
  void Sleep(unsigned ms) override;
  SavedPriority RaisePriority() override;
  void RestorePriority(const SavedPriority& saved) override;
  std::string DecimalSeparator() override { return separator_; }
  std::uint32_t ClockSeed() override { return seed_; }

  void SetPhysicalMemory(MemoryStatus m) { memory_ = m; }
  void SetTimeStampCounter(std::uint64_t v) { tsc_ = v; }
  // Counter ticks per millisecond of sleep.
  void SetTicksPerMs(std::uint64_t ticks) { ticks_per_ms_ = ticks; }
  void SetDecimalSeparator(std::string s) { separator_ = std::move(s); }
  void SetClockSeed(std::uint32_t s) { seed_ = s; }
  // "raise", "restore" and "sleep N", in order of the calls.
  const std::vector<std::string>& Log() const { return log_; }
  SavedPriority Current() const { return current_; }

 private:
  FakeEventLoop& clock_;
  MemoryStatus memory_{512ull * 1024 * 1024, 256ull * 1024 * 1024};
  std::uint64_t tsc_ = 0;
  std::uint64_t ticks_per_ms_ = 1000000;
  std::string separator_ = ",";
  std::uint32_t seed_ = 12345;
  SavedPriority current_{0x20, 0};  // normal process class, normal thread priority
  std::vector<std::string> log_;
};

}  // namespace platform::fake
