#include "toolkit/controls/label_text.h"

#include <algorithm>

namespace tk {

LabelTextBlock LayOutLabelText(TCanvas& canvas, std::string_view caption, AccelMarks marks,
                               WordWrap wrap, int wrap_width) {
  LabelTextBlock block;
  block.text = ParseAccelText(caption, marks);
  const bool empty = block.text.display.empty();
  const std::string_view measured = empty ? std::string_view(" ") : block.text.display;
  const MeasureFn measure = [&canvas](std::string_view s) { return canvas.TextWidth(s); };
  block.lines = BreakLines(measured, wrap, wrap_width, measure);
  block.line_height = canvas.TextHeight("Ag");
  for (const TextLine& line : block.lines) {
    const int w = measure(measured.substr(line.begin, line.end - line.begin));
    block.line_widths.push_back(w);
    block.width = std::max(block.width, w);
  }
  if (empty) {
    // Measured as a space, drawn as nothing.
    block.lines = {TextLine{0, 0}};
    block.line_widths = {0};
  }
  block.height = block.line_height * static_cast<int>(block.lines.size());
  return block;
}

AccelText LineText(const LabelTextBlock& block, std::size_t i) {
  const TextLine& line = block.lines.at(i);
  AccelText out;
  out.display = block.text.display.substr(line.begin, line.end - line.begin);
  out.accel = block.text.accel;
  if (block.text.HasUnderline() && block.text.underline_begin >= line.begin &&
      block.text.underline_end <= line.end) {
    out.underline_begin = block.text.underline_begin - line.begin;
    out.underline_end = block.text.underline_end - line.begin;
  }
  return out;
}

}  // namespace tk
