#pragma once
// The text, caret and selection of a one-line edit field, without any drawing. Positions are
// byte offsets into the UTF-8 text and always lie on character boundaries; the selection runs
// between the anchor and the caret.
#include <cstddef>
#include <string>
#include <string_view>

namespace tk {

enum class Extend { kNo, kYes };  // a move that keeps the anchor (Shift held) extends

class EditBuffer {
 public:
  const std::string& Text() const { return text_; }
  // Replaces the whole text; the caret goes to the start (so a field shows a long text from
  // its first character, as the platform's field does) and nothing stays selected.
  void SetText(std::string_view text);

  std::size_t Caret() const { return caret_; }
  std::size_t Anchor() const { return anchor_; }
  std::size_t SelStart() const { return caret_ < anchor_ ? caret_ : anchor_; }
  std::size_t SelEnd() const { return caret_ < anchor_ ? anchor_ : caret_; }
  bool HasSelection() const { return caret_ != anchor_; }
  std::string_view SelText() const;
  // Positions snap down to a character boundary and clamp to the text.
  void Select(std::size_t anchor, std::size_t caret);
  void SelectAll() { Select(0, text_.size()); }

  void MoveLeft(Extend e);
  void MoveRight(Extend e);
  void MoveWordLeft(Extend e);
  void MoveWordRight(Extend e);
  void MoveHome(Extend e);
  void MoveEnd(Extend e);
  void MoveTo(std::size_t pos, Extend e);

  // Editing; each returns whether the text changed.
  bool Insert(std::string_view utf8);  // replaces the selection
  bool Backspace();                    // the selection, or the character before the caret
  bool Delete();                       // the selection, or the character after the caret
  bool DeleteSelection();

  // The word around `pos` (letters, digits and everything not a space), for double clicks.
  void SelectWordAt(std::size_t pos);

 private:
  void Place(std::size_t pos, Extend e);
  std::string text_;
  std::size_t caret_ = 0;
  std::size_t anchor_ = 0;
};

}  // namespace tk
