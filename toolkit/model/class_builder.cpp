#include "toolkit/model/class_builder.h"

namespace tk {
namespace {

// A name of the class's is well formed and declared once: the stored form finds it by name.
template <typename List>
void CheckNewName(const std::string& cls, const char* what, const std::string& name,
                  const List& declared, bool (*well_formed)(std::string_view) = IsIdentifier) {
  if (!well_formed(name)) throw std::logic_error(cls + ": bad " + what + " name '" + name + "'");
  for (const auto& d : declared) {
    if (d.name == name) throw std::logic_error(cls + ": " + what + " " + name + " declared twice");
  }
}

}  // namespace

ClassBuilderBase::ClassBuilderBase(std::string name, const ClassInfo* parent)
    : name_(std::move(name)), parent_(parent) {}

PropertyInfo& ClassBuilderBase::Start(std::string name, PropKind kind) {
  CheckNewName(name_, "property", name, props_, IsPropertyName);
  PropertyInfo& p = props_.emplace_back();
  p.name = std::move(name);
  p.kind = kind;
  return p;
}

void ClassBuilderBase::SetStored(std::function<bool(const TComponent&)> pred) {
  if (props_.empty()) throw std::logic_error(name_ + ": Stored() before any property");
  props_.back().stored = std::move(pred);
}

void ClassBuilderBase::AddHandler(HandlerInfo h) {
  CheckNewName(name_, "handler", h.name, handlers_);
  handlers_.push_back(std::move(h));
}

void ClassBuilderBase::AddField(FieldInfo f) {
  CheckNewName(name_, "field", f.name, fields_);
  fields_.push_back(std::move(f));
}

ClassInfo ClassBuilderBase::Build(ClassInfo::Factory factory) {
  return ClassInfo(name_, parent_, std::move(factory), std::move(props_), std::move(handlers_),
                   std::move(fields_));
}

std::string ClassBuilderBase::IdentOf(const std::vector<std::string>& ids, std::int64_t index,
                                      const std::string& prop) {
  if (index < 0 || index >= static_cast<std::int64_t>(ids.size())) {
    throw std::out_of_range(prop + ": value " + std::to_string(index) + " has no identifier");
  }
  return ids[static_cast<std::size_t>(index)];
}

std::vector<std::string> ClassBuilderBase::IdentsOf(const std::vector<std::string>& ids,
                                                    std::uint64_t bits, const std::string& prop) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < ids.size(); ++i) {
    if (bits & (std::uint64_t{1} << i)) out.push_back(ids[i]);
  }
  if (ids.size() < 64 && (bits >> ids.size()) != 0) {
    throw std::out_of_range(prop + ": set holds members without identifiers");
  }
  return out;
}

std::size_t ClassBuilderBase::IndexOf(const std::vector<std::string>& ids, const std::string& id,
                                      const std::string& prop) {
  for (std::size_t i = 0; i < ids.size(); ++i) {
    if (ids[i] == id) return i;
  }
  throw std::invalid_argument(prop + ": unknown identifier " + id);
}

}  // namespace tk
