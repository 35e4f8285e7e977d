#include "toolkit/stored/form_loader.h"

#include <algorithm>
#include <typeinfo>
#include <utility>

#include "base/ascii.h"

namespace tk {
namespace {

constexpr unsigned kReadState = csLoading | csReading;

}  // namespace

FormLoader::FormLoader(const ClassRegistry& registry, ReadOptions options)
    : registry_(registry), options_(options) {
  if (options_.handlers == ReadOptions::Handlers::kCheck && !options_.form_class) {
    throw std::logic_error("FormLoader: checking needs the form class");
  }
}

FormLoader::~FormLoader() {
  if (!finished_) Rollback();
}

std::string FormLoader::Describe(const TComponent& c) {
  if (c.Name().empty()) return "an unnamed " + c.Class().Name();
  return "'" + c.Name() + "'";
}

const ClassInfo& FormLoader::FormClass() const {
  if (options_.handlers == ReadOptions::Handlers::kCheck) return *options_.form_class;
  return root_->Class();
}

std::string FormLoader::StoredLayoutOf() const {
  const std::string& name = root_->Name();
  return "stored layout of " + (name.empty() ? std::string("an unnamed form") : name) + " (" +
         FormClass().Name() + ")";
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
  created_at_.push_back(where);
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
    if (options_.handlers != ReadOptions::Handlers::kNamesOnly) {
      const HandlerInfo& info = PublishedHandler(c, p, h.name, where);
      if (options_.handlers == ReadOptions::Handlers::kBind) h.fn = info.make(*root_);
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

const HandlerInfo& FormLoader::PublishedHandler(const TComponent& c, const PropertyInfo& event,
                                                const std::string& name, std::size_t where) const {
  const ClassInfo& form = FormClass();
  const std::string what = event.name + " of " + Describe(c);
  const HandlerInfo* info = form.FindHandler(name);
  if (!info) {
    throw FormLoadError(where, StoredLayoutOf() + ": unknown handler '" + name + "' for " + what +
                                   ", " + form.Name() + " publishes none of that name");
  }
  // An event without a recorded signature is left to its own binder to judge.
  if (event.signature != typeid(void) && info->signature != event.signature) {
    throw FormLoadError(where, StoredLayoutOf() + ": binding " + what + ": handler " + name +
                                   " does not fit the event " + event.name);
  }
  return *info;
}

void FormLoader::BindFields(std::size_t where) {
  const ClassInfo& form = FormClass();
  std::vector<std::pair<const FieldInfo*, TComponent*>> found;
  for (const FieldInfo* f : form.Fields()) {
    const ClassInfo& wanted = f->field_class();
    const std::string field = "the field " + form.Name() + "::" + f->name;
    TComponent* c = root_->FindComponent(f->name);
    if (!c) {
      throw FormLoadError(
          where, StoredLayoutOf() + " has no " + wanted.Name() + " " + f->name + " for " + field);
    }
    if (!c->InheritsFrom(wanted)) {
      const auto it = std::find(created_.begin(), created_.end(), c);
      const std::size_t at = it == created_.end()
                                 ? where
                                 : created_at_[static_cast<std::size_t>(it - created_.begin())];
      throw FormLoadError(at, StoredLayoutOf() + ": " + c->Name() + " is a " + c->Class().Name() +
                                  ", " + field + " needs a " + wanted.Name());
    }
    found.emplace_back(f, c);
  }
  // A stand-in root has none of these fields: only checked.
  if (options_.handlers == ReadOptions::Handlers::kCheck) return;
  for (const auto& [f, c] : found) {
    f->set(*root_, c);
    filled_.push_back(f);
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
  BindFields(where);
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
  // The form's fields must not point at the components freed here.
  for (const FieldInfo* f : filled_) f->set(*root_, nullptr);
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
