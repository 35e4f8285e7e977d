#include "round_trips.h"

#include <dlfcn.h>
#include <poll.h>

// libxcb, under Xlib, waits for a reply that has not come in yet in poll() on the connection,
// asking only to read; a flush asks to write as well. This definition in the benchmark
// program comes first in the dynamic linker's lookup, so every poll of the process passes
// here: one read wait on the counted connection is one round trip. Replies to requests sent
// together come in with the first and cost no wait of their own.
namespace {

struct Counted {
  int fd = -1;
  unsigned long round_trips = 0;
};
Counted g_counted;

using Poll = int (*)(pollfd*, nfds_t, int);

}  // namespace

extern "C" int poll(pollfd* fds, nfds_t n, int timeout) {
  static const Poll real = reinterpret_cast<Poll>(dlsym(RTLD_NEXT, "poll"));
  if (n == 1 && fds[0].fd == g_counted.fd && fds[0].events == POLLIN) ++g_counted.round_trips;
  return real(fds, n, timeout);
}

namespace bench {

void CountRoundTrips(Display* dpy) {
  g_counted = Counted{ConnectionNumber(dpy), 0};
}

unsigned long RoundTrips() {
  return g_counted.round_trips;
}

}  // namespace bench
