#pragma once
// Building span lists: clipping a run to a rectangle and bringing a list into the sorted,
// non-overlapping form that draw.h promises.
#include <cstdint>

#include "gfx/draw.h"

namespace gfx::internal {

// Appends pixels x0 .. x1 - 1 of row y, as far as they lie inside `clip`.
void AddClippedSpan(SpanList& spans, std::int64_t y, std::int64_t x0, std::int64_t x1,
                    const Rect& clip);

// Sorts by row, then column, and merges spans that overlap or touch, so that the list
// names every pixel once.
void Normalize(SpanList& spans);

// The pixels of `a` that are not in `b`; both sorted and non-overlapping.
SpanList Subtract(const SpanList& a, const SpanList& b);

}  // namespace gfx::internal
