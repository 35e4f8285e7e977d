#include "toolkit/controls/shape.h"

#include <algorithm>

#include "toolkit/forms/control_props.h"
#include "toolkit/graphics/canvas_state.h"
#include "toolkit/model/class_builder.h"

namespace tk {

TShape::TShape(TComponent* owner) : TGraphicControl(owner) {
  SetBounds(0, 0, 65, 65);
  SetControlStyle(ControlStyle() | csPassivePointer);
}

void TShape::SetShape(TShapeType s) {
  if (shape_ == s) return;
  shape_ = s;
  Invalidate();
}

void TShape::SetPen(const TPen& p) {
  pen_ = p;
  Invalidate();
}

void TShape::SetBrush(const TBrush& b) {
  brush_ = b;
  Invalidate();
}

void TShape::SetPenColor(TColor c) {
  if (pen_.Color() == c) return;
  pen_.SetColor(c);
  Invalidate();
}

void TShape::SetPenWidth(int w) {
  w = std::max(0, w);
  if (pen_.Width() == w) return;
  pen_.SetWidth(w);
  Invalidate();
}

void TShape::SetPenStyle(TPenStyle s) {
  if (pen_.Style() == s) return;
  pen_.SetStyle(s);
  Invalidate();
}

void TShape::SetPenMode(TPenMode m) {
  if (pen_.Mode() == m) return;
  pen_.SetMode(m);
  Invalidate();
}

void TShape::SetBrushColor(TColor c) {
  if (brush_.Color() == c) return;
  brush_.SetColor(c);
  Invalidate();
}

void TShape::SetBrushStyle(TBrushStyle s) {
  if (brush_.Style() == s) return;
  brush_.SetStyle(s);
  Invalidate();
}

void TShape::Paint() {
  TCanvas& canvas = Canvas();
  SavedCanvasState saved(canvas);
  canvas.Pen() = pen_;
  canvas.Brush() = brush_;
  // A wide pen is centred on the outline, so the figure is inset by half the pen width to
  // keep the whole stroke inside the control.
  const int pw = pen_.Width();
  int x = pw / 2;
  int y = x;
  int w = Width() - pw + 1;
  int h = Height() - pw + 1;
  if (pw == 0) {
    --w;
    --h;
  }
  if (shape_ == stSquare || shape_ == stCircle) {
    const int s = std::min(w, h);
    x += (w - s) / 2;
    y += (h - s) / 2;
    w = h = s;
  }
  if (w <= 0 || h <= 0) return;
  if (shape_ == stEllipse || shape_ == stCircle) {
    canvas.Ellipse(x, y, x + w, y + h);
  } else {
    canvas.Rectangle(x, y, x + w, y + h);
  }
}

const ClassInfo& TShape::StaticClass() {
  static const ClassInfo info = [] {
    ClassBuilder<TShape> b("TShape", &TGraphicControl::StaticClass());
    props::Align(b);
    b.Color("Brush.Color", &TShape::BrushColor, &TShape::SetBrushColor, clWhite);
    b.Enum("Brush.Style", {"bsSolid", "bsClear"}, &TShape::BrushStyle, &TShape::SetBrushStyle,
           bsSolid);
    b.Color("Pen.Color", &TShape::PenColor, &TShape::SetPenColor, clBlack);
    b.Enum("Pen.Mode",
           {"pmBlack", "pmWhite", "pmNop", "pmNot", "pmCopy", "pmNotCopy", "pmMergePenNot",
            "pmMaskPenNot", "pmMergeNotPen", "pmMaskNotPen", "pmMerge", "pmNotMerge", "pmMask",
            "pmNotMask", "pmXor", "pmNotXor"},
           &TShape::PenMode, &TShape::SetPenMode, pmCopy);
    b.Enum("Pen.Style",
           {"psSolid", "psDash", "psDot", "psDashDot", "psDashDotDot", "psClear", "psInsideFrame"},
           &TShape::PenStyle, &TShape::SetPenStyle, psSolid);
    b.Int("Pen.Width", &TShape::PenWidth, &TShape::SetPenWidth, 1);
    b.Enum("Shape", {"stRectangle", "stSquare", "stEllipse", "stCircle"}, &TShape::Shape,
           &TShape::SetShape, stRectangle);
    props::Visible(b);
    props::MouseEvents(b);
    return b.Build();
  }();
  return info;
}

bool TShape::HitTest(int x, int y) const {
  const bool listened_to =
      OnClick || OnDblClick || OnMouseDown || OnMouseMove || OnMouseUp || PopupMenu() != nullptr;
  return listened_to && TGraphicControl::HitTest(x, y);
}

}  // namespace tk
