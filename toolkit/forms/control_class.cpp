// Class information of the control base classes. The base publishes only position, size and
// hint; every concrete class lists the rest itself (control_props.h), in its own order.
#include "toolkit/forms/control.h"
#include "toolkit/model/class_builder.h"

namespace tk {

const ClassInfo& TControl::StaticClass() {
  static const ClassInfo info =
      ClassBuilder<TControl>("TControl", &TComponent::StaticClass())
          .Abstract()
          .Int("Left", &TControl::Left, &TControl::SetLeft)
          .Int("Top", &TControl::Top, &TControl::SetTop)
          .Int("Width", &TControl::Width, &TControl::SetWidth)
          .Stored([](const TControl& c) { return c.SizeStored(); })
          .Int("Height", &TControl::Height, &TControl::SetHeight)
          .Stored([](const TControl& c) { return c.SizeStored(); })
          .String("Hint", &TControl::Hint, &TControl::SetHint, std::string())
          .Build();
  return info;
}

const ClassInfo& TGraphicControl::StaticClass() {
  static const ClassInfo info =
      ClassBuilder<TGraphicControl>("TGraphicControl", &TControl::StaticClass()).Abstract().Build();
  return info;
}

const ClassInfo& TWinControl::StaticClass() {
  static const ClassInfo info =
      ClassBuilder<TWinControl>("TWinControl", &TControl::StaticClass()).Abstract().Build();
  return info;
}

}  // namespace tk
