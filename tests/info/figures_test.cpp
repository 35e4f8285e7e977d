// The figures of the "RAM-Info" box and the clock that paces the marquee.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "components/info/system_figures.h"
#include "platform/fake/fake_event_loop.h"
#include "platform/fake/fake_system_figures.h"

namespace info_test {
namespace {

constexpr std::int64_t KB = 1024, MB = KB * KB, GB = MB * KB, TB = GB * KB;

TEST(FormatSize, ScalesByPowersOf1024WithTheLocalesSeparator) {
  struct Case {
    std::int64_t value;
    const char* comma;  // German
    const char* point;  // English
  };
  const Case cases[] = {
      {.value = 0, .comma = "0,0 Byte", .point = "0.0 Byte"},
      {.value = 1, .comma = "1,0 Byte", .point = "1.0 Byte"},
      {.value = 1023, .comma = "1023,0 Byte", .point = "1023.0 Byte"},
      {.value = 1024, .comma = "1,0 KB", .point = "1.0 KB"},
      {.value = 1536, .comma = "1,5 KB", .point = "1.5 KB"},
      // A half rounds away from zero, as the classic fixed format does.
      {.value = 1280, .comma = "1,3 KB", .point = "1.3 KB"},
      {.value = 1024 * KB - 1, .comma = "1024,0 KB", .point = "1024.0 KB"},
      {.value = 512 * MB, .comma = "512,0 MB", .point = "512.0 MB"},
      {.value = 4294967295, .comma = "4,0 GB", .point = "4.0 GB"},
      {.value = 23 * GB + 512 * MB, .comma = "23,5 GB", .point = "23.5 GB"},
      {.value = 3 * TB, .comma = "3,0 TB", .point = "3.0 TB"},
      // The unit stops at TB; the number keeps all its digits.
      {.value = 1024 * TB, .comma = "1024,0 TB", .point = "1024.0 TB"},
      {.value = std::numeric_limits<std::int64_t>::max(),
       .comma = "8388608,0 TB",
       .point = "8388608.0 TB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(info::FormatSize(c.value, 1, ","), c.comma);
    EXPECT_EQ(info::FormatSize(c.value, 1, "."), c.point);
  }
}

TEST(FormatSize, OtherDecimalPlaces) {
  EXPECT_EQ(info::FormatSize(1536, 0, ","), "2 KB");
  EXPECT_EQ(info::FormatSize(1024 + 1, 3, ","), "1,001 KB");
  EXPECT_EQ(info::FormatSize(999, 2, "."), "999.00 Byte");
  // A fraction that rounds up to the next whole number carries.
  EXPECT_EQ(info::FormatSize(2 * KB - 1, 1, ","), "2,0 KB");
}

TEST(FormatSize, UsesTheUsersSeparator) {
  platform::fake::FakeEventLoop clock;
  platform::fake::FakeSystemFigures figures(clock);
  figures.SetDecimalSeparator("\u066B");  // Arabic decimal separator, two bytes of UTF-8
  EXPECT_EQ(info::FormatSize(1536, 1, figures), "1\u066B5 KB");
}

TEST(PhysicalMemory, FiguresBeyondSigned64BitsStandAtTheLargestInsteadOfWrapping) {
  constexpr std::uint64_t kAll = ~std::uint64_t{0};
  constexpr std::int64_t kMost = std::numeric_limits<std::int64_t>::max();
  // A MemTotal near 2^64 kB: the parser caps it just below 2^64 bytes.
  constexpr std::uint64_t kNearAll = kAll / 1024 * 1024;
  const struct {
    const char* name;
    platform::MemoryStatus reported;
    info::PhysicalMemory shown;
  } cases[] = {
      {.name = "ordinary",
       .reported = {.total = 8ull << 30, .available = 3ull << 30},
       .shown = {.total = 8 * GB, .free = 3 * GB}},
      {.name = "the largest signed figure",
       .reported = {.total = static_cast<std::uint64_t>(kMost), .available = 1},
       .shown = {.total = kMost, .free = 1}},
      {.name = "one beyond it",
       .reported = {.total = static_cast<std::uint64_t>(kMost) + 1, .available = 1},
       .shown = {.total = kMost, .free = 1}},
      {.name = "total near 2^64 kB",
       .reported = {.total = kNearAll, .available = 2 * TB},
       .shown = {.total = kMost, .free = 2 * TB}},
      {.name = "both at the top",
       .reported = {.total = kAll, .available = kAll},
       .shown = {.total = kMost, .free = kMost}},
  };
  platform::fake::FakeEventLoop clock;
  platform::fake::FakeSystemFigures figures(clock);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    figures.SetPhysicalMemory(c.reported);
    const info::PhysicalMemory m = info::GetPhysicalMemory(figures);
    EXPECT_EQ(m.total, c.shown.total);
    EXPECT_EQ(m.free, c.shown.free);
  }
}

TEST(ClockEstimate, TicksPerMicrosecondOverHalfASecond) {
  EXPECT_DOUBLE_EQ(info::ClockMHzFromReadings(0, 1000000000), 2000.0);
  EXPECT_DOUBLE_EQ(info::ClockMHzFromReadings(123456789, 123456789 + 1500000000), 3000.0);
  // Only the low 32 bits of the difference count: past 2^32 ticks the estimate wraps.
  const std::uint64_t wrap = std::uint64_t{1} << 32;
  EXPECT_DOUBLE_EQ(info::ClockMHzFromReadings(7, 7 + wrap + 500000), 1.0);
  // A counter that wrapped around 64 bits between the readings still gives the difference.
  EXPECT_DOUBLE_EQ(info::ClockMHzFromReadings(~std::uint64_t{0} - 99, 400000), 0.8002);
}

TEST(ClockEstimate, MeasuresAtRaisedPriorityAndRestoresIt) {
  platform::fake::FakeEventLoop clock;
  platform::fake::FakeSystemFigures figures(clock);
  figures.SetTicksPerMs(2400000);  // 2.4 GHz
  const platform::SavedPriority before = figures.Current();
  EXPECT_DOUBLE_EQ(info::EstimateClockMHz(figures), 2400.0);
  const std::vector<std::string> expected = {"raise", "sleep 10", "sleep 500", "restore"};
  EXPECT_EQ(figures.Log(), expected);
  EXPECT_EQ(figures.Current().process, before.process);
  EXPECT_EQ(figures.Current().thread, before.thread);
  EXPECT_EQ(clock.NowMs(), 510u);
}

}  // namespace
}  // namespace info_test
