#include "components/info/marquee.h"

#include "components/info/info_texts.h"
#include "components/info/system_figures.h"
#include "toolkit/controls/paint_box.h"
#include "toolkit/timer.h"

namespace info {
namespace {

constexpr double kDelayPerMHz = 90.0;

}  // namespace

Marquee::Marquee() = default;
Marquee::~Marquee() = default;

void Marquee::Calibrate(platform::SystemFigures& figures) {
  if (FrameDelayCount != 0) return;
  FrameDelayCount = static_cast<std::int32_t>(EstimateClockMHz(figures) * kDelayPerMHz);
}

void Marquee::Start(tk::TPaintBox&, tk::TTimer& start_timer) {
  start_timer.SetEnabled(false);
  MarqueeStop = false;
}

void Marquee::Paint(tk::TPaintBox&) {
  if (!MarqueeReady) return;
}

void Marquee::Release() {
  MarqueeStop = true;
  MarqueeReady = false;
  StripBackground.reset();
  StripMask.reset();
  StripText.reset();
}

std::string MakeMarqueeText(std::string_view name, std::string_view year) {
  const std::string spaces(13, ' ');
  return std::string(kMakerName) + " " + std::string(name) + spaces + "\u2013" + spaces +
         YearLine(year);
}

}  // namespace info
