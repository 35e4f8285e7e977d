#include <gtest/gtest.h>

#include "platform/x11/x11_figures.h"

#include <locale.h>
#include <sched.h>
#include <sys/resource.h>
#include <time.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string>

namespace platform::x11 {
namespace {

struct MeminfoCase {
  const char* text;
  bool ok;
  std::uint64_t total;
  std::uint64_t available;
};

TEST(ParseMeminfo, TotalAndAvailableInBytes) {
  const MeminfoCase cases[] = {
      {"MemTotal:       16318480 kB\nMemFree:  1000 kB\nMemAvailable:   12000000 kB\n", true,
       16318480ull * 1024, 12000000ull * 1024},
      // 64-bit figures: far beyond what 32 bits hold.
      {"MemTotal: 8589934592 kB\nMemAvailable: 4294967296 kB\n", true, 8589934592ull * 1024,
       4294967296ull * 1024},
      // Old kernels: free + buffers + cached.
      {"MemTotal: 1000 kB\nMemFree: 100 kB\nBuffers: 20 kB\nCached: 30 kB\n", true, 1024000,
       150 * 1024},
      // Available never above total, even from a garbled file.
      {"MemTotal: 10 kB\nMemAvailable: 99 kB\n", true, 10240, 10240},
      {"MemFree: 100 kB\n", false, 0, 0},
      {"", false, 0, 0},
      {"MemTotal: lots\n", false, 0, 0},
      {"MemTotal: 99999999999999999999999 kB\n", false, 0, 0},  // does not fit: refused
  };
  for (const MeminfoCase& c : cases) {
    auto m = ParseMeminfo(c.text);
    ASSERT_EQ(m.has_value(), c.ok) << c.text;
    if (!m) continue;
    EXPECT_EQ(m->total, c.total) << c.text;
    EXPECT_EQ(m->available, c.available) << c.text;
  }
}

TEST(MemoryFromSysinfo, UnitsInBytesSaturatedAndAvailableIsFreePlusBuffers) {
  constexpr std::uint64_t kAll = UINT64_MAX;
  struct Reported {
    std::uint64_t total, free, buffers, unit;
  };
  const struct {
    const char* name;
    Reported in;
    MemoryStatus want;
  } cases[] = {
      {.name = "bytes",
       .in = {.total = 1000, .free = 100, .buffers = 20, .unit = 1},
       .want = {.total = 1000, .available = 120}},
      {.name = "pages",
       .in = {.total = 1000, .free = 100, .buffers = 20, .unit = 4096},
       .want = {.total = 4096000, .available = 120 * 4096}},
      {.name = "a total beyond 64 bits saturates",
       .in = {.total = kAll / 2, .free = 1, .buffers = 0, .unit = 4},
       .want = {.total = kAll, .available = 4}},
      {.name = "a sum beyond 64 bits saturates, and stays within the total",
       .in = {.total = kAll, .free = kAll, .buffers = 5, .unit = 1},
       .want = {.total = kAll, .available = kAll}},
      {.name = "never more available than the total",
       .in = {.total = 10, .free = 8, .buffers = 8, .unit = 2},
       .want = {.total = 20, .available = 20}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const MemoryStatus m = MemoryFromSysinfo(c.in.total, c.in.free, c.in.buffers, c.in.unit);
    EXPECT_EQ(m.total, c.want.total);
    EXPECT_EQ(m.available, c.want.available);
  }
}

TEST(LinuxFigures, MemoryOfThisMachine) {
  LinuxFigures f;
  MemoryStatus m = f.PhysicalMemory();
  EXPECT_GT(m.total, 64ull << 20);
  EXPECT_GT(m.available, 0u);
  EXPECT_LE(m.available, m.total);
}

TEST(LinuxFigures, CounterAdvancesAcrossASleep) {
  LinuxFigures f;
  timespec a{}, b{};
  clock_gettime(CLOCK_MONOTONIC, &a);
  std::uint64_t t0 = f.TimeStampCounter();
  f.Sleep(20);
  std::uint64_t t1 = f.TimeStampCounter();
  clock_gettime(CLOCK_MONOTONIC, &b);
  EXPECT_GT(t1, t0);
  double ms = (b.tv_sec - a.tv_sec) * 1e3 + (b.tv_nsec - a.tv_nsec) / 1e6;
  EXPECT_GE(ms, 20.0);  // never shorter than asked
}

TEST(LinuxFigures, PriorityIsRestoredAsItWas) {
  LinuxFigures f;
  int nice_before = getpriority(PRIO_PROCESS, 0);
  int policy_before = sched_getscheduler(0);
  SavedPriority saved = f.RaisePriority();
  EXPECT_EQ(saved.process, nice_before);
  // Raised where allowed (as root here), never lowered.
  EXPECT_LE(getpriority(PRIO_PROCESS, 0), nice_before);
  f.RestorePriority(saved);
  EXPECT_EQ(getpriority(PRIO_PROCESS, 0), nice_before);
  EXPECT_EQ(sched_getscheduler(0), policy_before);
}

class LocaleEnv : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* old = std::getenv("LC_ALL");
    had_ = old != nullptr;
    if (old) old_ = old;
  }
  void TearDown() override {
    if (had_) {
      setenv("LC_ALL", old_.c_str(), 1);
    } else {
      unsetenv("LC_ALL");
    }
  }
  bool had_ = false;
  std::string old_;
};

TEST_F(LocaleEnv, DecimalSeparatorFallsBackToAPoint) {
  LinuxFigures f;
  setenv("LC_ALL", "C", 1);
  EXPECT_EQ(f.DecimalSeparator(), ".");
  setenv("LC_ALL", "xx_NOWHERE.UTF-8", 1);  // a locale that does not exist
  EXPECT_EQ(f.DecimalSeparator(), ".");
}

TEST_F(LocaleEnv, GermanDecimalCommaWithoutTouchingTheGlobalLocale) {
  // A German locale of our own, compiled into a temporary folder, so the test does not
  // depend on which locales the machine has installed.
  char dir[] = "/tmp/kest_locale_XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  std::string target = std::string(dir) + "/de_DE.UTF-8";
  std::string cmd = "localedef -i de_DE -f UTF-8 " + target + " >/dev/null 2>&1";
  if (std::system(cmd.c_str()) != 0) {
    std::system(("rm -rf " + std::string(dir)).c_str());
    GTEST_SKIP() << "localedef cannot build de_DE here";
  }
  setenv("LOCPATH", dir, 1);
  setenv("LC_ALL", "de_DE.UTF-8", 1);
  LinuxFigures f;
  EXPECT_EQ(f.DecimalSeparator(), ",");
  // The program's own number formatting keeps the C library's "C" numeric locale.
  EXPECT_STREQ(std::localeconv()->decimal_point, ".");
  unsetenv("LOCPATH");
  std::system(("rm -rf " + std::string(dir)).c_str());
}

TEST(LinuxFigures, ClockSeedsDiffer) {
  LinuxFigures f;
  std::uint32_t a = f.ClockSeed();
  f.Sleep(2);
  EXPECT_NE(a, f.ClockSeed());
}

}  // namespace
}  // namespace platform::x11
