#pragma once
// The component model: owners own what they create, classes are found by name in a
// registry, published properties are declared per class in order after those of the base,
// and reading a stored form sets csLoading on every component for the whole read.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/model/event.h"

namespace tk {

class ClassInfo;
class TFiler;

enum ComponentStateFlag : unsigned {
  csLoading = 1u << 0,
  csReading = 1u << 1,
  csDestroying = 1u << 2,
};

class TComponent : public TObject {
 public:
  explicit TComponent(TComponent* owner);
  ~TComponent() override;  // frees the owned components, then leaves the owner's list
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;

  TComponent* Owner() const { return owner_; }
  int ComponentCount() const { return static_cast<int>(components_.size()); }
  TComponent* Components(int index) const { return components_.at(index); }
  // By name among the owned components, ignoring ASCII case as names do everywhere.
  TComponent* FindComponent(std::string_view name) const;

  const std::string& Name() const { return name_; }
  void SetName(std::string_view name) { name_ = name; }

  unsigned ComponentState() const { return state_; }
  bool Loading() const { return (state_ & csLoading) != 0; }
  void SetComponentState(unsigned flag, bool on) {
    state_ = on ? (state_ | flag) : (state_ & ~flag);
  }

  // Extra stored values beyond the published properties; written and read after them.
  virtual void DefineProperties(TFiler& filer);
  // Runs while a stored form is read, once this component's own properties and extra values
  // are set and before the objects nested in it are read.
  virtual void OwnPropertiesRead() {}
  // Runs once the whole stream has been read and csLoading is cleared again.
  virtual void Loaded() {}
  // Stored data that is computed rather than set (a round button's images): the layout
  // compiler calls this after loading and before writing the stream.
  virtual void ComputeStoredData() {}

  // Nesting in a stored form: a nested object is given the enclosing one here (a control
  // takes it as its parent, a menu item joins its menu); GetChildren lists what to write
  // nested inside this component, in order; the writer keeps only those the root owns, so
  // a control's inner parts (owned by the control) are not stored. The default lists the
  // owned components, which is what a plain component used as a root wants.
  virtual void SetParentComponent(TComponent* parent);
  virtual std::vector<TComponent*> GetChildren() const;

  static const ClassInfo& StaticClass();
  virtual const ClassInfo& Class() const { return StaticClass(); }
  bool InheritsFrom(const ClassInfo& c) const;

 private:
  void Insert(TComponent* c) { components_.push_back(c); }
  void Remove(TComponent* c);

  TComponent* owner_ = nullptr;
  std::vector<TComponent*> components_;
  std::string name_;
  unsigned state_ = 0;
};

// Downcast by class information, as `Components(i) is THemisphereButton`.
template <typename T>
T* As(TComponent* c) {
  return (c && c->InheritsFrom(T::StaticClass())) ? static_cast<T*>(c) : nullptr;
}

}  // namespace tk
