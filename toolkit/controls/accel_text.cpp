#include "toolkit/controls/accel_text.h"

#include "base/utf8.h"

namespace tk {

AccelText ParseAccelText(std::string_view caption, AccelMarks marks) {
  AccelText out;
  if (marks == AccelMarks::kIgnored) {
    out.display = caption;
    return out;
  }
  out.display.reserve(caption.size());
  std::size_t i = 0;
  while (i < caption.size()) {
    if (caption[i] != '&') {
      const std::size_t next = base::utf8::NextBoundary(caption, i);
      out.display.append(caption.substr(i, next - i));
      i = next;
      continue;
    }
    if (i + 1 >= caption.size()) break;  // a trailing mark has nothing to mark
    if (caption[i + 1] == '&') {
      out.display += '&';
      i += 2;
      continue;
    }
    const std::size_t begin = i + 1;
    const std::size_t end = base::utf8::NextBoundary(caption, begin);
    if (out.accel == 0) {
      out.accel = base::utf8::CharacterSteppingOver(caption, begin).value;
      out.underline_begin = out.display.size();
      out.underline_end = out.underline_begin + (end - begin);
    }
    out.display.append(caption.substr(begin, end - begin));
    i = end;
  }
  return out;
}

char32_t FoldAccelChar(char32_t c) {
  if (c >= U'A' && c <= U'Z') return c + 0x20;
  // Latin-1 capitals U+00C0..U+00DE map to U+00E0..U+00FE, except the multiplication sign.
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;
  return c;
}

bool SameAccelChar(char32_t a, char32_t b) {
  return a != 0 && FoldAccelChar(a) == FoldAccelChar(b);
}

}  // namespace tk
