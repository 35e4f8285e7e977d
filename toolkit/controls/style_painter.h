#pragma once
// The classic 3-D look of every standard control, in one place. Controls keep their state
// and hand it over here as plain values; nothing in this file remembers anything between
// calls. All functions leave the canvas's pen, brush and font as they found them.
//
// The four 3-D colours, from light to dark: clBtnHighlight, cl3DLight, clBtnShadow,
// cl3DDkShadow. A raised edge is light at the top and left and dark at the bottom and right;
// a sunken one the other way round.
#include <string_view>

#include "gfx/geometry.h"
#include "toolkit/controls/accel_text.h"
#include "toolkit/graphics/graphics.h"
#include "toolkit/model/colors.h"

namespace tk::style {

// One-pixel frame: top and left edges in `top_left`, bottom and right in `bottom_right`.
// Returns the rectangle inside it.
gfx::Rect Frame3D(TCanvas& canvas, const gfx::Rect& r, TColor top_left, TColor bottom_right);

enum class Border {
  kRaised,       // a push button or a window: two pixels
  kSunken,       // an edit field or list (the client edge): two pixels
  kRaisedThin,   // one pixel, highlight and shadow
  kSunkenThin,   // one pixel, shadow and highlight
  kPopupWindow,  // a menu or other popup: two pixels, the outer light edge in cl3DLight
};
gfx::Rect DrawBorder(TCanvas& canvas, const gfx::Rect& r, Border border);

void FillSolid(TCanvas& canvas, const gfx::Rect& r, TColor color);

struct ButtonLook {
  bool pressed = false;
  bool focused = false;     // draws the dotted focus rectangle inside
  bool is_default = false;  // the black outer frame of the default button
  bool enabled = true;
  TColor face = clBtnFace;
};
// Frame and face of a push button; returns where its content goes (moved one pixel down and
// right when pressed). The focus rectangle, when asked for, is drawn by the caller after the
// content with FocusRect(), around the content.
gfx::Rect PaintButtonFace(TCanvas& canvas, const gfx::Rect& r, const ButtonLook& look);

// The dotted focus rectangle: every other pixel inverted, so drawing it twice removes it.
void FocusRect(TCanvas& canvas, const gfx::Rect& r);

enum class Arrow { kUp, kDown, kLeft, kRight };
// A filled triangle centred in `r`, sized to it; greyed arrows are embossed.
void DrawArrow(TCanvas& canvas, const gfx::Rect& r, Arrow arrow, bool enabled);

enum class SpinPart { kNone, kUp, kDown };
// The two stacked buttons of a spin edit, `pressed` drawn pushed in.
void PaintSpinButtons(TCanvas& canvas, const gfx::Rect& r, SpinPart pressed, bool enabled);
// Which button a point in `r` (the spin buttons' rectangle) falls on.
SpinPart SpinPartAt(const gfx::Rect& r, gfx::Point p);

// Text with its accelerator underlined, in the canvas font and `color`, clear background.
// `x`, `y` is the top-left of the text cell.
void DrawAccelText(TCanvas& canvas, int x, int y, const AccelText& text, TColor color);
// The greyed look of disabled text: the text in clBtnHighlight one pixel down and right,
// then in clBtnShadow in its place.
void DrawEmbossedText(TCanvas& canvas, int x, int y, const AccelText& text);
int AccelTextWidth(TCanvas& canvas, const AccelText& text);

// Menus. Item metrics follow the canvas font.
struct MenuMetrics {
  int frame = 3;        // popup border plus one pixel of padding
  int text_left = 18;   // room for a check mark before the caption
  int text_right = 18;  // room after it
  int separator_height = 9;
};
int MenuItemHeight(TCanvas& canvas);
void PaintMenuFrame(TCanvas& canvas, const gfx::Rect& r);
struct MenuItemLook {
  std::string_view caption;  // with '&' marks
  bool highlighted = false;
  bool enabled = true;
  bool is_default = false;  // drawn bold
  bool checked = false;
};
void PaintMenuItem(TCanvas& canvas, const gfx::Rect& r, const MenuItemLook& item);
void PaintMenuSeparator(TCanvas& canvas, const gfx::Rect& r);
// Width the item's text needs, bold when it is the default item.
int MenuItemTextWidth(TCanvas& canvas, std::string_view caption, bool is_default);

enum class BevelLine { kBox, kFrame, kTop, kBottom, kLeft, kRight };
void PaintBevel(TCanvas& canvas, const gfx::Rect& r, BevelLine shape, bool raised);

// The hint window: info colours, a one-pixel frame in clWindowFrame; text inset by 2.
void PaintHintFrame(TCanvas& canvas, const gfx::Rect& r);

}  // namespace tk::style
