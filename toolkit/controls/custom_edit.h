#pragma once
// TCustomEdit: a one-line text field (the behaviour of TEdit and TSpinEdit, publishing
// nothing itself). It paints its frame, text, selection and caret; edits with the keyboard
// (Left, Right, Home, End with Shift to select and Ctrl to move by words, Backspace, Delete,
// typed characters, Ctrl+A, cut/copy/paste); and selects with the mouse.
#include <string>
#include <string_view>

#include "toolkit/controls/edit_buffer.h"
#include "toolkit/controls/text_clipboard.h"
#include "toolkit/forms/control.h"
#include "toolkit/model/class_builder.h"

namespace tk {

class TCustomEdit : public TWinControl {
 public:
  explicit TCustomEdit(TComponent* owner);
  ~TCustomEdit() override;

  const std::string& Text() const { return buffer_.Text(); }
  // Fires OnChange when the text differs (not while the form is read).
  void SetText(std::string_view text);
  bool ReadOnly() const { return read_only_; }
  void SetReadOnly(bool v) { read_only_ = v; }
  // bsNone or bsSingle (the sunken frame); other values count as bsSingle.
  TBorderStyle BorderStyle() const { return border_style_; }
  void SetBorderStyle(TBorderStyle b);
  // Select the whole text when the field gets the focus other than by a click.
  bool AutoSelect() const { return auto_select_; }
  void SetAutoSelect(bool v) { auto_select_ = v; }

  const EditBuffer& Buffer() const { return buffer_; }
  std::string SelText() const { return std::string(buffer_.SelText()); }
  // Byte offsets into Text(); snapped to character boundaries.
  void SetSelection(std::size_t anchor, std::size_t caret);
  void SelectAll();
  void CopyToClipboard();
  void CutToClipboard();
  void PasteFromClipboard();
  // Null: the field's own clipboard.
  void SetClipboard(TextClipboard* clipboard) { clipboard_ = clipboard; }
  TextClipboard& Clipboard() { return clipboard_ ? *clipboard_ : own_clipboard_; }

  // Where the caret's left edge is drawn, in client coordinates (for tests and hit tests).
  int CaretX();
  // The text position nearest to client x.
  std::size_t PositionAt(int x);

  TNotifyEvent OnChange;

  void KeyDown(int& key, TShiftState shift) override;
  void KeyPress(char32_t& key) override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  void DoEnter() override;
  void DoExit() override;
  void FontChanged() override;
  void Paint() override;

  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }

 protected:
  // The part of the client area that shows the text (inside the frame, left of anything a
  // derived field adds).
  virtual gfx::Rect TextArea() const;
  // Whether a typed character may go into the text.
  virtual bool IsValidChar(char32_t) const { return true; }
  virtual void Change();
  // After a user edit or move: fires OnChange when the text changed, keeps the caret in view
  // and repaints.
  void Edited(bool changed);

 private:
  int TextWidthOf(std::string_view s);
  int TextTop();
  void ScrollToCaret();

  EditBuffer buffer_;
  bool read_only_ = false;
  TBorderStyle border_style_ = bsSingle;
  bool auto_select_ = true;
  bool selecting_ = false;       // the left button is down and drags a selection
  bool focus_by_mouse_ = false;  // the focus arrives from a click, so no AutoSelect
  int scroll_x_ = 0;             // pixels of text scrolled out at the left
  TextClipboard own_clipboard_;
  TextClipboard* clipboard_ = nullptr;
};

// The I-beam is an edit field's own cursor, so that is its stored default.
template <typename T>
void EditCursor(ClassBuilder<T>& b) {
  b.Enum("Cursor", {"crDefault", "crArrow", "crHandPoint", "crIBeam", "crSizeAll", "crHourGlass"},
         &TControl::Cursor, &TControl::SetCursor, crIBeam);
}

}  // namespace tk
