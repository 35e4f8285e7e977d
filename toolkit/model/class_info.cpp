#include "toolkit/model/class_info.h"

#include <algorithm>
#include <stdexcept>

#include "base/ascii.h"

namespace tk {

bool IsIdentifier(std::string_view s) {
  if (s.empty() || !base::IsIdentStart(s.front())) return false;
  return std::all_of(s.begin(), s.end(), base::IsIdentChar);
}

bool IsPropertyName(std::string_view s) {
  while (true) {
    const std::size_t dot = s.find('.');
    if (!IsIdentifier(s.substr(0, dot))) return false;
    if (dot == std::string_view::npos) return true;
    s.remove_prefix(dot + 1);
  }
}

bool ClassInfo::InheritsFrom(const ClassInfo& other) const {
  for (const ClassInfo* c = this; c; c = c->parent_) {
    if (c == &other) return true;
  }
  return false;
}

std::vector<const PropertyInfo*> ClassInfo::Properties() const {
  std::vector<const PropertyInfo*> out;
  if (parent_) out = parent_->Properties();
  // A class that publishes a base property again takes it to its own place in the order.
  for (const PropertyInfo& p : own_) {
    auto same = [&](const PropertyInfo* q) { return q->name == p.name; };
    out.erase(std::remove_if(out.begin(), out.end(), same), out.end());
  }
  for (const PropertyInfo& p : own_) out.push_back(&p);
  return out;
}

const PropertyInfo* ClassInfo::FindProperty(std::string_view name) const {
  for (const ClassInfo* c = this; c; c = c->parent_) {
    for (const PropertyInfo& p : c->own_) {
      if (p.name == name) return &p;
    }
  }
  return nullptr;
}

const HandlerInfo* ClassInfo::FindHandler(std::string_view name) const {
  for (const ClassInfo* c = this; c; c = c->parent_) {
    for (const HandlerInfo& h : c->handlers_) {
      if (h.name == name) return &h;
    }
  }
  return nullptr;
}

std::vector<const FieldInfo*> ClassInfo::Fields() const {
  std::vector<const FieldInfo*> out;
  if (parent_) out = parent_->Fields();
  for (const FieldInfo& f : fields_) out.push_back(&f);
  return out;
}

const ClassInfo& ClassRegistry::Described(Entry& e) {
  if (!e.info) e.info = &e.describe();
  return *e.info;
}

void ClassRegistry::Register(const ClassInfo& c) {
  auto [it, inserted] = classes_.emplace(c.Name(), Entry{&c, nullptr});
  if (!inserted && &Described(it->second) != &c) {
    throw std::logic_error("two classes registered as " + c.Name());
  }
}

void ClassRegistry::Register(std::string_view name, Describe describe) {
  auto [it, inserted] = classes_.emplace(std::string(name), Entry{nullptr, describe});
  if (inserted || it->second.describe == describe) return;
  if (&Described(it->second) != &describe()) {
    throw std::logic_error("two classes registered as " + std::string(name));
  }
}

const ClassInfo* ClassRegistry::Find(std::string_view name) const {
  auto it = classes_.find(name);
  if (it == classes_.end()) return nullptr;
  const ClassInfo& c = Described(it->second);
  if (c.Name() != name) {
    throw std::logic_error("the class registered as " + std::string(name) + " is " + c.Name());
  }
  return &c;
}

}  // namespace tk
