// TEdit on the fake desktop: the editing keys, typed UTF-8, the clipboard keys, selection by
// mouse, read-only fields and OnChange.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "controls_fixture.h"
#include "toolkit/controls/edit.h"

namespace tk {
namespace {

namespace k = platform::key;
constexpr platform::ShiftState kShift = platform::kShiftKey;
constexpr platform::ShiftState kCtrl = platform::kCtrlKey;

// One thing the user does: a key (with modifiers) or typed text.
struct Input {
  int key = 0;
  platform::ShiftState mods = 0;
  const char* text = nullptr;
};
Input Key(int key, platform::ShiftState mods = 0) {
  return {key, mods, nullptr};
}
Input Type(const char* text) {
  return {0, 0, text};
}

struct EditCase {
  const char* name;
  const char* start;
  std::vector<Input> inputs;
  const char* text;
  const char* selected;
  int changes;  // OnChange calls
};

class EditKeysTest : public testing_support::ControlsTest,
                     public ::testing::WithParamInterface<EditCase> {};

TEST_P(EditKeysTest, EditsAsTheClassicField) {
  const EditCase& c = GetParam();
  auto* edit = new TEdit(form_);
  edit->SetParent(form_);
  edit->SetBounds(8, 8, 200, 21);
  edit->SetText(c.start);
  int changes = 0;
  edit->OnChange = TNotifyEvent([&](TObject*) { ++changes; });
  edit->SetFocus();  // selects everything, as a field entered by Tab does
  for (const Input& in : c.inputs) {
    if (in.text) {
      fake_.TypeText(in.text);
    } else {
      fake_.PressKey(in.key, in.mods);
    }
  }
  EXPECT_EQ(edit->Text(), c.text) << c.name;
  EXPECT_EQ(edit->SelText(), c.selected) << c.name;
  EXPECT_EQ(changes, c.changes) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Keys, EditKeysTest,
    ::testing::Values(
        EditCase{"typing replaces the selection", "kein Fenster", {Type("neu")}, "neu", "", 3},
        EditCase{"backspace at the end", "abc", {Key(k::kEnd), Key(k::kBack)}, "ab", "", 1},
        EditCase{"delete at the start", "abc", {Key(k::kHome), Key(k::kDelete)}, "bc", "", 1},
        EditCase{"insert in the middle",
                 "abc",
                 {Key(k::kHome), Key(k::kRight), Type("X")},
                 "aXbc",
                 "",
                 1},
        EditCase{"umlauts step and delete whole",
                 "Höhe",
                 {Key(k::kEnd), Key(k::kLeft), Key(k::kLeft), Key(k::kBack)},
                 "Hhe",
                 "",
                 1},
        EditCase{"shift selects, typing an umlaut replaces",
                 "Höhe",
                 {Key(k::kHome), Key(k::kRight, kShift), Key(k::kRight, kShift), Type("Ä")},
                 "Ähe",
                 "",
                 1},
        EditCase{"shift+end selects to the end",
                 "Breite",
                 {Key(k::kHome), Key(k::kRight), Key(k::kEnd, kShift)},
                 "Breite",
                 "reite",
                 0},
        EditCase{"ctrl+a then backspace empties",
                 "abc",
                 {Key(k::kEnd), Key('A', kCtrl), Key(k::kBack)},
                 "",
                 "",
                 1},
        EditCase{"copy and paste",
                 "ab",
                 {Key('A', kCtrl), Key('C', kCtrl), Key(k::kEnd), Key('V', kCtrl)},
                 "abab",
                 "",
                 1},
        EditCase{
            "cut and paste",
            "abc",
            {Key(k::kEnd), Key(k::kLeft, kShift), Key('X', kCtrl), Key(k::kHome), Key('V', kCtrl)},
            "cab",
            "",
            2},
        EditCase{"backspace in an empty field changes nothing",
                 "",
                 {Key(k::kBack), Key(k::kDelete)},
                 "",
                 "",
                 0},
        EditCase{"enter and escape are not text",
                 "a",
                 {Key(k::kEnd), Key(k::kReturn), Key(k::kEscape)},
                 "a",
                 "",
                 0},
        EditCase{"three-byte characters", "", {Type("1 €")}, "1 €", "", 3},
        EditCase{"ctrl+left jumps a word",
                 "eins zwei",
                 {Key(k::kEnd), Key(k::kLeft, kCtrl), Type(">")},
                 "eins >zwei",
                 "",
                 1}),
    [](const ::testing::TestParamInfo<EditCase>& param) {
      std::string n = param.param.name;
      for (char& ch : n) {
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      }
      return n;
    });

class EditTest : public testing_support::ControlsTest {
 protected:
  EditTest() {
    edit_ = new TEdit(form_);
    edit_->SetParent(form_);
    edit_->SetBounds(8, 8, 200, 21);
  }
  TEdit* edit_ = nullptr;
};

TEST_F(EditTest, ReadOnlyFieldSelectsAndCopiesButDoesNotChange) {
  edit_->SetText("kein Fenster gewählt");
  edit_->SetReadOnly(true);
  int changes = 0;
  edit_->OnChange = TNotifyEvent([&](TObject*) { ++changes; });
  edit_->SetFocus();
  fake_.TypeText("x");
  fake_.PressKey(k::kBack);
  fake_.PressKey(k::kDelete);
  fake_.PressKey('X', kCtrl);
  fake_.PressKey('V', kCtrl);
  EXPECT_EQ(edit_->Text(), "kein Fenster gewählt");
  EXPECT_EQ(changes, 0);
  fake_.PressKey('C', kCtrl);
  EXPECT_EQ(edit_->Clipboard().Text(), "kein Fenster gewählt");
}

TEST_F(EditTest, MouseDragSelectsBetweenCharacters) {
  edit_->SetText("abcdef");
  Flush();
  // The caret sits between characters; a press lands on the nearer boundary. A new text
  // puts the caret before its first character.
  const int left = edit_->CaretX();
  const int cw = form_->Canvas().TextWidth("a");
  fake_.MoveMouse(Screen(*edit_, left + cw + 1, 10));
  fake_.Press(platform::MouseButton::kLeft);
  fake_.MoveMouse(Screen(*edit_, left + 3 * cw + cw / 2 + 1, 10));
  fake_.Release(platform::MouseButton::kLeft);
  EXPECT_TRUE(edit_->Focused());
  EXPECT_EQ(edit_->SelText(), "bcd");
  // Shift+click extends from the anchor.
  fake_.MoveMouse(Screen(*edit_, left + 5 * cw, 10), kShift);
  fake_.Click(platform::MouseButton::kLeft, kShift);
  EXPECT_EQ(edit_->SelText(), "bcde");
}

TEST_F(EditTest, FocusedFieldShowsCaretAndSelectionInHighlight) {
  edit_->SetText("abc");
  edit_->SetFocus();  // all selected
  Flush();
  const gfx::Point o = edit_->OriginInForm();
  const int x = edit_->CaretX() - form_->Canvas().TextWidth("abc") + 1;
  EXPECT_EQ(At(o.x + x, o.y + 10), Rgb(clHighlight));
  fake_.PressKey(k::kEnd);
  Flush();
  EXPECT_EQ(At(o.x + edit_->CaretX(), o.y + 10), Rgb(edit_->Font().Color()));
  EXPECT_NE(At(o.x + x, o.y + 10), Rgb(clHighlight));
}

TEST_F(EditTest, LongTextScrollsToKeepTheCaretInside) {
  std::string text(200, 'x');
  edit_->SetText(text);
  edit_->SetFocus();
  fake_.PressKey(k::kEnd);
  EXPECT_LT(edit_->CaretX(), edit_->Width());
  EXPECT_GT(edit_->CaretX(), edit_->Width() / 2);
  fake_.PressKey(k::kHome);
  EXPECT_LT(edit_->CaretX(), 8);
}

TEST_F(EditTest, ANewTextShowsItsBeginning) {
  // The picked window's caption in a field as narrow as Brennik's: the field shows the first
  // characters, pixel for pixel as a field holding only those does, not the end of the text.
  const std::string start = "Ein Fenster mit";
  const std::string caption = start + " einem sehr langen Titel, der nicht ganz passt";
  auto* whole = new TEdit(form_);
  auto* beginning = new TEdit(form_);
  for (TEdit* field : {whole, beginning}) {
    field->SetParent(form_);
    field->SetBorderStyle(bsNone);
    field->SetReadOnly(true);
    field->SetColor(clBtnFace);
    field->Font().SetStyle(fsBold);
  }
  whole->SetBounds(8, 40, 121, 17);
  beginning->SetBounds(8, 70, 121, 17);
  beginning->SetText(start);
  for (const bool focused : {false, true}) {
    SCOPED_TRACE(focused ? "set while focused" : "set while not focused");
    if (focused) whole->SetFocus();
    whole->SetText("kurz");
    whole->SetText(caption);
    Flush();
    EXPECT_EQ(whole->Buffer().Caret(), 0u);
    EXPECT_FALSE(whole->Buffer().HasSelection());
    EXPECT_EQ(whole->CaretX(), 1);  // no text scrolled out at the left
    const gfx::Image shown = Snapshot(*whole);
    const gfx::Image expected = Snapshot(*beginning);
    TCanvas& measure = whole->Canvas();
    measure.SetFont(whole->Font());
    ASSERT_LT(measure.TextWidth(start), whole->Width() - 2);
    // The first characters, right of the caret's column, up to the end of the shorter text.
    const int columns = 1 + measure.TextWidth(start);
    int differing = 0;
    for (int y = 0; y < shown.Height(); ++y) {
      for (int x = 2; x < columns; ++x) differing += shown.Pixel(x, y) != expected.Pixel(x, y);
    }
    EXPECT_EQ(differing, 0);
  }
}

TEST_F(EditTest, BorderlessFieldHasNoFrame) {
  form_->SetColor(clBlack);
  edit_->SetBorderStyle(bsNone);
  edit_->SetColor(clBtnFace);
  Flush();
  const gfx::Point o = edit_->OriginInForm();
  EXPECT_EQ(At(o.x, o.y), Rgb(clBtnFace));
  edit_->SetBorderStyle(bsSingle);
  Flush();
  EXPECT_EQ(At(o.x, o.y), Rgb(clBtnShadow));  // the sunken frame's outer top-left
  EXPECT_EQ(At(o.x + 1, o.y + 1), Rgb(cl3DDkShadow));
}

TEST_F(EditTest, MalformedAndHugeTextStaysEditable) {
  // A stray continuation byte and a cut-off sequence count as one character each.
  edit_->SetText("a\x80\xE2");
  edit_->SetFocus();
  fake_.PressKey(k::kEnd);
  fake_.PressKey(k::kBack);
  EXPECT_EQ(edit_->Text(), "a\x80");
  fake_.PressKey(k::kBack);
  EXPECT_EQ(edit_->Text(), "a");
  Flush();
  // A long paste: the caret still finds its place and the field still paints.
  edit_->SetText(std::string(100000, 'w'));
  fake_.PressKey(k::kHome);
  fake_.TypeText("ö");
  EXPECT_EQ(edit_->Text().size(), 100002u);
  EXPECT_EQ(edit_->Buffer().Caret(), 2u);
  ClickAt(*edit_, edit_->Width() / 2, 10);
  EXPECT_GT(edit_->Buffer().Caret(), 2u);
  Flush();
}

}  // namespace
}  // namespace tk
