#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/system_figures.h"

namespace platform::x11 {

class LinuxFigures : public SystemFigures {
 public:
  MemoryStatus PhysicalMemory() override;
  std::uint64_t TimeStampCounter() override;
  void Sleep(unsigned ms) override;
  SavedPriority RaisePriority() override;
  void RestorePriority(const SavedPriority& saved) override;
  std::string DecimalSeparator() override;
  std::uint32_t ClockSeed() override;
};

// MemTotal and MemAvailable of a /proc/meminfo text, in bytes; nothing when the text has no
// total. Kernels without MemAvailable give free + buffers + cached instead.
std::optional<MemoryStatus> ParseMeminfo(std::string_view text);

}  // namespace platform::x11
