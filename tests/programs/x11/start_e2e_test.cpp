// A program's start as the X server sees it: the requests that put pictures into its main
// form, recorded as the server dispatches them. The form's picture is put once, whole, and not
// again while nothing changes: the exposure that the map brings is answered by that put.
#include <map>
#include <string>
#include <vector>

#include "program_e2e.h"
#include "tests/lib/stamped_queue.h"
#include "x_request_record.h"

namespace programs_e2e {
namespace {

using kest::testlib::MonotonicMs;
using kest::xtest::ChildProcess;
using kest::xtest::RecordedRequest;
using kest::xtest::WindowManager;
using kest::xtest::XServer;

struct StartCase {
  const char* name;
  const char* program;
  const char* caption;
  WindowManager wm;
};

void PrintTo(const StartCase& c, std::ostream* os) {
  *os << c.name;
}

class StartOnX11 : public ::testing::TestWithParam<StartCase> {};

TEST_P(StartOnX11, TheFormsPictureIsPutOnceWholeAndNotAgainWhileNothingChanges) {
  const StartCase& c = GetParam();
  XServer server(c.wm);
  std::string error;
  auto recorder = kest::xtest::RequestRecorder::Start(&error);
  ASSERT_TRUE(recorder) << error;
  ChildProcess program({c.program});
  const unsigned long form = WaitForWindow(c.caption);
  ASSERT_NE(form, 0u) << c.program << " did not come up";
  ASSERT_TRUE(kest::xtest::ScreenArea().WaitSteady()) << "the screen kept changing";
  const gfx::Rect client = ClientRect(form);
  // Whatever the start brings comes well within this: the form has stood still since.
  const double until = MonotonicMs() + 1000;
  const uint32_t ours = recorder->ClientOf(static_cast<uint32_t>(form));
  std::vector<RecordedRequest> puts;
  while (auto r = recorder->Next(until)) {
    if (r->kind == RecordedRequest::Kind::kDraw && r->client == ours && r->window == form) {
      puts.push_back(*r);
    }
  }
  ASSERT_FALSE(puts.empty()) << "no drawing of the form was recorded";
  for (const RecordedRequest& p : puts) {
    SCOPED_TRACE(::testing::Message()
                 << "a put of " << p.width << " x " << p.height << " at " << p.x << ", " << p.y);
    EXPECT_TRUE(p.IsImagePut()) << "the form draws nothing but its pictures";
  }
  EXPECT_EQ(puts.size(), 1u) << "the unchanged picture was put again, "
                             << puts.back().at_ms - puts.front().at_ms << " ms after the first";
  EXPECT_EQ(puts.front().x, 0);
  EXPECT_EQ(puts.front().y, 0);
  EXPECT_EQ(puts.front().width, client.Width());
  EXPECT_EQ(puts.front().height, client.Height());
}

INSTANTIATE_TEST_SUITE_P(
    Programs, StartOnX11,
    ::testing::Values(
        StartCase{"BrennikUnderOpenbox", KEST_BRENNIK, "Kalvoro", WindowManager::kOpenbox},
        StartCase{"BrennikBare", KEST_BRENNIK, "Kalvoro", WindowManager::kNone},
        StartCase{"MeasureUnderOpenbox", KEST_MEASURE, "Trelquist", WindowManager::kOpenbox},
        StartCase{"MeasureBare", KEST_MEASURE, "Trelquist", WindowManager::kNone}),
    [](const ::testing::TestParamInfo<StartCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace programs_e2e
