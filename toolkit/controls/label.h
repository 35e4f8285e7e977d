#pragma once
// TLabel: a windowless caption. It sizes itself to its text unless AutoSize is off, keeps its
// right edge when right-aligned, shows an accelerator mark and hands the keyboard focus to
// FocusControl when its accelerator is pressed.
//
// Derived labels (a link label with enter/leave events) publish their own properties after
// TLabel's: build their ClassInfo with TLabel::StaticClass() as the parent and override
// MouseEnter()/MouseLeave().
#include <string_view>

#include "toolkit/forms/control.h"

namespace tk {

enum TTextLayout { tlTop, tlCenter, tlBottom };

class TLabel : public TGraphicControl {
 public:
  explicit TLabel(TComponent* owner);
  ~TLabel() override;

  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment a);
  bool AutoSize() const { return auto_size_; }
  void SetAutoSize(bool v);
  bool WordWrap() const { return word_wrap_; }
  void SetWordWrap(bool v);
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool v);
  TTextLayout Layout() const { return layout_; }
  void SetLayout(TTextLayout l);
  bool ShowAccelChar() const { return show_accel_char_; }
  void SetShowAccelChar(bool v);
  TWinControl* FocusControl() const { return focus_control_; }
  void SetFocusControl(TWinControl* c) { focus_control_ = c; }

  // The character after the accelerator mark ('B' for "&Breite:"), 0 when there is none or
  // the marks are switched off.
  char32_t AcceleratorChar() const;
  // What the form's keyboard dispatch calls for Alt+`c` (any case): when `c` is this label's
  // accelerator and FocusControl can take the focus, it gets it. True when handled.
  bool DialogChar(char32_t c) override;

  // Sizes the label to its text now (AutoSize does this on every change).
  void AdjustBounds();

  void Paint() override;
  void TextChanged() override;
  void FontChanged() override;
  void Loaded() override;

  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }

 private:
  void Changed();  // bounds first, then a repaint
  TAlignment alignment_ = taLeftJustify;
  bool auto_size_ = true;
  bool word_wrap_ = false;
  bool transparent_ = false;
  TTextLayout layout_ = tlTop;
  bool show_accel_char_ = true;
  TWinControl* focus_control_ = nullptr;
};

}  // namespace tk
