#pragma once
// The Info dialog's own paint as the dialog does it (the band, the corners, the program's
// name slanted twice around OK), with whatever text engine the current graphics context
// has: the fake's in info_bench, the X11 engine's in text_bench.
#include <benchmark/benchmark.h>

#include "components/info/backdrop.h"
#include "toolkit/graphics/graphics.h"

namespace bench {

inline void RunInfoFormPaint(benchmark::State& state) {
  tk::TBitmap form(564, 467);
  form.Canvas().Brush().SetStyle(tk::bsClear);
  form.Canvas().Font().SetName("Arial");
  form.Canvas().Font().SetHeight(-24);
  info::FormPaintGeometry g;
  g.width = 564;
  g.height = 467;
  g.band_top = 174;
  g.accent = 0xC0E0F0;
  g.ok = gfx::Rect::FromSize(217, 400, 129, 49);
  g.name = "Kalvoro";
  for (auto _ : state) {
    info::PaintGradientsAndNames(form.Canvas(), g);
    benchmark::DoNotOptimize(form.Image().Pixel(0, 200));
  }
}

}  // namespace bench
