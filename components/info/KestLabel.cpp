#include "components/info/KestLabel.h"

#include "toolkit/model/class_builder.h"

namespace info {

void TKestLabel::MouseEnter() {
  if (OnMouseEnter) OnMouseEnter(this);
}

void TKestLabel::MouseLeave() {
  if (OnMouseLeave) OnMouseLeave(this);
}

const tk::ClassInfo& TKestLabel::StaticClass() {
  static const tk::ClassInfo info =
      tk::ClassBuilder<TKestLabel>("TKestLabel", &tk::TLabel::StaticClass())
          .Event("OnMouseEnter", &TKestLabel::OnMouseEnter)
          .Event("OnMouseLeave", &TKestLabel::OnMouseLeave)
          .Build();
  return info;
}

void RegisterKestLabelClass(tk::ClassRegistry& registry) {
  registry.Register("TKestLabel", &TKestLabel::StaticClass);
}

}  // namespace info
