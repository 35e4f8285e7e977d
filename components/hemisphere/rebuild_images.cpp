#include "components/hemisphere/rebuild_images.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "components/hemisphere/bevel_ring.h"
#include "components/hemisphere/render_face.h"
#include "gfx/draw.h"
#include "gfx/math.h"

namespace hemi {
namespace {

// A solid black filled ellipse, as drawn with a black pen and a black brush: the outline
// is part of the fill, so the fill's spans alone give the same pixels.
void FillEllipseBlack(gfx::Image& img, int x1, int y1, int x2, int y2) {
  gfx::ApplySpans(img, gfx::EllipseFillSpans(x1, y1, x2, y2, img.Bounds()), gfx::kBlack,
                  gfx::PenMode::kCopy);
}

// A work image for a disk: filled white before the black pen and brush draw into it.
gfx::Image MakeDiskImage(int w, int h, const gfx::SpanList& disk) {
  gfx::Image img(w, h);
  gfx::ApplySpans(img, disk, gfx::kBlack, gfx::PenMode::kCopy);
  return img;
}

RingRelief ReliefOf(THemisphereBevel bevel) {
  return bevel == hbRaised ? RingRelief::kRaised : RingRelief::kLowered;
}

// A fresh white image with one bevel ring of inset k drawn into it.
gfx::Image DrawRingImage(int w, int h, int k, int bevel_width, THemisphereBevel bevel) {
  gfx::Image ring(w, h);
  DrawBevelRing(ring, k, k, w - k, h - k, bevel_width, ReliefOf(bevel));
  return ring;
}

// The rings as drawn, each in a white image of its own; ComposeRings cuts them to their bands.
struct Rings {
  int count = 0;
  std::optional<gfx::Image> first;
  std::optional<gfx::Image> second;
};

Rings DrawRings(const HemisphereLook& look) {
  const int w = look.width;
  const int h = look.height;
  const int bw = look.bevel_width;
  const int half_down = gfx::FloorToInt(bw / 2.0);
  const int half_up = gfx::CeilToInt(bw / 2.0);
  Rings rings;
  if (look.bevel_outer != hbNone) {
    rings.first = DrawRingImage(w, h, half_down, bw, look.bevel_outer);
    rings.count = 1;
    if (look.bevel_inner != hbNone) {
      rings.second = DrawRingImage(w, h, bw + half_up, bw, look.bevel_inner);
      rings.count = 2;
    }
  } else if (look.bevel_inner != hbNone) {
    // A lone inner ring takes the outer band; its inset rounds up where an outer one's
    // rounds down.
    rings.first = DrawRingImage(w, h, half_up, bw, look.bevel_inner);
    rings.count = 1;
  }
  return rings;
}

// Marks, row by row, the columns a disk covers: the spans are sorted by row.
class DiskRow {
 public:
  DiskRow(const gfx::SpanList& spans, int width)
      : spans_(spans), inside_(static_cast<std::size_t>(width)) {}
  // The flags of row y; rows are asked for in increasing order.
  const std::vector<unsigned char>& At(int y) {
    std::fill(inside_.begin(), inside_.end(), 0);
    while (next_ < spans_.size() && spans_[next_].y < y) ++next_;
    for (std::size_t k = next_; k < spans_.size() && spans_[k].y == y; ++k) {
      const int from = std::max(spans_[k].x0, 0);
      const int to = std::min(spans_[k].x1, static_cast<int>(inside_.size()));
      for (int x = from; x < to; ++x) inside_[static_cast<std::size_t>(x)] = 1;
    }
    return inside_;
  }

 private:
  const gfx::SpanList& spans_;
  std::vector<unsigned char> inside_;
  std::size_t next_ = 0;
};

// With rings, everything outside the face (caption included) goes black, and each ring is
// merged where it shows: the first outside the outer disk, the second between the outer disk
// and the face. One pass over the rows gives what masking whole images with each disk and
// its inverse, then or-ing them together, gives.
void ComposeRings(const Rings& rings, const gfx::SpanList& outer, const gfx::SpanList& face,
                  gfx::Image& raised, gfx::Image& pressed) {
  const int w = raised.Width();
  DiskRow outer_row(outer, w);
  DiskRow face_row(face, w);
  for (int y = 0; y < raised.Height(); ++y) {
    const std::vector<unsigned char>& in_outer = outer_row.At(y);
    const std::vector<unsigned char>& in_face = face_row.At(y);
    const gfx::Color* first = rings.first ? rings.first->Row(y) : nullptr;
    const gfx::Color* second = rings.second ? rings.second->Row(y) : nullptr;
    gfx::Color* up = raised.Row(y);
    gfx::Color* down = pressed.Row(y);
    for (int x = 0; x < w; ++x) {
      const auto k = static_cast<std::size_t>(x);
      gfx::Color ring = 0;
      if (first && !in_outer[k]) ring |= first[x];
      if (second && in_outer[k] && !in_face[k]) ring |= second[x];
      if (in_face[k]) {
        up[x] = (up[x] | ring) & 0xFFFFFF;
        down[x] = (down[x] | ring) & 0xFFFFFF;
      } else {
        up[x] = ring & 0xFFFFFF;
        down[x] = ring & 0xFFFFFF;
      }
    }
  }
}

void DrawCaption(const HemisphereLook& look, platform::TextEngine& text, gfx::Image& raised,
                 gfx::Image& pressed, gfx::Image& mask) {
  const platform::TextExtent extent = text.Measure(look.font, look.caption);
  const int x = gfx::RoundToInt((look.width - 2 - extent.width) / 2.0);
  const int y = gfx::RoundToInt((look.height - 2 - extent.height) / 2.0);
  text.Draw(raised, raised.Bounds(), x, y, look.font, look.caption, look.font_color,
            platform::TextRendering::kAntialiased);
  text.Draw(pressed, pressed.Bounds(), x, y, look.font, look.caption, look.font_color,
            platform::TextRendering::kAntialiased);
  if (look.face_transparent) {
    // The face step opened the face in the mask; the letters must stay button pixels, and
    // the mask must stay black and white.
    text.Draw(mask, mask.Bounds(), x, y, look.font, look.caption, gfx::kBlack,
              platform::TextRendering::kAliased);
  }
}

}  // namespace

void RebuildImages(const HemisphereLook& look, platform::TextEngine* text,
                   const ButtonImages& images) {
  const int w = look.width;
  const int h = look.height;
  const int bw = look.bevel_width;
  if (w < 2 || h < 2) return;

  gfx::Image pressed(w, h);
  gfx::Image raised(w, h);

  // Shapes. The disks are kept as spans; only a transparent face, whose step reads the face
  // disk, has it drawn into an image.
  const bool any_bevel = look.bevel_outer != hbNone || look.bevel_inner != hbNone;
  const bool both_bevels = look.bevel_outer != hbNone && look.bevel_inner != hbNone;
  const gfx::Rect bounds{0, 0, w, h};
  const gfx::SpanList outer_disk = any_bevel ? gfx::EllipseFillSpans(bw, bw, w - bw, h - bw, bounds)
                                             : gfx::EllipseFillSpans(0, 0, w, h, bounds);
  const gfx::SpanList face_disk =
      both_bevels ? gfx::EllipseFillSpans(2 * bw, 2 * bw, w - 2 * bw, h - 2 * bw, bounds)
                  : outer_disk;
  images.mask.SetSize(w, h);
  images.mask.Fill(gfx::kWhite);
  FillEllipseBlack(images.mask, 0, 0, w, h);

  const Rings rings = DrawRings(look);

  const gfx::Image face_image =
      look.face_transparent ? MakeDiskImage(w, h, face_disk) : gfx::Image();
  RenderFace(look, rings.count, face_image, raised, pressed, images.mask);

  if (!look.caption.empty() && text != nullptr) {
    DrawCaption(look, *text, raised, pressed, images.mask);
  }

  // Without rings the mask alone cuts the shape.
  if (rings.count > 0) ComposeRings(rings, outer_disk, face_disk, raised, pressed);
  if (look.border_single) {
    const int e = rings.count * bw;
    const gfx::Pen pen{look.border_color};
    const gfx::Brush hollow{gfx::kWhite, gfx::BrushStyle::kClear};
    gfx::DrawEllipse(raised, pen, hollow, e, e, w - e, h - e);
    gfx::DrawEllipse(pressed, pen, hollow, e, e, w - e, h - e);
  }
  images.out = std::move(raised);
  images.in = std::move(pressed);
}

}  // namespace hemi
