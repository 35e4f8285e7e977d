#include "platform/x11/x11_deferred.h"

#include <utility>

namespace platform::x11 {

void DeferredJobs::RunDeferred() {
  std::vector<std::function<void()>> jobs;
  jobs.swap(jobs_);
  for (auto& job : jobs) job();
}

}  // namespace platform::x11
