// Caret, selection and editing of the one-line field's text model.
#include <gtest/gtest.h>

#include "toolkit/controls/edit_buffer.h"

namespace tk {
namespace {

TEST(EditBuffer, MovesAndDeletesWholeUtf8Characters) {
  EditBuffer b;
  b.SetText("Höhe");
  EXPECT_EQ(b.Caret(), 0u);  // a new text is shown from its start
  b.MoveEnd(Extend::kNo);
  EXPECT_EQ(b.Caret(), 5u);
  b.MoveLeft(Extend::kNo);  // before 'e'
  b.MoveLeft(Extend::kNo);  // before 'h'
  b.MoveLeft(Extend::kNo);  // before 'ö'
  EXPECT_EQ(b.Caret(), 1u);
  EXPECT_TRUE(b.Delete());
  EXPECT_EQ(b.Text(), "Hhe");
  b.MoveRight(Extend::kNo);
  EXPECT_TRUE(b.Insert("ö"));
  EXPECT_EQ(b.Text(), "Hhöe");
  EXPECT_TRUE(b.Backspace());
  EXPECT_EQ(b.Text(), "Hhe");
  EXPECT_EQ(b.Caret(), 2u);
}

TEST(EditBuffer, ShiftMovesExtendAndPlainMovesCollapse) {
  EditBuffer b;
  b.SetText("abcdef");
  b.MoveHome(Extend::kNo);
  b.MoveRight(Extend::kYes);
  b.MoveRight(Extend::kYes);
  EXPECT_EQ(b.SelText(), "ab");
  b.MoveEnd(Extend::kYes);
  EXPECT_EQ(b.SelText(), "abcdef");
  // Without Shift a selection collapses to its edge instead of moving past it.
  b.Select(1, 4);
  b.MoveLeft(Extend::kNo);
  EXPECT_EQ(b.Caret(), 1u);
  EXPECT_FALSE(b.HasSelection());
  b.Select(4, 1);
  b.MoveRight(Extend::kNo);
  EXPECT_EQ(b.Caret(), 4u);
}

TEST(EditBuffer, TypingReplacesTheSelection) {
  EditBuffer b;
  b.SetText("kein Fenster");
  b.Select(0, 4);
  EXPECT_TRUE(b.Insert("ein"));
  EXPECT_EQ(b.Text(), "ein Fenster");
  b.SelectAll();
  EXPECT_TRUE(b.Backspace());
  EXPECT_EQ(b.Text(), "");
  EXPECT_FALSE(b.Backspace());  // nothing left: no change reported
  EXPECT_FALSE(b.Delete());
}

TEST(EditBuffer, SelectionPositionsSnapToCharacterBoundaries) {
  EditBuffer b;
  b.SetText("\xC3\xB6\xC3\xB6");  // "öö"
  b.Select(1, 3);                 // both inside a character
  EXPECT_EQ(b.Anchor(), 0u);
  EXPECT_EQ(b.Caret(), 2u);
  b.Select(100, 0);
  EXPECT_EQ(b.Anchor(), 4u);
}

TEST(EditBuffer, WordMovesAndWordSelection) {
  EditBuffer b;
  b.SetText("eins zwei  drei");
  b.MoveHome(Extend::kNo);
  b.MoveWordRight(Extend::kNo);
  EXPECT_EQ(b.Caret(), 5u);
  b.MoveWordRight(Extend::kNo);
  EXPECT_EQ(b.Caret(), 11u);
  b.MoveWordLeft(Extend::kNo);
  EXPECT_EQ(b.Caret(), 5u);
  b.SelectWordAt(7);
  EXPECT_EQ(b.SelText(), "zwei");
  b.SelectWordAt(15);  // at the end: the last word
  EXPECT_EQ(b.SelText(), "drei");
}

}  // namespace
}  // namespace tk
