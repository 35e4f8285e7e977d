#pragma once
// ClassBuilder<T>: declares a class's published properties and handlers (see class_info.h).
//
// Getters and setters are member pointers or callables taking `const T&` / `T&`; a getter
// that is overloaded on const (such as Font()) needs a lambda, except for Font, which picks
// the const overload itself. Defaults are optional: a property without one is always
// written, one with a default only when its value differs. Setters are called as they are:
// comparing with the stored value is the setter's own business.
#include <any>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "gfx/image.h"
#include "toolkit/model/class_info.h"
#include "toolkit/model/colors.h"

namespace tk {

// Font attributes of any font class with the accessors of TFont (Name, Height, Color, Style,
// Pitch, Charset and their setters); Style uses the kFont* bits.
template <typename F>
FontAttrs FontAttrsOf(const F& f) {
  FontAttrs a;
  a.name = std::string(f.Name());
  a.height = f.Height();
  a.color = f.Color();
  const auto style = static_cast<unsigned>(f.Style());
  a.bold = (style & kFontBold) != 0;
  a.italic = (style & kFontItalic) != 0;
  a.underline = (style & kFontUnderline) != 0;
  a.strikeout = (style & kFontStrikeOut) != 0;
  a.pitch = f.Pitch();
  a.charset = f.Charset();
  return a;
}

template <typename F>
void ApplyFontAttrs(F& f, const FontAttrs& a) {
  f.SetName(a.name);
  f.SetHeight(a.height);
  f.SetColor(a.color);
  f.SetStyle((a.bold ? kFontBold : 0u) | (a.italic ? kFontItalic : 0u) |
             (a.underline ? kFontUnderline : 0u) | (a.strikeout ? kFontStrikeOut : 0u));
  f.SetPitch(a.pitch);
  f.SetCharset(a.charset);
}

// What a ClassBuilder does that does not depend on its class: checking names, keeping the
// list, naming enumeration and set values. Compiled once, not once for every class and
// property kind: the class tables are a large part of a program's code.
class ClassBuilderBase {
 protected:
  ClassBuilderBase(std::string name, const ClassInfo* parent);

  // A new last property, its name checked (a property name, not declared before).
  PropertyInfo& Start(std::string name, PropKind kind);
  void SetStored(std::function<bool(const TComponent&)> pred);
  void AddHandler(HandlerInfo h);
  void AddField(FieldInfo f);
  ClassInfo Build(ClassInfo::Factory factory);

  static std::string IdentOf(const std::vector<std::string>& ids, std::int64_t index,
                             const std::string& prop);
  static std::vector<std::string> IdentsOf(const std::vector<std::string>& ids, std::uint64_t bits,
                                           const std::string& prop);
  static std::size_t IndexOf(const std::vector<std::string>& ids, const std::string& id,
                             const std::string& prop);

 private:
  std::string name_;
  const ClassInfo* parent_;
  std::vector<PropertyInfo> props_;
  std::vector<HandlerInfo> handlers_;
  std::vector<FieldInfo> fields_;
};

template <typename T>
class ClassBuilder : private ClassBuilderBase {
  // What a getter gives, without reference and const.
  template <typename G>
  using Result = std::remove_cvref_t<std::invoke_result_t<const G&, const T&>>;

 public:
  ClassBuilder(std::string name, const ClassInfo* parent)
      : ClassBuilderBase(std::move(name), parent) {
    if constexpr (std::is_constructible_v<T, TComponent*> && !std::is_abstract_v<T>) {
      factory_ = [](TComponent* owner) -> TComponent* { return new T(owner); };
    }
  }

  // A class that a stream may not create (a base class with nothing to show).
  ClassBuilder& Abstract() {
    factory_ = nullptr;
    return *this;
  }
  ClassBuilder& Factory(ClassInfo::Factory f) {
    factory_ = std::move(f);
    return *this;
  }

  template <typename G, typename S>
  ClassBuilder& Bool(std::string name, G get, S set, std::optional<bool> def = std::nullopt) {
    PropertyInfo& p = Start(std::move(name), PropKind::kBool);
    if (def) p.default_value = Value(*def);
    p.get = [get](const TComponent& c) { return Value(static_cast<bool>(Get(get, c))); };
    p.set = [set](TComponent& c, const Value& v) { Put(set, c, std::get<bool>(v)); };
    return *this;
  }

  template <typename G, typename S>
  ClassBuilder& Int(std::string name, G get, S set,
                    std::optional<std::int64_t> def = std::nullopt) {
    using R = Result<G>;
    static_assert(std::is_integral_v<R>, "Int needs an integral getter");
    PropertyInfo& p = Start(std::move(name), PropKind::kInt);
    if (def) p.default_value = Value(*def);
    p.get = [get](const TComponent& c) { return Value(static_cast<std::int64_t>(Get(get, c))); };
    p.set = [set, n = p.name](TComponent& c, const Value& v) {
      const std::int64_t x = std::get<std::int64_t>(v);
      if (!std::in_range<R>(x))
        throw std::out_of_range(n + ": " + std::to_string(x) + " is out of range");
      Put(set, c, static_cast<R>(x));
    };
    return *this;
  }

  template <typename G, typename S>
  ClassBuilder& Double(std::string name, G get, S set, std::optional<double> def = std::nullopt) {
    PropertyInfo& p = Start(std::move(name), PropKind::kDouble);
    if (def) p.default_value = Value(*def);
    p.get = [get](const TComponent& c) { return Value(static_cast<double>(Get(get, c))); };
    p.set = [set](TComponent& c, const Value& v) { Put(set, c, std::get<double>(v)); };
    return *this;
  }

  // identifiers[i] names the value i of the getter's enumeration.
  template <typename G, typename S>
  ClassBuilder& Enum(std::string name, std::vector<std::string> identifiers, G get, S set,
                     std::optional<Result<G>> def = std::nullopt) {
    using E = Result<G>;
    PropertyInfo& p = Start(std::move(name), PropKind::kEnum);
    p.identifiers = std::move(identifiers);
    if (def)
      p.default_value = Value(IdentOf(p.identifiers, static_cast<std::int64_t>(*def), p.name));
    p.get = [get, ids = p.identifiers, n = p.name](const TComponent& c) {
      return Value(IdentOf(ids, static_cast<std::int64_t>(Get(get, c)), n));
    };
    p.set = [set, ids = p.identifiers, n = p.name](TComponent& c, const Value& v) {
      Put(set, c, static_cast<E>(IndexOf(ids, std::get<std::string>(v), n)));
    };
    return *this;
  }

  // identifiers[i] names bit (1 << i) of the getter's set.
  template <typename G, typename S>
  ClassBuilder& Set(std::string name, std::vector<std::string> identifiers, G get, S set,
                    std::optional<Result<G>> def = std::nullopt) {
    using R = Result<G>;
    PropertyInfo& p = Start(std::move(name), PropKind::kSet);
    p.identifiers = std::move(identifiers);
    if (p.identifiers.size() > 32) throw std::logic_error(p.name + ": more than 32 set members");
    if (def)
      p.default_value = Value(IdentsOf(p.identifiers, static_cast<std::uint64_t>(*def), p.name));
    p.get = [get, ids = p.identifiers, n = p.name](const TComponent& c) {
      return Value(IdentsOf(ids, static_cast<std::uint64_t>(Get(get, c)), n));
    };
    p.set = [set, ids = p.identifiers, n = p.name](TComponent& c, const Value& v) {
      std::uint64_t bits = 0;
      for (const std::string& id : std::get<std::vector<std::string>>(v)) {
        bits |= std::uint64_t{1} << IndexOf(ids, id, n);
      }
      Put(set, c, static_cast<R>(bits));
    };
    return *this;
  }

  template <typename G, typename S>
  ClassBuilder& Color(std::string name, G get, S set, std::optional<TColor> def = std::nullopt) {
    PropertyInfo& p = Start(std::move(name), PropKind::kColor);
    if (def) p.default_value = Value(static_cast<std::int64_t>(*def));
    p.get = [get](const TComponent& c) {
      return Value(static_cast<std::int64_t>(static_cast<TColor>(Get(get, c))));
    };
    p.set = [set, n = p.name](TComponent& c, const Value& v) {
      const std::int64_t x = std::get<std::int64_t>(v);
      if (!std::in_range<TColor>(x)) throw std::out_of_range(n + ": not a colour value");
      Put(set, c, static_cast<TColor>(x));
    };
    return *this;
  }

  template <typename G, typename S>
  ClassBuilder& String(std::string name, G get, S set,
                       std::optional<std::string> def = std::nullopt) {
    PropertyInfo& p = Start(std::move(name), PropKind::kString);
    if (def) p.default_value = Value(std::move(*def));
    p.get = [get](const TComponent& c) { return Value(std::string(Get(get, c))); };
    p.set = [set](TComponent& c, const Value& v) { Put(set, c, std::get<std::string>(v)); };
    return *this;
  }

  template <typename G, typename S>
  ClassBuilder& Strings(std::string name, G get, S set,
                        std::optional<std::vector<std::string>> def = std::nullopt) {
    PropertyInfo& p = Start(std::move(name), PropKind::kStrings);
    if (def) p.default_value = Value(std::move(*def));
    p.get = [get](const TComponent& c) { return Value(std::vector<std::string>(Get(get, c))); };
    p.set = [set](TComponent& c, const Value& v) {
      Put(set, c, std::get<std::vector<std::string>>(v));
    };
    return *this;
  }

  // The getter gives a font object (or FontAttrs); the setter receives a font object of the
  // same class built from the stored attributes.
  template <typename G, typename S>
  ClassBuilder& Font(std::string name, G get, S set, std::optional<FontAttrs> def = std::nullopt) {
    using F = Result<G>;
    PropertyInfo& p = Start(std::move(name), PropKind::kFont);
    if (def) p.default_value = Value(std::move(*def));
    p.get = [get](const TComponent& c) {
      if constexpr (std::is_same_v<F, FontAttrs>) {
        return Value(Get(get, c));
      } else {
        return Value(FontAttrsOf(Get(get, c)));
      }
    };
    p.set = [set](TComponent& c, const Value& v) {
      const auto& attrs = std::get<FontAttrs>(v);
      if constexpr (std::is_same_v<F, FontAttrs>) {
        Put(set, c, attrs);
      } else {
        F f;
        ApplyFontAttrs(f, attrs);
        Put(set, c, f);
      }
    };
    return *this;
  }
  template <typename F, typename B, typename SB>
  ClassBuilder& Font(std::string name, const F& (B::*get)() const, void (SB::*set)(const F&),
                     std::optional<FontAttrs> def = std::nullopt) {
    return Font(
        std::move(name), [get](const T& t) -> const F& { return (t.*get)(); },
        [set](T& t, const F& f) { (t.*set)(f); }, std::move(def));
  }

  // An image: the getter gives something convertible to gfx::Image, the setter takes one.
  template <typename G, typename S>
  ClassBuilder& Picture(std::string name, G get, S set,
                        std::optional<gfx::Image> def = std::nullopt) {
    PropertyInfo& p = Start(std::move(name), PropKind::kPicture);
    if (def) p.default_value = Value(std::move(*def));
    p.get = [get](const TComponent& c) { return Value(gfx::Image(Get(get, c))); };
    p.set = [set](TComponent& c, const Value& v) { Put(set, c, std::get<gfx::Image>(v)); };
    return *this;
  }

  // An event slot: a TEvent member (of T or a base). Unassigned slots are not written.
  template <typename E, typename B>
  ClassBuilder& Event(std::string name, E B::*member) {
    static_assert(std::is_base_of_v<B, T>, "the event must be a member of the class or a base");
    PropertyInfo& p = Start(std::move(name), PropKind::kEvent);
    p.default_value = Value(std::string());
    p.get = [member](const TComponent& c) {
      return Value(std::string((static_cast<const T&>(c).*member).HandlerName()));
    };
    p.bind = [member, n = p.name](TComponent& c, const HandlerBinding& h) {
      typename E::Function fn;
      if (h.fn.has_value()) {
        const auto* f = std::any_cast<typename E::Function>(&h.fn);
        if (!f) throw std::invalid_argument("handler " + h.name + " does not fit the event " + n);
        fn = *f;
      }
      static_cast<T&>(c).*member = E(std::move(fn), h.name);
    };
    p.signature = typeid(typename E::Function);
    return *this;
  }

  // A reference to another component of the form; the getter gives a pointer (null: none),
  // the setter takes a pointer of the same class.
  template <typename G, typename S>
  ClassBuilder& Component(std::string name, G get, S set) {
    using C = std::remove_cv_t<std::remove_pointer_t<Result<G>>>;
    static_assert(std::is_pointer_v<Result<G>>, "Component needs a pointer getter");
    PropertyInfo& p = Start(std::move(name), PropKind::kComponent);
    p.default_value = Value(std::string());
    p.get_ref = [get](const TComponent& c) -> TComponent* { return const_cast<C*>(Get(get, c)); };
    p.get = [get](const TComponent& c) {
      const TComponent* r = Get(get, c);
      return Value(r ? r->Name() : std::string());
    };
    p.set_ref = [set, n = p.name](TComponent& c, TComponent* target) {
      C* typed = nullptr;
      if (target) {
        typed = As<C>(target);
        if (!typed) {
          throw std::invalid_argument(n + ": " + target->Name() + " is not a " +
                                      C::StaticClass().Name());
        }
      }
      Put(set, c, typed);
    };
    return *this;
  }

  // A published handler of a form class: `.Handler("OKClick", &TForm1::OKClick)`.
  template <typename B, typename... Args>
  ClassBuilder& Handler(std::string name, void (B::*fn)(Args...)) {
    static_assert(std::is_base_of_v<B, T>, "the handler must be a member of the class or a base");
    using Fn = std::function<void(Args...)>;
    HandlerInfo h{std::move(name), typeid(Fn), [fn](TComponent& form) -> std::any {
                    // Only the root form's own class (or one derived from it) is asked.
                    T* self = static_cast<T*>(&form);
                    return Fn([self, fn](Args... a) { (self->*fn)(std::forward<Args>(a)...); });
                  }};
    AddHandler(std::move(h));
    return *this;
  }

  // A control of a form class's stored form, kept in a field of the form: `.Field("OK",
  // &TForm1::OK)` fills TForm1::OK with the component named OK, which must be a C.
  template <typename C, typename B>
  ClassBuilder& Field(std::string name, C* B::*member) {
    static_assert(std::is_base_of_v<B, T>, "the field must be a member of the class or a base");
    static_assert(std::is_base_of_v<TComponent, C>, "a field holds a component");
    AddField({std::move(name), &C::StaticClass, [member](TComponent& form, TComponent* c) {
                // The loader checked the class before; only the root form's class is asked.
                static_cast<T&>(form).*member = static_cast<C*>(c);
              }});
    return *this;
  }

  // Whether the last declared property is written at all (besides the default rule).
  template <typename P>
  ClassBuilder& Stored(P pred) {
    SetStored([pred](const TComponent& c) {
      return static_cast<bool>(std::invoke(pred, static_cast<const T&>(c)));
    });
    return *this;
  }

  ClassInfo Build() { return ClassBuilderBase::Build(std::move(factory_)); }

 private:
  template <typename G>
  static decltype(auto) Get(const G& g, const TComponent& c) {
    return std::invoke(g, static_cast<const T&>(c));
  }
  template <typename S, typename V>
  static void Put(const S& s, TComponent& c, V&& v) {
    std::invoke(s, static_cast<T&>(c), std::forward<V>(v));
  }

  ClassInfo::Factory factory_;
};

}  // namespace tk
