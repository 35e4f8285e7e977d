#include "platform/x11/x11_keys.h"

#include <X11/X.h>
#include <X11/keysym.h>

#include "platform/types.h"

namespace platform::x11 {
namespace {

struct KeyPair {
  KeySym keysym;
  int vk;
};

// Keys whose virtual-key number does not follow from the character. The punctuation rows
// give the numbers Windows gives for the same character on the German and the US layout.
constexpr KeyPair kKeys[] = {
    {XK_BackSpace, key::kBack},
    {XK_Tab, key::kTab},
    {XK_ISO_Left_Tab, key::kTab},
    {XK_Return, key::kReturn},
    {XK_KP_Enter, key::kReturn},
    {XK_Pause, 0x13},
    {XK_Caps_Lock, 0x14},
    {XK_Escape, key::kEscape},
    {XK_space, key::kSpace},
    {XK_KP_Space, key::kSpace},
    {XK_Prior, key::kPrior},
    {XK_KP_Prior, key::kPrior},
    {XK_Next, key::kNext},
    {XK_KP_Next, key::kNext},
    {XK_End, key::kEnd},
    {XK_KP_End, key::kEnd},
    {XK_Home, key::kHome},
    {XK_KP_Home, key::kHome},
    {XK_Left, key::kLeft},
    {XK_KP_Left, key::kLeft},
    {XK_Up, key::kUp},
    {XK_KP_Up, key::kUp},
    {XK_Right, key::kRight},
    {XK_KP_Right, key::kRight},
    {XK_Down, key::kDown},
    {XK_KP_Down, key::kDown},
    {XK_KP_Begin, 0x0C},
    {XK_Print, 0x2C},
    {XK_Insert, key::kInsert},
    {XK_KP_Insert, key::kInsert},
    {XK_Delete, key::kDelete},
    {XK_KP_Delete, key::kDelete},
    {XK_Super_L, 0x5B},
    {XK_Super_R, 0x5C},
    {XK_Menu, key::kApps},
    {XK_KP_Multiply, 0x6A},
    {XK_KP_Add, 0x6B},
    {XK_KP_Separator, 0x6C},
    {XK_KP_Subtract, 0x6D},
    {XK_KP_Decimal, 0x6E},
    {XK_KP_Divide, 0x6F},
    {XK_Num_Lock, 0x90},
    {XK_Scroll_Lock, 0x91},
    {XK_Shift_L, key::kShift},
    {XK_Shift_R, key::kShift},
    {XK_Control_L, key::kControl},
    {XK_Control_R, key::kControl},
    {XK_Alt_L, key::kMenu},
    {XK_Alt_R, key::kMenu},
    {XK_Meta_L, key::kMenu},
    {XK_Meta_R, key::kMenu},
    {XK_ISO_Level3_Shift, key::kMenu},
    {XK_semicolon, 0xBA},
    {XK_udiaeresis, 0xBA},
    {XK_Udiaeresis, 0xBA},
    {XK_equal, 0xBB},
    {XK_plus, 0xBB},
    {XK_comma, 0xBC},
    {XK_minus, 0xBD},
    {XK_period, 0xBE},
    {XK_slash, 0xBF},
    {XK_numbersign, 0xBF},
    {XK_grave, 0xC0},
    {XK_odiaeresis, 0xC0},
    {XK_Odiaeresis, 0xC0},
    {XK_bracketleft, 0xDB},
    {XK_ssharp, 0xDB},
    {XK_backslash, 0xDC},
    {XK_asciicircum, 0xDC},
    {XK_dead_circumflex, 0xDC},
    {XK_bracketright, 0xDD},
    {XK_acute, 0xDD},
    {XK_dead_acute, 0xDD},
    {XK_apostrophe, 0xDE},
    {XK_adiaeresis, 0xDE},
    {XK_Adiaeresis, 0xDE},
    {XK_less, 0xE2},
};

bool IsKeypadDigit(KeySym ks) {
  return ks >= XK_KP_0 && ks <= XK_KP_9;
}

}  // namespace

int VirtualKey(KeySym base, KeySym effective) {
  // With Num Lock the keypad types digits, and Windows then reports the numpad numbers.
  if (IsKeypadDigit(effective)) return 0x60 + static_cast<int>(effective - XK_KP_0);
  if (effective == XK_KP_Decimal || effective == XK_KP_Separator) return 0x6E;
  KeySym ks = base != NoSymbol ? base : effective;
  if (ks >= XK_a && ks <= XK_z) return static_cast<int>(ks - XK_a) + 'A';
  if (ks >= XK_A && ks <= XK_Z) return static_cast<int>(ks);
  if (ks >= XK_0 && ks <= XK_9) return static_cast<int>(ks);
  if (ks >= XK_F1 && ks <= XK_F24) return 0x70 + static_cast<int>(ks - XK_F1);
  if (IsKeypadDigit(ks)) return 0x60 + static_cast<int>(ks - XK_KP_0);
  for (const KeyPair& k : kKeys) {
    if (k.keysym == ks) return k.vk;
  }
  return 0;
}

char32_t KeysymToChar(KeySym ks) {
  if ((ks >= 0x20 && ks <= 0x7E) || (ks >= 0xA0 && ks <= 0xFF)) return static_cast<char32_t>(ks);
  // Keysyms 0x01000000 + code point stand for any Unicode character.
  if (ks >= 0x01000100 && ks <= 0x0110FFFF) return static_cast<char32_t>(ks - 0x01000000);
  if (IsKeypadDigit(ks)) return U'0' + static_cast<char32_t>(ks - XK_KP_0);
  switch (ks) {
    case XK_BackSpace:
      return 8;
    case XK_Tab:
    case XK_ISO_Left_Tab:
    case XK_KP_Tab:
      return 9;
    case XK_Return:
    case XK_KP_Enter:
      return 13;
    case XK_Escape:
      return 27;
    case XK_KP_Space:
      return U' ';
    case XK_KP_Equal:
      return U'=';
    case XK_KP_Multiply:
      return U'*';
    case XK_KP_Add:
      return U'+';
    case XK_KP_Separator:
      return U',';
    case XK_KP_Subtract:
      return U'-';
    case XK_KP_Decimal:
      return U'.';
    case XK_KP_Divide:
      return U'/';
    case XK_EuroSign:
      return 0x20AC;
    case XK_OE:
      return 0x152;
    case XK_oe:
      return 0x153;
    case XK_Ydiaeresis:
      return 0x178;
    default:
      return 0;
  }
}

char32_t CharForKey(KeySym effective, char32_t typed, bool ctrl, bool alt) {
  if (alt) return 0;
  if (effective == XK_Return || effective == XK_KP_Enter) return ctrl ? 10 : 13;
  if (effective == XK_BackSpace) return ctrl ? 127 : 8;
  if (ctrl) {
    // Control codes exist for the letters only; Ctrl with a digit or sign types nothing.
    KeySym ks = effective;
    if (ks >= XK_a && ks <= XK_z) return static_cast<char32_t>(ks - XK_a + 1);
    if (ks >= XK_A && ks <= XK_Z) return static_cast<char32_t>(ks - XK_A + 1);
    if (ks == XK_Escape || ks == XK_bracketleft) return 27;
    return 0;
  }
  if (typed == 0x7F) return 0;  // Delete is a key, not a character
  return typed;
}

}  // namespace platform::x11
