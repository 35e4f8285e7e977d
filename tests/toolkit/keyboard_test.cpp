// Keyboard dispatch: tab order, accelerators, typed characters.
#include "toolkit_fixture.h"

namespace tk::test {
namespace {

using namespace platform::key;
using platform::kAltKey;
using platform::kCtrlKey;
using platform::kShiftKey;

class KeyboardTest : public ToolkitTest {
 protected:
  FocusBox* Box(TForm* f, int x, int tab_order) {
    auto* b = new FocusBox(f);
    b->SetBounds(x, 10, 30, 20);
    b->SetParent(f);
    b->SetTabOrder(tab_order);
    return b;
  }
};

TEST_F(KeyboardTest, EnterGives13AndCtrlEnter10WhenNothingHasTheFocus) {
  TForm* f = ShownForm();
  std::u32string typed;
  f->OnKeyPress = TKeyPressEvent([&](TObject*, char32_t& c) { typed.push_back(c); });
  fake.PressKey(kReturn);
  fake.PressKey(kReturn, kCtrlKey);
  fake.PressKey('X', kShiftKey);
  fake.TypeText("\xC3\xA4");  // ä
  EXPECT_EQ(typed, U"\r\nX\u00e4");
}

TEST_F(KeyboardTest, TheFocusedControlGetsTheCharactersAndTheFormDoesNot) {
  TForm* f = app->CreateForm<TForm>();
  f->SetBounds(0, 0, 200, 100);
  FocusBox* box = Box(f, 10, 0);
  std::u32string form_typed;
  f->OnKeyPress = TKeyPressEvent([&](TObject*, char32_t& c) { form_typed.push_back(c); });
  f->Show();
  EXPECT_TRUE(box->Focused()) << "the first control in tab order takes the focus at show";
  fake.PressKey(kReturn);
  fake.PressKey(kReturn, kCtrlKey);
  EXPECT_EQ(box->typed, U"\r\n");
  EXPECT_TRUE(form_typed.empty());
}

TEST_F(KeyboardTest, KeyPreviewLetsTheFormSeeAndEatCharactersFirst) {
  TForm* f = app->CreateForm<TForm>();
  f->SetBounds(0, 0, 200, 100);
  FocusBox* box = Box(f, 10, 0);
  f->SetKeyPreview(true);
  std::u32string form_typed;
  f->OnKeyPress = TKeyPressEvent([&](TObject*, char32_t& c) {
    form_typed.push_back(c);
    if (c == U'x') c = 0;
  });
  f->Show();
  fake.TypeText("axb");
  EXPECT_EQ(form_typed, U"axb");
  EXPECT_EQ(box->typed, U"ab");
}

TEST_F(KeyboardTest, TabAndShiftTabFollowTheTabOrder) {
  TForm* f = app->CreateForm<TForm>();
  f->SetBounds(0, 0, 200, 100);
  FocusBox* second = Box(f, 10, 1);
  FocusBox* first = Box(f, 50, 0);
  FocusBox* off = Box(f, 90, 2);
  off->SetTabStop(false);
  FocusBox* hidden = Box(f, 130, 3);
  hidden->SetVisible(false);
  f->Show();
  EXPECT_TRUE(first->Focused());
  fake.PressKey(kTab);
  EXPECT_TRUE(second->Focused());
  fake.PressKey(kTab);
  EXPECT_TRUE(first->Focused()) << "wraps around, skipping what cannot take the focus";
  fake.PressKey(kTab, kShiftKey);
  EXPECT_TRUE(second->Focused());
  EXPECT_TRUE(first->typed.empty() && second->typed.empty()) << "no tab character typed";
}

TEST_F(KeyboardTest, ALabelsAcceleratorMovesTheFocus) {
  TForm* f = app->CreateForm<TForm>();
  f->SetBounds(0, 0, 200, 100);
  FocusBox* width = Box(f, 50, 0);
  FocusBox* height = Box(f, 90, 1);
  auto* breite = new AccelLabel(f, U'b', width);
  breite->SetParent(f);
  auto* hoehe = new AccelLabel(f, U'h', height);
  hoehe->SetParent(f);
  f->Show();
  ASSERT_TRUE(width->Focused());
  fake.PressKey('H', kAltKey);
  EXPECT_TRUE(height->Focused());
  fake.PressKey('B', kAltKey);
  EXPECT_TRUE(width->Focused());
  // A window system that also types the letter with Alt does not get it into the field.
  fake.KeyDown('H', kAltKey);
  fake.TypeChar(U'h');
  EXPECT_TRUE(height->Focused());
  EXPECT_TRUE(height->typed.empty());
  // Without an accelerator for it nothing moves, and a disabled label answers nothing.
  fake.PressKey('X', kAltKey);
  EXPECT_TRUE(height->Focused());
  breite->SetEnabled(false);
  fake.PressKey('B', kAltKey);
  EXPECT_TRUE(height->Focused());
}

struct AccelCase {
  const char* keys;
  platform::ShiftState mods;
  bool moves;
};

TEST_F(KeyboardTest, AcceleratorsMatchWithShiftButNotWithCtrlOrAltGr) {
  TForm* f = app->CreateForm<TForm>();
  f->SetBounds(0, 0, 200, 100);
  FocusBox* width = Box(f, 50, 0);
  FocusBox* height = Box(f, 90, 1);
  auto* hoehe = new AccelLabel(f, U'h', height);
  hoehe->SetParent(f);
  f->Show();
  const AccelCase cases[] = {
      {.keys = "Alt+H", .mods = kAltKey, .moves = true},
      {.keys = "Alt+Shift+H", .mods = kAltKey | kShiftKey, .moves = true},
      {.keys = "Ctrl+H", .mods = kCtrlKey, .moves = false},
      // AltGr arrives as Ctrl+Alt on Windows.
      {.keys = "Ctrl+Alt+H", .mods = kCtrlKey | kAltKey, .moves = false},
      {.keys = "Ctrl+Alt+Shift+H", .mods = kCtrlKey | kAltKey | kShiftKey, .moves = false},
      {.keys = "Shift+H", .mods = kShiftKey, .moves = false},
  };
  for (const AccelCase& c : cases) {
    SCOPED_TRACE(c.keys);
    width->SetFocus();
    fake.KeyDown('H', c.mods);
    EXPECT_EQ(height->Focused(), c.moves);
  }
}

TEST_F(KeyboardTest, ADisabledTargetCannotTakeTheFocus) {
  TForm* f = app->CreateForm<TForm>();
  f->SetBounds(0, 0, 200, 100);
  FocusBox* a = Box(f, 10, 0);
  FocusBox* b = Box(f, 50, 1);
  auto* label = new AccelLabel(f, U'b', b);
  label->SetParent(f);
  b->SetEnabled(false);
  f->Show();
  fake.PressKey('B', kAltKey);
  EXPECT_TRUE(a->Focused());
}

}  // namespace
}  // namespace tk::test
