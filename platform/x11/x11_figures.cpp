#include "platform/x11/x11_figures.h"

#include <fcntl.h>
#include <langinfo.h>
#include <locale.h>
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/sysinfo.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <map>
#include <string>

#if defined(__x86_64__) || defined(__i386__)
#include <x86intrin.h>
#endif

namespace platform::x11 {

std::optional<MemoryStatus> ParseMeminfo(std::string_view text) {
  std::map<std::string_view, std::uint64_t> kb;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) continue;
    std::string_view value = line.substr(colon + 1);
    std::size_t digits = value.find_first_of("0123456789");
    if (digits == std::string_view::npos) continue;
    value = value.substr(digits);
    std::uint64_t v = 0;
    auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
    if (ec != std::errc()) continue;
    kb[line.substr(0, colon)] = v;
  }
  auto get = [&](std::string_view k) -> std::optional<std::uint64_t> {
    auto it = kb.find(k);
    if (it == kb.end()) return std::nullopt;
    return it->second;
  };
  auto total = get("MemTotal");
  if (!total) return std::nullopt;
  std::uint64_t available = 0;
  if (auto a = get("MemAvailable")) {
    available = *a;
  } else {
    available = get("MemFree").value_or(0) + get("Buffers").value_or(0) + get("Cached").value_or(0);
  }
  // Values are in kB (kibibytes); figures that would overflow are capped, not wrapped.
  constexpr std::uint64_t kMaxKb = UINT64_MAX / 1024;
  MemoryStatus m;
  m.total = std::min(*total, kMaxKb) * 1024;
  m.available = std::min(std::min(available, *total), kMaxKb) * 1024;
  return m;
}

MemoryStatus MemoryFromSysinfo(std::uint64_t total_units, std::uint64_t free_units,
                               std::uint64_t buffer_units, std::uint64_t unit_bytes) {
  auto bytes = [unit_bytes](std::uint64_t units) {
    std::uint64_t out = 0;
    return __builtin_mul_overflow(units, unit_bytes, &out) ? UINT64_MAX : out;
  };
  std::uint64_t available = 0;
  if (__builtin_add_overflow(free_units, buffer_units, &available)) available = UINT64_MAX;
  MemoryStatus m;
  m.total = bytes(total_units);
  m.available = std::min(bytes(available), m.total);
  return m;
}

namespace {

// The whole of a small file such as /proc/meminfo (empty when it cannot be read). Plain reads
// rather than a file stream: a stream brings the C++ library's locales into the program, some
// hundred kilobytes of code resident for this one read.
std::string ReadSmallFile(const char* path) {
  std::string text;
  const int fd = open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return text;
  char buf[4096];
  for (;;) {
    const ssize_t n = read(fd, buf, sizeof buf);
    if (n > 0) {
      text.append(buf, static_cast<std::size_t>(n));
    } else if (n == 0 || errno != EINTR) {
      break;
    }
  }
  close(fd);
  return text;
}

}  // namespace

MemoryStatus LinuxFigures::PhysicalMemory() {
  const std::string text = ReadSmallFile("/proc/meminfo");
  if (auto m = ParseMeminfo(text)) return *m;
  // No /proc: the kernel's own figures, free plus buffers for "available" (the C library's
  // _SC_AVPHYS_PAGES would give the bare free pages, and reads /proc itself besides).
  struct sysinfo info {};
  if (sysinfo(&info) != 0) return {};
  return MemoryFromSysinfo(info.totalram, info.freeram, info.bufferram,
                           info.mem_unit > 0 ? info.mem_unit : 1);
}

std::uint64_t LinuxFigures::TimeStampCounter() {
#if defined(__x86_64__) || defined(__i386__)
  return __rdtsc();
#else
  // Elsewhere a nanosecond clock: the clock estimate then reads 1000 "MHz".
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC_RAW, &ts);
  return static_cast<std::uint64_t>(ts.tv_sec) * 1000000000u +
         static_cast<std::uint64_t>(ts.tv_nsec);
#endif
}

void LinuxFigures::Sleep(unsigned ms) {
  timespec left{static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1000000L};
  while (nanosleep(&left, &left) != 0 && errno == EINTR) {
  }
}

// SavedPriority holds the nice value in `process` and, in `thread`, the scheduling policy
// in the high byte and its priority in the low byte.
SavedPriority LinuxFigures::RaisePriority() {
  SavedPriority saved;
  errno = 0;
  int nice_now = getpriority(PRIO_PROCESS, 0);
  saved.process = errno == 0 ? nice_now : 0;
  int policy = SCHED_OTHER;
  sched_param param{};
  pthread_getschedparam(pthread_self(), &policy, &param);
  saved.thread = (policy << 8) | (param.sched_priority & 0xFF);

  // The lowest nice value the limits allow (RLIMIT_NICE counts 20 - nice); failures leave
  // the priority as it was, which is all an unprivileged user can expect.
  int best = -20;
  rlimit lim{};
  if (getrlimit(RLIMIT_NICE, &lim) == 0 && lim.rlim_cur != RLIM_INFINITY) {
    best = std::max(-20, 20 - static_cast<int>(lim.rlim_cur));
  }
  if (best < saved.process && setpriority(PRIO_PROCESS, 0, best) != 0) {
    // A partial raise where only some is allowed.
    for (int n = best + 1; n < saved.process; ++n) {
      if (setpriority(PRIO_PROCESS, 0, n) == 0) break;
    }
  }
  sched_param fifo{};
  fifo.sched_priority = sched_get_priority_max(SCHED_FIFO);
  pthread_setschedparam(pthread_self(), SCHED_FIFO, &fifo);  // only with the privilege
  return saved;
}

void LinuxFigures::RestorePriority(const SavedPriority& saved) {
  // Thread first, then the process, in the order the clock measurement expects.
  sched_param param{};
  param.sched_priority = saved.thread & 0xFF;
  pthread_setschedparam(pthread_self(), saved.thread >> 8, &param);
  setpriority(PRIO_PROCESS, 0, saved.process);
}

std::string LinuxFigures::DecimalSeparator() {
  // The user's numeric locale, asked without changing the C library's global one.
  locale_t loc = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(0));
  if (loc == static_cast<locale_t>(0)) return ".";
  const char* radix = nl_langinfo_l(RADIXCHAR, loc);
  std::string out = radix && *radix ? radix : ".";
  freelocale(loc);
  return out;
}

std::uint32_t LinuxFigures::ClockSeed() {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  auto pid = static_cast<std::uint32_t>(getpid());
  return static_cast<std::uint32_t>(ts.tv_sec) ^ static_cast<std::uint32_t>(ts.tv_nsec) ^
         (pid << 16) ^ pid;
}

}  // namespace platform::x11
