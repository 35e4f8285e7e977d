#pragma once
// TBevel: the etched and raised boxes and lines that group a dialog's contents.
#include "toolkit/forms/control.h"

namespace tk {

enum TBevelShape { bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer };
// Stored as "bsLowered" and "bsRaised"; the C++ names stay clear of the other bs* values.
enum TBevelStyle { bvLowered, bvRaised };

// Sides a control keeps its distance to when its parent changes size.
enum TAnchorKind : unsigned { akLeft = 1, akTop = 2, akRight = 4, akBottom = 8 };
using TAnchors = unsigned;

class TBevel : public TGraphicControl {
 public:
  explicit TBevel(TComponent* owner);

  TBevelShape Shape() const { return shape_; }
  void SetShape(TBevelShape s);
  TBevelStyle Style() const { return style_; }
  void SetStyle(TBevelStyle s);
  // Kept and stored; the forms here never change size, so nothing re-lays the bevel out.
  TAnchors Anchors() const { return anchors_; }
  void SetAnchors(TAnchors a) { anchors_ = a; }

  void Paint() override;
  // A bevel is decoration: the pointer goes to whatever lies under it.
  bool HitTest(int x, int y) const override;

  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }

 private:
  TBevelShape shape_ = bsBox;
  TBevelStyle style_ = bvLowered;
  TAnchors anchors_ = akLeft | akTop;
};

}  // namespace tk
