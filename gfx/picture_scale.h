#pragma once
// Pictures drawn pixel by pixel for 96 dpi, shown at another scale. A whole factor repeats
// every pixel (the drawing stays as crisp as it was made); only the fraction left over is
// resampled smoothly, which blurs an edge by less than one source pixel instead of
// doubling some columns and not others.
#include "gfx/image.h"

namespace gfx {

// `source` at `width` x `height`: the largest whole factor that fits both ways first,
// without smoothing, then bilinear filtering to the exact size. The same size gives a copy;
// an empty source or size gives an empty image.
Image ScalePicture(const Image& source, int width, int height);

// `source` at the size its 96-dpi pixels take at `dpi` (each side by ScaleToDpi).
Image ScalePictureToDpi(const Image& source, unsigned dpi);

}  // namespace gfx
