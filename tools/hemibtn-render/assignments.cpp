#include "tools/hemibtn-render/assignments.h"

#include <charconv>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>

#include "base/ascii.h"
#include "gfx/bmp.h"
#include "toolkit/model/class_info.h"
#include "toolkit/model/colors.h"

namespace hemibtn_render {
namespace {

using base::EqualsIgnoringAsciiCase;

[[noreturn]] void Bad(const Assignment& a, std::string_view why) {
  throw UsageError(a.name + "=" + a.value + ": " + std::string(why));
}

std::int64_t ParseInteger(const Assignment& a) {
  std::string_view s = a.value;
  bool negative = false;
  if (!s.empty() && (s[0] == '-' || s[0] == '+')) {
    negative = s[0] == '-';
    s.remove_prefix(1);
  }
  int base = 10;
  if (s.starts_with("$")) {
    base = 16;
    s.remove_prefix(1);
  } else if (s.starts_with("0x") || s.starts_with("0X")) {
    base = 16;
    s.remove_prefix(2);
  }
  std::int64_t v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v, base);
  if (s.empty() || ec != std::errc() || end != s.data() + s.size()) Bad(a, "not an integer");
  return negative ? -v : v;
}

bool ParseBool(const Assignment& a) {
  if (EqualsIgnoringAsciiCase(a.value, "True")) return true;
  if (EqualsIgnoringAsciiCase(a.value, "False")) return false;
  Bad(a, "expected True or False");
}

double ParseDouble(const Assignment& a) {
  double v = 0;
  const char* first = a.value.data();
  const char* last = first + a.value.size();
  const auto [end, ec] = std::from_chars(first, last, v);
  if (a.value.empty() || ec != std::errc() || end != last) Bad(a, "not a number");
  return v;
}

std::int64_t ParseColor(const Assignment& a) {
  if (std::optional<tk::TColor> named = tk::IdentToColor(a.value)) return *named;
  if (a.value.starts_with("cl")) Bad(a, "no colour of that name");
  const std::int64_t v = ParseInteger(a);
  // Colour values are 32-bit patterns; system colours have the top bit set.
  if (v < INT32_MIN || v > UINT32_MAX) Bad(a, "not a colour value");
  return static_cast<tk::TColor>(static_cast<std::uint32_t>(v));
}

gfx::Image ReadBmpFile(const Assignment& a) {
  std::ifstream in(a.value, std::ios::binary);
  if (!in) Bad(a, "cannot open the file");
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
  try {
    return gfx::ReadBmp(bytes);
  } catch (const gfx::BmpError& e) {
    Bad(a, std::string("not a usable BMP file: ") + e.what());
  }
}

tk::Value ParseValue(const tk::PropertyInfo& p, const Assignment& a) {
  switch (p.kind) {
    case tk::PropKind::kBool:
      return ParseBool(a);
    case tk::PropKind::kInt:
      return ParseInteger(a);
    case tk::PropKind::kDouble:
      return ParseDouble(a);
    case tk::PropKind::kColor:
      return ParseColor(a);
    case tk::PropKind::kString:
      return a.value;
    case tk::PropKind::kEnum:
      for (const std::string& id : p.identifiers) {
        if (EqualsIgnoringAsciiCase(id, a.value)) return id;
      }
      Bad(a, "not one of the property's identifiers");
    case tk::PropKind::kPicture:
      return ReadBmpFile(a);
    default:
      Bad(a, "this property cannot be set from the command line");
  }
}

void ApplyFontAttribute(hemi::THemisphereButton& button, const Assignment& a) {
  tk::TFont f;
  f.Assign(button.Font());
  const std::string_view attr = std::string_view(a.name).substr(5);
  if (EqualsIgnoringAsciiCase(attr, "Name")) {
    f.SetName(a.value);
  } else if (EqualsIgnoringAsciiCase(attr, "Height")) {
    f.SetHeight(static_cast<int>(ParseInteger(a)));
  } else if (EqualsIgnoringAsciiCase(attr, "Color")) {
    f.SetColor(static_cast<tk::TColor>(ParseColor(a)));
  } else if (EqualsIgnoringAsciiCase(attr, "Style")) {
    tk::TFontStyles style = 0;
    std::string_view rest = a.value;
    while (!rest.empty()) {
      const std::size_t comma = rest.find(',');
      const std::string_view item = rest.substr(0, comma);
      if (EqualsIgnoringAsciiCase(item, "fsBold")) {
        style |= tk::fsBold;
      } else if (EqualsIgnoringAsciiCase(item, "fsItalic")) {
        style |= tk::fsItalic;
      } else if (EqualsIgnoringAsciiCase(item, "fsUnderline")) {
        style |= tk::fsUnderline;
      } else if (EqualsIgnoringAsciiCase(item, "fsStrikeOut")) {
        style |= tk::fsStrikeOut;
      } else if (!item.empty()) {
        Bad(a, "unknown font style " + std::string(item));
      }
      rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    }
    f.SetStyle(style);
  } else {
    Bad(a, "unknown font attribute (Name, Height, Color, Style)");
  }
  button.SetFont(f);
}

bool IsBoundsName(std::string_view name) {
  return EqualsIgnoringAsciiCase(name, "Left") || EqualsIgnoringAsciiCase(name, "Top") ||
         EqualsIgnoringAsciiCase(name, "Width") || EqualsIgnoringAsciiCase(name, "Height");
}

// Collects a run of Left/Top/Width/Height for one SetBounds.
struct PendingBounds {
  bool any = false;
  int left = 0, top = 0, width = 0, height = 0;

  void Start(const hemi::THemisphereButton& b) {
    if (any) return;
    any = true;
    left = b.Left();
    top = b.Top();
    width = b.Width();
    height = b.Height();
  }
  void Flush(hemi::THemisphereButton& b) {
    if (!any) return;
    any = false;
    b.SetBounds(left, top, width, height);
  }
};

}  // namespace

Assignment ParseAssignment(std::string_view arg) {
  const std::size_t eq = arg.find('=');
  if (eq == std::string_view::npos || eq == 0) {
    throw UsageError("expected Property=Value, got '" + std::string(arg) + "'");
  }
  return {std::string(arg.substr(0, eq)), std::string(arg.substr(eq + 1))};
}

void ApplyAssignments(hemi::THemisphereButton& button, const std::vector<Assignment>& list) {
  const tk::ClassInfo& cls = button.Class();
  PendingBounds bounds;
  for (const Assignment& a : list) {
    if (IsBoundsName(a.name)) {
      bounds.Start(button);
      const std::int64_t v = ParseInteger(a);
      if (v < -100000 || v > 100000) Bad(a, "out of range");
      const int n = static_cast<int>(v);
      if (EqualsIgnoringAsciiCase(a.name, "Left")) bounds.left = n;
      if (EqualsIgnoringAsciiCase(a.name, "Top")) bounds.top = n;
      if (EqualsIgnoringAsciiCase(a.name, "Width")) bounds.width = n;
      if (EqualsIgnoringAsciiCase(a.name, "Height")) bounds.height = n;
      continue;
    }
    bounds.Flush(button);
    if (a.name.size() > 5 && EqualsIgnoringAsciiCase(a.name.substr(0, 5), "Font.")) {
      ApplyFontAttribute(button, a);
      continue;
    }
    const tk::PropertyInfo* p = cls.FindProperty(a.name);
    if (p == nullptr || !p->set) Bad(a, "THemisphereButton has no such property");
    const tk::Value v = ParseValue(*p, a);
    try {
      p->set(button, v);
    } catch (const std::invalid_argument& e) {
      Bad(a, e.what());
    } catch (const std::out_of_range& e) {
      Bad(a, e.what());
    }
  }
  bounds.Flush(button);
}

}  // namespace hemibtn_render
