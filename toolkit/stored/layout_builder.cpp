#include "toolkit/stored/layout_source.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "gfx/bmp.h"
#include "toolkit/model/colors.h"
#include "toolkit/model/filer.h"
#include "toolkit/stored/form_reader.h"
#include "toolkit/stored/form_stream.h"
#include "toolkit/stored/form_writer.h"

namespace tk::layout {
namespace {

const char* const kFontFields[] = {"Name", "Height", "Color", "Style", "Pitch", "Charset"};

class Builder {
 public:
  Builder(const std::string& file, const ClassRegistry& registry, const FileLoader& load,
          const ReadOptions& options)
      : file_(file), registry_(registry), load_(load), loader_(registry, options) {}

  Built Run(const SourceObject& root) {
    const std::string& built_as = root.stand_in.empty() ? root.class_name : root.stand_in;
    const ClassInfo* cls = registry_.Find(built_as);
    if (!cls) {
      Fail(root.pos,
           "unknown class '" + built_as + "'" +
               (root.stand_in.empty() ? " (a program's form class is built as its registered base: "
                                        "object " +
                                            root.name + ": " + root.class_name + "(TForm))"
                                      : ""));
    }
    Locate([&] { loader_.BeginNewRoot(*cls, root.name, Where(root.pos)); });
    BuildObject(root, loader_.Root(), 0);
    Locate([&] { loader_.Finish(Where(root.pos)); });
    Built out;
    out.root = loader_.TakeRoot();
    out.root_class = root.class_name;
    out.files = std::move(files_);
    return out;
  }

 private:
  [[noreturn]] void Fail(Pos p, const std::string& msg) const {
    throw LayoutSourceError(file_, p.line, p.column, msg);
  }
  std::size_t Where(Pos p) {
    positions_.push_back(p);
    return positions_.size() - 1;
  }
  template <typename F>
  void Locate(F&& f) {
    try {
      f();
    } catch (const FormLoadError& e) {
      const Pos p = e.Where() < positions_.size() ? positions_[e.Where()] : Pos{};
      Fail(p, e.what());
    }
  }

  struct Pending {
    const Assignment* direct = nullptr;
    std::vector<std::pair<std::string, const Assignment*>> font_fields;
  };

  void BuildObject(const SourceObject& o, TComponent& c, int depth) {
    if (depth > 0 && !o.stand_in.empty()) {
      Fail(o.pos, "only the root object may name a class to build in its place");
    }
    const std::vector<const PropertyInfo*> order = c.Class().Properties();
    std::vector<Pending> pending(order.size());
    auto slot = [&](const PropertyInfo* p) -> Pending& {
      return pending[static_cast<std::size_t>(std::find(order.begin(), order.end(), p) -
                                              order.begin())];
    };
    for (const Assignment& a : o.assignments) {
      const PropertyInfo* p = c.Class().FindProperty(a.name);
      if (p) {
        if (p->kind == PropKind::kFont) {
          Fail(a.pos, a.name + " is set through its parts: " + a.name + ".Name, " + a.name +
                          ".Height, " + a.name + ".Color, " + a.name + ".Style, ...");
        }
        Pending& s = slot(p);
        if (s.direct) Fail(a.pos, a.name + " is set twice");
        s.direct = &a;
        continue;
      }
      const std::size_t dot = a.name.rfind('.');
      const PropertyInfo* font =
          dot == std::string::npos ? nullptr : c.Class().FindProperty(a.name.substr(0, dot));
      if (font && font->kind == PropKind::kFont) {
        const std::string field = a.name.substr(dot + 1);
        if (std::find(std::begin(kFontFields), std::end(kFontFields), field) ==
            std::end(kFontFields)) {
          Fail(a.pos, "a font has no " + field + " (Name, Height, Color, Style, Pitch, Charset)");
        }
        Pending& s = slot(font);
        for (const auto& f : s.font_fields) {
          if (f.first == field) Fail(a.pos, a.name + " is set twice");
        }
        s.font_fields.emplace_back(field, &a);
        continue;
      }
      Locate([&] { loader_.FindProperty(c, a.name, Where(a.pos)); });
    }
    for (std::size_t i = 0; i < order.size(); ++i) {
      const PropertyInfo& p = *order[i];
      const Pending& s = pending[i];
      if (s.direct) {
        Value v = Convert(p, s.direct->value, p.name);
        Locate([&] { loader_.SetProperty(c, p, v, Where(s.direct->pos)); });
      } else if (!s.font_fields.empty()) {
        FontAttrs f = std::get<FontAttrs>(p.get(c));
        for (const auto& [field, a] : s.font_fields) ApplyFontField(f, field, *a);
        Locate(
            [&] { loader_.SetProperty(c, p, Value(f), Where(s.font_fields.front().second->pos)); });
      }
    }
    // A source holds no extra values; the component still sees its DefineProperties run at
    // the same point of reading, finding none.
    NoValues none;
    try {
      c.DefineProperties(none);
    } catch (const std::exception& e) {
      Fail(o.pos, std::string("extra values of ") + o.name + ": " + e.what());
    }
    c.OwnPropertiesRead();
    for (const SourceObject& child : o.children) {
      if (!child.stand_in.empty()) {
        Fail(child.pos, "only the root object may name a class to build in its place");
      }
      TComponent* made = nullptr;
      Locate(
          [&] { made = &loader_.CreateChild(child.class_name, child.name, c, Where(child.pos)); });
      BuildObject(child, *made, depth + 1);
    }
  }

  class NoValues : public TFiler {
   public:
    void DefineProperty(std::string_view, ReaderProc, WriterProc, bool) override {}
    void DefineBinaryProperty(std::string_view, StreamProc, StreamProc, bool) override {}
  };

  static std::string OneOf(const std::vector<std::string>& ids) {
    std::string s;
    for (const auto& id : ids) s += (s.empty() ? "" : ", ") + id;
    return s;
  }

  std::int64_t Integer(const SourceValue& v, const std::string& what) const {
    if (v.kind != SourceValue::Kind::kInteger) Fail(v.pos, what + ": an integer expected");
    return v.integer;
  }

  std::int64_t ColorValue(const SourceValue& v, const std::string& what) const {
    if (v.kind == SourceValue::Kind::kIdent) {
      auto c = IdentToColor(v.text);
      if (!c) Fail(v.pos, what + ": unknown colour '" + v.text + "'");
      return *c;
    }
    const std::int64_t n = Integer(v, what);
    // Bit patterns such as 0x8000000F name system colours; int32 holds them as negatives.
    if (n >= 0 && n <= 0xFFFFFFFFLL) return ColorFromBits(static_cast<std::uint32_t>(n));
    if (n >= std::numeric_limits<std::int32_t>::min() && n < 0) return n;
    Fail(v.pos, what + ": not a colour value");
  }

  Value Convert(const PropertyInfo& p, const SourceValue& v, const std::string& what) {
    using K = SourceValue::Kind;
    switch (p.kind) {
      case PropKind::kBool:
        if (v.kind == K::kIdent && (v.text == "True" || v.text == "False")) {
          return Value(v.text == "True");
        }
        Fail(v.pos, what + ": True or False expected");
      case PropKind::kInt:
        return Value(Integer(v, what));
      case PropKind::kDouble:
        if (v.kind == K::kReal) return Value(v.real);
        return Value(static_cast<double>(Integer(v, what)));
      case PropKind::kEnum:
        if (v.kind != K::kIdent ||
            std::find(p.identifiers.begin(), p.identifiers.end(), v.text) == p.identifiers.end()) {
          Fail(v.pos, what + ": one of " + OneOf(p.identifiers) + " expected");
        }
        return Value(v.text);
      case PropKind::kSet: {
        if (v.kind != K::kList) Fail(v.pos, what + ": a set [...] expected");
        std::vector<bool> in(p.identifiers.size());
        for (const SourceValue& item : v.items) {
          const auto it = std::find(p.identifiers.begin(), p.identifiers.end(), item.text);
          if (item.kind != K::kIdent || it == p.identifiers.end()) {
            Fail(item.pos, what + ": members are " + OneOf(p.identifiers));
          }
          const auto i = static_cast<std::size_t>(it - p.identifiers.begin());
          if (in[i]) Fail(item.pos, what + ": " + item.text + " given twice");
          in[i] = true;
        }
        // Stored in declared order, whatever order the source lists them in.
        std::vector<std::string> members;
        for (std::size_t i = 0; i < in.size(); ++i) {
          if (in[i]) members.push_back(p.identifiers[i]);
        }
        return Value(std::move(members));
      }
      case PropKind::kColor:
        return Value(ColorValue(v, what));
      case PropKind::kString:
        if (v.kind != K::kString) Fail(v.pos, what + ": a string expected");
        return Value(v.text);
      case PropKind::kStrings: {
        if (v.kind != K::kList) Fail(v.pos, what + ": a list of strings [...] expected");
        std::vector<std::string> list;
        for (const SourceValue& item : v.items) {
          if (item.kind != K::kString) Fail(item.pos, what + ": a string expected");
          list.push_back(item.text);
        }
        return Value(std::move(list));
      }
      case PropKind::kFont:
        Fail(v.pos, what + " is set through its parts");
      case PropKind::kPicture: {
        if (v.kind != K::kPicture) Fail(v.pos, what + ": picture(\"file.bmp\") expected");
        std::vector<std::uint8_t> bytes;
        try {
          bytes = load_(v.text);
        } catch (const std::exception& e) {
          Fail(v.pos, what + ": cannot read " + v.text + ": " + e.what());
        }
        files_.push_back(v.text);
        try {
          return Value(gfx::ReadBmp(bytes));
        } catch (const std::exception& e) {
          Fail(v.pos, what + ": " + v.text + ": " + e.what());
        }
      }
      case PropKind::kEvent:
        if (v.kind != K::kIdent || !IsIdentifier(v.text))
          Fail(v.pos, what + ": a handler name expected");
        return Value(v.text);
      case PropKind::kComponent:
        if (v.kind != K::kIdent || !IsIdentifier(v.text))
          Fail(v.pos, what + ": a component name expected");
        return Value(v.text);
    }
    Fail(v.pos, what + ": cannot be set from a source");
  }

  void ApplyFontField(FontAttrs& f, const std::string& field, const Assignment& a) const {
    const SourceValue& v = a.value;
    if (field == "Name") {
      if (v.kind != SourceValue::Kind::kString) Fail(v.pos, a.name + ": a string expected");
      f.name = v.text;
    } else if (field == "Height") {
      const std::int64_t h = Integer(v, a.name);
      if (!std::in_range<int>(h)) Fail(v.pos, a.name + ": out of range");
      f.height = static_cast<int>(h);
    } else if (field == "Color") {
      f.color = static_cast<std::int32_t>(ColorValue(v, a.name));
    } else if (field == "Style") {
      if (v.kind != SourceValue::Kind::kList) Fail(v.pos, a.name + ": a set [...] expected");
      f.bold = f.italic = f.underline = f.strikeout = false;
      for (const SourceValue& item : v.items) {
        bool* bit = nullptr;
        if (item.kind == SourceValue::Kind::kIdent) {
          if (item.text == "fsBold") bit = &f.bold;
          if (item.text == "fsItalic") bit = &f.italic;
          if (item.text == "fsUnderline") bit = &f.underline;
          if (item.text == "fsStrikeOut") bit = &f.strikeout;
        }
        if (!bit)
          Fail(item.pos, a.name + ": members are fsBold, fsItalic, fsUnderline, fsStrikeOut");
        if (*bit) Fail(item.pos, a.name + ": " + item.text + " given twice");
        *bit = true;
      }
    } else if (field == "Pitch") {
      static const std::vector<std::string> kPitch = {"fpDefault", "fpVariable", "fpFixed"};
      const auto it = std::find(kPitch.begin(), kPitch.end(), v.text);
      if (v.kind != SourceValue::Kind::kIdent || it == kPitch.end()) {
        Fail(v.pos, a.name + ": one of " + OneOf(kPitch) + " expected");
      }
      f.pitch = static_cast<int>(it - kPitch.begin());
    } else if (field == "Charset") {
      static const std::vector<std::pair<std::string, int>> kNamed = {
          {"ANSI_CHARSET", 0}, {"DEFAULT_CHARSET", 1}, {"SYMBOL_CHARSET", 2}};
      if (v.kind == SourceValue::Kind::kIdent) {
        const auto it = std::find_if(kNamed.begin(), kNamed.end(),
                                     [&](const auto& n) { return n.first == v.text; });
        if (it == kNamed.end()) Fail(v.pos, a.name + ": unknown character set " + v.text);
        f.charset = it->second;
      } else {
        const std::int64_t n = Integer(v, a.name);
        if (n < 0 || n > 255) Fail(v.pos, a.name + ": 0 to 255 expected");
        f.charset = static_cast<int>(n);
      }
    }
  }

  const std::string& file_;
  const ClassRegistry& registry_;
  const FileLoader& load_;
  FormLoader loader_;
  std::vector<Pos> positions_;
  std::vector<std::string> files_;
};

}  // namespace

Built Build(const SourceObject& root, const std::string& file_name, const ClassRegistry& registry,
            const FileLoader& load, const ReadOptions& options) {
  return Builder(file_name, registry, load, options).Run(root);
}

std::vector<std::uint8_t> ComputeAndWrite(Built& built) {
  TComponent& root = *built.root;
  std::vector<TComponent*> all{&root};
  for (int i = 0; i < root.ComponentCount(); ++i) all.push_back(root.Components(i));
  for (TComponent* c : all) {
    try {
      c->ComputeStoredData();
    } catch (const std::exception& e) {
      throw FormWriteError("computing the stored data of " + c->Name() + ": " + e.what());
    }
  }
  return WriteForm(root, WriteOptions{built.root_class});
}

Compiled Compile(std::string_view text, const std::string& file_name, const ClassRegistry& registry,
                 const FileLoader& load) {
  const SourceObject source = Parse(text, file_name);
  ReadOptions options;
  options.handlers = ReadOptions::Handlers::kNamesOnly;
  // A program's own layout compiler knows its form classes: the layout is then held to the
  // handlers and fields the class declares, as the program's reader will hold it.
  if (!source.stand_in.empty()) {
    if (const ClassInfo* form = registry.Find(source.class_name)) {
      options.handlers = ReadOptions::Handlers::kCheck;
      options.form_class = form;
    }
  }
  Built built = Build(source, file_name, registry, load, options);
  Compiled out;
  try {
    out.stream = ComputeAndWrite(built);
  } catch (const std::exception& e) {
    throw LayoutSourceError(file_name, source.pos.line, source.pos.column, e.what());
  }
  // A stream the program could not read would fail only at its start; read it back now, into
  // a root of the class it was built as, so such a layout fails the build instead (a
  // component storing data its own reader refuses, such as an image of no pixels).
  try {
    std::unique_ptr<TComponent> check(built.root->Class().Create(nullptr));
    if (check) {
      ReadOptions as_built = options;
      as_built.root_class = ReadOptions::RootClass::kStandIn;
      ReadForm(out.stream, *check, registry, as_built);
    }
  } catch (const std::exception& e) {
    throw LayoutSourceError(file_name, source.pos.line, source.pos.column,
                            std::string("the compiled stream does not read back: ") + e.what());
  }
  out.files = std::move(built.files);
  return out;
}

}  // namespace tk::layout
