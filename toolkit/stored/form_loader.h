#pragma once
// What reading a form does, whatever the source (a binary stream, a layout source): creates
// the components with their owner and parent, keeps csLoading set on all of them for the
// whole read, sets properties, binds handlers by name, resolves component references and
// fills the root class's fields (ClassBuilder::Field) at the end, then clears csLoading and
// calls Loaded() on each. Until Finish() succeeds nothing is kept: on an error (or when the
// loader is destroyed unfinished) every component it created is freed and the fields it
// filled are emptied, also when reading into a root that existed before.
//
// What the form's code expects of its stored form is checked against the form class, with
// messages that name the form: a handler it does not publish (or one that does not fit the
// event), a field whose component is missing or of another class.
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/model/class_info.h"
#include "toolkit/model/component.h"

namespace tk {

struct ReadOptions {
  enum class Handlers {
    kBind,       // handler names are looked up in the root's class and bound
    kNamesOnly,  // any name is accepted and only stored (the layout compiler has no code)
    // Handler names and fields are checked against `form_class` and only stored: the layout
    // compiler of a program that links its form classes, building a stand-in root.
    kCheck,
  };
  enum class RootClass {
    kExact,    // the stream's root class must be the root's class
    kStandIn,  // the root stands in for the stored class (a base of it, as in layoutc)
  };
  Handlers handlers = Handlers::kBind;
  RootClass root_class = RootClass::kExact;
  const ClassInfo* form_class = nullptr;  // kCheck only
};

// A failure while building, with the place the caller gave for it (a byte offset, or an
// index into the caller's own table of source positions).
class FormLoadError : public std::runtime_error {
 public:
  FormLoadError(std::size_t where, const std::string& message)
      : std::runtime_error(message), where_(where) {}
  std::size_t Where() const { return where_; }

 private:
  std::size_t where_;
};

class FormLoader {
 public:
  FormLoader(const ClassRegistry& registry, ReadOptions options);
  ~FormLoader();
  FormLoader(const FormLoader&) = delete;
  FormLoader& operator=(const FormLoader&) = delete;

  // Reading into a root that exists (a form reading its own layout in its constructor).
  void BeginExistingRoot(TComponent& root, std::string_view stored_class, std::string_view name,
                         std::size_t where);
  // Creating the root as `cls`, without owner; TakeRoot() hands it over at the end.
  void BeginNewRoot(const ClassInfo& cls, std::string_view name, std::size_t where);
  TComponent& Root() const { return *root_; }

  // Creates a component of a registered class, owned by the root, nested in `parent`.
  TComponent& CreateChild(std::string_view class_name, std::string_view name, TComponent& parent,
                          std::size_t where);
  const PropertyInfo& FindProperty(const TComponent& c, std::string_view name,
                                   std::size_t where) const;
  // Events are bound (or named), references are kept for Finish, all else goes to the setter.
  void SetProperty(TComponent& c, const PropertyInfo& p, const Value& v, std::size_t where);

  // References, then csLoading off, then Loaded(): root first, then in creation order.
  void Finish(std::size_t where);
  // The root made by BeginNewRoot, once finished.
  std::unique_ptr<TComponent> TakeRoot();

 private:
  struct Fixup {
    TComponent* component;
    const PropertyInfo* property;
    std::string target;
    std::size_t where;
  };
  void StartLoading(TComponent& c);
  void Rollback() noexcept;
  static std::string Describe(const TComponent& c);
  // The class whose handlers and fields the stored form must match.
  const ClassInfo& FormClass() const;
  // "stored layout of Form1 (TForm1)", which every fault of the binding starts with.
  std::string StoredLayoutOf() const;
  const HandlerInfo& PublishedHandler(const TComponent& c, const PropertyInfo& event,
                                      const std::string& name, std::size_t where) const;
  // Checks every field of the form class and, unless only checking, fills it.
  void BindFields(std::size_t where);

  const ClassRegistry& registry_;
  ReadOptions options_;
  TComponent* root_ = nullptr;
  std::unique_ptr<TComponent> new_root_;
  std::vector<TComponent*> before_;      // what an existing root owned before the read
  std::vector<TComponent*> created_;     // in creation order
  std::vector<std::size_t> created_at_;  // where each was read, for its faults
  std::vector<const FieldInfo*> filled_;
  std::vector<Fixup> fixups_;
  bool finished_ = false;
};

}  // namespace tk
