#pragma once
// Block copies with named raster operations, whole-image logic and masks.
#include "gfx/image.h"

namespace gfx {

enum class Rop {
  kSrcCopy,     // dst = src
  kSrcAnd,      // dst = dst & src
  kSrcPaint,    // dst = dst | src
  kSrcErase,    // dst = src & ~dst
  kSrcInvert,   // dst = dst ^ src
  kNotSrcCopy,  // dst = ~src
};

// How a monochrome source meets a colour destination: its white becomes the destination
// canvas's background colour and its black the destination's text colour. A source pixel
// counts as white when it is exactly 0xFFFFFF, anything else as black. Onto a monochrome
// destination, and from a colour source, pixels are taken as they are.
struct MonoColors {
  Color background = kWhite;
  Color text = kBlack;
};

// Copies the w x h block at (sx, sy) of src onto (dx, dy) of dst, clipped to both images.
// Only the low 24 bits of a result are kept.
void BitBlt(Image& dst, int dx, int dy, int w, int h, const Image& src, int sx, int sy, Rop rop,
            MonoColors mono = {});

// Lays `image` over dst where `mask` is black, in one pass: the block is mask's size, put
// at (dx, dy) and written only inside `area` (destination coordinates, within dst). Each
// pixel becomes (dst & m) | (i & ~m) for the mask pixel m and the image pixel i, or m alone
// where the image does not reach, and that result is combined into dst with `rop`. A
// monochrome mask or image has its white and black mapped through `mono` first. The pixels
// are those of masking the background with SRCAND, erasing the image with the mask and
// joining the two with SRCPAINT, without the two work blocks.
void MaskedBlt(Image& dst, const Rect& area, int dx, int dy, const Image& image, const Image& mask,
               Rop rop = Rop::kSrcCopy, MonoColors mono = {});

// Nearest-neighbour stretch of src_rect onto dst_rect (plain copy), clipped to dst: each
// destination pixel takes the source pixel under its centre. Destination pixels whose source
// lies outside src keep their value; rectangles wider or taller than 2^30 copy nothing.
void StretchBlt(Image& dst, const Rect& dst_rect, const Image& src, const Rect& src_rect);

// Whole images of the same size, pixel by pixel on the colour value (of different sizes:
// the top-left overlap only).
void AndImage(Image& a, const Image& b);      // a = a & b
void OrImage(Image& a, const Image& b);       // a = a | b
void NotImage(Image& dst, const Image& src);  // dst = ~src (takes src's size)

// Monochrome mask: pixels equal to `transparent` become white, all others black.
Image MakeMask(const Image& src, Color transparent);

}  // namespace gfx
