#include <gtest/gtest.h>

#include "platform/x11/x11_keys.h"

#include <X11/keysym.h>

#include "platform/types.h"

namespace platform::x11 {
namespace {

struct KeyCase {
  XKeySym base;
  XKeySym effective;
  int vk;
};

TEST(VirtualKey, FollowsTheWindowsNumbersForTheGermanLayout) {
  const KeyCase cases[] = {
      {XK_a, XK_a, 'A'},
      {XK_a, XK_A, 'A'},  // shifted: still the key A
      {XK_z, XK_z, 'Z'},  // German z sits where US y is; the number follows the letter
      {XK_5, XK_percent, '5'},
      {XK_Return, XK_Return, key::kReturn},
      {XK_KP_Enter, XK_KP_Enter, key::kReturn},
      {XK_Menu, XK_Menu, key::kApps},
      {XK_F4, XK_F4, key::kF4},
      {XK_F10, XK_F10, key::kF10},
      {XK_F24, XK_F24, 0x87},
      {XK_Shift_R, XK_Shift_R, key::kShift},
      {XK_Control_L, XK_Control_L, key::kControl},
      {XK_Alt_L, XK_Alt_L, key::kMenu},
      {XK_ISO_Level3_Shift, XK_ISO_Level3_Shift, key::kMenu},  // AltGr
      {XK_adiaeresis, XK_adiaeresis, 0xDE},
      {XK_odiaeresis, XK_Odiaeresis, 0xC0},
      {XK_udiaeresis, XK_udiaeresis, 0xBA},
      {XK_ssharp, XK_question, 0xDB},
      {XK_plus, XK_asterisk, 0xBB},
      {XK_numbersign, XK_apostrophe, 0xBF},
      {XK_less, XK_greater, 0xE2},
      {XK_dead_circumflex, XK_dead_circumflex, 0xDC},
      {XK_dead_acute, XK_dead_grave, 0xDD},
      {XK_comma, XK_semicolon, 0xBC},
      {XK_minus, XK_underscore, 0xBD},
      {XK_period, XK_colon, 0xBE},
      // Keypad: digits with Num Lock, cursor keys without.
      {XK_KP_Home, XK_KP_7, 0x67},
      {XK_KP_Home, XK_KP_Home, key::kHome},
      {XK_KP_Delete, XK_KP_Decimal, 0x6E},
      {XK_KP_Delete, XK_KP_Delete, key::kDelete},
      {XK_KP_Add, XK_KP_Add, 0x6B},
      {XK_Left, XK_Left, key::kLeft},
      {XK_Next, XK_Next, key::kNext},
      {kNoKeySym, kNoKeySym, 0},
      {XK_EuroSign, XK_EuroSign, 0},
  };
  for (const KeyCase& c : cases) {
    EXPECT_EQ(VirtualKey(c.base, c.effective), c.vk) << std::hex << c.base << " " << c.effective;
  }
}

TEST(KeysymToChar, LatinOneUnicodeAndKeypad) {
  EXPECT_EQ(KeysymToChar(XK_a), U'a');
  EXPECT_EQ(KeysymToChar(XK_adiaeresis), U'\u00E4');
  EXPECT_EQ(KeysymToChar(XK_ssharp), U'\u00DF');
  EXPECT_EQ(KeysymToChar(XK_EuroSign), U'\u20AC');
  EXPECT_EQ(KeysymToChar(0x01000000 + 0x03A9), U'\u03A9');  // Unicode keysym: Omega
  EXPECT_EQ(KeysymToChar(XK_KP_3), U'3');
  EXPECT_EQ(KeysymToChar(XK_KP_Decimal), U'.');
  EXPECT_EQ(KeysymToChar(XK_BackSpace), 8u);
  EXPECT_EQ(KeysymToChar(XK_F1), 0u);
  EXPECT_EQ(KeysymToChar(XK_dead_acute), 0u);
  EXPECT_EQ(KeysymToChar(XK_Shift_L), 0u);
  EXPECT_EQ(KeysymToChar(0x01000000 + 0x110000), 0u);  // beyond Unicode
}

TEST(CharForKey, EnterAndControlCodesAsOnWindows) {
  EXPECT_EQ(CharForKey(XK_Return, 13, false, false), 13u);
  EXPECT_EQ(CharForKey(XK_Return, 13, true, false), 10u);  // Ctrl+Enter is a line feed
  EXPECT_EQ(CharForKey(XK_KP_Enter, 13, true, false), 10u);
  EXPECT_EQ(CharForKey(XK_a, U'a', true, false), 1u);
  EXPECT_EQ(CharForKey(XK_Z, U'Z', true, false), 26u);
  EXPECT_EQ(CharForKey(XK_1, U'1', true, false), 0u);
  EXPECT_EQ(CharForKey(XK_BackSpace, 8, false, false), 8u);
  EXPECT_EQ(CharForKey(XK_BackSpace, 8, true, false), 127u);
  EXPECT_EQ(CharForKey(XK_Delete, 0x7F, false, false), 0u);
  EXPECT_EQ(CharForKey(XK_b, U'b', false, true), 0u);  // Alt+B is an accelerator
  EXPECT_EQ(CharForKey(XK_adiaeresis, U'\u00E4', false, false), U'\u00E4');
  // AltGr+Q on the German layout: no Ctrl, no Alt, the at sign.
  EXPECT_EQ(CharForKey(XK_at, U'@', false, false), U'@');
}

}  // namespace
}  // namespace platform::x11
