#pragma once
// TEdit: the one-line text field as forms store it.
#include "toolkit/controls/custom_edit.h"

namespace tk {

class TEdit : public TCustomEdit {
 public:
  explicit TEdit(TComponent* owner) : TCustomEdit(owner) {}

  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }
};

}  // namespace tk
