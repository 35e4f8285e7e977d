#pragma once
// Published properties and the class registry.
//
// Each class describes itself once, in a static ClassInfo built on first use:
//
//   const ClassInfo& TFoo::StaticClass() {
//     static const ClassInfo info = ClassBuilder<TFoo>("TFoo", &TBase::StaticClass())
//         .Bool("AllowAllUp", &TFoo::AllowAllUp, &TFoo::SetAllowAllUp)
//         .Int("Width", &TFoo::Width, &TFoo::SetWidth, /*default*/ 25)
//         .Enum("BevelOuter", {"hbNone", "hbLowered", "hbRaised"}, &TFoo::BevelOuter, ...)
//         .Event<TNotifyEvent>("OnClick", &TFoo::OnClick)
//         .Build();
//     return info;
//   }
//
// Properties are listed base first, in declaration order; that is the order of writing and
// the order in which a stored form's values are expected. A class that declares a property
// of its base again moves it to its own place in that order (a control publishing `Enabled`
// among its own properties).
//
// A form class publishes, beside its name, each control its stored form must hold and each
// handler the stored form may name, by member pointer:
//
//   ClassBuilder<TForm1>("TForm1", &TForm::StaticClass())
//       .Field("OK", &TForm1::OK)                 // a THemisphereButton named OK
//       .Handler("OKClick", &TForm1::OKClick)
//
// Reading the stored form fills the fields; a control missing or of another class, or a
// handler the form does not publish, fails the read naming the form (toolkit/stored/
// form_loader.h), and the layout compiler of a program checks the same.
#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <variant>
#include <vector>

#include "gfx/image.h"
#include "toolkit/model/component.h"

namespace tk {

enum class PropKind {
  kBool,
  kInt,
  kDouble,
  kEnum,   // one identifier of `identifiers`
  kSet,    // a subset of `identifiers`
  kColor,  // a number or a named colour (clBtnFace, clGray, ...)
  kString,
  kStrings,    // a list of strings
  kFont,       // the attributes of a TFont sub-object
  kPicture,    // an image (a whole BMP file in the stream)
  kEvent,      // a handler name, bound to the root form's handler when read
  kComponent,  // a reference to another component of the form by name
};

// Font style bits, the same as TFontStyle's.
inline constexpr unsigned kFontBold = 1, kFontItalic = 2, kFontUnderline = 4, kFontStrikeOut = 8;

struct FontAttrs {
  std::string name = "MS Sans Serif";
  int height = -11;
  std::int32_t color = 0x80000008;  // clWindowText
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikeout = false;
  int pitch = 0;    // 0 default, 1 variable, 2 fixed
  int charset = 1;  // DEFAULT_CHARSET
  friend bool operator==(const FontAttrs&, const FontAttrs&) = default;
};

// A property value as the reader and writer move it. Which alternative is held follows the
// kind: kBool bool; kInt and kColor int64; kDouble double; kEnum, kString, kEvent and
// kComponent string (identifier, text, handler name, component name); kSet and kStrings
// vector<string>; kFont FontAttrs; kPicture gfx::Image.
using Value = std::variant<std::monostate, bool, std::int64_t, double, std::string,
                           std::vector<std::string>, FontAttrs, gfx::Image>;

// A handler of the root form, found by name when an event property is read. `fn` holds the
// std::function of the event's type, bound to the form object.
struct HandlerBinding {
  std::string name;
  std::any fn;
};

struct PropertyInfo {
  std::string name;
  PropKind kind = PropKind::kInt;
  std::vector<std::string> identifiers;  // kEnum, kSet
  std::optional<Value> default_value;    // no default: always written
  std::function<Value(const TComponent&)> get;
  std::function<void(TComponent&, const Value&)> set;
  // kEvent only: binds a handler (throws std::invalid_argument on a wrong signature), and
  // the type of std::function a fitting handler gives (HandlerInfo::signature).
  std::function<void(TComponent&, const HandlerBinding&)> bind;
  std::type_index signature = typeid(void);
  // kComponent only: resolves the referenced component after all are created; get_ref
  // gives the one referenced now (null: none), so the writer can check it is in the form.
  std::function<void(TComponent&, TComponent*)> set_ref;
  std::function<TComponent*(const TComponent&)> get_ref;
  // Whether the writer writes it now (besides the default rule); null means always.
  std::function<bool(const TComponent&)> stored;
};

// Names in stored forms: an identifier is a letter or '_' followed by letters, digits and
// '_'; a property name is identifiers joined by '.' ("Brush.Style").
bool IsIdentifier(std::string_view s);
bool IsPropertyName(std::string_view s);

// A handler the form class publishes for its stored form to bind.
struct HandlerInfo {
  std::string name;
  std::type_index signature = typeid(void);
  std::function<std::any(TComponent& form)> make;  // the std::function bound to `form`
};

// A field of the form class that reading its stored form fills: the component of that name,
// which must be of the field's class.
struct FieldInfo {
  std::string name;
  const ClassInfo& (*field_class)() = nullptr;               // the class's StaticClass
  std::function<void(TComponent& form, TComponent* c)> set;  // null empties the field
};

class ClassInfo {
 public:
  using Factory = std::function<TComponent*(TComponent* owner)>;

  ClassInfo(std::string name, const ClassInfo* parent, Factory factory,
            std::vector<PropertyInfo> own, std::vector<HandlerInfo> handlers,
            std::vector<FieldInfo> fields = {})
      : name_(std::move(name)),
        parent_(parent),
        factory_(std::move(factory)),
        own_(std::move(own)),
        handlers_(std::move(handlers)),
        fields_(std::move(fields)) {}

  const std::string& Name() const { return name_; }
  const ClassInfo* Parent() const { return parent_; }
  bool InheritsFrom(const ClassInfo& other) const;
  // Null for abstract classes.
  TComponent* Create(TComponent* owner) const { return factory_ ? factory_(owner) : nullptr; }
  bool CanCreate() const { return static_cast<bool>(factory_); }
  // Base properties first, then this class's, in declaration order.
  std::vector<const PropertyInfo*> Properties() const;
  const PropertyInfo* FindProperty(std::string_view name) const;
  const HandlerInfo* FindHandler(std::string_view name) const;
  // The fields a stored form fills, base first, in declaration order.
  std::vector<const FieldInfo*> Fields() const;

 private:
  std::string name_;
  const ClassInfo* parent_;
  Factory factory_;
  std::vector<PropertyInfo> own_;
  std::vector<HandlerInfo> handlers_;
  std::vector<FieldInfo> fields_;
};

// Classes a reader may create, by name. One registry is made by whoever reads forms and is
// passed to the reader; there is no process-wide registry.
class ClassRegistry {
 public:
  // Registering the same class again is harmless; another class under a taken name throws
  // std::logic_error, since the reader could otherwise build the wrong one.
  void Register(const ClassInfo& c);
  // The same by name and the function that describes the class (its StaticClass): the
  // description, with its property table, is built when a reader first asks for the name,
  // so a program pays at start only for the classes its first form names.
  using Describe = const ClassInfo& (*)();
  void Register(std::string_view name, Describe describe);
  // Throws std::logic_error when a class registered by name describes itself by another.
  const ClassInfo* Find(std::string_view name) const;

 private:
  struct Entry {
    const ClassInfo* info = nullptr;  // null until described
    Describe describe = nullptr;
  };
  static const ClassInfo& Described(Entry& e);
  mutable std::map<std::string, Entry, std::less<>> classes_;
};

}  // namespace tk
