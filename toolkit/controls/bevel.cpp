#include "toolkit/controls/bevel.h"

#include "toolkit/controls/style_painter.h"
#include "toolkit/forms/control_props.h"
#include "toolkit/model/class_builder.h"

namespace tk {

TBevel::TBevel(TComponent* owner) : TGraphicControl(owner) {
  SetBounds(0, 0, 50, 50);
  SetControlStyle(ControlStyle() | csPassivePointer);
}

void TBevel::SetShape(TBevelShape s) {
  if (shape_ == s) return;
  shape_ = s;
  Invalidate();
}

void TBevel::SetStyle(TBevelStyle s) {
  if (style_ == s) return;
  style_ = s;
  Invalidate();
}

bool TBevel::HitTest(int, int) const {
  return false;
}

void TBevel::Paint() {
  const bool raised = style_ == bvRaised;
  style::BevelLine line = style::BevelLine::kBox;
  switch (shape_) {
    case bsBox:
      line = style::BevelLine::kBox;
      break;
    case bsFrame:
      line = style::BevelLine::kFrame;
      break;
    case bsTopLine:
      line = style::BevelLine::kTop;
      break;
    case bsBottomLine:
      line = style::BevelLine::kBottom;
      break;
    case bsLeftLine:
      line = style::BevelLine::kLeft;
      break;
    case bsRightLine:
      line = style::BevelLine::kRight;
      break;
    case bsSpacer:
      return;
  }
  style::PaintBevel(Canvas(), ClientRect(), line, raised);
}

const ClassInfo& TBevel::StaticClass() {
  static const ClassInfo info = [] {
    ClassBuilder<TBevel> b("TBevel", &TGraphicControl::StaticClass());
    props::Align(b);
    b.Set("Anchors", {"akLeft", "akTop", "akRight", "akBottom"}, &TBevel::Anchors,
          &TBevel::SetAnchors, TAnchors{akLeft | akTop});
    b.Enum(
        "Shape",
        {"bsBox", "bsFrame", "bsTopLine", "bsBottomLine", "bsLeftLine", "bsRightLine", "bsSpacer"},
        &TBevel::Shape, &TBevel::SetShape, bsBox);
    b.Enum("Style", {"bsLowered", "bsRaised"}, &TBevel::Style, &TBevel::SetStyle, bvLowered);
    props::Visible(b);
    return b.Build();
  }();
  return info;
}

}  // namespace tk
