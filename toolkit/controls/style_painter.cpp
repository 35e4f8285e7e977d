#include "toolkit/controls/style_painter.h"

#include <algorithm>
#include <string>

#include "toolkit/graphics/canvas_state.h"

namespace tk::style {

namespace {

void HLine(TCanvas& canvas, int x0, int x1, int y) {
  if (x1 > x0) canvas.FillRect({x0, y, x1, y + 1});
}
void VLine(TCanvas& canvas, int x, int y0, int y1) {
  if (y1 > y0) canvas.FillRect({x, y0, x + 1, y1});
}

gfx::Rect Inset(const gfx::Rect& r, int d) {
  return {r.left + d, r.top + d, r.right - d, r.bottom - d};
}

// Sets the canvas up for one-pixel lines drawn as solid fills.
void UseSolid(TCanvas& canvas, TColor c) {
  canvas.Brush().SetStyle(bsSolid);
  canvas.Brush().SetColor(c);
}

void DrawTextRun(TCanvas& canvas, int x, int y, const AccelText& text, TColor color) {
  canvas.Brush().SetStyle(bsClear);
  canvas.Font().SetColor(color);
  if (!text.HasUnderline()) {
    canvas.TextOut(x, y, text.display);
    return;
  }
  // The marked character is drawn in the underlined variant of the same font, so the line
  // sits where the text engine puts underlines and spans exactly that character.
  const std::string_view all = text.display;
  const std::string_view before = all.substr(0, text.underline_begin);
  const std::string_view marked =
      all.substr(text.underline_begin, text.underline_end - text.underline_begin);
  const std::string_view after = all.substr(text.underline_end);
  canvas.TextOut(x, y, before);
  const int marked_x = x + canvas.TextWidth(before);
  const TFontStyles plain = canvas.Font().Style();
  canvas.Font().SetStyle(plain | fsUnderline);
  canvas.TextOut(marked_x, y, marked);
  canvas.Font().SetStyle(plain);
  // Measured from the start, not from the marked character, so kerning-free fonts and
  // engines that measure whole runs agree on where the rest starts.
  canvas.TextOut(x + canvas.TextWidth(all.substr(0, text.underline_end)), y, after);
}

}  // namespace

gfx::Rect Frame3D(TCanvas& canvas, const gfx::Rect& r, TColor top_left, TColor bottom_right) {
  if (r.Empty()) return r;
  SavedCanvasState saved(canvas);
  UseSolid(canvas, top_left);
  HLine(canvas, r.left, r.right - 1, r.top);
  VLine(canvas, r.left, r.top, r.bottom - 1);
  UseSolid(canvas, bottom_right);
  HLine(canvas, r.left, r.right, r.bottom - 1);
  VLine(canvas, r.right - 1, r.top, r.bottom - 1);
  return Inset(r, 1);
}

gfx::Rect DrawBorder(TCanvas& canvas, const gfx::Rect& r, Border border) {
  switch (border) {
    case Border::kRaised:
      return Frame3D(canvas, Frame3D(canvas, r, clBtnHighlight, cl3DDkShadow), cl3DLight,
                     clBtnShadow);
    case Border::kSunken:
      return Frame3D(canvas, Frame3D(canvas, r, clBtnShadow, clBtnHighlight), cl3DDkShadow,
                     cl3DLight);
    case Border::kRaisedThin:
      return Frame3D(canvas, r, clBtnHighlight, clBtnShadow);
    case Border::kSunkenThin:
      return Frame3D(canvas, r, clBtnShadow, clBtnHighlight);
    case Border::kPopupWindow:
      return Frame3D(canvas, Frame3D(canvas, r, cl3DLight, cl3DDkShadow), clBtnHighlight,
                     clBtnShadow);
  }
  return r;
}

void FillSolid(TCanvas& canvas, const gfx::Rect& r, TColor color) {
  if (r.Empty()) return;
  SavedCanvasState saved(canvas);
  UseSolid(canvas, color);
  canvas.FillRect(r);
}

gfx::Rect PaintButtonFace(TCanvas& canvas, const gfx::Rect& r, const ButtonLook& look) {
  gfx::Rect inner = r;
  if (look.is_default || look.focused) {
    inner = Frame3D(canvas, inner, cl3DDkShadow, cl3DDkShadow);
  }
  if (look.pressed) {
    // A pushed button shows a flat shadow frame and its content moves down and right.
    inner = Frame3D(canvas, inner, clBtnShadow, clBtnShadow);
    FillSolid(canvas, inner, look.face);
    return {inner.left + 1, inner.top + 1, inner.right, inner.bottom};
  }
  inner = DrawBorder(canvas, inner, Border::kRaised);
  FillSolid(canvas, inner, look.face);
  return inner;
}

void FocusRect(TCanvas& canvas, const gfx::Rect& r) {
  if (r.Empty()) return;
  auto invert = [&canvas](int x, int y) {
    const gfx::Color c = canvas.Pixel(x, y);
    if (c == gfx::kOutsideRead) return;
    canvas.SetPixel(x, y, static_cast<TColor>(~c & 0xFFFFFFu));
  };
  // The dots keep one phase all the way round, so the corners meet cleanly.
  for (int x = r.left; x < r.right; ++x) {
    if (((x - r.left) & 1) == 0) invert(x, r.top);
    if (r.bottom - 1 > r.top && ((x - r.left + r.bottom - 1 - r.top) & 1) == 0) {
      invert(x, r.bottom - 1);
    }
  }
  for (int y = r.top + 1; y < r.bottom - 1; ++y) {
    if (((y - r.top) & 1) == 0) invert(r.left, y);
    if (r.right - 1 > r.left && ((r.right - 1 - r.left + y - r.top) & 1) == 0) {
      invert(r.right - 1, y);
    }
  }
}

namespace {

void FillArrow(TCanvas& canvas, const gfx::Rect& r, Arrow arrow, TColor color) {
  const int w = r.Width();
  const int h = r.Height();
  const bool vertical = arrow == Arrow::kUp || arrow == Arrow::kDown;
  // Rows of growing width from the tip: 1, 3, 5 ... pixels, as many as fit with a pixel of
  // room around them (the classic 5-pixel arrow in a spin button's half), at most four.
  const int across = vertical ? w : h;
  const int along = vertical ? h : w;
  const int rows = std::clamp(std::min(along - 2, (across - 1) / 2), 1, 4);
  const int cx = r.left + (w - 1) / 2;
  const int cy = r.top + (h - 1) / 2;
  SavedCanvasState saved(canvas);
  UseSolid(canvas, color);
  for (int i = 0; i < rows; ++i) {
    switch (arrow) {
      case Arrow::kUp: {
        const int y = cy - rows / 2 + i;
        canvas.FillRect({cx - i, y, cx + i + 1, y + 1});
        break;
      }
      case Arrow::kDown: {
        const int y = cy - rows / 2 + (rows - 1 - i);
        canvas.FillRect({cx - i, y, cx + i + 1, y + 1});
        break;
      }
      case Arrow::kLeft: {
        const int x = cx - rows / 2 + i;
        canvas.FillRect({x, cy - i, x + 1, cy + i + 1});
        break;
      }
      case Arrow::kRight: {
        const int x = cx - rows / 2 + (rows - 1 - i);
        canvas.FillRect({x, cy - i, x + 1, cy + i + 1});
        break;
      }
    }
  }
}

}  // namespace

void DrawArrow(TCanvas& canvas, const gfx::Rect& r, Arrow arrow, bool enabled) {
  if (r.Empty()) return;
  if (enabled) {
    FillArrow(canvas, r, arrow, clBtnText);
    return;
  }
  FillArrow(canvas, r.Offset(1, 1), arrow, clBtnHighlight);
  FillArrow(canvas, r, arrow, clBtnShadow);
}

namespace {

// The upper button takes the odd pixel, as the classic control does.
void SplitSpin(const gfx::Rect& r, gfx::Rect& up, gfx::Rect& down) {
  const int mid = r.top + (r.Height() + 1) / 2;
  up = {r.left, r.top, r.right, mid};
  down = {r.left, mid, r.right, r.bottom};
}

}  // namespace

void PaintSpinButtons(TCanvas& canvas, const gfx::Rect& r, SpinPart pressed, bool enabled) {
  if (r.Empty()) return;
  gfx::Rect up, down;
  SplitSpin(r, up, down);
  auto paint = [&](const gfx::Rect& part, bool is_pressed, Arrow arrow) {
    gfx::Rect content = PaintButtonFace(canvas, part, {.pressed = is_pressed});
    DrawArrow(canvas, content, arrow, enabled);
  };
  paint(up, pressed == SpinPart::kUp, Arrow::kUp);
  paint(down, pressed == SpinPart::kDown, Arrow::kDown);
}

SpinPart SpinPartAt(const gfx::Rect& r, gfx::Point p) {
  if (!r.Contains(p)) return SpinPart::kNone;
  gfx::Rect up, down;
  SplitSpin(r, up, down);
  return up.Contains(p) ? SpinPart::kUp : SpinPart::kDown;
}

void DrawAccelText(TCanvas& canvas, int x, int y, const AccelText& text, TColor color) {
  SavedCanvasState saved(canvas);
  DrawTextRun(canvas, x, y, text, color);
}

void DrawEmbossedText(TCanvas& canvas, int x, int y, const AccelText& text) {
  SavedCanvasState saved(canvas);
  DrawTextRun(canvas, x + 1, y + 1, text, clBtnHighlight);
  DrawTextRun(canvas, x, y, text, clBtnShadow);
}

int AccelTextWidth(TCanvas& canvas, const AccelText& text) {
  return canvas.TextWidth(text.display);
}

int MenuItemHeight(TCanvas& canvas) {
  return canvas.TextHeight("Mg") + 5;
}

void PaintMenuFrame(TCanvas& canvas, const gfx::Rect& r) {
  FillSolid(canvas, DrawBorder(canvas, r, Border::kPopupWindow), clMenu);
}

namespace {

// A tab in a menu caption starts its shortcut text ("&Schließen\tAlt+F4"), which stands in
// a column of its own at the right.
constexpr int kShortcutGap = 16;

struct MenuCaptionParts {
  std::string_view label;
  std::string_view shortcut;
};

MenuCaptionParts SplitShortcut(std::string_view caption) {
  const std::size_t tab = caption.find('\t');
  if (tab == std::string_view::npos) return {caption, {}};
  return {caption.substr(0, tab), caption.substr(tab + 1)};
}

}  // namespace

int MenuItemTextWidth(TCanvas& canvas, std::string_view caption, bool is_default) {
  SavedCanvasState saved(canvas);
  if (is_default) canvas.Font().SetStyle(canvas.Font().Style() | fsBold);
  const MenuCaptionParts parts = SplitShortcut(caption);
  int w = canvas.TextWidth(ParseAccelText(parts.label, AccelMarks::kShown).display);
  if (!parts.shortcut.empty()) w += kShortcutGap + canvas.TextWidth(parts.shortcut);
  return w;
}

void PaintMenuItem(TCanvas& canvas, const gfx::Rect& r, const MenuItemLook& item) {
  SavedCanvasState saved(canvas);
  FillSolid(canvas, r, item.highlighted ? clHighlight : clMenu);
  if (item.is_default) canvas.Font().SetStyle(canvas.Font().Style() | fsBold);
  const MenuMetrics m;
  const MenuCaptionParts parts = SplitShortcut(item.caption);
  const int y = r.top + (r.Height() - canvas.TextHeight("Mg")) / 2;
  auto draw = [&](int x, const AccelText& text) {
    if (!item.enabled) {
      // Highlighted greyed items cannot emboss on the highlight colour; they just grey out.
      if (item.highlighted) {
        DrawAccelText(canvas, x, y, text, clGrayText);
      } else {
        DrawEmbossedText(canvas, x, y, text);
      }
    } else {
      DrawAccelText(canvas, x, y, text, item.highlighted ? clHighlightText : clMenuText);
    }
  };
  draw(r.left + m.text_left, ParseAccelText(parts.label, AccelMarks::kShown));
  if (!parts.shortcut.empty()) {
    const AccelText shortcut = ParseAccelText(parts.shortcut, AccelMarks::kIgnored);
    draw(r.right - m.text_right - AccelTextWidth(canvas, shortcut), shortcut);
  }
  if (item.checked) {
    // A small check mark in the left margin: a short stroke down, a longer one up, each
    // three pixels thick.
    const TColor c = item.highlighted ? clHighlightText : clMenuText;
    const int cx = r.left + 6;
    const int cy = r.top + r.Height() / 2;
    UseSolid(canvas, c);
    for (int i = 0; i < 3; ++i) canvas.FillRect({cx + i, cy - 1 + i, cx + i + 1, cy + 2 + i});
    for (int i = 0; i < 4; ++i) {
      canvas.FillRect({cx + 3 + i, cy + 1 - i, cx + 4 + i, cy + 4 - i});
    }
  }
}

void PaintMenuSeparator(TCanvas& canvas, const gfx::Rect& r) {
  FillSolid(canvas, r, clMenu);
  const int y = r.top + r.Height() / 2 - 1;
  FillSolid(canvas, {r.left + 1, y, r.right - 1, y + 1}, clBtnShadow);
  FillSolid(canvas, {r.left + 1, y + 1, r.right - 1, y + 2}, clBtnHighlight);
}

void PaintBevel(TCanvas& canvas, const gfx::Rect& r, BevelLine shape, bool raised) {
  if (r.Empty()) return;
  const TColor first = raised ? clBtnHighlight : clBtnShadow;
  const TColor second = raised ? clBtnShadow : clBtnHighlight;
  switch (shape) {
    case BevelLine::kBox:
      Frame3D(canvas, r, first, second);
      break;
    case BevelLine::kFrame:
      // The etched look: a frame in one colour laid over a one-pixel-offset frame in the
      // other, both drawn as plain frames.
      Frame3D(canvas, {r.left + 1, r.top + 1, r.right, r.bottom}, second, second);
      Frame3D(canvas, {r.left, r.top, r.right - 1, r.bottom - 1}, first, first);
      break;
    case BevelLine::kTop:
      FillSolid(canvas, {r.left, r.top, r.right, r.top + 1}, first);
      FillSolid(canvas, {r.left, r.top + 1, r.right, r.top + 2}, second);
      break;
    case BevelLine::kBottom:
      FillSolid(canvas, {r.left, r.bottom - 2, r.right, r.bottom - 1}, first);
      FillSolid(canvas, {r.left, r.bottom - 1, r.right, r.bottom}, second);
      break;
    case BevelLine::kLeft:
      FillSolid(canvas, {r.left, r.top, r.left + 1, r.bottom}, first);
      FillSolid(canvas, {r.left + 1, r.top, r.left + 2, r.bottom}, second);
      break;
    case BevelLine::kRight:
      FillSolid(canvas, {r.right - 2, r.top, r.right - 1, r.bottom}, first);
      FillSolid(canvas, {r.right - 1, r.top, r.right, r.bottom}, second);
      break;
  }
}

void PaintHintFrame(TCanvas& canvas, const gfx::Rect& r) {
  FillSolid(canvas, Frame3D(canvas, r, clWindowFrame, clWindowFrame), clInfoBk);
}

}  // namespace tk::style
