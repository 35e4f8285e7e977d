#include "components/hemisphere/rebuild_images.h"

#include <optional>

#include "components/hemisphere/bevel_ring.h"
#include "components/hemisphere/render_face.h"
#include "gfx/draw.h"
#include "gfx/math.h"
#include "gfx/raster_ops.h"

namespace hemi {
namespace {

// A solid black filled ellipse, as drawn with a black pen and a black brush: the outline
// is part of the fill, so the fill's spans alone give the same pixels.
void FillEllipseBlack(gfx::Image& img, int x1, int y1, int x2, int y2) {
  gfx::ApplySpans(img, gfx::EllipseFillSpans(x1, y1, x2, y2, img.Bounds()), gfx::kBlack,
                  gfx::PenMode::kCopy);
}

// A work image for a disk: filled white before the black pen and brush draw into it.
gfx::Image MakeDiskImage(int w, int h) {
  gfx::Image img(w, h);
  img.Fill(gfx::kWhite);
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

struct Rings {
  int count = 0;
  std::optional<gfx::Image> first;
  std::optional<gfx::Image> second;
};

Rings DrawRings(const HemisphereLook& look, const gfx::Image& outer_disk,
                const gfx::Image& face_disk, gfx::Image& scratch) {
  const int w = look.width;
  const int h = look.height;
  const int bw = look.bevel_width;
  const int half_down = gfx::FloorToInt(bw / 2.0);
  const int half_up = gfx::CeilToInt(bw / 2.0);
  Rings rings;
  if (look.bevel_outer != hbNone) {
    rings.first = DrawRingImage(w, h, half_down, bw, look.bevel_outer);
    gfx::AndImage(*rings.first, outer_disk);
    rings.count = 1;
    if (look.bevel_inner != hbNone) {
      rings.second = DrawRingImage(w, h, bw + half_up, bw, look.bevel_inner);
      gfx::AndImage(*rings.second, face_disk);
      gfx::NotImage(scratch, outer_disk);
      gfx::AndImage(*rings.second, scratch);
      rings.count = 2;
    }
  } else if (look.bevel_inner != hbNone) {
    // A lone inner ring takes the outer band; its inset rounds up where an outer one's
    // rounds down.
    rings.first = DrawRingImage(w, h, half_up, bw, look.bevel_inner);
    gfx::AndImage(*rings.first, outer_disk);
    rings.count = 1;
  }
  return rings;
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

  gfx::Image scratch(w, h);
  gfx::Image pressed(w, h);
  gfx::Image raised(w, h);
  gfx::Image outer_disk = MakeDiskImage(w, h);
  gfx::Image face_disk = MakeDiskImage(w, h);

  // Shapes.
  const bool any_bevel = look.bevel_outer != hbNone || look.bevel_inner != hbNone;
  const bool both_bevels = look.bevel_outer != hbNone && look.bevel_inner != hbNone;
  if (any_bevel) {
    FillEllipseBlack(outer_disk, bw, bw, w - bw, h - bw);
  } else {
    FillEllipseBlack(outer_disk, 0, 0, w, h);
  }
  if (both_bevels) {
    FillEllipseBlack(face_disk, 2 * bw, 2 * bw, w - 2 * bw, h - 2 * bw);
  } else {
    face_disk = outer_disk;
  }
  images.mask.SetSize(w, h);
  images.mask.Fill(gfx::kWhite);
  FillEllipseBlack(images.mask, 0, 0, w, h);

  const Rings rings = DrawRings(look, outer_disk, face_disk, scratch);

  RenderFace(look, rings.count, face_disk, raised, pressed, images.mask);

  if (!look.caption.empty() && text != nullptr) {
    DrawCaption(look, *text, raised, pressed, images.mask);
  }

  // Composition. With rings, everything outside the face (caption included) goes black so
  // the OR below only merges disjoint parts; without, the mask alone cuts the shape.
  gfx::NotImage(scratch, face_disk);
  if (rings.count > 0) {
    gfx::AndImage(raised, scratch);
    gfx::AndImage(pressed, scratch);
  }
  for (const std::optional<gfx::Image>* ring : {&rings.first, &rings.second}) {
    if (!ring->has_value()) continue;
    gfx::OrImage(raised, **ring);
    gfx::OrImage(pressed, **ring);
  }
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
