#pragma once
// A form of ours on the fake desktop whose presents reach the screen, a label in it, and
// inverting drawings on the whole screen that cross it, as the picker's outline and the
// measuring band do.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "gfx/draw.h"
#include "platform/fake/fake_platform.h"
#include "toolkit/controls/label.h"
#include "toolkit/forms/application.h"
#include "toolkit/forms/forms.h"
#include "toolkit/graphics/graphics.h"

namespace tk::overlay_test {

// Where the form's client area lies on the screen, and the label in it.
inline constexpr int kFormLeft = 100, kFormTop = 100;
inline constexpr int kClientWidth = 300, kClientHeight = 200;
inline constexpr gfx::Rect kLabelInClient{20, 80, 220, 100};

struct Drawing {
  const char* name;
  int width;
  TPenStyle style;
  int x1, y1, x2, y2;
};

// The measuring band: one pixel, dash-dot.
inline Drawing Band(int x1, int y1, int x2, int y2) {
  return {"band", 1, psDashDot, x1, y1, x2, y2};
}
// The picker's outline: five pixels wide, asked for dashed (and drawn solid).
inline Drawing Outline(int x1, int y1, int x2, int y2) {
  return {"outline", 5, psDash, x1, y1, x2, y2};
}

// What the pen of `d` covers, as every backend draws it.
inline gfx::SpanList SpansOf(const Drawing& d) {
  gfx::Pen pen;
  pen.width = d.width;
  pen.style = d.style == psDashDot ? gfx::PenStyle::kDashDot : gfx::PenStyle::kDash;
  pen.mode = gfx::PenMode::kNot;
  return gfx::RectangleFrameSpans(pen, d.x1, d.y1, d.x2, d.y2);
}

inline gfx::Image Inverted(gfx::Image img, const gfx::SpanList& spans) {
  gfx::ApplySpans(img, spans, gfx::kBlack, gfx::PenMode::kNot);
  return img;
}

// Empty when the images are alike; else how many pixels differ and where.
inline std::string Differences(const gfx::Image& got, const gfx::Image& want) {
  if (got.Width() != want.Width() || got.Height() != want.Height()) return "sizes differ";
  int count = 0;
  gfx::Rect where;
  for (int y = 0; y < got.Height(); ++y) {
    for (int x = 0; x < got.Width(); ++x) {
      if (got.Pixel(x, y) == want.Pixel(x, y)) continue;
      ++count;
      where = where.Union({x, y, x + 1, y + 1});
    }
  }
  if (count == 0) return {};
  return std::to_string(count) + " pixels differ within (" + std::to_string(where.left) + ", " +
         std::to_string(where.top) + ", " + std::to_string(where.right) + ", " +
         std::to_string(where.bottom) + ")";
}

// A canvas on the screen set up as the programs set theirs up.
class ScreenPen {
 public:
  ScreenPen(platform::Desktop& desktop, const Drawing& d) : screen_(desktop.OpenScreenCanvas()) {
    canvas_ = std::make_unique<TCanvas>();
    canvas_->SetHandle(screen_.get());
    canvas_->Pen().SetWidth(d.width);
    canvas_->Pen().SetMode(pmNot);
    canvas_->Pen().SetStyle(d.style);
    canvas_->Brush().SetStyle(bsClear);
  }
  void Draw(const Drawing& d) { canvas_->Rectangle(d.x1, d.y1, d.x2, d.y2); }
  TCanvas* Canvas() { return canvas_.get(); }
  // Lets go of the canvas while the screen handle stays open.
  void DropCanvas() { canvas_.reset(); }
  void DropScreen() { screen_.reset(); }
  platform::ScreenCanvas* Screen() { return screen_.get(); }

 private:
  std::unique_ptr<platform::ScreenCanvas> screen_;
  std::unique_ptr<TCanvas> canvas_;
};

class OverlayTest : public ::testing::Test {
 protected:
  OverlayTest() : fake_({640, 480}), app_(fake_) {
    fake_.Desk().SetPresentsReachScreen(true);
    form_ = app_.CreateForm<TForm>();
    form_->SetBorderStyle(bsSingle);
    form_->SetColor(clWhite);
    form_->SetBounds(kFormLeft, kFormTop, 10, 10);
    form_->SetClientWidth(kClientWidth);
    form_->SetClientHeight(kClientHeight);
    label_ = new TLabel(form_);
    label_->SetParent(form_);
    label_->SetAutoSize(false);
    label_->SetBounds(kLabelInClient.left, kLabelInClient.top, kLabelInClient.Width(),
                      kLabelInClient.Height());
    form_->Show();
    app_.ProcessMessages();
  }

  const gfx::Image& Screen() { return fake_.Desk().Screen(); }
  // Where the label lies on the screen.
  gfx::Rect LabelOnScreen() const {
    const gfx::Point o = form_->ClientOrigin();
    return kLabelInClient.Offset(o.x, o.y);
  }
  // A new text in the label, put on the screen the way the loop does it.
  void SetLabel(const std::string& text) {
    label_->SetCaption(text);
    app_.ProcessMessages();
  }
  platform::fake::FakeNativeWindow& FormWindow() { return *fake_.Window(form_->Handle()->Id()); }
  int ClippedDraws() { return fake_.Desk().ClippedScreenDraws(); }

  platform::fake::FakePlatform fake_;
  TApplication app_;
  TForm* form_ = nullptr;
  TLabel* label_ = nullptr;
};

}  // namespace tk::overlay_test
