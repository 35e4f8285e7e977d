#include <gtest/gtest.h>

#include "platform/x11/x11_deferred.h"

#include <string>
#include <vector>

namespace platform::x11 {
namespace {

TEST(DeferredJobs, RunInTheOrderDeferredOnceEachAndWhatTheyDeferWaitsForTheNextRound) {
  DeferredJobs jobs;
  std::vector<std::string> ran;
  jobs.Defer([&] { ran.push_back("first"); });
  jobs.Defer([&] {
    ran.push_back("second");
    // As a focus handler run from a job would: its own job belongs after the next batch.
    jobs.Defer([&] { ran.push_back("deferred by second"); });
  });
  jobs.Defer([&] { ran.push_back("third"); });
  jobs.RunDeferred();
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "third"}));
  jobs.RunDeferred();
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "third", "deferred by second"}));
  jobs.RunDeferred();
  EXPECT_EQ(ran.size(), 4u) << "a job ran twice";
}

}  // namespace
}  // namespace platform::x11
