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

// A caption in other scripts, as a form shows the picked window's: the first one that needs
// a face the font's lacks (fontconfig started and asked, the face opened and sized), the
// first shaped one (HarfBuzz and FriBidi opened, the face's shaper made), and a shaped one
// drawn again.
constexpr const char* kChineseCaption = "中文窗口标题";
constexpr const char* kArabicCaption = "نافذة عربية - المحرر";

// The first draw of `caption` (bold, as the caption field draws it) in a fresh engine that
// has drawn the forms' labels and then done `before`, untimed.
template <typename F>
void TimeFirstCaption(benchmark::State& state, const char* caption, F before) {
  gfx::Image img(200, 20);
  for (auto _ : state) {
    state.PauseTiming();
    {
      FreeTypeTextEngine engine;
      DrawLabels(engine, img, TextRendering::kAntialiased);
      before(engine);
      state.ResumeTiming();
      engine.Draw(img, img.Bounds(), 4, 2, FormFont(true), caption, gfx::kBlack,
                  TextRendering::kAntialiased);
      benchmark::DoNotOptimize(img.Pixels().data());
      state.PauseTiming();
    }
    state.ResumeTiming();
  }
}

void BM_FirstCaptionNeedingAnotherFace(benchmark::State& state) {
  TimeFirstCaption(state, kChineseCaption, [](FreeTypeTextEngine&) {});
}
BENCHMARK(BM_FirstCaptionNeedingAnotherFace)->Unit(benchmark::kMillisecond);

void BM_FirstShapedArabicCaption(benchmark::State& state) {
  // The face that has Arabic found already: what is left is the libraries and shaping.
  TimeFirstCaption(state, kArabicCaption,
                   [](FreeTypeTextEngine& engine) { engine.Measure(FormFont(true), "ب"); });
}
BENCHMARK(BM_FirstShapedArabicCaption)->Unit(benchmark::kMicrosecond);

void BM_ShapedArabicCaptionRepaint(benchmark::State& state) {
  gfx::Image img(200, 20);
  FreeTypeTextEngine engine;
  engine.Draw(img, img.Bounds(), 4, 2, FormFont(true), kArabicCaption, gfx::kBlack,
              TextRendering::kAntialiased);
  for (auto _ : state) {
    engine.Draw(img, img.Bounds(), 4, 2, FormFont(true), kArabicCaption, gfx::kBlack,
                TextRendering::kAntialiased);
    benchmark::DoNotOptimize(img.Pixels().data());
  }
}
BENCHMARK(BM_ShapedArabicCaptionRepaint)->Unit(benchmark::kMicrosecond);

// The Info dialog's own paint with this engine's slanted names.
void BM_InfoFormPaint(benchmark::State& state) {
  FreeTypeTextEngine engine;
  const tk::GraphicsContext context(engine);
  const tk::GraphicsContext::Install installed(context);
  bench::RunInfoFormPaint(state);
}
BENCHMARK(BM_InfoFormPaint);

}  // namespace
