// TLabel: auto-size with a kept right edge, accelerator marks as drawn, Alt+letter focus.
#include <gtest/gtest.h>

#include <string>

#include "controls_fixture.h"
#include "toolkit/controls/edit.h"
#include "toolkit/controls/label.h"

namespace tk {
namespace {

class LabelTest : public testing_support::ControlsTest {
 protected:
  TLabel* MakeLabel(int x, int y, std::string_view caption) {
    auto* l = new TLabel(form_);
    l->SetParent(form_);
    l->SetLeft(x);
    l->SetTop(y);
    l->SetCaption(caption);
    return l;
  }
  int TextWidth(std::string_view s) { return form_->Canvas().TextWidth(s); }
  int LineHeight() { return form_->Canvas().TextHeight("Ag"); }
};

TEST_F(LabelTest, RightAlignedAutoSizeKeepsItsRightEdgeAsTheTextGrows) {
  // As in the measuring form: 253, 72, three pixels wide, empty, right edge at 256.
  TLabel* right = MakeLabel(253, 72, "");
  right->SetAlignment(taRightJustify);
  right->SetBounds(253, 72, 3, 13);
  for (const char* text : {"5", "50", "500", "5000", "7", ""}) {
    right->SetCaption(text);
    EXPECT_EQ(right->Left() + right->Width(), 256) << '"' << text << '"';
    // An empty caption measures as one space, so the label never collapses to nothing.
    const int expected = TextWidth(*text ? std::string_view(text) : std::string_view(" "));
    EXPECT_EQ(right->Width(), expected) << '"' << text << '"';
    EXPECT_EQ(right->Height(), LineHeight());
  }
}

TEST_F(LabelTest, LeftAlignedAutoSizeKeepsItsLeftEdge) {
  TLabel* label = MakeLabel(8, 36, "&Breite:");
  EXPECT_EQ(label->Left(), 8);
  EXPECT_EQ(label->Width(), TextWidth("Breite:"));  // the mark takes no room
  label->SetCaption("&Breite und noch mehr:");
  EXPECT_EQ(label->Left(), 8);
  label->SetAutoSize(false);
  label->SetCaption("x");
  EXPECT_EQ(label->Width(), TextWidth("Breite und noch mehr:"));  // stays as it was
}

TEST_F(LabelTest, WordWrapGrowsDownwardsAndKeepsItsWidth) {
  TLabel* label = MakeLabel(40, 32, "");
  label->SetAutoSize(false);
  label->SetWordWrap(true);
  const int width = TextWidth("Bewegen Sie");
  label->SetBounds(40, 32, width, 97);
  label->SetCaption("Bewegen Sie die Maus");
  label->SetAutoSize(true);
  EXPECT_EQ(label->Height(), 2 * LineHeight());
  EXPECT_EQ(label->Width(), width);
  label->SetCaption("Bewegen Sie die Maus zum");
  EXPECT_EQ(label->Height(), 3 * LineHeight());
  EXPECT_EQ(label->Width(), width);
  // A word wider than the label widens it rather than being cut.
  label->SetCaption("Bewegen Sie die Eingabetaste");
  EXPECT_EQ(label->Width(), TextWidth("Eingabetaste"));
}

// What the marks change is only the underline: the marked label and the same text without
// marks differ exactly under the accelerator's character.
void ExpectOnlyUnderlineDiffers(const gfx::Image& marked, const gfx::Image& plain, int from_x,
                                int to_x) {
  ASSERT_EQ(marked.Width(), plain.Width());
  int differing = 0;
  for (int y = 0; y < marked.Height(); ++y) {
    for (int x = 0; x < marked.Width(); ++x) {
      if (marked.Pixel(x, y) == plain.Pixel(x, y)) continue;
      ++differing;
      EXPECT_TRUE(x >= from_x && x < to_x) << "pixel " << x << "," << y << " changed";
    }
  }
  EXPECT_GT(differing, 0) << "no underline drawn";
}

TEST_F(LabelTest, AcceleratorIsUnderlinedAndTheMarkIsNotShown) {
  for (const char* caption : {"&Breite:", "&Höhe:"}) {
    const std::string plain_text = std::string(caption).substr(1);
    TLabel* marked = MakeLabel(8, 36, caption);
    TLabel* plain = MakeLabel(8, 68, plain_text);
    plain->SetShowAccelChar(false);
    Flush();
    ASSERT_EQ(marked->Width(), TextWidth(plain_text)) << caption;
    // "&Höhe:" keeps the umlaut whole: the two-byte ö draws as ö, not as two stray boxes,
    // so the only difference is still the line under the H.
    ExpectOnlyUnderlineDiffers(Snapshot(*marked), Snapshot(*plain), 0,
                               TextWidth(plain_text.substr(0, 1)));
    delete marked;
    delete plain;
  }
}

TEST_F(LabelTest, WithoutAccelCharTheAmpersandShowsAsWritten) {
  TLabel* raw = MakeLabel(8, 8, "Kest & Co");
  raw->SetShowAccelChar(false);
  TLabel* doubled = MakeLabel(8, 40, "Kest && Co");
  Flush();
  EXPECT_EQ(raw->Width(), TextWidth("Kest & Co"));
  EXPECT_EQ(raw->AcceleratorChar(), 0u);
  const gfx::Image a = Snapshot(*raw);
  const gfx::Image b = Snapshot(*doubled);
  EXPECT_TRUE(a == b);
  // And the ampersand is really drawn: the text differs from the one without it.
  TLabel* without = MakeLabel(8, 72, "Kest   Co");
  without->SetShowAccelChar(false);
  Flush();
  EXPECT_FALSE(Snapshot(*without) == a);
}

TEST_F(LabelTest, AltLetterMovesTheFocusToFocusControl) {
  auto* first = new TEdit(form_);
  first->SetParent(form_);
  first->SetBounds(48, 8, 81, 22);
  first->SetTabOrder(0);
  auto* width = new TEdit(form_);
  width->SetParent(form_);
  width->SetBounds(48, 32, 81, 22);
  width->SetTabOrder(1);
  TLabel* label = MakeLabel(8, 36, "&Breite:");
  label->SetFocusControl(width);
  first->SetFocus();
  fake_.KeyDown('H', platform::kAltKey);  // not this label's letter
  EXPECT_TRUE(first->Focused());
  fake_.KeyDown('B', platform::kAltKey);
  EXPECT_TRUE(width->Focused());
  first->SetFocus();
  label->SetEnabled(false);  // a disabled label hands nothing on
  fake_.KeyDown('B', platform::kAltKey);
  EXPECT_TRUE(first->Focused());
}

TEST_F(LabelTest, FreedFocusControlIsForgottenNotUsed) {
  auto* field = new TEdit(form_);
  field->SetParent(form_);
  field->SetBounds(48, 32, 81, 22);
  TLabel* label = MakeLabel(8, 36, "&Breite:");
  label->SetFocusControl(field);
  delete field;
  fake_.KeyDown('B', platform::kAltKey);  // must not touch the freed field
  EXPECT_EQ(label->FocusControl(), nullptr);
}

TEST_F(LabelTest, OpaqueLabelFillsItsColourAndTransparentOneShowsTheForm) {
  form_->SetColor(clBlack);
  TLabel* label = MakeLabel(10, 10, "");
  label->SetAutoSize(false);
  label->SetBounds(10, 10, 40, 20);
  label->SetColor(clRed);
  Flush();
  EXPECT_EQ(At(30, 25), Rgb(clRed));
  label->SetTransparent(true);
  Flush();
  EXPECT_EQ(At(30, 25), Rgb(clBlack));
}

}  // namespace
}  // namespace tk
