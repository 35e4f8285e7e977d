#include "toolkit/stored/form_writer.h"

#include <algorithm>

#include "toolkit/model/class_info.h"
#include "toolkit/model/filer.h"
#include "toolkit/stored/form_stream.h"

namespace tk {
namespace {

using form::Builder;
using form::NameKind;

std::string Describe(const TComponent& c) {
  if (c.Name().empty()) return "an unnamed " + c.Class().Name();
  return "'" + c.Name() + "'";
}

class StreamTWriter : public TWriter {
 public:
  explicit StreamTWriter(Builder& out) : out_(out) {}
  void WriteBoolean(bool v) override { out_.U8(v ? form::kTrue : form::kFalse); }
  void WriteInteger(std::int64_t v) override {
    out_.U8(form::kInteger);
    out_.I64(v);
  }
  void WriteString(std::string_view v) override {
    out_.U8(form::kString);
    out_.Utf8String(v);
  }

 private:
  Builder& out_;
};

class StreamFiler : public TFiler {
 public:
  explicit StreamFiler(Builder& out) : out_(out) {}

  void DefineProperty(std::string_view name, ReaderProc, WriterProc write, bool has_data) override {
    if (!has_data || !write) return;
    Builder body;
    StreamTWriter writer(body);
    write(writer);
    Emit(name, form::kFilerValues, body.Data());
  }

  void DefineBinaryProperty(std::string_view name, StreamProc, StreamProc write,
                            bool has_data) override {
    if (!has_data || !write) return;
    TMemoryStream stream;
    write(stream);
    Emit(name, form::kFilerBinary, stream.Data());
  }

 private:
  void Emit(std::string_view name, std::uint8_t tag, std::span<const std::uint8_t> body) {
    out_.U8(form::kExtra);
    out_.Ident(name, NameKind::kPropertyName);
    out_.U8(tag);
    out_.Block(body);
  }
  Builder& out_;
};

class Writer {
 public:
  explicit Writer(TComponent& root) : root_(root) {}

  void WriteObject(Builder& out, TComponent& c, const std::string& class_name, int depth) {
    if (depth > form::kMaxDepth) throw FormWriteError("form writer: objects nested too deeply");
    out.U8(form::kObject);
    Guard(c, "its name", [&] {
      out.Ident(class_name);
      out.Ident(c.Name(), NameKind::kComponentName);
    });
    for (const PropertyInfo* p : c.Class().Properties()) {
      Guard(c, p->name, [&] { WriteProperty(out, c, *p); });
    }
    StreamFiler filer(out);
    Guard(c, "its extra values", [&] { c.DefineProperties(filer); });
    for (TComponent* child : c.GetChildren()) {
      // Inner parts that a control owns itself are made by its constructor, not stored.
      if (!child || child->Owner() != &root_) continue;
      if (std::find(written_.begin(), written_.end(), child) != written_.end()) {
        throw FormWriteError("form writer: " + Describe(*child) + " is listed twice");
      }
      written_.push_back(child);
      WriteObject(out, *child, child->Class().Name(), depth + 1);
    }
    out.U8(form::kEnd);
  }

 private:
  template <typename F>
  void Guard(const TComponent& c, const std::string& what, F&& f) {
    try {
      f();
    } catch (const FormWriteError&) {
      throw;
    } catch (const std::exception& e) {
      throw FormWriteError("form writer: " + what + " of " + Describe(c) + ": " + e.what());
    }
  }

  void WriteProperty(Builder& out, const TComponent& c, const PropertyInfo& p) {
    if (!p.get) return;
    if (p.stored && !p.stored(c)) return;
    if (p.kind == PropKind::kComponent && p.get_ref) {
      const TComponent* target = p.get_ref(c);
      if (target && target != &root_ && target->Owner() != &root_) {
        throw FormWriteError("form writer: " + p.name + " of " + Describe(c) +
                             " refers to a component outside the form");
      }
      if (target && target->Name().empty()) {
        throw FormWriteError("form writer: " + p.name + " of " + Describe(c) +
                             " refers to a component without a name");
      }
    }
    const Value v = p.get(c);
    if (p.default_value && v == *p.default_value) return;
    out.U8(form::kProperty);
    out.Ident(p.name, NameKind::kPropertyName);
    form::WriteStoredValue(out, p.kind, v);
  }

  TComponent& root_;
  std::vector<const TComponent*> written_;
};

}  // namespace

std::vector<std::uint8_t> WriteForm(TComponent& root, const WriteOptions& options) {
  Builder out;
  form::WriteHeader(out);
  Writer(root).WriteObject(
      out, root, options.root_class.empty() ? root.Class().Name() : options.root_class, 0);
  return std::move(out.Data());
}

}  // namespace tk
