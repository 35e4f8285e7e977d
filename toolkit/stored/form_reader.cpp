#include "toolkit/stored/form_reader.h"

#include <algorithm>
#include <optional>

#include "gfx/bmp.h"
#include "toolkit/model/filer.h"

namespace tk {
namespace {

using form::Cursor;
using form::HexByte;
using form::NameKind;

std::string KindName(PropKind k) {
  switch (k) {
    case PropKind::kBool:
      return "a Boolean";
    case PropKind::kInt:
      return "an integer";
    case PropKind::kDouble:
      return "a floating-point number";
    case PropKind::kEnum:
      return "an identifier";
    case PropKind::kSet:
      return "a set";
    case PropKind::kColor:
      return "a colour";
    case PropKind::kString:
      return "a string";
    case PropKind::kStrings:
      return "a list of strings";
    case PropKind::kFont:
      return "a font";
    case PropKind::kPicture:
      return "a picture";
    case PropKind::kEvent:
      return "a handler name";
    case PropKind::kComponent:
      return "a component name";
  }
  return "a value";
}

std::string Describe(const TComponent& c) {
  if (c.Name().empty()) return "an unnamed " + c.Class().Name();
  return "'" + c.Name() + "'";
}

// The primitive values inside one DefineProperty value.
class StreamTReader : public TReader {
 public:
  StreamTReader(Cursor& in, std::string name) : in_(in), name_(std::move(name)) {}
  bool ReadBoolean() override {
    const std::uint8_t tag = Tag("a Boolean");
    if (tag == form::kTrue) return true;
    if (tag == form::kFalse) return false;
    Mismatch("a Boolean", tag);
  }
  std::int64_t ReadInteger() override {
    const std::uint8_t tag = Tag("an integer");
    if (tag != form::kInteger) Mismatch("an integer", tag);
    return in_.I64();
  }
  std::string ReadString() override {
    const std::uint8_t tag = Tag("a string");
    if (tag != form::kString) Mismatch("a string", tag);
    return in_.Utf8String();
  }

 private:
  std::uint8_t Tag(const char* wanted) {
    at_ = in_.Offset();
    if (in_.AtEnd()) in_.Fail("extra value " + name_ + " ends where " + wanted + " is read");
    return in_.U8();
  }
  [[noreturn]] void Mismatch(const char* wanted, std::uint8_t tag) const {
    Cursor::FailAt(at_,
                   "extra value " + name_ + ": " + wanted + " expected, found tag " + HexByte(tag));
  }
  Cursor& in_;
  std::string name_;
  std::size_t at_ = 0;
};

// Hands DefineProperties the extra values in stream order: a declared value is read when it
// is the next one in the stream, and is absent otherwise.
class StreamFiler : public TFiler {
 public:
  StreamFiler(Cursor& in, TComponent& c) : in_(in), c_(c) {}

  void DefineProperty(std::string_view name, ReaderProc read, WriterProc, bool) override {
    auto body = Take(name, form::kFilerValues);
    if (!body) return;
    Cursor values = *body;
    if (read) {
      StreamTReader reader(values, std::string(name));
      Run([&] { read(reader); });
      if (!values.AtEnd()) {
        values.Fail("extra value " + std::string(name) + " of " + Describe(c_) +
                    " not read to its end (" + std::to_string(values.Left()) + " bytes left)");
      }
    }
  }

  void DefineBinaryProperty(std::string_view name, StreamProc read, StreamProc, bool) override {
    auto body = Take(name, form::kFilerBinary);
    if (!body) return;
    if (read) {
      TMemoryStream stream(body->Bytes(body->Left()));
      Run([&] { read(stream); });
    }
  }

 private:
  // The next extra value's body when it is the one named, else nothing.
  std::optional<Cursor> Take(std::string_view name, std::uint8_t kind) {
    if (in_.AtEnd() || in_.Peek() != form::kExtra) return std::nullopt;
    Cursor probe = in_;
    probe.U8();
    if (probe.Ident(NameKind::kPropertyName) != name) return std::nullopt;
    in_ = probe;
    at_ = in_.Offset();
    const std::uint8_t tag = in_.U8();
    if (tag != form::kFilerValues && tag != form::kFilerBinary) {
      Cursor::FailAt(at_, "extra value " + std::string(name) + " with unknown tag " + HexByte(tag));
    }
    if (tag != kind) {
      Cursor::FailAt(at_, "extra value " + std::string(name) + " of " + Describe(c_) + " is " +
                              (tag == form::kFilerBinary ? "binary" : "not binary") +
                              ", the component declares it otherwise");
    }
    const std::size_t len_at = in_.Offset();
    auto bytes = in_.Block();
    return Cursor(bytes, len_at + 4);
  }
  // The component's own reader may fail in its own terms (a BMP it cannot read).
  template <typename F>
  void Run(F&& f) {
    try {
      f();
    } catch (const FormStreamError&) {
      throw;
    } catch (const std::exception& e) {
      Cursor::FailAt(at_, "reading an extra value of " + Describe(c_) + ": " + e.what());
    }
  }
  Cursor& in_;
  TComponent& c_;
  std::size_t at_ = 0;
};

class Reader {
 public:
  Reader(std::span<const std::uint8_t> data, FormLoader& loader) : in_(data), loader_(loader) {}

  void ReadRoot(TComponent* existing, const ClassRegistry& registry) {
    form::ReadHeader(in_);
    const std::size_t at = in_.Offset();
    if (in_.U8() != form::kObject) Cursor::FailAt(at, "the root object record expected");
    const std::size_t cls_at = in_.Offset();
    const std::string cls = in_.Ident();
    const std::string name = in_.Ident(NameKind::kComponentName);
    Locate([&] {
      if (existing) {
        loader_.BeginExistingRoot(*existing, cls, name, cls_at);
      } else {
        const ClassInfo* info = registry.Find(cls);
        if (!info) throw FormLoadError(cls_at, "unknown class '" + cls + "'");
        loader_.BeginNewRoot(*info, name, cls_at);
      }
    });
    ReadBody(loader_.Root(), 0);
    if (!in_.AtEnd()) in_.Fail(std::to_string(in_.Left()) + " bytes after the root object");
    Locate([&] { loader_.Finish(in_.Offset()); });
  }

 private:
  template <typename F>
  static void Locate(F&& f) {
    try {
      f();
    } catch (const FormLoadError& e) {
      throw FormStreamError(e.Where(), e.what());
    }
  }

  void ReadBody(TComponent& c, int depth) {
    ReadProperties(c);
    ReadExtras(c);
    c.OwnPropertiesRead();
    while (in_.Peek() == form::kObject) {
      const std::size_t at = in_.Offset();
      if (depth + 1 > form::kMaxDepth) Cursor::FailAt(at, "objects nested too deeply");
      in_.U8();
      const std::size_t cls_at = in_.Offset();
      const std::string cls = in_.Ident();
      const std::string name = in_.Ident(NameKind::kComponentName);
      TComponent* child = nullptr;
      Locate([&] { child = &loader_.CreateChild(cls, name, c, cls_at); });
      ReadBody(*child, depth + 1);
    }
    const std::size_t at = in_.Offset();
    const std::uint8_t tag = in_.U8();
    if (tag == form::kEnd) return;
    if (tag == form::kProperty || tag == form::kExtra) {
      Cursor::FailAt(at, std::string(tag == form::kProperty ? "a property" : "an extra value") +
                             " of " + Describe(c) +
                             " out of place (after its extra values or nested objects)");
    }
    Cursor::FailAt(at, "unknown record tag " + HexByte(tag) + " in " + Describe(c));
  }

  void ReadProperties(TComponent& c) {
    const std::vector<const PropertyInfo*> order = c.Class().Properties();
    std::ptrdiff_t last = -1;
    while (in_.Peek() == form::kProperty) {
      in_.U8();
      const std::size_t at = in_.Offset();
      const std::string name = in_.Ident(NameKind::kPropertyName);
      const PropertyInfo* p = nullptr;
      Locate([&] { p = &loader_.FindProperty(c, name, at); });
      // Order carries meaning (the size before the look, GlyphIndex before NumGlyphs), and a
      // second value for one property is a damaged stream, not a change of mind.
      const auto pos = std::find(order.begin(), order.end(), p) - order.begin();
      if (pos <= last) {
        Cursor::FailAt(at, "property " + name + " of " + Describe(c) + " out of order or repeated");
      }
      last = pos;
      const std::size_t value_at = in_.Offset();
      const form::StoredValue sv = form::ReadStoredValue(in_);
      Value v = Convert(sv, *p, c, value_at);
      // Faults of the value (an unknown handler, a setter refusing it) point at the value.
      Locate([&] { loader_.SetProperty(c, *p, v, value_at); });
    }
  }

  static Value Convert(const form::StoredValue& sv, const PropertyInfo& p, const TComponent& c,
                       std::size_t at) {
    const std::string what = p.name + " of " + Describe(c);
    const bool tag_ok = p.kind == PropKind::kBool
                            ? (sv.tag == form::kTrue || sv.tag == form::kFalse)
                            : sv.tag == form::TagFor(p.kind, Value(std::int64_t{0}));
    if (!tag_ok) {
      Cursor::FailAt(at,
                     what + ": " + KindName(p.kind) + " expected, found tag " + HexByte(sv.tag));
    }
    auto known = [&](const std::string& id) {
      return std::find(p.identifiers.begin(), p.identifiers.end(), id) - p.identifiers.begin();
    };
    switch (p.kind) {
      case PropKind::kEnum: {
        const auto& id = std::get<std::string>(sv.value);
        if (known(id) == static_cast<std::ptrdiff_t>(p.identifiers.size())) {
          Cursor::FailAt(at, what + ": unknown identifier '" + id + "'");
        }
        return sv.value;
      }
      case PropKind::kSet: {
        std::ptrdiff_t last = -1;
        for (const auto& id : std::get<std::vector<std::string>>(sv.value)) {
          const auto i = known(id);
          if (i == static_cast<std::ptrdiff_t>(p.identifiers.size())) {
            Cursor::FailAt(at, what + ": unknown set member '" + id + "'");
          }
          if (i <= last) Cursor::FailAt(at, what + ": set members out of order or repeated");
          last = i;
        }
        return sv.value;
      }
      case PropKind::kPicture: {
        if (sv.bytes.empty()) return gfx::Image();
        try {
          return gfx::ReadBmp(sv.bytes);
        } catch (const std::exception& e) {
          Cursor::FailAt(at, what + ": " + e.what());
        }
      }
      default:
        return sv.value;
    }
  }

  void ReadExtras(TComponent& c) {
    StreamFiler filer(in_, c);
    const std::size_t at = in_.Offset();
    try {
      c.DefineProperties(filer);
    } catch (const FormStreamError&) {
      throw;
    } catch (const std::exception& e) {
      Cursor::FailAt(at, "extra values of " + Describe(c) + ": " + e.what());
    }
    if (!in_.AtEnd() && in_.Peek() == form::kExtra) {
      const std::size_t x = in_.Offset();
      Cursor probe = in_;
      probe.U8();
      const std::string name = probe.Ident(NameKind::kPropertyName);
      Cursor::FailAt(x, "unknown extra value '" + name + "' for " + Describe(c) + " (class " +
                            c.Class().Name() + "), or out of order");
    }
  }

  Cursor in_;
  FormLoader& loader_;
};

}  // namespace

void ReadForm(std::span<const std::uint8_t> data, TComponent& root, const ClassRegistry& registry,
              const ReadOptions& options) {
  FormLoader loader(registry, options);
  Reader(data, loader).ReadRoot(&root, registry);
}

std::unique_ptr<TComponent> ReadNewForm(std::span<const std::uint8_t> data,
                                        const ClassRegistry& registry, const ReadOptions& options) {
  FormLoader loader(registry, options);
  Reader(data, loader).ReadRoot(nullptr, registry);
  return loader.TakeRoot();
}

}  // namespace tk
