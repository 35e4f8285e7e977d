#pragma once
// TGauge: a progress bar with its percentage written on it. The text is inverted where it
// crosses the filled part, so it stays readable on both colours. The range is 64-bit: the
// Info dialog shows memory in bytes.
#include <cstdint>

#include "toolkit/forms/control.h"

namespace tk {

enum TGaugeKind { gkText, gkHorizontalBar, gkVerticalBar };

class TGauge : public TGraphicControl {
 public:
  explicit TGauge(TComponent* owner);

  TGaugeKind Kind() const { return kind_; }
  void SetKind(TGaugeKind k);
  std::int64_t MinValue() const { return min_; }
  // Like the classic gauge, the limits refuse to cross each other, and moving one moves
  // Progress into the new range.
  void SetMinValue(std::int64_t v);
  std::int64_t MaxValue() const { return max_; }
  void SetMaxValue(std::int64_t v);
  std::int64_t Progress() const { return progress_; }
  void SetProgress(std::int64_t v);  // clamped to [MinValue, MaxValue]
  void AddProgress(std::int64_t delta);
  TColor ForeColor() const { return fore_; }
  void SetForeColor(TColor c);
  TColor BackColor() const { return back_; }
  void SetBackColor(TColor c);
  bool ShowText() const { return show_text_; }
  void SetShowText(bool v);
  TBorderStyle BorderStyle() const { return border_; }
  void SetBorderStyle(TBorderStyle b);

  // 0..100, truncated; 0 for an empty range.
  int PercentDone() const;

  void Paint() override;
  void Loaded() override;

  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }

 private:
  TGaugeKind kind_ = gkHorizontalBar;
  std::int64_t min_ = 0;
  std::int64_t max_ = 100;
  std::int64_t progress_ = 0;
  TColor fore_ = clBlack;
  TColor back_ = clWhite;
  bool show_text_ = true;
  TBorderStyle border_ = bsSingle;
};

}  // namespace tk
