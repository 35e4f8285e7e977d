#include "toolkit/controls/edit_buffer.h"

#include "base/utf8.h"

namespace tk {

namespace {

bool IsSpaceAt(std::string_view s, std::size_t pos) {
  return pos < s.size() && (s[pos] == ' ' || s[pos] == '\t');
}

}  // namespace

void EditBuffer::SetText(std::string_view text) {
  text_ = text;
  caret_ = anchor_ = 0;
}

std::string_view EditBuffer::SelText() const {
  return std::string_view(text_).substr(SelStart(), SelEnd() - SelStart());
}

void EditBuffer::Select(std::size_t anchor, std::size_t caret) {
  anchor_ = base::utf8::FloorBoundary(text_, anchor);
  caret_ = base::utf8::FloorBoundary(text_, caret);
}

void EditBuffer::Place(std::size_t pos, Extend e) {
  caret_ = pos;
  if (e == Extend::kNo) anchor_ = pos;
}

void EditBuffer::MoveLeft(Extend e) {
  // Without Shift, a selection collapses to its start instead of moving past it.
  if (e == Extend::kNo && HasSelection()) return Place(SelStart(), e);
  Place(base::utf8::PrevBoundary(text_, caret_), e);
}

void EditBuffer::MoveRight(Extend e) {
  if (e == Extend::kNo && HasSelection()) return Place(SelEnd(), e);
  Place(base::utf8::NextBoundary(text_, caret_), e);
}

void EditBuffer::MoveWordLeft(Extend e) {
  std::size_t pos = caret_;
  while (pos > 0 && IsSpaceAt(text_, base::utf8::PrevBoundary(text_, pos)))
    pos = base::utf8::PrevBoundary(text_, pos);
  while (pos > 0 && !IsSpaceAt(text_, base::utf8::PrevBoundary(text_, pos)))
    pos = base::utf8::PrevBoundary(text_, pos);
  Place(pos, e);
}

void EditBuffer::MoveWordRight(Extend e) {
  std::size_t pos = caret_;
  while (pos < text_.size() && !IsSpaceAt(text_, pos)) pos = base::utf8::NextBoundary(text_, pos);
  while (pos < text_.size() && IsSpaceAt(text_, pos)) pos = base::utf8::NextBoundary(text_, pos);
  Place(pos, e);
}

void EditBuffer::MoveHome(Extend e) {
  Place(0, e);
}

void EditBuffer::MoveEnd(Extend e) {
  Place(text_.size(), e);
}

void EditBuffer::MoveTo(std::size_t pos, Extend e) {
  Place(base::utf8::FloorBoundary(text_, pos), e);
}

bool EditBuffer::DeleteSelection() {
  if (!HasSelection()) return false;
  const std::size_t start = SelStart();
  text_.erase(start, SelEnd() - start);
  caret_ = anchor_ = start;
  return true;
}

bool EditBuffer::Insert(std::string_view utf8_text) {
  const bool removed = DeleteSelection();
  if (utf8_text.empty()) return removed;
  text_.insert(caret_, utf8_text);
  caret_ += utf8_text.size();
  anchor_ = caret_;
  return true;
}

bool EditBuffer::Backspace() {
  if (DeleteSelection()) return true;
  if (caret_ == 0) return false;
  const std::size_t start = base::utf8::PrevBoundary(text_, caret_);
  text_.erase(start, caret_ - start);
  caret_ = anchor_ = start;
  return true;
}

bool EditBuffer::Delete() {
  if (DeleteSelection()) return true;
  if (caret_ >= text_.size()) return false;
  text_.erase(caret_, base::utf8::NextBoundary(text_, caret_) - caret_);
  return true;
}

void EditBuffer::SelectWordAt(std::size_t pos) {
  pos = base::utf8::FloorBoundary(text_, pos);
  if (pos >= text_.size() && pos > 0) pos = base::utf8::PrevBoundary(text_, pos);
  const bool space = IsSpaceAt(text_, pos);
  std::size_t begin = pos;
  std::size_t end = pos;
  while (begin > 0 && IsSpaceAt(text_, base::utf8::PrevBoundary(text_, begin)) == space) {
    begin = base::utf8::PrevBoundary(text_, begin);
  }
  while (end < text_.size() && IsSpaceAt(text_, end) == space)
    end = base::utf8::NextBoundary(text_, end);
  Select(begin, end);
}

}  // namespace tk
