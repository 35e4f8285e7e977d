#pragma once
// Where a label's caption goes: the lines it breaks into and the size they need, measured
// with the canvas that will draw them.
#include <string>
#include <vector>

#include "gfx/geometry.h"
#include "toolkit/controls/accel_text.h"
#include "toolkit/controls/text_layout.h"
#include "toolkit/graphics/graphics.h"

namespace tk {

struct LabelTextBlock {
  AccelText text;  // the whole caption, marks resolved
  std::vector<TextLine> lines;
  std::vector<int> line_widths;
  int line_height = 0;
  int width = 0;  // of the widest line
  int height = 0;
};

// `wrap_width` is used only with word wrap. An empty caption measures as one space, so an
// auto-sized label never collapses to nothing and stays where it can be seen and clicked.
LabelTextBlock LayOutLabelText(TCanvas& canvas, std::string_view caption, AccelMarks marks,
                               WordWrap wrap, int wrap_width);

// The part of `block.text` on line `i`, with the underline moved into it when it falls there.
AccelText LineText(const LabelTextBlock& block, std::size_t i);

}  // namespace tk
