#pragma once
// The machine as the Info dialog shows it: the processor clock that paces the caption
// marquee, the physical memory of the "RAM-Info" box, and byte counts as short texts.
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {
class SystemFigures;
}

namespace info {

// Counter ticks per microsecond between two readings taken 500 ms apart. Only the low 32
// bits of the difference count, so clocks of 2^32 ticks per 500 ms (about 8590 MHz) and
// more wrap.
double ClockMHzFromReadings(std::uint64_t first, std::uint64_t second);

// Reads the time-stamp counter twice, 500 ms apart, at the highest priority the system
// grants (restored afterwards, thread first); blocks for about 510 ms.
double EstimateClockMHz(platform::SystemFigures& figures);

struct PhysicalMemory {
  std::int64_t total = 0;
  std::int64_t free = 0;
};
// As the system reports them, in 64-bit figures (no cap at 4 GB); a figure beyond what the
// texts and the gauge count in (signed 64 bits) stands at their largest, never wraps round.
PhysicalMemory GetPhysicalMemory(platform::SystemFigures& figures);

// "1,5 KB": the value scaled by 1024 at most four times (Byte, KB, MB, GB, TB), with
// `decimals` places (0 to 6) rounded half away from zero, the given decimal separator, no
// thousands separator, one space and the unit. Exact for every 64-bit value.
std::string FormatSize(std::int64_t value, int decimals, std::string_view separator);
// The same with the user's decimal separator.
std::string FormatSize(std::int64_t value, int decimals, platform::SystemFigures& figures);

}  // namespace info
