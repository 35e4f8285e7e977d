// The Info dialog's own drawing: one marquee frame (four block transfers) and its busy-wait,
// the form's paint
// (band, corners, two slanted names) and the backdrop with its two emblem copies. On the
// fake platform, whose bitmap font stands in for the system's text engine.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "components/info/backdrop.h"
#include "components/info/marquee.h"
#include "gfx/bmp.h"
#include "info_form_paint.h"
#include "platform/fake/fake_platform.h"
#include "toolkit/controls/image.h"
#include "toolkit/forms/application.h"
#include "toolkit/forms/random.h"
#include "toolkit/graphics/graphics.h"

namespace {

gfx::Image ReadPicture(const char* name) {
  std::ifstream in(std::string(KEST_SOURCE_DIR "/resources/info/") + name, std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                        std::istreambuf_iterator<char>()};
  return gfx::ReadBmp(bytes);
}

struct App {
  platform::fake::FakePlatform fake;
  tk::TApplication app{fake};
};

void MarqueeFrame(benchmark::State& state) {
  App a;
  info::Marquee m;
  // A text of the width the fake font gives "Kest-Software Kalvoro ... Tavenor".
  const int text_width = static_cast<int>(state.range(0));
  m.StripBackground = std::make_unique<tk::TBitmap>();
  m.StripBackground->SetImage(ReadPicture("caption-strip.bmp"));
  m.StripBackground->SetSize(530, 28);
  m.StripMask = std::make_unique<tk::TBitmap>(text_width, 27);
  m.StripMask->Canvas().Font().SetHeight(-22);
  m.StripMask->Canvas().TextOut(0, 0, "Kest-Software Kalvoro");
  m.StripMask->Mask(tk::clWhite);
  m.StripText = std::make_unique<tk::TBitmap>(text_width, 27);
  m.StripFrame = std::make_unique<tk::TBitmap>(text_width + 1, 27);
  tk::TBitmap strip(529, 27);
  m.MarqueeX = 529;
  for (auto _ : state) {
    if (--m.MarqueeX < -text_width) m.MarqueeX = 530;
    m.ComposeFrame(strip.Canvas());
    benchmark::DoNotOptimize(strip.Image().Pixel(0, 0));
  }
}
BENCHMARK(MarqueeFrame)->Arg(600)->Arg(1200);

// The busy-wait of one frame at a calibrated count (90 per MHz: 225000 at 2500 MHz); its
// time per root is what the calibration took to be about 40 cycles.
void FrameBusyWait(benchmark::State& state) {
  const auto count = static_cast<std::int32_t>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(info::SpinSquareRoots(count));
  state.SetItemsProcessed(state.iterations() * (count + 1));
}
BENCHMARK(FrameBusyWait)->Arg(225000);

void FormPaint(benchmark::State& state) {
  App a;
  bench::RunInfoFormPaint(state);
}
BENCHMARK(FormPaint);

void Backdrop(benchmark::State& state) {
  App a;
  tk::TImage emblem(nullptr);
  emblem.SetPictureImage(ReadPicture("emblem.bmp"));
  tk::TImage video(nullptr);
  video.SetBounds(0, 0, 559, 145);
  tk::TRandom random;
  for (auto _ : state) {
    video.Picture().Clear();
    benchmark::DoNotOptimize(info::DrawBackdrop(video, emblem, random));
  }
}
BENCHMARK(Backdrop);

}  // namespace
