#pragma once
// TPaintBox: an empty rectangle whose owner paints it in OnPaint, on Canvas().
#include "toolkit/control.h"

namespace tk {

class TPaintBox : public TGraphicControl {
 public:
  explicit TPaintBox(TComponent* owner);

  void Paint() override;
  // A right click opens PopupMenu at the pointer, after OnMouseUp.
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

  TNotifyEvent OnPaint;

  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }
};

}  // namespace tk
