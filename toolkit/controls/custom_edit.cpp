#include "toolkit/controls/custom_edit.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/utf8.h"
#include "platform/types.h"
#include "toolkit/controls/style_painter.h"
#include "toolkit/model/class_builder.h"

namespace tk {

namespace {

constexpr int kTextMargin = 1;  // between the frame and the first character

Extend ExtendOf(TShiftState shift) {
  return (shift & ssShift) != 0 ? Extend::kYes : Extend::kNo;
}

}  // namespace

TCustomEdit::TCustomEdit(TComponent* owner) : TWinControl(owner) {
  SetBounds(0, 0, 121, 21);
  SetColor(clWindow);
  SetParentColor(false);
  SetTabStop(true);
  SetCursor(crIBeam);
}

TCustomEdit::~TCustomEdit() = default;

void TCustomEdit::SetText(std::string_view text) {
  if (text == buffer_.Text()) return;
  buffer_.SetText(text);
  scroll_x_ = 0;
  Edited(true);
}

void TCustomEdit::SetBorderStyle(TBorderStyle b) {
  if (b != bsNone) b = bsSingle;
  if (border_style_ == b) return;
  border_style_ = b;
  Invalidate();
}

void TCustomEdit::SetSelection(std::size_t anchor, std::size_t caret) {
  buffer_.Select(anchor, caret);
  Edited(false);
}

void TCustomEdit::SelectAll() {
  buffer_.SelectAll();
  Edited(false);
}

void TCustomEdit::CopyToClipboard() {
  if (buffer_.HasSelection()) Clipboard().SetText(buffer_.SelText());
}

void TCustomEdit::CutToClipboard() {
  if (read_only_ || !buffer_.HasSelection()) return;
  CopyToClipboard();
  Edited(buffer_.DeleteSelection());
}

void TCustomEdit::PasteFromClipboard() {
  if (read_only_) return;
  // One line only: a pasted line break ends the pasted text, as the classic field does.
  std::string_view text = Clipboard().Text();
  const std::size_t eol = text.find_first_of("\r\n");
  if (eol != std::string_view::npos) text = text.substr(0, eol);
  Edited(buffer_.Insert(text));
}

void TCustomEdit::Change() {
  OnChange(this);
}

void TCustomEdit::Edited(bool changed) {
  if (changed && !Loading()) Change();
  ScrollToCaret();
  Invalidate();
}

gfx::Rect TCustomEdit::TextArea() const {
  gfx::Rect r = ClientRect();
  if (border_style_ == bsSingle) r = {r.left + 2, r.top + 2, r.right - 2, r.bottom - 2};
  return {r.left + kTextMargin, r.top, r.right - kTextMargin, r.bottom};
}

int TCustomEdit::TextWidthOf(std::string_view s) {
  TCanvas& canvas = Canvas();
  canvas.SetFont(Font());
  return canvas.TextWidth(s);
}

int TCustomEdit::TextTop() {
  const gfx::Rect area = TextArea();
  TCanvas& canvas = Canvas();
  canvas.SetFont(Font());
  return area.top + (area.Height() - canvas.TextHeight("Ag")) / 2;
}

void TCustomEdit::ScrollToCaret() {
  const gfx::Rect area = TextArea();
  const std::string_view text = buffer_.Text();
  const int caret = TextWidthOf(text.substr(0, buffer_.Caret()));
  const int room = std::max(0, area.Width() - 1);  // the caret itself is a pixel wide
  if (caret - scroll_x_ > room) scroll_x_ = caret - room;
  if (caret < scroll_x_) scroll_x_ = caret;
  // Do not keep empty space scrolled in at the right once the text got shorter.
  const int total = TextWidthOf(text);
  if (scroll_x_ > 0 && total - scroll_x_ < room) scroll_x_ = std::max(0, total - room);
}

int TCustomEdit::CaretX() {
  const std::string_view text = buffer_.Text();
  return TextArea().left - scroll_x_ + TextWidthOf(text.substr(0, buffer_.Caret()));
}

std::size_t TCustomEdit::PositionAt(int x) {
  const std::string_view text = buffer_.Text();
  const int target = x - TextArea().left + scroll_x_;
  if (target <= 0 || text.empty()) return 0;
  // Prefix widths grow with the prefix, so the boundaries can be searched by halving:
  // long texts are measured a few dozen times, not once per character.
  std::vector<std::size_t> bounds{0};
  for (std::size_t p = 0; p < text.size();) {
    p = base::utf8::NextBoundary(text, p);
    bounds.push_back(p);
  }
  std::size_t lo = 0;
  std::size_t hi = bounds.size() - 1;
  if (TextWidthOf(text) <= target) return text.size();
  // Invariant: width(bounds[lo]) <= target < width(bounds[hi]).
  while (hi - lo > 1) {
    const std::size_t mid = (lo + hi) / 2;
    if (TextWidthOf(text.substr(0, bounds[mid])) <= target) {
      lo = mid;
    } else {
      hi = mid;
    }
  }
  // The nearer of the two boundaries around the point.
  const int left = TextWidthOf(text.substr(0, bounds[lo]));
  const int right = TextWidthOf(text.substr(0, bounds[hi]));
  return (target - left) <= (right - target) ? bounds[lo] : bounds[hi];
}

void TCustomEdit::KeyDown(int& key, TShiftState shift) {
  TWinControl::KeyDown(key, shift);  // OnKeyDown first; it may swallow the key
  if (key == 0) return;
  namespace k = platform::key;
  const Extend extend = ExtendOf(shift);
  const bool ctrl = (shift & ssCtrl) != 0;
  const bool shifted = (shift & ssShift) != 0;
  switch (key) {
    case k::kLeft:
      ctrl ? buffer_.MoveWordLeft(extend) : buffer_.MoveLeft(extend);
      Edited(false);
      break;
    case k::kRight:
      ctrl ? buffer_.MoveWordRight(extend) : buffer_.MoveRight(extend);
      Edited(false);
      break;
    case k::kHome:
      buffer_.MoveHome(extend);
      Edited(false);
      break;
    case k::kEnd:
      buffer_.MoveEnd(extend);
      Edited(false);
      break;
    case k::kDelete:
      if (shifted) {
        CutToClipboard();
      } else if (!read_only_) {
        Edited(buffer_.Delete());
      }
      break;
    case k::kInsert:
      if (ctrl) CopyToClipboard();
      if (shifted) PasteFromClipboard();
      break;
    default:
      if (!ctrl) return;
      if (key == 'A') {
        SelectAll();
      } else if (key == 'C') {
        CopyToClipboard();
      } else if (key == 'X') {
        CutToClipboard();
      } else if (key == 'V') {
        PasteFromClipboard();
      } else {
        return;
      }
      break;
  }
  key = 0;
}

void TCustomEdit::KeyPress(char32_t& key) {
  TWinControl::KeyPress(key);  // OnKeyPress first; it may swallow or change the character
  if (key == 0) return;
  if (key == 8) {
    if (!read_only_) Edited(buffer_.Backspace());
    key = 0;
    return;
  }
  // Control characters (Enter, Escape, Tab, the Ctrl+letter codes) are not text.
  if (key < 0x20 || key == 0x7F) return;
  if (read_only_ || !IsValidChar(key)) {
    key = 0;
    return;
  }
  std::string typed;
  base::utf8::Append(typed, key);
  Edited(buffer_.Insert(typed));
  key = 0;
}

void TCustomEdit::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == mbLeft) {
    if (!Focused() && CanFocus()) {
      focus_by_mouse_ = true;
      SetFocus();
      focus_by_mouse_ = false;
    }
    const std::size_t pos = PositionAt(x);
    if ((shift & ssDouble) != 0) {
      buffer_.SelectWordAt(pos);
    } else {
      buffer_.MoveTo(pos, ExtendOf(shift));
      selecting_ = true;
    }
    Edited(false);
  }
  TWinControl::MouseDown(button, shift, x, y);
}

void TCustomEdit::MouseMove(TShiftState shift, int x, int y) {
  if (selecting_ && (shift & ssLeft) != 0) {
    const std::size_t pos = PositionAt(x);
    if (pos != buffer_.Caret()) {
      buffer_.MoveTo(pos, Extend::kYes);
      Edited(false);
    }
  }
  TWinControl::MouseMove(shift, x, y);
}

void TCustomEdit::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == mbLeft) selecting_ = false;
  TWinControl::MouseUp(button, shift, x, y);
}

void TCustomEdit::DoEnter() {
  TWinControl::DoEnter();
  if (auto_select_ && !focus_by_mouse_) buffer_.SelectAll();
  Edited(false);
}

void TCustomEdit::DoExit() {
  TWinControl::DoExit();
  selecting_ = false;
  Invalidate();
}

void TCustomEdit::FontChanged() {
  TWinControl::FontChanged();
  Edited(false);
}

void TCustomEdit::Paint() {
  TCanvas& canvas = Canvas();
  const gfx::Rect client = ClientRect();
  gfx::Rect inner = client;
  if (border_style_ == bsSingle) inner = style::DrawBorder(canvas, client, style::Border::kSunken);
  // A disabled field keeps its frame but shows its face in the button colour.
  style::FillSolid(canvas, inner, Enabled() ? Color() : clBtnFace);

  canvas.SetFont(Font());
  const gfx::Rect area = TextArea();
  const std::string_view text = buffer_.Text();
  const int x0 = area.left - scroll_x_;
  const int y = TextTop();
  canvas.Brush().SetStyle(bsClear);
  canvas.Font().SetColor(Enabled() ? Font().Color() : clGrayText);
  canvas.TextRect(area, x0, y, text);

  const bool focused = Focused();
  if (focused && buffer_.HasSelection()) {
    const int sx = x0 + canvas.TextWidth(text.substr(0, buffer_.SelStart()));
    const int ex = x0 + canvas.TextWidth(text.substr(0, buffer_.SelEnd()));
    const int line = canvas.TextHeight("Ag");
    const gfx::Rect sel = gfx::Rect{sx, y, ex, y + line}.Intersect(area);
    style::FillSolid(canvas, sel, clHighlight);
    canvas.Brush().SetStyle(bsClear);
    canvas.Font().SetColor(clHighlightText);
    canvas.TextRect(sel, x0, y, text);
  }
  if (focused) {
    const int cx = CaretX();
    const gfx::Rect caret = gfx::Rect{cx, y, cx + 1, y + canvas.TextHeight("Ag")}.Intersect(
        {area.left - kTextMargin, area.top, area.right + kTextMargin, area.bottom});
    style::FillSolid(canvas, caret, Font().Color());
  }
}

const ClassInfo& TCustomEdit::StaticClass() {
  static const ClassInfo info =
      ClassBuilder<TCustomEdit>("TCustomEdit", &TWinControl::StaticClass()).Abstract().Build();
  return info;
}

}  // namespace tk
