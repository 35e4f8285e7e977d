#pragma once
// Breaking a caption into lines for a label: line breaks in the text always start a new line;
// with word wrap, lines also break at spaces so that they fit a width. A word wider than the
// width stays whole on a line of its own, as classic labels do.
#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

namespace tk {

// A line is the byte range [begin, end) of the text it was made from.
struct TextLine {
  std::size_t begin = 0;
  std::size_t end = 0;
};

using MeasureFn = std::function<int(std::string_view)>;

enum class WordWrap { kOff, kOn };

// `max_width` matters only with word wrap. An empty text is one empty line.
std::vector<TextLine> BreakLines(std::string_view text, WordWrap wrap, int max_width,
                                 const MeasureFn& measure);

}  // namespace tk
