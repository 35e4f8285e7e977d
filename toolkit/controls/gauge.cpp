#include "toolkit/controls/gauge.h"

#include <string>

#include "toolkit/controls/gauge_math.h"
#include "toolkit/controls/style_painter.h"
#include "toolkit/forms/control_props.h"
#include "toolkit/graphics/canvas_state.h"
#include "toolkit/model/class_builder.h"

namespace tk {

TGauge::TGauge(TComponent* owner) : TGraphicControl(owner) {
  SetBounds(0, 0, 100, 100);
}

void TGauge::SetKind(TGaugeKind k) {
  if (kind_ == k) return;
  kind_ = k;
  Invalidate();
}

void TGauge::SetMinValue(std::int64_t v) {
  // While a form is read the limits arrive in stream order; only a finished gauge keeps
  // them apart.
  if (!Loading() && v > max_) v = max_;
  if (min_ == v) return;
  min_ = v;
  if (!Loading() && progress_ < min_) progress_ = min_;
  Invalidate();
}

void TGauge::SetMaxValue(std::int64_t v) {
  if (!Loading() && v < min_) v = min_;
  if (max_ == v) return;
  max_ = v;
  if (!Loading() && progress_ > max_) progress_ = max_;
  Invalidate();
}

void TGauge::SetProgress(std::int64_t v) {
  if (!Loading()) {
    if (v < min_) v = min_;
    if (v > max_) v = max_;
  }
  if (progress_ == v) return;
  progress_ = v;
  Invalidate();
}

void TGauge::AddProgress(std::int64_t delta) {
  // Saturating, so a huge step cannot wrap around the 64-bit range.
  std::int64_t v = progress_;
  if (delta > 0 && v > INT64_MAX - delta) {
    v = INT64_MAX;
  } else if (delta < 0 && v < INT64_MIN - delta) {
    v = INT64_MIN;
  } else {
    v += delta;
  }
  SetProgress(v);
}

void TGauge::SetForeColor(TColor c) {
  if (fore_ == c) return;
  fore_ = c;
  Invalidate();
}

void TGauge::SetBackColor(TColor c) {
  if (back_ == c) return;
  back_ = c;
  Invalidate();
}

void TGauge::SetShowText(bool v) {
  if (show_text_ == v) return;
  show_text_ = v;
  Invalidate();
}

void TGauge::SetBorderStyle(TBorderStyle b) {
  if (border_ == b) return;
  border_ = b;
  Invalidate();
}

void TGauge::Loaded() {
  TGraphicControl::Loaded();
  if (max_ < min_) max_ = min_;
  if (progress_ < min_) progress_ = min_;
  if (progress_ > max_) progress_ = max_;
}

int TGauge::PercentDone() const {
  const GaugeFraction f = GaugeRange(min_, max_, progress_);
  return PercentOf(f.part, f.whole);
}

void TGauge::Paint() {
  TCanvas& canvas = Canvas();
  gfx::Rect r = ClientRect();
  if (r.Empty()) return;
  if (border_ == bsSingle) r = style::Frame3D(canvas, r, clBlack, clBlack);
  if (r.Empty()) return;
  const int percent = PercentDone();
  style::FillSolid(canvas, r, back_);
  if (kind_ == gkHorizontalBar) {
    const int filled = FilledLength(percent, r.Width());
    style::FillSolid(canvas, {r.left, r.top, r.left + filled, r.bottom}, fore_);
  } else if (kind_ == gkVerticalBar) {
    const int filled = FilledLength(percent, r.Height());
    style::FillSolid(canvas, {r.left, r.bottom - filled, r.right, r.bottom}, fore_);
  }
  if (!show_text_) return;

  // The text goes white on black into a scratch bitmap, which is then XORed onto the bar:
  // every text pixel inverts what lies under it, the black surround changes nothing.
  const std::string text = std::to_string(percent) + "%";
  TBitmap scratch(r.Width(), r.Height());
  TCanvas& sc = scratch.Canvas();
  style::FillSolid(sc, {0, 0, r.Width(), r.Height()}, clBlack);
  sc.SetFont(Font());
  sc.Font().SetColor(clWhite);
  sc.Brush().SetStyle(bsClear);
  // Aliased, so the inversion is crisp and exact instead of producing mixed colours.
  sc.SetTextRendering(platform::TextRendering::kAliased);
  const gfx::Size ext = sc.TextExtent(text);
  sc.TextOut((r.Width() - ext.width) / 2, (r.Height() - ext.height) / 2, text);
  canvas.BitBlt(r.left, r.top, r.Width(), r.Height(), sc, 0, 0, gfx::Rop::kSrcInvert);
}

const ClassInfo& TGauge::StaticClass() {
  static const ClassInfo info = [] {
    ClassBuilder<TGauge> b("TGauge", &TGraphicControl::StaticClass());
    props::Align(b);
    b.Color("BackColor", &TGauge::BackColor, &TGauge::SetBackColor, clWhite);
    b.Enum("BorderStyle", {"bsNone", "bsSingle"}, &TGauge::BorderStyle, &TGauge::SetBorderStyle,
           bsSingle);
    props::Color(b, clBtnFace);
    props::Enabled(b);
    props::Font(b);
    b.Color("ForeColor", &TGauge::ForeColor, &TGauge::SetForeColor, clBlack);
    b.Enum("Kind", {"gkText", "gkHorizontalBar", "gkVerticalBar"}, &TGauge::Kind, &TGauge::SetKind,
           gkHorizontalBar);
    b.Int("MinValue", &TGauge::MinValue, &TGauge::SetMinValue, 0);
    b.Int("MaxValue", &TGauge::MaxValue, &TGauge::SetMaxValue, 100);
    props::ParentColor(b);
    props::ParentFont(b);
    props::ParentShowHint(b);
    b.Int("Progress", &TGauge::Progress, &TGauge::SetProgress, 0);
    b.Bool("ShowText", &TGauge::ShowText, &TGauge::SetShowText, true);
    props::ShowHint(b);
    props::Visible(b);
    return b.Build();
  }();
  return info;
}

}  // namespace tk
