#pragma once
// Work to run once the events that are queued now have been dispatched: activation changes
// wait for this so that a focus move between two of our windows is seen as one move. The
// loop runs the jobs after each batch of events.
#include <functional>
#include <vector>

namespace platform::x11 {

class DeferredJobs {
 public:
  DeferredJobs() = default;
  DeferredJobs(const DeferredJobs&) = delete;
  DeferredJobs& operator=(const DeferredJobs&) = delete;

  void Defer(std::function<void()> job) { jobs_.push_back(std::move(job)); }
  // Runs the jobs deferred so far, in the order they came. Jobs may dispatch events
  // themselves and defer new jobs; those run in the next round, after the next batch.
  void RunDeferred();

 private:
  std::vector<std::function<void()>> jobs_;
};

}  // namespace platform::x11
