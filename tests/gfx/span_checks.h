#pragma once
// Checks shared by the span tests.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "gfx/draw.h"

namespace gfx::testing {

// The promise of draw.h: sorted by row, then column, no two spans overlapping, none empty.
inline ::testing::AssertionResult WellFormed(const SpanList& spans) {
  for (std::size_t i = 0; i < spans.size(); ++i) {
    const Span& s = spans[i];
    if (s.x0 >= s.x1) return ::testing::AssertionFailure() << "empty span at index " << i;
    if (i == 0) continue;
    const Span& p = spans[i - 1];
    if (p.y > s.y || (p.y == s.y && p.x1 > s.x0)) {
      return ::testing::AssertionFailure()
             << "span " << i << " (y " << s.y << ", " << s.x0 << ".." << s.x1
             << ") is out of order or overlaps (y " << p.y << ", " << p.x0 << ".." << p.x1 << ")";
    }
  }
  return ::testing::AssertionSuccess();
}

using PixelSet = std::set<std::pair<int, int>>;  // (x, y)

inline PixelSet Pixels(const SpanList& spans) {
  PixelSet out;
  for (const Span& s : spans) {
    for (int x = s.x0; x < s.x1; ++x) out.insert({x, s.y});
  }
  return out;
}

}  // namespace gfx::testing
