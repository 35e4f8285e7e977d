// The X11 text engine drawing a form's labels into an image: the first label of a fresh
// engine (the face found, opened and sized, its glyphs loaded), and the same labels drawn
// again, as every repaint of a form does; and the Info dialog's own paint with it. Needs
// the fonts, not an X server.
#include <benchmark/benchmark.h>

#include "gfx/image.h"
#include "info_form_paint.h"
#include "platform/x11/x11_text.h"
#include "toolkit/graphics/graphics_context.h"

namespace {

using platform::FontSpec;
using platform::TextRendering;
using platform::x11::FreeTypeTextEngine;

FontSpec FormFont(bool bold = false) {
  FontSpec f;
  f.name = "MS Sans Serif";
  f.height = -11;
  f.bold = bold;
  return f;
}

constexpr const char* kLabels[] = {"Fenster:",   "Breite:", "Höhe:", "Neue Größe",
                                   "Übernehmen", "1024",    "768",   "Kest-Software Brennik"};

void DrawLabels(FreeTypeTextEngine& engine, gfx::Image& img, TextRendering rendering) {
  int y = 0;
  for (const char* label : kLabels) {
    engine.Draw(img, img.Bounds(), 4, y, FormFont(), label, gfx::kBlack, rendering);
    y += 14;
  }
}

void BM_FirstLabelOfAFreshEngine(benchmark::State& state) {
  gfx::Image img(200, 20);
  for (auto _ : state) {
    FreeTypeTextEngine engine;
    engine.Draw(img, img.Bounds(), 4, 2, FormFont(), "Breite:", gfx::kBlack,
                TextRendering::kAntialiased);
    benchmark::DoNotOptimize(img.Pixels().data());
  }
}
BENCHMARK(BM_FirstLabelOfAFreshEngine)->Unit(benchmark::kMicrosecond);

void BM_FormLabelsFirstPaint(benchmark::State& state) {
  gfx::Image img(200, 120);
  for (auto _ : state) {
    state.PauseTiming();
    FreeTypeTextEngine engine;
    engine.Measure(FormFont(), "x");  // the face opened before, as the form's layout does
    state.ResumeTiming();
    DrawLabels(engine, img, TextRendering::kAntialiased);
    benchmark::DoNotOptimize(img.Pixels().data());
  }
}
BENCHMARK(BM_FormLabelsFirstPaint)->Unit(benchmark::kMicrosecond);

void BM_FormLabelsRepaint(benchmark::State& state) {
  const auto rendering = state.range(0) ? TextRendering::kAliased : TextRendering::kAntialiased;
  gfx::Image img(200, 120);
  FreeTypeTextEngine engine;
  DrawLabels(engine, img, rendering);
  for (auto _ : state) {
    DrawLabels(engine, img, rendering);
    benchmark::DoNotOptimize(img.Pixels().data());
  }
}
BENCHMARK(BM_FormLabelsRepaint)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The Info dialog's own paint with this engine's slanted names.
void BM_InfoFormPaint(benchmark::State& state) {
  FreeTypeTextEngine engine;
  const tk::GraphicsContext context(engine);
  const tk::GraphicsContext::Install installed(context);
  bench::RunInfoFormPaint(state);
}
BENCHMARK(BM_InfoFormPaint);

}  // namespace
