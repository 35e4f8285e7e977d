// Every look of a fixed grid keeps its pixels: the digests below were taken from the images
// as they stood, so a change anywhere in the synthesis (or in the arithmetic of a target)
// that moves a single pixel of any look fails here, naming the looks that moved.
//
// After a deliberate change of the look, print a new table with
//   hemisphere_synth_test --gtest_also_run_disabled_tests --gtest_filter='*PrintDigests'
// (LOOK_GRID_COUNT=n in the environment prints n looks instead of the grid's own count).
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include <gtest/gtest.h>

#include "look_grid.h"
#include "synth_fixtures.h"

namespace hemi {
namespace {

constexpr std::uint64_t kLookDigests[] = {
#include "look_grid_digests.inc"
};
static_assert(std::size(kLookDigests) == test::LookGrid::kCount);

std::uint64_t DigestOfLook(const HemisphereLook& look) {
  test::BlockTextEngine text;
  const test::Rebuilt r = test::Rebuild(look, &text);
  return test::DigestOf(r.mask, test::DigestOf(r.in, test::DigestOf(r.out)));
}

std::string Describe(const HemisphereLook& l) {
  std::ostringstream s;
  s << l.width << "x" << l.height << " bevels " << l.bevel_outer << "/" << l.bevel_inner << " bw "
    << l.bevel_width << " border " << l.border_single << " caption '" << l.caption << "' face "
    << l.face_red << "," << l.face_green << "," << l.face_blue << " transparent "
    << l.face_transparent << " shaded " << l.face_shaded << " atten " << l.atten_control
    << " glyph " << (l.glyph ? l.glyph->Width() : -1) << "x" << (l.glyph ? l.glyph->Height() : -1)
    << " valid " << l.glyph_valid << " cells " << l.num_glyphs << " index " << l.glyph_index
    << " mapped " << l.glyph_mapped << " shaded " << l.glyph_shaded << " transparent "
    << l.glyph_transparent;
  return s.str();
}

TEST(LookGrid, EveryLookKeepsItsPixels) {
  const test::LookGrid grid;
  int moved = 0;
  for (int i = 0; i < test::LookGrid::kCount; ++i) {
    const HemisphereLook look = grid.LookAt(i);
    if (DigestOfLook(look) == kLookDigests[i]) continue;
    // Name the first few; the count tells how far a change reaches.
    if (++moved <= 10) ADD_FAILURE() << "look " << i << " moved: " << Describe(look);
  }
  EXPECT_EQ(moved, 0) << "looks whose images changed";
}

TEST(LookGrid, DISABLED_PrintDigests) {
  const test::LookGrid grid;
  const char* env = std::getenv("LOOK_GRID_COUNT");
  const int count = env ? std::atoi(env) : test::LookGrid::kCount;
  for (int i = 0; i < count; ++i) {
    std::printf("0x%016llxull,\n", static_cast<unsigned long long>(DigestOfLook(grid.LookAt(i))));
  }
}

}  // namespace
}  // namespace hemi
