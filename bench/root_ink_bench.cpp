// What keeping the drawings on the root whole costs on a private Xvfb: one step of the band
// (the old one erased, the new one drawn) with and without the DAMAGE extension, and the
// repair after another client painted a window under the outline again.
#include <benchmark/benchmark.h>

#include <X11/Xlib.h>

#include <memory>

#include "gfx/draw.h"
#include "platform/x11/x11_platform.h"
#include "platform/x11/x11_root_ink.h"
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

}  // namespace
