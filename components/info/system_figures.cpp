#include "components/info/system_figures.h"

#include <algorithm>
#include <limits>

#include "platform/system_figures.h"

namespace info {
namespace {

constexpr double kMicrosecondsPerMeasurement = 500000.0;
constexpr unsigned kSettleMs = 10;
constexpr unsigned kMeasureMs = 500;
constexpr int kMaxDecimals = 6;
constexpr const char* kUnits[] = {"Byte", "KB", "MB", "GB", "TB"};

}  // namespace

double ClockMHzFromReadings(std::uint64_t first, std::uint64_t second) {
  const auto ticks = static_cast<std::uint32_t>(second - first);
  return static_cast<double>(ticks) / kMicrosecondsPerMeasurement;
}

double EstimateClockMHz(platform::SystemFigures& figures) {
  const platform::SavedPriority saved = figures.RaisePriority();
  figures.Sleep(kSettleMs);
  const std::uint64_t first = figures.TimeStampCounter();
  figures.Sleep(kMeasureMs);
  const std::uint64_t second = figures.TimeStampCounter();
  figures.RestorePriority(saved);
  return ClockMHzFromReadings(first, second);
}

PhysicalMemory GetPhysicalMemory(platform::SystemFigures& figures) {
  const platform::MemoryStatus m = figures.PhysicalMemory();
  constexpr std::uint64_t kMost = std::numeric_limits<std::int64_t>::max();
  return {static_cast<std::int64_t>(std::min(m.total, kMost)),
          static_cast<std::int64_t>(std::min(m.available, kMost))};
}

std::string FormatSize(std::int64_t value, int decimals, std::string_view separator) {
  decimals = std::clamp(decimals, 0, kMaxDecimals);
  const bool negative = value < 0;
  // The magnitude as unsigned, so the most negative value has one too.
  const std::uint64_t magnitude =
      negative ? ~static_cast<std::uint64_t>(value) + 1u : static_cast<std::uint64_t>(value);
  int unit = 0;
  while (unit < 4 && magnitude >> (10 * unit) >= 1024) ++unit;
  // Scaling by 1024 is a shift, so the whole and the fractional part are exact integers;
  // the rounding works on them (the remainder stays below 2^40, times 10^6 below 2^60).
  const int shift = 10 * unit;
  std::uint64_t whole = magnitude >> shift;
  const std::uint64_t remainder = magnitude & ((std::uint64_t{1} << shift) - 1);
  std::uint64_t scale = 1;
  for (int i = 0; i < decimals; ++i) scale *= 10;
  std::uint64_t fraction = 0;
  if (shift > 0) {
    fraction = (remainder * scale + (std::uint64_t{1} << (shift - 1))) >> shift;
  }
  if (fraction == scale) {
    ++whole;
    fraction = 0;
  }
  std::string text = negative && (whole != 0 || fraction != 0) ? "-" : "";
  text += std::to_string(whole);
  if (decimals > 0) {
    std::string digits = std::to_string(fraction);
    text += separator;
    text.append(static_cast<std::size_t>(decimals) - digits.size(), '0');
    text += digits;
  }
  text += ' ';
  text += kUnits[unit];
  return text;
}

std::string FormatSize(std::int64_t value, int decimals, platform::SystemFigures& figures) {
  return FormatSize(value, decimals, figures.DecimalSeparator());
}

}  // namespace info
