#include "toolkit/model/component.h"

#include <algorithm>

#include "base/ascii.h"
#include "toolkit/model/class_info.h"
#include "toolkit/model/filer.h"

namespace tk {

TComponent::TComponent(TComponent* owner) : owner_(owner) {
  if (owner_) owner_->Insert(this);
}

TComponent::~TComponent() {
  state_ |= csDestroying;
  // Last created first, so that a component goes before those it was made after (a control
  // before the container created ahead of it). The owner link is cut first so the child does
  // not search this list while it is being emptied.
  while (!components_.empty()) {
    TComponent* c = components_.back();
    components_.pop_back();
    c->owner_ = nullptr;
    delete c;
  }
  if (owner_) owner_->Remove(this);
}

void TComponent::Remove(TComponent* c) {
  auto it = std::find(components_.begin(), components_.end(), c);
  if (it != components_.end()) components_.erase(it);
}

TComponent* TComponent::FindComponent(std::string_view name) const {
  if (name.empty()) return nullptr;
  for (TComponent* c : components_) {
    if (base::EqualsIgnoringAsciiCase(c->Name(), name)) return c;
  }
  return nullptr;
}

void TComponent::DefineProperties(TFiler&) {}

void TComponent::SetParentComponent(TComponent*) {}

std::vector<TComponent*> TComponent::GetChildren() const {
  return components_;
}

const ClassInfo& TComponent::StaticClass() {
  // Abstract: a plain component has nothing to store, so a stream never names it.
  static const ClassInfo info("TComponent", nullptr, nullptr, {}, {});
  return info;
}

bool TComponent::InheritsFrom(const ClassInfo& c) const {
  return Class().InheritsFrom(c);
}

}  // namespace tk
