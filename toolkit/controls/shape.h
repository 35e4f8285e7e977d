#pragma once
// TShape: a rectangle, square, ellipse or circle drawn with a pen and a brush. The stored
// form keeps the pen and brush as dotted properties ("Pen.Color", "Brush.Style").
#include "toolkit/forms/control.h"

namespace tk {

enum TShapeType { stRectangle, stSquare, stEllipse, stCircle };

class TShape : public TGraphicControl {
 public:
  explicit TShape(TComponent* owner);

  TShapeType Shape() const { return shape_; }
  void SetShape(TShapeType s);
  // Read-only access; change them through the setters below so the shape repaints.
  const TPen& Pen() const { return pen_; }
  const TBrush& Brush() const { return brush_; }
  void SetPen(const TPen& p);
  void SetBrush(const TBrush& b);

  TColor PenColor() const { return pen_.Color(); }
  void SetPenColor(TColor c);
  int PenWidth() const { return pen_.Width(); }
  void SetPenWidth(int w);
  TPenStyle PenStyle() const { return pen_.Style(); }
  void SetPenStyle(TPenStyle s);
  TPenMode PenMode() const { return pen_.Mode(); }
  void SetPenMode(TPenMode m);
  TColor BrushColor() const { return brush_.Color(); }
  void SetBrushColor(TColor c);
  TBrushStyle BrushStyle() const { return brush_.Style(); }
  void SetBrushStyle(TBrushStyle s);

  void Paint() override;
  // A shape nobody listens to lets the pointer through, so a right click on measure's frame
  // reaches the bare form (and its window menu where the frame has none).
  bool HitTest(int x, int y) const override;

  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }

 private:
  TShapeType shape_ = stRectangle;
  TPen pen_;
  TBrush brush_;
};

}  // namespace tk
