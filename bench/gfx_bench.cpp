// The pixel work the programs do most: painting a button (block copies at button size), a
// marquee frame (copies at strip size), the button disc, and storing and loading images.
#include <benchmark/benchmark.h>

#include <vector>

#include "gfx/bmp.h"
#include "gfx/draw.h"
#include "gfx/raster_ops.h"

namespace {

gfx::Image Picture(int w, int h) {
  gfx::Image img(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) img.SetPixel(x, y, gfx::MakeColor(x * 5, y * 9, x ^ y));
  }
  return img;
}

void BitBltSrcPaint(benchmark::State& state) {
  const int w = static_cast<int>(state.range(0));
  const int h = static_cast<int>(state.range(1));
  const gfx::Image src = Picture(w, h);
  gfx::Image dst(w, h);
  for (auto _ : state) {
    gfx::BitBlt(dst, 0, 0, w, h, src, 0, 0, gfx::Rop::kSrcPaint);
    benchmark::DoNotOptimize(dst.Row(0));
  }
  state.SetItemsProcessed(state.iterations() * w * h);
}
BENCHMARK(BitBltSrcPaint)->Args({41, 41})->Args({530, 28});

void FilledEllipse41(benchmark::State& state) {
  gfx::Image img(41, 41);
  const gfx::Pen pen{gfx::kBlack};
  const gfx::Brush brush{gfx::kBlack, gfx::BrushStyle::kSolid};
  for (auto _ : state) {
    gfx::DrawEllipse(img, pen, brush, 0, 0, 41, 41);
    benchmark::DoNotOptimize(img.Row(0));
  }
}
BENCHMARK(FilledEllipse41);

void EllipseFillSpans41(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(gfx::EllipseFillSpans(0, 0, 41, 41));
}
BENCHMARK(EllipseFillSpans41);

void WriteBmp41(benchmark::State& state) {
  const gfx::Image img = Picture(41, 41);
  for (auto _ : state) benchmark::DoNotOptimize(gfx::WriteBmp(img));
}
BENCHMARK(WriteBmp41);

void ReadBmp41(benchmark::State& state) {
  const std::vector<std::uint8_t> bytes = gfx::WriteBmp(Picture(41, 41));
  for (auto _ : state) benchmark::DoNotOptimize(gfx::ReadBmp(bytes));
}
BENCHMARK(ReadBmp41);

}  // namespace
