#pragma once
// Clipping for the canvas: gfx primitives clip to the image only, a canvas also to its
// clip rectangle (a control's place in its form's back buffer).
#include "gfx/draw.h"
#include "gfx/raster_ops.h"

namespace tk::detail {

// Moves `spans` by (dx, dy) and keeps only what lies inside `clip`.
gfx::SpanList TranslateAndClip(const gfx::SpanList& spans, int dx, int dy, const gfx::Rect& clip);
// The smallest rectangle holding all spans (empty for none).
gfx::Rect SpanBounds(const gfx::SpanList& spans);

// A block copy whose destination is limited to `clip` as well as to both images; copying
// within one image goes through a copy of the source block, so overlapping blocks work.
// Returns the destination rectangle that was written.
gfx::Rect ClippedBlt(gfx::Image& dst, const gfx::Rect& clip, int dx, int dy, int w, int h,
                     const gfx::Image& src, int sx, int sy, gfx::Rop rop, gfx::MonoColors mono);

}  // namespace tk::detail
