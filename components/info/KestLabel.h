#pragma once
// TKestLabel: a label that says when the pointer moves onto it and off it again, for links.
// The form's own enter/leave tracking reports each crossing once; the label keeps no timer
// and tracks nothing itself. Everything else is TLabel's.
#include "toolkit/controls/label.h"
#include "toolkit/model/class_info.h"

namespace info {

class TKestLabel : public tk::TLabel {
 public:
  using tk::TLabel::TLabel;

  tk::TNotifyEvent OnMouseEnter;
  tk::TNotifyEvent OnMouseLeave;

  void MouseEnter() override;
  void MouseLeave() override;

  static const tk::ClassInfo& StaticClass();
  const tk::ClassInfo& Class() const override { return StaticClass(); }
};

// Makes TKestLabel known to stored layouts (also to the layout compiler).
void RegisterKestLabelClass(tk::ClassRegistry& registry);

}  // namespace info
