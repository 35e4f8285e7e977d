// What keeping the drawings on the root whole costs on a private Xvfb: one step of the band
// (the old one erased, the new one drawn) with and without the DAMAGE extension, the repair
// after another client painted a window under the outline again, and a present of one of our
// windows under the band, which puts the band back over what it presented.
#include <benchmark/benchmark.h>

#include <X11/Xlib.h>

#include <memory>

#include "gfx/draw.h"
#include "platform/x11/x11_platform.h"
#include "platform/x11/x11_root_ink.h"
#include "round_trips.h"
#include "x_test_env.h"

namespace {

using kest::xtest::NotPen;
using kest::xtest::WindowManager;
using kest::xtest::XServer;

std::unique_ptr<XServer> Server(bool damage) {
  if (damage) return std::make_unique<XServer>(WindowManager::kNone);
  return std::make_unique<XServer>(WindowManager::kNone, 1024, 768,
                                   std::vector<std::string>{"-extension", "DAMAGE"});
}

void BandStep(benchmark::State& state) {
  const bool damage = state.range(0) != 0;
  auto server = Server(damage);
  platform::x11::X11Platform plat;
  auto canvas = plat.GetDesktop().OpenScreenCanvas();
  const gfx::Pen band = NotPen(1, gfx::PenStyle::kDashDot);
  int x = 500;
  canvas->Rectangle(band, 100, 100, x, 600);
  for (auto _ : state) {
    canvas->Rectangle(band, 100, 100, x, 600);
    x = x == 500 ? 501 : 500;
    canvas->Rectangle(band, 100, 100, x, 600);
    XSync(plat.Conn().dpy(), False);
  }
  canvas->Rectangle(band, 100, 100, x, 600);
  state.SetLabel(damage ? "with DAMAGE" : "without DAMAGE");
}
BENCHMARK(BandStep)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void RepairAfterAWindowRepaint(benchmark::State& state) {
  auto server = Server(true);
  platform::x11::X11Platform plat;
  Display* other = XOpenDisplay(nullptr);
  XSetWindowAttributes a{};
  a.background_pixel = 0xD0D0D0;
  a.override_redirect = True;
  Window w = XCreateWindow(other, DefaultRootWindow(other), 100, 100, 600, 400, 0, CopyFromParent,
                           InputOutput, CopyFromParent, CWBackPixel | CWOverrideRedirect, &a);
  XMapWindow(other, w);
  XSync(other, False);
  auto canvas = plat.GetDesktop().OpenScreenCanvas();
  const gfx::Pen outline = NotPen(5, gfx::PenStyle::kDash);
  canvas->Rectangle(outline, 150, 150, 650, 450);
  for (auto _ : state) {
    XClearWindow(other, w);
    XSync(other, False);
    plat.Ink().RepairNow();
    XSync(plat.Conn().dpy(), False);
  }
  state.SetLabel(std::to_string(plat.Ink().PixelCount()) + " pixels standing");
  canvas->Rectangle(outline, 150, 150, 650, 450);
  canvas.reset();
  XCloseDisplay(other);
}
BENCHMARK(RepairAfterAWindowRepaint)->Unit(benchmark::kMicrosecond);

// A window that asks for nothing: the benchmark presents into it itself.
class QuietListener final : public platform::WindowListener {
 public:
  void OnExpose(const platform::Rect&) override {}
  void OnMouseDown(platform::MouseButton, platform::ShiftState, platform::Point) override {}
  void OnMouseMove(platform::ShiftState, platform::Point) override {}
  void OnMouseUp(platform::MouseButton, platform::ShiftState, platform::Point) override {}
  void OnMouseLeave() override {}
  void OnKeyDown(int, platform::ShiftState) override {}
  void OnChar(char32_t) override {}
  void OnSysCommand(unsigned) override {}
  void OnCloseRequest() override {}
  void OnMoved(platform::Point) override {}
  void OnActivate(bool) override {}
  void OnWindowMenuRequest(platform::Point) override {}
};

// A label-sized present across the standing band, the band put back over it in the same
// server grab; with the round trips of one present.
void PresentUnderTheBand(benchmark::State& state) {
  auto server = Server(true);
  platform::x11::X11Platform plat;
  Display* dpy = plat.Conn().dpy();
  QuietListener listener;
  auto window = plat.CreateNativeWindow(
      {.frame = platform::FrameStyle::kNone, .minimize_box = false}, &listener);
  gfx::Image buffer(200, 150);
  buffer.Fill(0x406080);
  window->SetClientRect(platform::Rect::FromSize(300, 250, 200, 150));
  window->Show(platform::ShowAnimation::kNone, buffer);
  auto canvas = plat.GetDesktop().OpenScreenCanvas();
  const gfx::Pen band = NotPen(1, gfx::PenStyle::kDashDot);
  canvas->Rectangle(band, 250, 200, 450, 330);
  XSync(dpy, False);
  bench::CountRoundTrips(dpy);
  const unsigned long before = bench::RoundTrips();
  std::int64_t presents = 0;
  for (auto _ : state) {
    window->Present(buffer, {0, 40, 200, 60});
    XSync(dpy, False);
    ++presents;
  }
  // XSync's own round trip left out.
  state.counters["round trips"] =
      static_cast<double>(bench::RoundTrips() - before) / static_cast<double>(presents) - 1;
  canvas->Rectangle(band, 250, 200, 450, 330);
}
BENCHMARK(PresentUnderTheBand)->Unit(benchmark::kMicrosecond);

}  // namespace
