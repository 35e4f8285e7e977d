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

// The figures of sysinfo(2), for a system without a readable /proc/meminfo, in bytes,
// saturated. Its "available" is free plus buffers: the kernel's estimate of what can be had
// without swapping (MemAvailable) and the page cache are only in /proc, so it is below the
// available figure by what the cache would give back, but above the bare free one.
MemoryStatus MemoryFromSysinfo(std::uint64_t total_units, std::uint64_t free_units,
                               std::uint64_t buffer_units, std::uint64_t unit_bytes);

}  // namespace platform::x11
