#pragma once
// The tool runs without a window system: an application on the in-memory platform gives
// the button's caption the fake backend's bitmap font, the same on every host.
#include "platform/fake/fake_platform.h"
#include "toolkit/forms/application.h"

namespace hemibtn_render {

class TextSetup {
 public:
  TextSetup() = default;
  TextSetup(const TextSetup&) = delete;
  TextSetup& operator=(const TextSetup&) = delete;

 private:
  platform::fake::FakePlatform platform_;
  tk::TApplication app_{platform_};
};

}  // namespace hemibtn_render
