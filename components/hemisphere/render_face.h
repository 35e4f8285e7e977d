#pragma once
// The face step of a rebuild: every pixel of the dome written twice in one pass, lit from the
// upper left into the raised image and with the light term negated into the pressed image;
// the glyph cell, flat or wrapped over the dome, replaces the face colour where it lies.
#include "components/hemisphere/hemisphere_look.h"
#include "gfx/image.h"

namespace hemi {

// Values fixed for one face pass, shared by every pixel of it.
struct FaceContext {
  const HemisphereLook& look;
  const gfx::Image& face_disk;  // black inside the face
  gfx::Image& raised;
  gfx::Image& pressed;
  gfx::Image& mask;  // written only for a transparent face
  double hx = 0.0;   // centre of the face coordinates
  double hy = 0.0;
  gfx::Color transparent = gfx::kOutsideRead;  // bottom-left pixel of the glyph strip
  bool has_cell = false;                       // a glyph cell with pixels exists
  int gw = 0;                                  // glyph cell width, left column and height
  int gx0 = 0;
  int gh = 0;
};

FaceContext MakeFaceContext(const HemisphereLook& look, const gfx::Image& face_disk,
                            gfx::Image& raised, gfx::Image& pressed, gfx::Image& mask);

// bevel_count rings lie outside the face; the visited area is W - bevel_count * BW wide.
void RenderFace(const HemisphereLook& look, int bevel_count, const gfx::Image& face_disk,
                gfx::Image& raised, gfx::Image& pressed, gfx::Image& mask);

}  // namespace hemi
