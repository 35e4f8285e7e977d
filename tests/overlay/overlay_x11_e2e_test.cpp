// On a real X server (Xvfb with openbox): a form of ours with a label, an inverting band and
// outline drawn across it with the screen canvas, the label changed while they stand, then
// erased; the root window reads back bit for bit as before.
#include <gtest/gtest.h>  // before X11: its None macro breaks gtest

#include <memory>
#include <string>
#include <thread>
#include <vector>

// The toolkit before X11 too, for the same reason.
#include "toolkit/controls/label.h"
#include "toolkit/forms/application.h"
#include "toolkit/forms/forms.h"
#include "toolkit/graphics/graphics.h"

#include "drawing_cases.h"

#include "e2e_support.h"
#include "gfx/draw.h"
#include "platform/x11/x11_platform.h"

namespace kest::xtest {
namespace {

constexpr int kScreenWidth = 1024, kScreenHeight = 768;

using overlay_cases::DrawingCase;
using overlay_cases::kDrawings;

using Capture = std::vector<unsigned long>;

// How many pixels differ, for a readable failure.
int Differing(const Capture& a, const Capture& b) {
  if (a.size() != b.size()) return -1;
  int n = 0;
  for (std::size_t i = 0; i < a.size(); ++i) n += (a[i] & 0xFFFFFF) != (b[i] & 0xFFFFFF);
  return n;
}

class OverlayX11Test : public ::testing::TestWithParam<DrawingCase> {
 protected:
  static void SetUpTestSuite() {
    server_ = new XServer(WindowManager::kOpenbox, kScreenWidth, kScreenHeight);
  }
  static void TearDownTestSuite() { delete server_; }

  void SetUp() override {
    dpy_ = XOpenDisplay(nullptr);
    ASSERT_NE(dpy_, nullptr);
    plat_ = std::make_unique<platform::x11::X11Platform>();
    app_ = std::make_unique<tk::TApplication>(*plat_);
    form_ = app_->CreateForm<tk::TForm>();
    form_->SetBorderStyle(tk::bsSingle);
    form_->SetCaption("Overlay");
    form_->SetColor(tk::clWhite);
    form_->SetBounds(200, 150, 10, 10);
    form_->SetClientWidth(320);
    form_->SetClientHeight(200);
    label_ = new tk::TLabel(form_);
    label_->SetParent(form_);
    label_->SetAutoSize(false);
    label_->SetBounds(20, 80, 240, 24);
    form_->Show();
    ASSERT_TRUE(PumpUntil(plat_->Loop(), [&] {
      app_->ProcessMessages();
      return form_->Handle()->Visible();
    }));
  }
  void TearDown() override {
    app_.reset();
    plat_.reset();
    if (cover_) XDestroyWindow(dpy_, cover_);
    if (dpy_) XCloseDisplay(dpy_);
  }

  // The screen once our requests are served and nothing changes any more (openbox repaints
  // frames as the focus settles, and exposes come in a few rounds).
  Capture Quiet() {
    return kest::waits::UntilSteady([&] { return Now(); }).value;
  }
  Capture Now() {
    app_->ProcessMessages();
    XSync(plat_->Conn().dpy(), False);
    return CaptureRoot(dpy_);
  }
  void SetLabel(const std::string& text) {
    label_->SetCaption(text);
    app_->ProcessMessages();
  }
  gfx::Rect LabelOnScreen() const {
    const gfx::Point o = form_->ClientOrigin();
    return gfx::Rect::FromSize(o.x + label_->Left(), o.y + label_->Top(), label_->Width(),
                               label_->Height());
  }
  // A window of another client over the label's left half, above our form.
  void CoverLeftHalfOfTheLabel() {
    const gfx::Rect l = LabelOnScreen();
    XSetWindowAttributes a{};
    a.override_redirect = True;
    a.background_pixel = BlackPixel(dpy_, DefaultScreen(dpy_));
    cover_ = XCreateWindow(dpy_, DefaultRootWindow(dpy_), l.left - 10, l.top - 30,
                           static_cast<unsigned>(l.Width() / 2 + 10), 200, 0, CopyFromParent,
                           InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel, &a);
    XMapRaised(dpy_, cover_);
    XSync(dpy_, False);
  }

  // Draws `d` across the label, changes the label three times (an odd number, so a present
  // re-applied where it should not be cannot cancel itself out), erases, and compares.
  void Scenario(const DrawingCase& d) {
    const Capture before = Quiet();
    auto screen = app_->Platform().GetDesktop().OpenScreenCanvas();
    tk::TCanvas canvas;
    overlay_cases::UseInvertingPen(canvas, screen.get(), d);
    const gfx::Rect l = LabelOnScreen();
    auto draw = [&] { overlay_cases::DrawAcross(canvas, l); };
    draw();
    ASSERT_GT(Differing(Now(), before), 0) << d.name << ": the drawing did not show";
    SetLabel("4711");
    SetLabel("12345678");
    SetLabel("");
    draw();
    EXPECT_EQ(Differing(Now(), before), 0) << d.name << ": something was left on the screen";
  }

  static XServer* server_;
  Display* dpy_ = nullptr;
  std::unique_ptr<platform::x11::X11Platform> plat_;
  std::unique_ptr<tk::TApplication> app_;
  tk::TForm* form_ = nullptr;
  tk::TLabel* label_ = nullptr;
  Window cover_ = 0;
};
XServer* OverlayX11Test::server_ = nullptr;

TEST_P(OverlayX11Test, TheLabelChangesUnderTheDrawingAndTheEraseLeavesTheScreenAsBefore) {
  Scenario(GetParam());
}

TEST_P(OverlayX11Test, AWindowOverTheLabelKeepsItsPixelsAsTheLabelChangesUnderIt) {
  CoverLeftHalfOfTheLabel();
  Scenario(GetParam());
}

TEST_P(OverlayX11Test, AFormOfOursThatAppearsOverTheDrawingShowsItOnceOverIt) {
  // A frameless form over the label's right half: the window manager paints nothing of it.
  const gfx::Rect l = LabelOnScreen();
  tk::TForm* second = app_->CreateForm<tk::TForm>();
  second->SetBorderStyle(tk::bsNone);
  second->SetColor(tk::clYellow);
  second->SetBounds(l.left + l.Width() / 2, l.top - 20, 100, 100);
  second->Show();
  const Capture shown = Quiet();
  second->Hide();
  const Capture before = Quiet();
  const DrawingCase& d = GetParam();
  auto screen = app_->Platform().GetDesktop().OpenScreenCanvas();
  tk::TCanvas canvas;
  overlay_cases::UseInvertingPen(canvas, screen.get(), d);
  auto draw = [&] { overlay_cases::DrawAcross(canvas, l); };
  draw();
  ASSERT_GT(Differing(Now(), before), 0) << d.name;
  // Mapped, exposed and presented with the drawing standing; then the drawing goes.
  second->Show();
  Quiet();
  draw();
  EXPECT_EQ(Differing(Quiet(), shown), 0) << d.name << ": something was left on the screen";
}

TEST_P(OverlayX11Test, UnderACompositingManagerTheOverlaysNeedNothingPutBack) {
  // A compositing manager owns _NET_WM_CM_S0; the test plays one, so the drawing is shown by
  // an overlay window above the form, which no present of the form reaches.
  const Window owner = XCreateSimpleWindow(dpy_, DefaultRootWindow(dpy_), 0, 0, 1, 1, 0, 0, 0);
  XSetSelectionOwner(dpy_, XInternAtom(dpy_, "_NET_WM_CM_S0", False), owner, CurrentTime);
  XSync(dpy_, False);
  const Capture before = Quiet();
  const DrawingCase& d = GetParam();
  auto screen = app_->Platform().GetDesktop().OpenScreenCanvas();
  tk::TCanvas canvas;
  overlay_cases::UseInvertingPen(canvas, screen.get(), d);
  const gfx::Rect l = LabelOnScreen();
  auto draw = [&] { overlay_cases::DrawAcross(canvas, l); };
  draw();
  const Capture shown = Now();
  ASSERT_GT(Differing(shown, before), 0) << d.name;
  SetLabel("4711");
  // The overlay stands untouched above the label's new text.
  SetLabel("");
  EXPECT_EQ(Differing(Now(), shown), 0) << d.name;
  draw();
  // What lay under the overlay is exposed and presented again.
  EXPECT_TRUE(Eventually([&] { return Differing(Now(), before) == 0; }, 2s)) << d.name;
  XDestroyWindow(dpy_, owner);
  XSync(dpy_, False);
}

INSTANTIATE_TEST_SUITE_P(Drawings, OverlayX11Test, ::testing::ValuesIn(kDrawings),
                         [](const ::testing::TestParamInfo<DrawingCase>& p) {
                           return std::string(p.param.name);
                         });

}  // namespace
}  // namespace kest::xtest
