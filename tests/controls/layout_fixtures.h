#pragma once
// The layout sources under tests/controls/layouts/, built into the test (so it runs the same
// from any directory, also under Wine).
#include <string_view>

namespace tk::testing_support {

struct LayoutFixture {
  std::string_view name;  // file name without ".layout"
  std::string_view text;
};

extern const LayoutFixture kLayoutFixtures[];
extern const int kLayoutFixtureCount;

}  // namespace tk::testing_support
