#include "gfx/raster_ops.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "gfx/internal/clip.h"

namespace gfx {
namespace {

constexpr Color kRgbBits = 0xFFFFFF;

Color Combine(Rop rop, Color dst, Color src) {
  switch (rop) {
    case Rop::kSrcCopy:
      return src & kRgbBits;
    case Rop::kSrcAnd:
      return (dst & src) & kRgbBits;
    case Rop::kSrcPaint:
      return (dst | src) & kRgbBits;
    case Rop::kSrcErase:
      return (src & ~dst) & kRgbBits;
    case Rop::kSrcInvert:
      return (dst ^ src) & kRgbBits;
    case Rop::kNotSrcCopy:
      return ~src & kRgbBits;
  }
  return dst;
}

#if defined(__SSE2__)
__m128i AndWords(__m128i p, __m128i q) {
  return _mm_and_si128(p, q);
}
__m128i OrWords(__m128i p, __m128i q) {
  return _mm_or_si128(p, q);
}
#else
// Never called without SSE2; they keep the calls above well-formed.
int AndWords(int p, int q) {
  return p & q;
}
int OrWords(int p, int q) {
  return p | q;
}
#endif

// A monochrome bitmap holds one bit a pixel: white is the set bit, anything else reads as
// black. On a colour destination the bits stand for the destination's two colours.
Color MonoToColor(Color src, const MonoColors& mono) {
  return (src & kRgbBits) == kWhite ? mono.background : mono.text;
}

// `op` is given twice: on four pixels at once (SSE2 words) and on one.
template <typename Op4, typename Op>
void CombineImages(Image& a, const Image& b, Op4 op4, Op op) {
  const int w = std::min(a.Width(), b.Width());
  const int h = std::min(a.Height(), b.Height());
  for (int y = 0; y < h; ++y) {
    Color* out = a.Row(y);
    const Color* in = b.Row(y);
    int x = 0;
#if defined(__SSE2__)
    const __m128i rgb = _mm_set1_epi32(static_cast<int>(kRgbBits));
    for (; x + 4 <= w; x += 4) {
      const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + x));
      const __m128i q = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + x));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_and_si128(op4(p, q), rgb));
    }
#else
    (void)op4;
#endif
    for (; x < w; ++x) out[x] = op(out[x], in[x]) & kRgbBits;
  }
}

}  // namespace

namespace {

// Every row of the block through `combine`, which is inlined in each rop's instance so that
// the loop over a row is one tight pass. A monochrome source is mapped as it is read; a
// source that is the destination itself is read through a copy of each row, in an order
// that reads every row before it is overwritten.
template <typename CombineOp>
void BlitRows(Image& dst, const Image& src, const internal::BlitBox& box, MonoColors mono,
              CombineOp combine) {
  const bool map_mono = src.Monochrome() && !dst.Monochrome();
  const bool same = &dst == &src;
  std::vector<Color> copy(same ? static_cast<std::size_t>(box.w) : 0);
  auto blit_row = [&](int y) {
    const Color* in = src.Row(box.sy + y) + box.sx;
    if (same) {
      std::copy(in, in + box.w, copy.begin());
      in = copy.data();
    }
    Color* out = dst.Row(box.dy + y) + box.dx;
    if (map_mono) {
      for (int x = 0; x < box.w; ++x) out[x] = combine(out[x], MonoToColor(in[x], mono));
    } else {
      for (int x = 0; x < box.w; ++x) out[x] = combine(out[x], in[x]);
    }
  };
  if (same && box.dy > box.sy) {
    for (int y = box.h - 1; y >= 0; --y) blit_row(y);
  } else {
    for (int y = 0; y < box.h; ++y) blit_row(y);
  }
}

}  // namespace

void BitBlt(Image& dst, int dx, int dy, int w, int h, const Image& src, int sx, int sy, Rop rop,
            MonoColors mono) {
  const internal::BlitBox box = internal::ClipBlit(dst.Width(), dst.Height(), dx, dy, w, h,
                                                   src.Width(), src.Height(), sx, sy);
  if (box.Empty()) return;
  switch (rop) {
    case Rop::kSrcCopy:
      return BlitRows(dst, src, box, mono, [](Color, Color s) { return s & kRgbBits; });
    case Rop::kSrcAnd:
      return BlitRows(dst, src, box, mono, [](Color d, Color s) { return d & s & kRgbBits; });
    case Rop::kSrcPaint:
      return BlitRows(dst, src, box, mono, [](Color d, Color s) { return (d | s) & kRgbBits; });
    case Rop::kSrcErase:
      return BlitRows(dst, src, box, mono, [](Color d, Color s) { return s & ~d & kRgbBits; });
    case Rop::kSrcInvert:
      return BlitRows(dst, src, box, mono, [](Color d, Color s) { return (d ^ s) & kRgbBits; });
    case Rop::kNotSrcCopy:
      return BlitRows(dst, src, box, mono, [](Color, Color s) { return ~s & kRgbBits; });
  }
}

namespace {

// The common case: both sources in colour, the image covering the mask, a plain copy.
void MaskedCopyRows(Image& dst, const Rect& a, int dx, int dy, const Image& image,
                    const Image& mask) {
  for (int y = a.top; y < a.bottom; ++y) {
    Color* out = dst.Row(y) + a.left;
    const Color* m = mask.Row(y - dy) + (a.left - dx);
    const Color* in = image.Row(y - dy) + (a.left - dx);
    const int n = a.Width();
    for (int x = 0; x < n; ++x) out[x] = ((out[x] & m[x]) | (in[x] & ~m[x])) & kRgbBits;
  }
}

}  // namespace

void MaskedBlt(Image& dst, const Rect& area, int dx, int dy, const Image& image, const Image& mask,
               Rop rop, MonoColors mono) {
  const Rect a =
      area.Intersect(dst.Bounds()).Intersect(Rect::FromSize(dx, dy, mask.Width(), mask.Height()));
  if (a.Empty()) return;
  // A source that is the destination itself is read as it was before the pass.
  if (&dst == &image || &dst == &mask) {
    const Image image_copy = image;
    const Image mask_copy = mask;
    MaskedBlt(dst, a, dx, dy, image_copy, mask_copy, rop, mono);
    return;
  }
  const bool plain = rop == Rop::kSrcCopy && !mask.Monochrome() && !image.Monochrome() &&
                     image.Width() >= mask.Width() && image.Height() >= mask.Height();
  if (plain) {
    MaskedCopyRows(dst, a, dx, dy, image, mask);
    return;
  }
  for (int y = a.top; y < a.bottom; ++y) {
    Color* out = dst.Row(y);
    const int by = y - dy;
    for (int x = a.left; x < a.right; ++x) {
      const int bx = x - dx;
      Color m = mask.Row(by)[bx];
      if (mask.Monochrome()) m = MonoToColor(m, mono);
      m &= kRgbBits;
      Color layer = m;
      if (bx < image.Width() && by < image.Height()) {
        Color i = image.Row(by)[bx];
        if (image.Monochrome()) i = MonoToColor(i, mono);
        layer = i & ~m & kRgbBits;
      }
      out[x] = Combine(rop, out[x], ((out[x] & m) | layer) & kRgbBits);
    }
  }
}

void AndImage(Image& a, const Image& b) {
  CombineImages(
      a, b, [](auto p, auto q) { return AndWords(p, q); }, [](Color p, Color q) { return p & q; });
}

void OrImage(Image& a, const Image& b) {
  CombineImages(
      a, b, [](auto p, auto q) { return OrWords(p, q); }, [](Color p, Color q) { return p | q; });
}

void NotImage(Image& dst, const Image& src) {
  if (&dst != &src) dst.SetSize(src.Width(), src.Height());
  for (int y = 0; y < src.Height(); ++y) {
    const Color* in = src.Row(y);
    Color* out = dst.Row(y);
    for (int x = 0; x < src.Width(); ++x) out[x] = ~in[x] & kRgbBits;
  }
}

Image MakeMask(const Image& src, Color transparent) {
  Image mask(src.Width(), src.Height());
  mask.SetMonochrome(true);
  const Color key = transparent & kRgbBits;
  for (int y = 0; y < src.Height(); ++y) {
    const Color* in = src.Row(y);
    Color* out = mask.Row(y);
    for (int x = 0; x < src.Width(); ++x) out[x] = (in[x] & kRgbBits) == key ? kWhite : kBlack;
  }
  return mask;
}

}  // namespace gfx
