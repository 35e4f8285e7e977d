// TFont: the attributes of a font, with one change notification per assignment.
#include "toolkit/graphics/graphics.h"

namespace tk {

TFont::TFont() = default;

void TFont::Changed() {
  OnChange(nullptr);
}

void TFont::SetName(std::string_view n) {
  if (name_ == n) return;
  name_ = n;
  Changed();
}

void TFont::SetHeight(int h) {
  if (height_ == h) return;
  height_ = h;
  Changed();
}

void TFont::SetColor(TColor c) {
  if (color_ == c) return;
  color_ = c;
  Changed();
}

void TFont::SetStyle(TFontStyles s) {
  if (style_ == s) return;
  style_ = s;
  Changed();
}

void TFont::SetPitch(int p) {
  if (pitch_ == p) return;
  pitch_ = p;
  Changed();
}

void TFont::SetCharset(int c) {
  if (charset_ == c) return;
  charset_ = c;
  Changed();
}

void TFont::Assign(const TFont& other) {
  name_ = other.name_;
  height_ = other.height_;
  color_ = other.color_;
  style_ = other.style_;
  pitch_ = other.pitch_;
  charset_ = other.charset_;
  Changed();
}

bool TFont::SameAs(const TFont& other) const {
  return name_ == other.name_ && height_ == other.height_ && color_ == other.color_ &&
         style_ == other.style_ && pitch_ == other.pitch_ && charset_ == other.charset_;
}

platform::FontSpec TFont::ToFontSpec() const {
  platform::FontSpec s;
  s.name = name_;
  s.height = height_;
  s.bold = (style_ & fsBold) != 0;
  s.italic = (style_ & fsItalic) != 0;
  s.underline = (style_ & fsUnderline) != 0;
  s.strikeout = (style_ & fsStrikeOut) != 0;
  return s;
}

}  // namespace tk
