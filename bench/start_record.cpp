// The second start meter: from exec to the program's first drawing request after its
// top-level window was mapped, seen as the X server dispatches the program's requests (the
// RECORD extension), and the resident memory one second later. It shares nothing with
// start_bench's way of seeing a frame (no DAMAGE, no Expose, no window manager's windows), so
// the two check each other: under a window manager and bare they should agree closely.
//
//   start_record [--runs N] [--trace] LABEL=COMMAND [ARGS...] [-- LABEL=COMMAND ...]
//
// The program is the first client connected after the exec that makes a window on the root;
// that window's MapNotify (delivered to anyone) is its map; its first request that draws
// (core drawing, an image put, MIT-SHM's put, RENDER's compositing) after that is the frame.
// --trace prints when the client came, made the window, saw it mapped and drew (ms after exec).
// While a start is timed the meter asks the server a question every quarter millisecond (see
// RequestRecorder::Pulse), a little work for the server that start_bench does not make.
#include <cstdio>
#include <optional>
#include <set>
#include <string>

#include "start_runs.h"
#include "x_request_record.h"

int main(int argc, char** argv) {
  using namespace kest::bench;
  using kest::xtest::RecordedRequest;
  using Kind = RecordedRequest::Kind;
  StartOptions options = ParseStartArgs(argc, argv, "start_record");
  std::string error;
  auto recorder = kest::xtest::RequestRecorder::Start(&error);
  if (!recorder) {
    std::fprintf(stderr, "start_record: %s\n", error.c_str());
    return 1;
  }
  auto measure = [&](const Program& p, const Started& s, double deadline) -> std::optional<double> {
    std::set<uint32_t> new_clients;
    std::optional<uint32_t> program;
    uint32_t top = 0;
    double connected = -1, made = -1, mapped = -1;
    // A quiet program's requests would wait in the server until someone else is sent
    // anything: the pulse keeps them coming while the start is timed.
    recorder->Pulse(true);
    struct PulseOff {
      kest::xtest::RequestRecorder& r;
      ~PulseOff() { r.Pulse(false); }
    } pulse_off{*recorder};
    while (auto r = recorder->Next(deadline)) {
      if (r->at_ms < s.ExecMs()) continue;  // left from before this start
      if (r->kind == Kind::kClientStarted) {
        new_clients.insert(r->client);
        if (connected < 0) connected = r->at_ms;
      } else if (r->kind == Kind::kCreateTopLevel) {
        if (!program && new_clients.count(r->client)) {
          program = r->client;
          top = r->window;
          made = r->at_ms;
        }
      } else if (r->kind == Kind::kMapped) {
        if (top && r->window == top && mapped < 0) mapped = r->at_ms;
      } else if (program && r->client == *program && mapped >= 0) {
        if (options.trace) {
          std::fprintf(stderr, "%-10s connected %6.2f made %6.2f mapped %6.2f drawn %6.2f\n",
                       p.label.c_str(), connected - s.ExecMs(), made - s.ExecMs(),
                       mapped - s.ExecMs(), r->at_ms - s.ExecMs());
        }
        return r->at_ms;
      }
    }
    return std::nullopt;
  };
  auto idle = [&](double until) {
    while (kest::bench::NowMs() < until) recorder->Next(until);
  };
  auto between = [&] {
    // The window manager lets go of the windows before the next program starts.
    idle(kest::bench::NowMs() + 150);
  };
  RunRounds(options, measure, idle, between);
  return 0;
}
