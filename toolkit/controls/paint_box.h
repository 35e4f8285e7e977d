#pragma once
// TPaintBox: an empty rectangle whose owner paints it in OnPaint, on Canvas(). Its PopupMenu
// opens on a right click through the form's dispatch, as for every control.
#include "toolkit/forms/control.h"

namespace tk {

class TPaintBox : public TGraphicControl {
 public:
  explicit TPaintBox(TComponent* owner);

  void Paint() override;

  TNotifyEvent OnPaint;

  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }
};

}  // namespace tk
