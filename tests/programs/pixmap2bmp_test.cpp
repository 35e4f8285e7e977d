// The text maps the pictures are kept in, and the two file formats made from them.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "image_files.h"
#include "pixmap.h"

namespace {

std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) |
         (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

const char* kTwoByTwo =
    "# a comment\n"
    "colour r FF0000  red\n"
    "colour b 0000FF  blue\n"
    "colour . none    transparent\n"
    "pixels\n"
    "rb\n"
    ".r\n";

TEST(Pixmap, ColoursComeOutRedInTheLowestByte) {
  const pixmap::Pixmap m = pixmap::Parse(kTwoByTwo);
  ASSERT_EQ(m.width, 2);
  ASSERT_EQ(m.height, 2);
  EXPECT_EQ(m.At(0, 0), 0x0000FFu);  // red
  EXPECT_EQ(m.At(1, 0), 0xFF0000u);  // blue
  EXPECT_FALSE(m.At(0, 1).has_value());
}

struct BadMap {
  const char* text;
  const char* message_part;
};

class PixmapRefuses : public testing::TestWithParam<BadMap> {};

TEST_P(PixmapRefuses, WithTheLineAndTheReason) {
  try {
    pixmap::Parse(GetParam().text);
    FAIL() << "parsed";
  } catch (const pixmap::ParseError& e) {
    EXPECT_NE(std::string(e.what()).find(GetParam().message_part), std::string::npos) << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, PixmapRefuses,
    testing::Values(BadMap{"colour a 000000\npixels\nab\n", "line 3: character 'b'"},
                    BadMap{"colour a 000000\npixels\naa\na\n", "line 4: row is 1 pixels wide"},
                    BadMap{"colour a 000000\ncolour a FFFFFF\n", "line 2: character 'a' defined"},
                    BadMap{"colour a 12345\npixels\na\n", "line 1: colour '12345'"},
                    BadMap{"colour a 12345G\npixels\na\n", "line 1: colour '12345G'"},
                    BadMap{"colour ab 123456\n", "exactly one character"},
                    BadMap{"picture\n", "unknown keyword 'picture'"},
                    BadMap{"bits 8\ncolour a 000000\npixels\na\n", "line 1: bits is 32, 24 or 4"},
                    BadMap{"colour a 000000\n", "no pixel rows"}, BadMap{"", "no pixel rows"}));

TEST(Bmp32, BottomRowFirstBlueGreenRedThenAlphaWhenTransparent) {
  const std::vector<std::uint8_t> b = pixmap::Bmp32(pixmap::Parse(kTwoByTwo));
  ASSERT_EQ(b.size(), 54u + 16u);
  EXPECT_EQ(b[0], 'B');
  EXPECT_EQ(U32(b, 2), 70u);
  EXPECT_EQ(U32(b, 10), 54u);
  EXPECT_EQ(U32(b, 18), 2u);
  EXPECT_EQ(U32(b, 22), 2u);  // positive height: bottom-up
  // Bottom row: transparent (black, alpha 0), then red.
  EXPECT_EQ(U32(b, 54), 0x00000000u);
  EXPECT_EQ(U32(b, 58), 0xFFFF0000u);
  // Top row: red, blue.
  EXPECT_EQ(U32(b, 62), 0xFFFF0000u);
  EXPECT_EQ(U32(b, 66), 0xFF0000FFu);
}

TEST(Bmp32, OpaquePicturesKeepTheFourthByteZero) {
  const std::vector<std::uint8_t> b = pixmap::Bmp32(pixmap::Parse("colour g 808080\npixels\ng\n"));
  EXPECT_EQ(U32(b, 54), 0x00808080u);
}

TEST(Icon16, PaletteIndicesAndTheMaskOfTransparentPixels) {
  std::string text = "colour r FF0000\ncolour w FFFFFF\ncolour . none\npixels\n";
  for (int y = 0; y < 8; ++y) text += y == 0 ? "rw......\n" : "........\n";
  const std::vector<std::uint8_t> b = pixmap::Icon16(pixmap::Parse(text));
  // Directory, one entry, header of twice the height, 16 colours, 8 rows of 4 bytes of
  // colour and 8 rows of 4 bytes of mask.
  ASSERT_EQ(b.size(), 22u + 40u + 64u + 32u + 32u);
  EXPECT_EQ(b[2], 1);
  EXPECT_EQ(b[8], 16);
  EXPECT_EQ(U32(b, 22 + 8), 16u);
  const std::size_t xor_at = 22 + 40 + 64, and_at = xor_at + 32;
  // The top row is stored last.
  EXPECT_EQ(b[xor_at + 7 * 4], 0x9F);  // red is index 9, white index 15
  EXPECT_EQ(b[and_at + 7 * 4], 0x3F);  // the first two pixels are opaque
  EXPECT_EQ(b[and_at], 0xFF);          // a transparent row
  EXPECT_EQ(b[xor_at], 0);             // transparent pixels carry index 0
}

TEST(Icon16, RefusesAColourOutsideTheSixteen) {
  std::string text = "colour o FF8000\npixels\n";
  for (int y = 0; y < 8; ++y) text += "oooooooo\n";
  EXPECT_THROW(pixmap::Icon16(pixmap::Parse(text)), pixmap::FormatError);
}

TEST(Bmp, TwentyFourBitsPadEachRowToFourBytes) {
  const std::vector<std::uint8_t> b =
      pixmap::Bmp(pixmap::Parse("bits 24\ncolour r FF0000\ncolour g 00FF00\ncolour w FFFFFF\n"
                                "pixels\nrgw\nwww\n"));
  ASSERT_EQ(b.size(), 54u + 2 * 12u);
  EXPECT_EQ(U32(b, 10), 54u);
  EXPECT_EQ(b[28], 24);
  // The top row is stored last: red, green, white as blue-green-red triples, then padding.
  const std::vector<std::uint8_t> top(b.begin() + 54 + 12, b.end());
  const std::vector<std::uint8_t> expected = {0, 0, 255, 0, 255, 0, 255, 255, 255, 0, 0, 0};
  EXPECT_EQ(top, expected);
}

TEST(Bmp, FourBitsInTheClassicPalette) {
  const std::vector<std::uint8_t> b = pixmap::Bmp(
      pixmap::Parse("bits 4\ncolour r FF0000\ncolour w FFFFFF\ncolour k 000000\npixels\nrwk\n"));
  ASSERT_EQ(b.size(), 54u + 64u + 4u);
  EXPECT_EQ(U32(b, 10), 54u + 64u);
  EXPECT_EQ(b[28], 4);
  EXPECT_EQ(U32(b, 54 + 9 * 4), 0x00FF0000u);  // palette entry 9 is red
  EXPECT_EQ(b[54 + 64], 0x9F);                 // red, white
  EXPECT_EQ(b[54 + 65], 0x00);                 // black, then padding
}

TEST(Bmp, RefusesWhatTheDepthCannotHold) {
  EXPECT_THROW(pixmap::Bmp(pixmap::Parse("bits 24\ncolour . none\npixels\n.\n")),
               pixmap::FormatError);
  EXPECT_THROW(pixmap::Bmp(pixmap::Parse("bits 4\ncolour o FF8000\npixels\no\n")),
               pixmap::FormatError);
  // Without a depth the picture stays a 32-bit one.
  EXPECT_EQ(pixmap::Bmp(pixmap::Parse("colour g 808080\npixels\ng\n"))[28], 32);
}

}  // namespace
