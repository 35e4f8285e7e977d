#pragma once
#include <cstdint>
#include <string>

namespace platform {

struct MemoryStatus {
  std::uint64_t total = 0;
  std::uint64_t available = 0;
};

// Scheduling state remembered before the clock measurement and restored after it.
struct SavedPriority {
  int process = 0;
  int thread = 0;
};

class SystemFigures {
 public:
  virtual ~SystemFigures() = default;
  virtual MemoryStatus PhysicalMemory() = 0;
  virtual std::uint64_t TimeStampCounter() = 0;
  virtual void Sleep(unsigned ms) = 0;
  // Raises the process and thread priority where allowed and says what they were.
  virtual SavedPriority RaisePriority() = 0;
  virtual void RestorePriority(const SavedPriority& saved) = 0;
  // The user's decimal separator as UTF-8 ("," for German).
  virtual std::string DecimalSeparator() = 0;
  // A seed for the random generator that changes from run to run.
  virtual std::uint32_t ClockSeed() = 0;
};

}  // namespace platform
