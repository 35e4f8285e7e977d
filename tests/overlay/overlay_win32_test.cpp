// On Windows (under Wine inside a virtual desktop, where the screen device context can be
// read back): a form of ours with a label, an inverting band and outline drawn across it on
// the screen device context, the label changed while they stand, then erased; the screen
// reads back as before. The same with the overlay windows that stand in for inverting
// where the desktop is composed. Run by tests/overlay/run-wine-overlay.sh.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "gfx/draw.h"
#include "platform/platform.h"
#include "toolkit/controls/label.h"
#include "toolkit/forms/application.h"
#include "toolkit/forms/forms.h"
#include "toolkit/graphics/graphics.h"

#include "drawing_cases.h"
#include "tests/lib/waits.h"

namespace {

using overlay_cases::DrawingCase;
using overlay_cases::kDrawings;

// The pixels of a screen area, read through the screen device context.
std::vector<std::uint32_t> ReadScreen(const gfx::Rect& r) {
  std::vector<std::uint32_t> out(static_cast<std::size_t>(r.Width()) * r.Height());
  HDC screen = GetDC(nullptr);
  HDC mem = CreateCompatibleDC(screen);
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
  bi.bmiHeader.biWidth = r.Width();
  bi.bmiHeader.biHeight = -r.Height();
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP dib = CreateDIBSection(mem, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (dib != nullptr && bits != nullptr) {
    HGDIOBJ old = SelectObject(mem, dib);
    BitBlt(mem, 0, 0, r.Width(), r.Height(), screen, r.left, r.top, SRCCOPY);
    GdiFlush();
    const auto* p = static_cast<const std::uint32_t*>(bits);
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = p[i] & 0xFFFFFF;
    SelectObject(mem, old);
    DeleteObject(dib);
  }
  DeleteDC(mem);
  ReleaseDC(nullptr, screen);
  return out;
}

int Differing(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
  int n = 0;
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] != b[i];
  return n;
}

class OverlayWin32Test : public ::testing::TestWithParam<DrawingCase> {
 protected:
  void SetUp() override {
    plat_ = platform::CreateNativePlatform();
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
    Settle();
  }
  void TearDown() override {
    if (cover_ != nullptr) DestroyWindow(cover_);
    app_.reset();
    plat_.reset();
  }
  // Messages pumped until the screen stops changing (the virtual desktop paints late).
  std::vector<std::uint32_t> Settle() {
    return kest::waits::UntilSteady(
               [&] {
                 app_->ProcessMessages();
                 return ReadScreen(Area());
               },
               std::chrono::milliseconds(50), std::chrono::milliseconds(2000))
        .value;
  }
  std::vector<std::uint32_t> Now() {
    app_->ProcessMessages();
    return ReadScreen(Area());
  }
  // The form with a margin around it.
  gfx::Rect Area() const { return {150, 100, 600, 450}; }
  gfx::Rect LabelOnScreen() const {
    const gfx::Point o = form_->ClientOrigin();
    return gfx::Rect::FromSize(o.x + label_->Left(), o.y + label_->Top(), label_->Width(),
                               label_->Height());
  }
  void CoverLeftHalfOfTheLabel() {
    const gfx::Rect l = LabelOnScreen();
    cover_ = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, L"STATIC", L"",
                             WS_POPUP | WS_VISIBLE | SS_BLACKRECT, l.left - 10, l.top - 30,
                             l.Width() / 2 + 10, 200, nullptr, nullptr, GetModuleHandleW(nullptr),
                             nullptr);
    ASSERT_NE(cover_, nullptr);
  }
  void Scenario(const DrawingCase& d) {
    const auto before = Settle();
    auto screen = app_->Platform().GetDesktop().OpenScreenCanvas();
    tk::TCanvas canvas;
    overlay_cases::UseInvertingPen(canvas, screen.get(), d);
    const gfx::Rect l = LabelOnScreen();
    auto draw = [&] { overlay_cases::DrawAcross(canvas, l); };
    draw();
    ASSERT_GT(Differing(Now(), before), 0) << d.name << ": the drawing did not show";
    for (const char* text : {"4711", "12345678", ""}) {
      label_->SetCaption(text);
      app_->ProcessMessages();
    }
    draw();
    EXPECT_EQ(Differing(Now(), before), 0) << d.name << ": something was left on the screen";
  }

  std::unique_ptr<platform::Platform> plat_;
  std::unique_ptr<tk::TApplication> app_;
  tk::TForm* form_ = nullptr;
  tk::TLabel* label_ = nullptr;
  HWND cover_ = nullptr;
};

TEST_P(OverlayWin32Test, TheLabelChangesUnderTheDrawingAndTheEraseLeavesTheScreenAsBefore) {
  Scenario(GetParam());
}

TEST_P(OverlayWin32Test, AWindowOverTheLabelKeepsItsPixelsAsTheLabelChangesUnderIt) {
  CoverLeftHalfOfTheLabel();
  Scenario(GetParam());
}

// Wine has no compositor: the platform is told to take the compositor's path, as it reads
// KEST_SCREEN_OVERLAY=1 when it is made.
class OverlayWindowsTest : public OverlayWin32Test {
 protected:
  void SetUp() override {
    SetEnvironmentVariableW(L"KEST_SCREEN_OVERLAY", L"1");
    OverlayWin32Test::SetUp();
  }
  void TearDown() override {
    OverlayWin32Test::TearDown();
    SetEnvironmentVariableW(L"KEST_SCREEN_OVERLAY", nullptr);
  }
};

TEST_P(OverlayWindowsTest, TheDrawingShowsInTheOverlayColourIsNeverPickedAndGoesWithTheErase) {
  const DrawingCase& d = GetParam();
  const auto before = Settle();
  auto screen = app_->Platform().GetDesktop().OpenScreenCanvas();
  tk::TCanvas canvas;
  overlay_cases::UseInvertingPen(canvas, screen.get(), d);
  const gfx::Rect l = LabelOnScreen();
  overlay_cases::DrawAcross(canvas, l);
  // The pixels gfx gives the drawing, exactly those, in the X11 backend's overlay colour.
  const gfx::Pen pen{gfx::kBlack, d.width,
                     d.style == tk::psDashDot ? gfx::PenStyle::kDashDot : gfx::PenStyle::kDash,
                     gfx::PenMode::kNot};
  const gfx::SpanList spans =
      gfx::RectangleFrameSpans(pen, l.left - 15, l.top + 11, l.right + 40, l.bottom + 60);
  const gfx::Rect area = Area();
  std::vector<std::uint32_t> expected = before;
  for (const gfx::Span& sp : spans) {
    for (int x = sp.x0; x < sp.x1; ++x) {
      if (!area.Contains({x, sp.y})) continue;
      expected[static_cast<std::size_t>(sp.y - area.top) * area.Width() + (x - area.left)] =
          0xFF00FF;
    }
  }
  EXPECT_EQ(Differing(Settle(), expected), 0) << d.name << ": not the drawing's pixel set";

  // A point of the drawing over the form: the form is the window there.
  const gfx::Point o = form_->ClientOrigin();
  const gfx::Rect client = gfx::Rect::FromSize(o.x, o.y, 320, 200);
  auto on_form = std::find_if(spans.begin(), spans.end(), [&](const gfx::Span& sp) {
    return client.Contains({sp.x0, sp.y});
  });
  ASSERT_NE(on_form, spans.end());
  EXPECT_EQ(app_->Platform().GetDesktop().WindowFromPoint({on_form->x0, on_form->y}),
            form_->Handle()->Id());

  for (const char* text : {"4711", "12345678", ""}) {
    label_->SetCaption(text);
    app_->ProcessMessages();
  }
  EXPECT_EQ(Differing(Now(), expected), 0) << d.name << ": a present reached the overlay";
  overlay_cases::DrawAcross(canvas, l);
  EXPECT_EQ(Differing(Settle(), before), 0) << d.name << ": something was left on the screen";
}

INSTANTIATE_TEST_SUITE_P(Drawings, OverlayWindowsTest, ::testing::ValuesIn(kDrawings),
                         [](const ::testing::TestParamInfo<DrawingCase>& p) {
                           return std::string(p.param.name);
                         });

INSTANTIATE_TEST_SUITE_P(Drawings, OverlayWin32Test, ::testing::ValuesIn(kDrawings),
                         [](const ::testing::TestParamInfo<DrawingCase>& p) {
                           return std::string(p.param.name);
                         });

}  // namespace
