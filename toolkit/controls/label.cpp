#include "toolkit/controls/label.h"

#include <algorithm>

#include "toolkit/controls/label_text.h"
#include "toolkit/controls/menus.h"
#include "toolkit/controls/style_painter.h"
#include "toolkit/forms/application.h"
#include "toolkit/forms/control_props.h"
#include "toolkit/forms/forms.h"
#include "toolkit/model/class_builder.h"

namespace tk {

namespace {

AccelMarks MarksOf(bool show) {
  return show ? AccelMarks::kShown : AccelMarks::kIgnored;
}

}  // namespace

TLabel::TLabel(TComponent* owner) : TGraphicControl(owner) {
  SetBounds(0, 0, 65, 17);
  SetControlStyle(ControlStyle() | csPassivePointer);
}

TLabel::~TLabel() = default;

void TLabel::SetAlignment(TAlignment a) {
  if (alignment_ == a) return;
  alignment_ = a;
  Invalidate();
}

void TLabel::SetAutoSize(bool v) {
  if (auto_size_ == v) return;
  auto_size_ = v;
  Changed();
}

void TLabel::SetWordWrap(bool v) {
  if (word_wrap_ == v) return;
  word_wrap_ = v;
  Changed();
}

void TLabel::SetTransparent(bool v) {
  if (transparent_ == v) return;
  transparent_ = v;
  Invalidate();
}

void TLabel::SetLayout(TTextLayout l) {
  if (layout_ == l) return;
  layout_ = l;
  Invalidate();
}

void TLabel::SetShowAccelChar(bool v) {
  if (show_accel_char_ == v) return;
  show_accel_char_ = v;
  Changed();
}

char32_t TLabel::AcceleratorChar() const {
  return ParseAccelText(Caption(), MarksOf(show_accel_char_)).accel;
}

namespace {

// Whether `c` is among the controls below `w`, compared by address only: nothing is read
// through a pointer that may be stale.
bool Contains(const TWinControl& w, const TControl* c) {
  for (int i = 0; i < w.ControlCount(); ++i) {
    const TControl* child = w.Controls(i);
    if (child == c) return true;
    if (const auto* inner = As<TWinControl>(const_cast<TControl*>(child));
        inner && Contains(*inner, c)) {
      return true;
    }
  }
  return false;
}

}  // namespace

bool TLabel::DialogChar(char32_t c) {
  if (!Enabled() || focus_control_ == nullptr) return false;
  if (!SameAccelChar(AcceleratorChar(), c)) return false;
  // Components send no notice when they go, so a focus control freed since it was set must
  // be recognised before it is used: it is no longer on the label's form.
  TCustomForm* form = GetParentForm();
  if (form == nullptr || !Contains(*form, focus_control_)) {
    focus_control_ = nullptr;
    return false;
  }
  if (!focus_control_->CanFocus()) return false;
  focus_control_->SetFocus();
  return true;
}

void TLabel::Changed() {
  AdjustBounds();
  Invalidate();
}

void TLabel::TextChanged() {
  Changed();
}

void TLabel::FontChanged() {
  Changed();
}

void TLabel::Loaded() {
  TGraphicControl::Loaded();
  AdjustBounds();
}

void TLabel::AdjustBounds() {
  // While a form is read the font and caption arrive one by one; Loaded() sizes once.
  // Without an application there is no text engine to measure with (a tool that compiles
  // layouts): the stored bounds stand.
  if (!auto_size_ || Loading() || Application == nullptr) return;
  TCanvas& canvas = Canvas();
  canvas.SetFont(Font());
  const LabelTextBlock block =
      LayOutLabelText(canvas, Caption(), MarksOf(show_accel_char_),
                      word_wrap_ ? WordWrap::kOn : WordWrap::kOff, Width());
  // A wrapped text of several lines keeps the width it was wrapped to (wider only for a word
  // that does not fit); a single line is as wide as its text.
  int width = block.width;
  if (word_wrap_ && block.lines.size() > 1) width = std::max(Width(), block.width);
  int left = Left();
  if (alignment_ == taRightJustify) left += Width() - width;
  if (left == Left() && width == Width() && block.height == Height()) return;
  SetBounds(left, Top(), width, block.height);
}

void TLabel::Paint() {
  TCanvas& canvas = Canvas();
  const gfx::Rect client = ClientRect();
  if (!transparent_) style::FillSolid(canvas, client, Color());
  canvas.SetFont(Font());
  const LabelTextBlock block =
      LayOutLabelText(canvas, Caption(), MarksOf(show_accel_char_),
                      word_wrap_ ? WordWrap::kOn : WordWrap::kOff, client.Width());
  int y = 0;
  if (layout_ == tlCenter) y = (client.Height() - block.height) / 2;
  if (layout_ == tlBottom) y = client.Height() - block.height;
  for (std::size_t i = 0; i < block.lines.size(); ++i, y += block.line_height) {
    const int w = block.line_widths[i];
    if (w == 0) continue;
    int x = 0;
    if (alignment_ == taRightJustify) x = client.Width() - w;
    if (alignment_ == taCenter) x = (client.Width() - w) / 2;
    const AccelText line = LineText(block, i);
    if (Enabled()) {
      style::DrawAccelText(canvas, x, y, line, Font().Color());
    } else {
      style::DrawEmbossedText(canvas, x, y, line);
    }
  }
}

const ClassInfo& TLabel::StaticClass() {
  static const ClassInfo info = [] {
    ClassBuilder<TLabel> b("TLabel", &TGraphicControl::StaticClass());
    props::Align(b);
    b.Enum("Alignment", {"taLeftJustify", "taRightJustify", "taCenter"}, &TLabel::Alignment,
           &TLabel::SetAlignment, taLeftJustify);
    b.Bool("AutoSize", &TLabel::AutoSize, &TLabel::SetAutoSize, true);
    props::Caption(b);
    props::Color(b, clBtnFace);
    props::Cursor(b);
    props::Enabled(b);
    b.Component("FocusControl", &TLabel::FocusControl, &TLabel::SetFocusControl);
    props::Font(b);
    b.Enum("Layout", {"tlTop", "tlCenter", "tlBottom"}, &TLabel::Layout, &TLabel::SetLayout, tlTop);
    props::ParentColor(b);
    props::ParentFont(b);
    props::ParentShowHint(b);
    props::PopupMenu(b);
    b.Bool("ShowAccelChar", &TLabel::ShowAccelChar, &TLabel::SetShowAccelChar, true);
    props::ShowHint(b);
    b.Bool("Transparent", &TLabel::Transparent, &TLabel::SetTransparent, false);
    props::Visible(b);
    b.Bool("WordWrap", &TLabel::WordWrap, &TLabel::SetWordWrap, false);
    props::OnClick(b);
    props::OnDblClick(b);
    props::MouseEvents(b);
    return b.Build();
  }();
  return info;
}

}  // namespace tk
