// What the standing screen drawings add to a present of a label-sized area: nothing
// standing, drawings away from it (a rectangle test each), a band across it (a clipped draw
// on the fake desktop). The present itself is left out.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/fake/fake_platform.h"
#include "toolkit/forms/application.h"
#include "toolkit/forms/forms.h"
#include "toolkit/graphics/graphics.h"

namespace {

constexpr gfx::Rect kLabel{20, 80, 220, 100};

struct Setup {
  explicit Setup(int away, bool across) : app(fake) {
    fake.Desk().SetPresentsReachScreen(true);
    tk::TForm* form = app.CreateForm<tk::TForm>();
    form->SetBorderStyle(tk::bsNone);
    form->SetBounds(100, 100, 300, 200);
    form->Show();
    app.ProcessMessages();
    window = form->Handle();
    screen = fake.Desk().OpenScreenCanvas();
    canvas = std::make_unique<tk::TCanvas>();
    canvas->SetHandle(screen.get());
    canvas->Pen().SetMode(tk::pmNot);
    canvas->Pen().SetStyle(tk::psDashDot);
    for (int i = 0; i < away; ++i) canvas->Rectangle(500 + i, 10, 600 + i, 90);
    if (across) canvas->Rectangle(50, 190, 500, 400);
  }
  platform::fake::FakePlatform fake{{640, 480}};
  tk::TApplication app;
  platform::NativeWindow* window = nullptr;
  std::unique_ptr<platform::ScreenCanvas> screen;
  std::unique_ptr<tk::TCanvas> canvas;
};

void AfterPresentOfALabel(benchmark::State& state) {
  Setup s(static_cast<int>(state.range(0)), state.range(1) != 0);
  platform::ScreenDrawings& drawings = s.fake.Desk().Drawings();
  const gfx::Rect client = s.window->ClientRect();
  const platform::WindowId id = s.window->Id();
  for (auto _ : state) drawings.AfterPresent(kLabel, client, id);
  state.SetLabel(std::to_string(state.range(0)) + " away" + (state.range(1) ? ", one across" : ""));
}
BENCHMARK(AfterPresentOfALabel)->Args({0, 0})->Args({1, 0})->Args({64, 0})->Args({0, 1});

}  // namespace
