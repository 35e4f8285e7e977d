// Without an X server the platform refuses with a message a person can act on.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/platform.h"

namespace {

class DisplayEnv : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* d = std::getenv("DISPLAY")) saved_ = d, had_ = true;
  }
  void TearDown() override {
    if (had_) {
      setenv("DISPLAY", saved_.c_str(), 1);
    } else {
      unsetenv("DISPLAY");
    }
  }
  bool had_ = false;
  std::string saved_;
};

TEST_F(DisplayEnv, CreateNativePlatformThrowsCannotOpenDisplay) {
  for (const char* display : {":987", ""}) {
    if (*display) {
      setenv("DISPLAY", display, 1);
    } else {
      unsetenv("DISPLAY");
    }
    try {
      auto p = platform::CreateNativePlatform();
      ADD_FAILURE() << "a platform without an X server";
    } catch (const platform::PlatformError& e) {
      std::string what = e.what();
      EXPECT_EQ(what.rfind("cannot open display", 0), 0u) << what;
      EXPECT_NE(what.find(display), std::string::npos) << what;
    }
  }
}

}  // namespace
