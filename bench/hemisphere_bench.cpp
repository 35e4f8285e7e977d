// Cost of the round button's image synthesis and of its paint. The synthesis should cost a
// roughly constant time per pixel (the "pixels" rate), whatever the size. The BM_Rebuild
// ones call the synthesis alone, with work images of its own each time; BM_Button* go
// through the component as a look change does (look gathered from the properties). Only the
// component's interface and the synthesis's three-image call are used, so the same file
// measures older builds too (bench/compare-hemisphere).
#include <benchmark/benchmark.h>

#include "components/hemisphere/Hemibtn.h"
#include "components/hemisphere/rebuild_images.h"

namespace {

gfx::Image WindowGlyph(int size = 32) {
  gfx::Image g(size, size);
  const int bar = size * 6 / 32;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const bool frame = x == 0 || y == 0 || x == size - 1 || y == size - 1 || y < bar;
      g.SetPixel(x, y, frame ? gfx::MakeColor(0, 0, 128) : gfx::kWhite);
    }
  }
  return g;
}

void Rebuild(benchmark::State& state, hemi::HemisphereLook look) {
  gfx::Image out, in, mask;
  for (auto _ : state) {
    hemi::RebuildImages(look, nullptr, {out, in, mask});
    benchmark::DoNotOptimize(out.Row(0));
  }
  state.counters["pixels"] = benchmark::Counter(static_cast<double>(look.width) * look.height,
                                                benchmark::Counter::kIsIterationInvariantRate);
}

hemi::HemisphereLook Sized(int size) {
  hemi::HemisphereLook look;
  look.width = look.height = size;
  return look;
}

void BM_RebuildDefault25(benchmark::State& state) {
  Rebuild(state, Sized(25));
}

void BM_RebuildGlyph41(benchmark::State& state) {
  static const gfx::Image glyph = WindowGlyph();
  hemi::HemisphereLook look = Sized(41);
  look.glyph = &glyph;
  look.glyph_valid = true;
  look.glyph_mapped = state.range(0) != 0;
  Rebuild(state, look);
}

// The mapped window glyph at the pick button's size times a display's scale: 41 at 100 %,
// 82 at 200 %.
void BM_RebuildMappedGlyphScaled(benchmark::State& state) {
  static const gfx::Image glyph = WindowGlyph();
  hemi::HemisphereLook look = Sized(static_cast<int>(state.range(0)));
  look.glyph = &glyph;
  look.glyph_valid = true;
  look.glyph_mapped = true;
  Rebuild(state, look);
}

void BM_RebuildTwoBevels200(benchmark::State& state) {
  hemi::HemisphereLook look = Sized(200);
  look.bevel_inner = hemi::hbRaised;
  look.bevel_width = 4;
  Rebuild(state, look);
}

void BM_RebuildSized(benchmark::State& state) {
  Rebuild(state, Sized(static_cast<int>(state.range(0))));
}

// What a form rescaled to `dpi` rebuilds per round button: the programs' 25-pixel buttons
// (button 0) and the 41-pixel pick button with the window glyph (button 1), their size,
// bevel width and glyph scaled as the scaling does it (rounded, halves away from zero).
void BM_RebuildScaled(benchmark::State& state) {
  const int dpi = static_cast<int>(state.range(1));
  const auto scaled = [dpi](int v) { return (v * dpi + 48) / 96; };
  static gfx::Image glyph;
  hemi::HemisphereLook look = Sized(scaled(state.range(0) == 0 ? 25 : 41));
  look.bevel_width = scaled(2);
  if (state.range(0) != 0) {
    glyph = WindowGlyph(scaled(32));
    look.glyph = &glyph;
    look.glyph_valid = true;
  }
  Rebuild(state, look);
}

// A look change of a 41 x 41 button showing the window glyph: what the pick button costs
// when its look changes.
void BM_ButtonRebuildGlyph41(benchmark::State& state) {
  hemi::THemisphereButton button(nullptr);
  button.SetBounds(0, 0, 41, 41);
  tk::TBitmap glyph;
  glyph.SetImage(WindowGlyph());
  button.SetGlyph(&glyph);
  button.SetGlyphMapped(state.range(0) != 0);
  for (auto _ : state) {
    button.RebuildImages();
    benchmark::DoNotOptimize(button.ImageOut().Image().Row(0));
  }
  state.counters["pixels"] =
      benchmark::Counter(41.0 * 41.0, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_Paint41(benchmark::State& state) {
  hemi::THemisphereButton button(nullptr);
  button.SetBounds(0, 0, 41, 41);
  gfx::Image background(41, 41);
  background.Fill(0xC0C0C0);
  button.Canvas().BindImage(&background);
  for (auto _ : state) {
    button.Paint();
    benchmark::DoNotOptimize(background.Row(0));
  }
  button.Canvas().BindImage(nullptr);
  state.counters["pixels"] =
      benchmark::Counter(41.0 * 41.0, benchmark::Counter::kIsIterationInvariantRate);
}

}  // namespace

BENCHMARK(BM_RebuildDefault25);
BENCHMARK(BM_RebuildGlyph41)->ArgName("mapped")->Arg(0)->Arg(1);
BENCHMARK(BM_RebuildMappedGlyphScaled)->ArgName("size")->Arg(41)->Arg(82);
BENCHMARK(BM_RebuildTwoBevels200);
BENCHMARK(BM_RebuildSized)->ArgName("size")->Arg(25)->Arg(100)->Arg(250)->Arg(1000);
BENCHMARK(BM_RebuildScaled)
    ->ArgNames({"button", "dpi"})
    ->ArgsProduct({{0, 1}, {96, 144, 192}});
BENCHMARK(BM_ButtonRebuildGlyph41)->ArgName("mapped")->Arg(0)->Arg(1);
BENCHMARK(BM_Paint41);
