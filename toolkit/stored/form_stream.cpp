#include "toolkit/stored/form_stream.h"

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <optional>
#include <sstream>
#include <utility>

#include "base/le_bytes.h"
#include "base/utf8.h"
#include "gfx/bmp.h"

namespace tk {

FormStreamError::FormStreamError(std::size_t offset, const std::string& message)
    : std::runtime_error("form stream: " + message + " (at offset " + std::to_string(offset) + ")"),
      offset_(offset) {}

namespace form {

std::string HexByte(unsigned v) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "0x%02X", v & 0xFFu);
  return buf;
}

namespace {

// The one rule of what each kind of name may hold, for reading and writing alike.
bool IsNameOfKind(std::string_view s, NameKind kind) {
  switch (kind) {
    case NameKind::kIdentifier:
      return IsIdentifier(s);
    case NameKind::kComponentName:
      return s.empty() || IsIdentifier(s);
    case NameKind::kPropertyName:
      return IsPropertyName(s);
  }
  return false;
}

}  // namespace

// --- Cursor ---

void Cursor::Fail(const std::string& message) const {
  FailAt(Offset(), message);
}

void Cursor::FailAt(std::size_t offset, const std::string& message) {
  throw FormStreamError(offset, message);
}

void Cursor::Need(std::size_t n) const {
  if (n > Left()) {
    Fail("truncated: " + std::to_string(n) + " bytes needed, " + std::to_string(Left()) + " left");
  }
}

std::uint8_t Cursor::Peek() const {
  Need(1);
  return data_[pos_];
}

std::uint8_t Cursor::U8() {
  Need(1);
  return data_[pos_++];
}

std::uint32_t Cursor::U32() {
  Need(4);
  const std::uint32_t v = base::GetU32(data_, pos_);
  pos_ += 4;
  return v;
}

std::int32_t Cursor::I32() {
  return static_cast<std::int32_t>(U32());
}

std::int64_t Cursor::I64() {
  Need(8);
  const std::uint64_t v = base::GetU64(data_, pos_);
  pos_ += 8;
  return static_cast<std::int64_t>(v);
}

double Cursor::F64() {
  const std::size_t at = Offset();
  const double d = std::bit_cast<double>(static_cast<std::uint64_t>(I64()));
  if (!std::isfinite(d)) FailAt(at, "a floating-point value that is not finite");
  return d;
}

std::span<const std::uint8_t> Cursor::Bytes(std::size_t n) {
  Need(n);
  auto out = data_.subspan(pos_, n);
  pos_ += n;
  return out;
}

std::span<const std::uint8_t> Cursor::Block() {
  const std::size_t at = Offset();
  const std::uint32_t n = U32();
  if (n > Left()) {
    FailAt(at, "length " + std::to_string(n) + " runs past the end (" + std::to_string(Left()) +
                   " bytes left)");
  }
  return Bytes(n);
}

std::string Cursor::Utf8String() {
  const std::size_t at = Offset();
  auto b = Block();
  std::string s(reinterpret_cast<const char*>(b.data()), b.size());
  if (!base::utf8::Validate(s)) FailAt(at, "a string that is not valid UTF-8");
  return s;
}

std::string Cursor::Ident(NameKind kind) {
  const std::size_t at = Offset();
  const std::uint8_t n = U8();
  if (n > Left()) {
    FailAt(at, "name length " + std::to_string(n) + " runs past the end (" +
                   std::to_string(Left()) + " bytes left)");
  }
  auto b = Bytes(n);
  std::string s(reinterpret_cast<const char*>(b.data()), b.size());
  if (!IsNameOfKind(s, kind)) FailAt(at, "a malformed name");
  return s;
}

Cursor Cursor::Sub(std::size_t n) {
  const std::size_t at = Offset();
  return Cursor(Bytes(n), at);
}

// --- Builder ---

void Builder::U32(std::uint32_t v) {
  base::PutU32(out_, v);
}

void Builder::I32(std::int32_t v) {
  U32(static_cast<std::uint32_t>(v));
}

void Builder::I64(std::int64_t v) {
  base::PutU64(out_, static_cast<std::uint64_t>(v));
}

void Builder::F64(double v) {
  if (!std::isfinite(v)) throw std::invalid_argument("form stream: a non-finite number");
  I64(static_cast<std::int64_t>(std::bit_cast<std::uint64_t>(v)));
}

void Builder::Block(std::span<const std::uint8_t> b) {
  if (b.size() > std::numeric_limits<std::uint32_t>::max()) {
    throw std::invalid_argument("form stream: a value of more than 4 GB");
  }
  U32(static_cast<std::uint32_t>(b.size()));
  Bytes(b);
}

void Builder::Utf8String(std::string_view s) {
  if (!base::utf8::Validate(s))
    throw std::invalid_argument("form stream: a string that is not UTF-8");
  Block({reinterpret_cast<const std::uint8_t*>(s.data()), s.size()});
}

void Builder::Ident(std::string_view s, NameKind kind) {
  if (!IsNameOfKind(s, kind) || s.size() > 255) {
    throw std::invalid_argument("form stream: '" + std::string(s) + "' cannot be stored as a name");
  }
  U8(static_cast<std::uint8_t>(s.size()));
  Bytes({reinterpret_cast<const std::uint8_t*>(s.data()), s.size()});
}

// --- Values ---

StoredValue ReadStoredValue(Cursor& in) {
  StoredValue sv;
  const std::size_t at = in.Offset();
  sv.tag = in.U8();
  switch (sv.tag) {
    case kFalse:
    case kTrue:
      sv.value = sv.tag == kTrue;
      break;
    case kInteger:
      sv.value = in.I64();
      break;
    case kDouble:
      sv.value = in.F64();
      break;
    case kIdent:
    case kHandler:
    case kReference:
      sv.value = in.Ident();
      break;
    case kSet: {
      const std::uint8_t n = in.U8();
      std::vector<std::string> ids;
      for (int i = 0; i < n; ++i) ids.push_back(in.Ident());
      sv.value = std::move(ids);
      break;
    }
    case kColor:
      sv.value = static_cast<std::int64_t>(in.I32());
      break;
    case kString:
      sv.value = in.Utf8String();
      break;
    case kStrings: {
      const std::size_t count_at = in.Offset();
      const std::uint32_t n = in.U32();
      // Each string takes at least its 4-byte length; checked before anything is reserved.
      if (n > in.Left() / 4) Cursor::FailAt(count_at, "string count runs past the end");
      std::vector<std::string> list;
      list.reserve(n);
      for (std::uint32_t i = 0; i < n; ++i) list.push_back(in.Utf8String());
      sv.value = std::move(list);
      break;
    }
    case kFont: {
      FontAttrs f;
      f.name = in.Utf8String();
      f.height = in.I32();
      f.color = in.I32();
      const std::size_t style_at = in.Offset();
      const std::uint8_t style = in.U8();
      if (style & ~0x0Fu)
        Cursor::FailAt(style_at, "font style with unknown bits " + HexByte(style));
      f.bold = (style & kFontBold) != 0;
      f.italic = (style & kFontItalic) != 0;
      f.underline = (style & kFontUnderline) != 0;
      f.strikeout = (style & kFontStrikeOut) != 0;
      const std::size_t pitch_at = in.Offset();
      f.pitch = in.U8();
      if (f.pitch > 2) Cursor::FailAt(pitch_at, "font pitch " + std::to_string(f.pitch));
      f.charset = in.U8();
      sv.value = std::move(f);
      break;
    }
    case kPicture: {
      const std::size_t len_at = in.Offset();
      auto b = in.Block();
      if (!b.empty()) {
        // Exactly one BMP file: its own size field must cover the value, no more, no less.
        const std::optional<std::uint32_t> file_size = gfx::BmpFileSize(b);
        if (!file_size) Cursor::FailAt(len_at, "a picture that is not a BMP file");
        if (*file_size != b.size()) {
          Cursor::FailAt(len_at, "a picture of " + std::to_string(b.size()) +
                                     " bytes holding a BMP file of " + std::to_string(*file_size));
        }
      }
      sv.bytes.assign(b.begin(), b.end());
      break;
    }
    default:
      Cursor::FailAt(at, "unknown value tag " + HexByte(sv.tag));
  }
  return sv;
}

std::uint8_t TagFor(PropKind kind, const Value& v) {
  switch (kind) {
    case PropKind::kBool:
      return std::get<bool>(v) ? kTrue : kFalse;
    case PropKind::kInt:
      return kInteger;
    case PropKind::kDouble:
      return kDouble;
    case PropKind::kEnum:
      return kIdent;
    case PropKind::kSet:
      return kSet;
    case PropKind::kColor:
      return kColor;
    case PropKind::kString:
      return kString;
    case PropKind::kStrings:
      return kStrings;
    case PropKind::kFont:
      return kFont;
    case PropKind::kPicture:
      return kPicture;
    case PropKind::kEvent:
      return kHandler;
    case PropKind::kComponent:
      return kReference;
  }
  throw std::invalid_argument("form stream: unknown property kind");
}

void WriteStoredValue(Builder& out, PropKind kind, const Value& v) {
  out.U8(TagFor(kind, v));
  switch (kind) {
    case PropKind::kBool:
      break;
    case PropKind::kInt:
      out.I64(std::get<std::int64_t>(v));
      break;
    case PropKind::kDouble:
      out.F64(std::get<double>(v));
      break;
    case PropKind::kEnum:
    case PropKind::kEvent:
    case PropKind::kComponent:
      out.Ident(std::get<std::string>(v));
      break;
    case PropKind::kSet: {
      const auto& ids = std::get<std::vector<std::string>>(v);
      if (ids.size() > 255) throw std::invalid_argument("form stream: a set of over 255 members");
      out.U8(static_cast<std::uint8_t>(ids.size()));
      for (const auto& id : ids) out.Ident(id);
      break;
    }
    case PropKind::kColor: {
      const std::int64_t c = std::get<std::int64_t>(v);
      if (!std::in_range<std::int32_t>(c)) throw std::invalid_argument("form stream: bad colour");
      out.I32(static_cast<std::int32_t>(c));
      break;
    }
    case PropKind::kString:
      out.Utf8String(std::get<std::string>(v));
      break;
    case PropKind::kStrings: {
      const auto& list = std::get<std::vector<std::string>>(v);
      out.U32(static_cast<std::uint32_t>(list.size()));
      for (const auto& s : list) out.Utf8String(s);
      break;
    }
    case PropKind::kFont: {
      const auto& f = std::get<FontAttrs>(v);
      if (f.pitch < 0 || f.pitch > 2 || f.charset < 0 || f.charset > 255) {
        throw std::invalid_argument("form stream: font pitch or charset out of range");
      }
      out.Utf8String(f.name);
      out.I32(f.height);
      out.I32(f.color);
      out.U8(static_cast<std::uint8_t>((f.bold ? kFontBold : 0) | (f.italic ? kFontItalic : 0) |
                                       (f.underline ? kFontUnderline : 0) |
                                       (f.strikeout ? kFontStrikeOut : 0)));
      out.U8(static_cast<std::uint8_t>(f.pitch));
      out.U8(static_cast<std::uint8_t>(f.charset));
      break;
    }
    case PropKind::kPicture: {
      const auto& img = std::get<gfx::Image>(v);
      if (img.Empty()) {
        out.U32(0);
      } else {
        out.Block(gfx::WriteBmp(img));
      }
      break;
    }
  }
}

// --- Decoding without classes ---

namespace {

StoredExtra ReadExtra(Cursor& in) {
  StoredExtra x;
  x.name = in.Ident(NameKind::kPropertyName);
  const std::size_t tag_at = in.Offset();
  x.tag = in.U8();
  if (x.tag != kFilerValues && x.tag != kFilerBinary) {
    Cursor::FailAt(tag_at, "extra value " + x.name + " with unknown tag " + HexByte(x.tag));
  }
  auto body = in.Block();
  if (x.tag == kFilerBinary) {
    x.bytes.assign(body.begin(), body.end());
  } else {
    Cursor values(body, in.Offset() - body.size());
    while (!values.AtEnd()) {
      const std::size_t at = values.Offset();
      StoredValue sv = ReadStoredValue(values);
      if (sv.tag != kFalse && sv.tag != kTrue && sv.tag != kInteger && sv.tag != kString) {
        Cursor::FailAt(at, "extra value " + x.name + " holds a value of tag " + HexByte(sv.tag));
      }
      x.values.push_back(std::move(sv));
    }
  }
  return x;
}

StoredObject ReadObject(Cursor& in, int depth) {
  const std::size_t at = in.Offset();
  if (depth > kMaxDepth) Cursor::FailAt(at, "objects nested too deeply");
  if (in.U8() != kObject) Cursor::FailAt(at, "an object record expected");
  StoredObject o;
  o.class_name = in.Ident();
  o.name = in.Ident(NameKind::kComponentName);
  int section = 0;  // 0 properties, 1 extra values, 2 children: each only after the earlier
  while (true) {
    const std::size_t rec = in.Offset();
    const std::uint8_t tag = in.Peek();
    if (tag == kObject) {
      section = 2;
      o.children.push_back(ReadObject(in, depth + 1));
      continue;
    }
    in.U8();
    if (tag == kEnd) break;
    if (tag == kProperty && section == 0) {
      std::string name = in.Ident(NameKind::kPropertyName);
      o.properties.emplace_back(std::move(name), ReadStoredValue(in));
    } else if (tag == kExtra && section <= 1) {
      section = 1;
      o.extras.push_back(ReadExtra(in));
    } else {
      Cursor::FailAt(rec, "record tag " + HexByte(tag) + " out of place");
    }
  }
  return o;
}

void DumpValue(std::ostringstream& out, const StoredValue& v) {
  switch (v.tag) {
    case kFalse:
      out << "False";
      break;
    case kTrue:
      out << "True";
      break;
    case kInteger:
      out << std::get<std::int64_t>(v.value);
      break;
    case kDouble: {
      char buf[32];
      std::snprintf(buf, sizeof buf, "%.17g", std::get<double>(v.value));
      out << buf;
      break;
    }
    case kColor: {
      char buf[16];
      std::snprintf(buf, sizeof buf, "0x%08X",
                    static_cast<unsigned>(std::get<std::int64_t>(v.value)));
      out << "colour " << buf;
      break;
    }
    case kIdent:
    case kHandler:
    case kReference:
      out << std::get<std::string>(v.value);
      break;
    case kString:
      out << '"' << std::get<std::string>(v.value) << '"';
      break;
    case kSet:
    case kStrings: {
      out << '[';
      const char* sep = "";
      for (const auto& s : std::get<std::vector<std::string>>(v.value)) {
        out << sep << (v.tag == kStrings ? "\"" + s + "\"" : s);
        sep = ", ";
      }
      out << ']';
      break;
    }
    case kFont: {
      const auto& f = std::get<FontAttrs>(v.value);
      char colour[16];
      std::snprintf(colour, sizeof colour, "0x%08X", static_cast<unsigned>(f.color));
      out << "font \"" << f.name << "\" " << f.height << ' ' << colour << (f.bold ? " bold" : "")
          << (f.italic ? " italic" : "") << (f.underline ? " underline" : "")
          << (f.strikeout ? " strikeout" : "") << " pitch " << f.pitch << " charset " << f.charset;
      break;
    }
    case kPicture:
      out << "picture of " << v.bytes.size() << " bytes";
      break;
    default:
      out << "tag " << HexByte(v.tag);
  }
}

void DumpObject(std::ostringstream& out, const StoredObject& o, int depth) {
  const std::string indent(static_cast<std::size_t>(depth) * 2, ' ');
  out << indent << "object " << o.name << ": " << o.class_name << '\n';
  for (const auto& [name, value] : o.properties) {
    out << indent << "  " << name << " = ";
    DumpValue(out, value);
    out << '\n';
  }
  for (const auto& x : o.extras) {
    out << indent << "  [" << x.name << "] = ";
    if (x.tag == kFilerBinary) {
      out << x.bytes.size() << " bytes";
    } else {
      const char* sep = "";
      for (const auto& v : x.values) {
        out << sep;
        DumpValue(out, v);
        sep = ", ";
      }
    }
    out << '\n';
  }
  for (const auto& c : o.children) DumpObject(out, c, depth + 1);
  out << indent << "end\n";
}

}  // namespace

void ReadHeader(Cursor& in) {
  if (in.Left() < kHeaderSize) in.Fail("too short for a form stream header");
  auto magic = in.Bytes(4);
  if (std::memcmp(magic.data(), kMagic, 4) != 0) Cursor::FailAt(0, "not a form stream");
  const std::uint8_t version = in.U8();
  if (version != kVersion) Cursor::FailAt(4, "unknown format version " + std::to_string(version));
}

void WriteHeader(Builder& out) {
  out.Bytes(kMagic);
  out.U8(kVersion);
}

StoredObject DecodeStream(std::span<const std::uint8_t> data) {
  Cursor in(data);
  ReadHeader(in);
  StoredObject root = ReadObject(in, 0);
  if (!in.AtEnd()) in.Fail(std::to_string(in.Left()) + " bytes after the root object");
  return root;
}

std::string Dump(const StoredObject& root) {
  std::ostringstream out;
  DumpObject(out, root, 0);
  return out.str();
}

}  // namespace form
}  // namespace tk
