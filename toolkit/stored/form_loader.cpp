#include "toolkit/stored/form_loader.h"

#include <algorithm>

#include "base/ascii.h"

namespace tk {
namespace {

constexpr unsigned kReadState = csLoading | csReading;

}  // namespace

FormLoader::FormLoader(const ClassRegistry& registry, ReadOptions options)
    : registry_(registry), options_(options) {}

FormLoader::~FormLoader() {
  if (!finished_) Rollback();
}

std::string FormLoader::Describe(const TComponent& c) {
  if (c.Name().empty()) return "an unnamed " + c.Class().Name();
  return "'" + c.Name() + "'";
}

void FormLoader::StartLoading(TComponent& c) {
  c.SetComponentState(kReadState, true);
}

void FormLoader::BeginExistingRoot(TComponent& root, std::string_view stored_class,
                                   std::string_view name, std::size_t where) {
  if (root_) throw std::logic_error("FormLoader: root given twice");
  if (options_.root_class == ReadOptions::RootClass::kExact &&
      root.Class().Name() != stored_class) {
    throw FormLoadError(where, "the stream holds a " + std::string(stored_class) + ", not a " +
                                   root.Class().Name());
  }
  if (!name.empty() && !IsIdentifier(name)) {
    throw FormLoadError(where, "malformed component name '" + std::string(name) + "'");
  }
  root_ = &root;
  for (int i = 0; i < root.ComponentCount(); ++i) before_.push_back(root.Components(i));
  StartLoading(root);
  // An unnamed stored root leaves the form's own name alone.
  if (!name.empty()) root.SetName(name);
}

void FormLoader::BeginNewRoot(const ClassInfo& cls, std::string_view name, std::size_t where) {
  if (root_) throw std::logic_error("FormLoader: root given twice");
  if (!cls.CanCreate()) throw FormLoadError(where, "class " + cls.Name() + " cannot be created");
  if (!name.empty() && !IsIdentifier(name)) {
    throw FormLoadError(where, "malformed component name '" + std::string(name) + "'");
  }
  try {
    new_root_.reset(cls.Create(nullptr));
  } catch (const std::exception& e) {
    throw FormLoadError(where, "creating a " + cls.Name() + ": " + e.what());
  }
  if (!new_root_) throw FormLoadError(where, "class " + cls.Name() + " made nothing");
  root_ = new_root_.get();
  StartLoading(*root_);
  root_->SetName(name);
}

TComponent& FormLoader::CreateChild(std::string_view class_name, std::string_view name,
                                    TComponent& parent, std::size_t where) {
  const ClassInfo* cls = registry_.Find(class_name);
  if (!cls) throw FormLoadError(where, "unknown class '" + std::string(class_name) + "'");
  if (!cls->CanCreate()) throw FormLoadError(where, "class " + cls->Name() + " cannot be created");
  if (!name.empty() && !IsIdentifier(name)) {
    throw FormLoadError(where, "malformed component name '" + std::string(name) + "'");
  }
  if (!name.empty() && root_->FindComponent(name)) {
    throw FormLoadError(where, "a second component named '" + std::string(name) + "'");
  }
  TComponent* c = nullptr;
  try {
    c = cls->Create(root_);
  } catch (const std::exception& e) {
    throw FormLoadError(where, "creating a " + cls->Name() + ": " + e.what());
  }
  if (!c) throw FormLoadError(where, "class " + cls->Name() + " made nothing");
  if (c->Owner() != root_) {
    delete c;
    throw FormLoadError(where, "class " + cls->Name() + " did not take the form as owner");
  }
  created_.push_back(c);
  StartLoading(*c);
  c->SetName(name);
  try {
    c->SetParentComponent(&parent);
  } catch (const std::exception& e) {
    throw FormLoadError(where,
                        "placing " + Describe(*c) + " in " + Describe(parent) + ": " + e.what());
  }
  return *c;
}

const PropertyInfo& FormLoader::FindProperty(const TComponent& c, std::string_view name,
                                             std::size_t where) const {
  const PropertyInfo* p = c.Class().FindProperty(name);
  if (!p) {
    throw FormLoadError(where, "unknown property '" + std::string(name) + "' of " + Describe(c) +
                                   " (class " + c.Class().Name() + ")");
  }
  return *p;
}

void FormLoader::SetProperty(TComponent& c, const PropertyInfo& p, const Value& v,
                             std::size_t where) {
  const std::string what = p.name + " of " + Describe(c);
  if (p.kind == PropKind::kComponent) {
    if (!p.set_ref) throw FormLoadError(where, what + " cannot be set");
    fixups_.push_back({&c, &p, std::get<std::string>(v), where});
    return;
  }
  if (p.kind == PropKind::kEvent) {
    if (!p.bind) throw FormLoadError(where, what + " cannot be bound");
    HandlerBinding h{std::get<std::string>(v), {}};
    if (options_.handlers == ReadOptions::Handlers::kBind) {
      const HandlerInfo* info = root_->Class().FindHandler(h.name);
      if (!info) {
        throw FormLoadError(where, "unknown handler '" + h.name + "' for " + what + " (class " +
                                       root_->Class().Name() + " has none of that name)");
      }
      h.fn = info->make(*root_);
    }
    try {
      p.bind(c, h);
    } catch (const std::exception& e) {
      throw FormLoadError(where, "binding " + what + ": " + e.what());
    }
    return;
  }
  if (!p.set) throw FormLoadError(where, what + " cannot be set");
  try {
    p.set(c, v);
  } catch (const std::exception& e) {
    throw FormLoadError(where, "setting " + what + ": " + e.what());
  }
}

void FormLoader::Finish(std::size_t where) {
  if (!root_) throw std::logic_error("FormLoader: finished without a root");
  for (const Fixup& f : fixups_) {
    TComponent* target = nullptr;
    if (base::EqualsIgnoringAsciiCase(f.target, root_->Name())) {
      target = root_;
    } else {
      target = root_->FindComponent(f.target);
    }
    const std::string what = f.property->name + " of " + Describe(*f.component);
    if (!target) throw FormLoadError(f.where, "unknown component '" + f.target + "' for " + what);
    try {
      f.property->set_ref(*f.component, target);
    } catch (const std::exception& e) {
      throw FormLoadError(f.where, "setting " + what + ": " + e.what());
    }
  }
  root_->SetComponentState(kReadState, false);
  for (TComponent* c : created_) c->SetComponentState(kReadState, false);
  try {
    root_->Loaded();
    for (TComponent* c : created_) c->Loaded();
  } catch (const std::exception& e) {
    throw FormLoadError(where, std::string("finishing the form: ") + e.what());
  }
  finished_ = true;
}

std::unique_ptr<TComponent> FormLoader::TakeRoot() {
  if (!finished_) throw std::logic_error("FormLoader: root taken before the end");
  return std::move(new_root_);
}

void FormLoader::Rollback() noexcept {
  if (new_root_) {
    new_root_.reset();  // frees all it owns
    return;
  }
  if (!root_) return;
  // Newest first, and only what the read added: the root keeps what it had before. A
  // component may free others in its destructor, so the list is searched afresh each time.
  while (true) {
    TComponent* victim = nullptr;
    for (int i = root_->ComponentCount() - 1; i >= 0; --i) {
      TComponent* c = root_->Components(i);
      if (std::find(before_.begin(), before_.end(), c) == before_.end()) {
        victim = c;
        break;
      }
    }
    if (!victim) break;
    delete victim;
  }
  root_->SetComponentState(kReadState, false);
}

}  // namespace tk
