// Faces read through FontFile: the same glyphs as FreeType's own reading of the file, and a
// clear failure for a file that is missing, empty, cut short or not a file at all.
#include "platform/x11/x11_font_file.h"

#include <gtest/gtest.h>

#include "platform/x11/x11_font_match.h"
#include "platform/x11/x11_text.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

using platform::x11::FontFile;

// A face installed here, whichever package brought it: the one fontconfig gives for the
// forms' usual face.
std::string InstalledFace() {
  platform::x11::FontMatcher search(platform::x11::FontSource::kSystemSearch);
  const std::vector<platform::x11::FontMatch>& found = search.Find("Arial", false, false);
  return found.empty() ? std::string() : found.front().file;
}

struct LibraryCloser {
  void operator()(FT_Library l) const { FT_Done_FreeType(l); }
};
struct FaceCloser {
  void operator()(FT_Face f) const { FT_Done_Face(f); }
};
using FacePtr = std::unique_ptr<FT_FaceRec_, FaceCloser>;

class FontFileTest : public testing::Test {
 protected:
  void SetUp() override {
    FT_Library raw = nullptr;
    ASSERT_EQ(FT_Init_FreeType(&raw), 0);
    library_.reset(raw);
  }
  // The rendered glyph of `c` at `px` pixels per em: its size, place and every byte.
  static std::vector<int> Glyph(FT_Face face, char32_t c, int px) {
    EXPECT_EQ(FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(px)), 0);
    EXPECT_EQ(FT_Load_Char(face, c, FT_LOAD_RENDER), 0);
    const FT_Bitmap& b = face->glyph->bitmap;
    std::vector<int> out = {static_cast<int>(b.width), static_cast<int>(b.rows),
                            face->glyph->bitmap_left, face->glyph->bitmap_top,
                            static_cast<int>(face->glyph->advance.x)};
    for (unsigned y = 0; y < b.rows; ++y) {
      for (unsigned x = 0; x < b.width; ++x) out.push_back(b.buffer[y * b.pitch + x]);
    }
    return out;
  }
  std::string Scratch(const std::string& name, const std::string& bytes) {
    const std::string path = testing::TempDir() + "font_file_test_" + name;
    std::ofstream(path, std::ios::binary) << bytes;
    made_.push_back(path);
    return path;
  }
  void TearDown() override {
    for (const std::string& p : made_) std::remove(p.c_str());
  }

  std::unique_ptr<FT_LibraryRec_, LibraryCloser> library_;
  std::vector<std::string> made_;
};

TEST_F(FontFileTest, GlyphsAreThoseOfTheFileAsFreeTypeReadsIt) {
  const std::string face = InstalledFace();
  if (face.empty()) GTEST_SKIP() << "no font is installed";
  FT_Face own_raw = nullptr, mapped_raw = nullptr;
  FontFile file(face);
  ASSERT_EQ(file.Open(library_.get(), 0, &own_raw), 0);
  FacePtr own(own_raw);
  ASSERT_EQ(FT_New_Face(library_.get(), face.c_str(), 0, &mapped_raw), 0);
  FacePtr mapped(mapped_raw);
  EXPECT_STREQ(own->family_name, mapped->family_name);
  EXPECT_EQ(own->num_glyphs, mapped->num_glyphs);
  // Glyphs from the start, the middle and the end of the file's outlines, hinted at small
  // sizes (the hinting programs read from the file too) and at a large one.
  struct Case {
    char32_t c;
    int px;
  };
  const Case cases[] = {
      {.c = U'A', .px = 11},      {.c = U'g', .px = 13},      {.c = U'\u00DF', .px = 11},
      {.c = U'\u20AC', .px = 16}, {.c = U'\u00E4', .px = 60}, {.c = U'\u0416', .px = 9},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(static_cast<int>(k.c));
    SCOPED_TRACE(k.px);
    EXPECT_EQ(Glyph(own.get(), k.c, k.px), Glyph(mapped.get(), k.c, k.px));
  }
  // Every outline of the file, in an order that jumps about it: pieces within the blocks
  // read before, across their ends and far from them.
  ASSERT_EQ(FT_Set_Pixel_Sizes(own.get(), 0, 13), 0);
  ASSERT_EQ(FT_Set_Pixel_Sizes(mapped.get(), 0, 13), 0);
  const FT_Long n = mapped->num_glyphs;
  for (FT_Long k = 0; k < n; ++k) {
    const auto g = static_cast<FT_UInt>(k % 2 == 0 ? k / 2 : n - 1 - k / 2);
    ASSERT_EQ(FT_Load_Glyph(own.get(), g, FT_LOAD_NO_HINTING), 0) << g;
    ASSERT_EQ(FT_Load_Glyph(mapped.get(), g, FT_LOAD_NO_HINTING), 0) << g;
    const FT_Outline& a = own->glyph->outline;
    const FT_Outline& b = mapped->glyph->outline;
    ASSERT_EQ(a.n_points, b.n_points) << g;
    for (int p = 0; p < a.n_points; ++p) {
      ASSERT_EQ(a.points[p].x, b.points[p].x) << g;
      ASSERT_EQ(a.points[p].y, b.points[p].y) << g;
    }
    ASSERT_EQ(own->glyph->advance.x, mapped->glyph->advance.x) << g;
  }
}

TEST_F(FontFileTest, WhatIsNoFaceFailsToOpen) {
  std::string start_only;
  if (const std::string face = InstalledFace(); !face.empty()) {
    std::ifstream in(face, std::ios::binary);
    start_only.resize(200);
    in.read(start_only.data(), static_cast<std::streamsize>(start_only.size()));
  }
  struct Case {
    const char* what;
    std::string path;
  };
  const Case cases[] = {
      {.what = "missing", .path = testing::TempDir() + "font_file_test_none.ttf"},
      {.what = "empty", .path = Scratch("empty.ttf", "")},
      {.what = "not a font", .path = Scratch("text.ttf", "Kein Font, nur Text.\n")},
      {.what = "a folder", .path = testing::TempDir()},
      {.what = "cut short after its table directory", .path = Scratch("cut.ttf", start_only)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FontFile file(c.path);
    FT_Face face = reinterpret_cast<FT_Face>(&file);  // must be reset on failure
    EXPECT_NE(file.Open(library_.get(), 0, &face), 0);
    EXPECT_EQ(face, nullptr);
  }
}

// FreeType asks for pieces of any size anywhere: each one read through the face's stream is
// whole and the file's own bytes, however it lies to the blocks read before it (a piece of
// nearly a block's size after the start of the file once came back cut short, and faces
// whose tables lie so failed to open).
TEST_F(FontFileTest, EveryPieceReadIsWholeAndTheFilesOwn) {
  const std::string path = InstalledFace();
  if (path.empty()) GTEST_SKIP() << "no font is installed";
  std::string bytes;
  {
    std::ifstream in(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  ASSERT_GT(bytes.size(), 40000u);
  FontFile file(path);
  FT_Face raw = nullptr;
  ASSERT_EQ(file.Open(library_.get(), 0, &raw), 0);
  FacePtr face(raw);
  FT_Stream stream = face->stream;
  struct Case {
    unsigned long offset, count;
  };
  const Case cases[] = {
      {.offset = 4620, .count = 3596},
      {.offset = 9000, .count = 4096},
      {.offset = 9100, .count = 40},
      {.offset = 12000, .count = 3584},
      {.offset = 20000, .count = 4095},
      {.offset = 300, .count = 4000},
      {.offset = 0, .count = 4096},
      {.offset = 30000, .count = 9000},
      {.offset = bytes.size() - 100, .count = 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.offset) + "+" + std::to_string(c.count));
    std::string got(c.count, '\0');
    ASSERT_EQ(stream->read(stream, c.offset, reinterpret_cast<unsigned char*>(got.data()), c.count),
              c.count);
    EXPECT_EQ(got, bytes.substr(c.offset, c.count));
  }
}

}  // namespace
