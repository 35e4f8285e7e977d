#include "toolkit/controls/text_layout.h"

namespace tk {

namespace {

// Appends the lines of one paragraph (no line breaks inside) starting at `begin`.
void WrapParagraph(std::string_view text, std::size_t begin, std::size_t end, int max_width,
                   const MeasureFn& measure, std::vector<TextLine>& out) {
  std::size_t line_begin = begin;
  while (true) {
    // Grow the line word by word while it fits; the first word always goes on.
    std::size_t line_end = line_begin;
    std::size_t pos = line_begin;
    while (pos < end) {
      std::size_t word_end = pos;
      while (word_end < end && text[word_end] == ' ') ++word_end;
      while (word_end < end && text[word_end] != ' ') ++word_end;
      if (line_end > line_begin &&
          measure(text.substr(line_begin, word_end - line_begin)) > max_width) {
        break;
      }
      line_end = word_end;
      pos = word_end;
    }
    out.push_back({line_begin, line_end});
    // The spaces at a break belong to neither line.
    std::size_t next = line_end;
    while (next < end && text[next] == ' ') ++next;
    if (next >= end) return;
    line_begin = next;
  }
}

}  // namespace

std::vector<TextLine> BreakLines(std::string_view text, WordWrap wrap, int max_width,
                                 const MeasureFn& measure) {
  std::vector<TextLine> lines;
  std::size_t begin = 0;
  while (true) {
    std::size_t end = text.find('\n', begin);
    const bool last = end == std::string_view::npos;
    if (last) end = text.size();
    std::size_t content_end = end;
    if (content_end > begin && text[content_end - 1] == '\r') --content_end;
    if (wrap == WordWrap::kOn && content_end > begin) {
      WrapParagraph(text, begin, content_end, max_width, measure, lines);
    } else {
      lines.push_back({begin, content_end});
    }
    if (last) break;
    begin = end + 1;
  }
  return lines;
}

}  // namespace tk
