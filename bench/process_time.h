#pragma once
// The processor time a process has taken so far, for the load benchmarks that watch whole
// programs from outside.
#include <sys/types.h>

#include <fstream>
#include <sstream>
#include <string>

namespace bench {

// User and system time of a process, in clock ticks (sysconf(_SC_CLK_TCK) a second).
inline long CpuTicks(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat;
  std::getline(in, stat);
  // The fields after the name (which may hold spaces) start past its closing parenthesis.
  std::istringstream fields(stat.substr(stat.rfind(')') + 2));
  std::string field;
  long utime = 0, stime = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i) {
    if (i == 14) utime = std::stol(field);
    if (i == 15) stime = std::stol(field);
  }
  return utime + stime;
}

}  // namespace bench
