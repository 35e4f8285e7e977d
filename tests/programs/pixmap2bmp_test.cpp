// The text maps the pictures are kept in, and the file formats made from them.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "image_files.h"
#include "pixmap.h"
#include "png_file.h"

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

std::uint32_t BigEndian32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return (static_cast<std::uint32_t>(b[at]) << 24) | (b[at + 1] << 16) | (b[at + 2] << 8) |
         b[at + 3];
}

struct Chunk {
  std::string type;
  std::vector<std::uint8_t> data;
};

// Walks a PNG's chunks, checking each one's CRC on the way.
std::vector<Chunk> Chunks(const std::vector<std::uint8_t>& png) {
  std::vector<Chunk> chunks;
  std::size_t at = 8;
  while (at + 12 <= png.size()) {
    const std::uint32_t length = BigEndian32(png, at);
    EXPECT_LE(at + 12 + length, png.size());
    if (at + 12 + length > png.size()) break;
    Chunk c{std::string(png.begin() + at + 4, png.begin() + at + 8),
            std::vector<std::uint8_t>(png.begin() + at + 8, png.begin() + at + 8 + length)};
    EXPECT_EQ(BigEndian32(png, at + 8 + length), pixmap::Crc32(&png[at + 4], 4 + length)) << c.type;
    chunks.push_back(std::move(c));
    at += 12 + length;
  }
  EXPECT_EQ(at, png.size());
  return chunks;
}

// The raw scanlines of a zlib stream made of stored blocks, checking its framing and Adler-32.
std::vector<std::uint8_t> Unstored(const std::vector<std::uint8_t>& z) {
  std::vector<std::uint8_t> raw;
  EXPECT_EQ((z[0] * 256 + z[1]) % 31, 0);  // the zlib header check
  EXPECT_EQ(z[0] & 0x0F, 8);               // deflate
  std::size_t at = 2;
  for (bool last = false; !last && at + 5 <= z.size();) {
    last = z[at] & 1;
    EXPECT_EQ(z[at] & 6, 0);  // a stored block
    const unsigned n = z[at + 1] | (z[at + 2] << 8);
    EXPECT_EQ(n ^ (z[at + 3] | (z[at + 4] << 8)), 0xFFFFu);
    raw.insert(raw.end(), z.begin() + at + 5, z.begin() + at + 5 + n);
    at += 5 + n;
  }
  std::uint32_t a = 1, b = 0;
  for (std::uint8_t byte : raw) a = (a + byte) % 65521, b = (b + a) % 65521;
  EXPECT_EQ(at + 4, z.size());
  EXPECT_EQ(BigEndian32(z, at), (b << 16) | a);
  return raw;
}

TEST(Crc32, KnownValues) {
  const std::string check = "123456789";
  EXPECT_EQ(pixmap::Crc32(reinterpret_cast<const std::uint8_t*>(check.data()), check.size()),
            0xCBF43926u);
  // Every PNG ends in these eight bytes: IEND's CRC.
  const std::string iend = "IEND";
  EXPECT_EQ(pixmap::Crc32(reinterpret_cast<const std::uint8_t*>(iend.data()), 4), 0xAE426082u);
}

TEST(Png, HeaderAndRgbaRowsEachAfterAFilterByte) {
  const pixmap::Pixmap m = pixmap::Parse(kTwoByTwo);
  const std::vector<std::uint8_t> png = pixmap::Png(pixmap::Scaled(m, 2, 2));
  const std::vector<std::uint8_t> signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  ASSERT_GE(png.size(), 8u);
  EXPECT_EQ(std::vector<std::uint8_t>(png.begin(), png.begin() + 8), signature);
  const std::vector<Chunk> chunks = Chunks(png);
  ASSERT_EQ(chunks.size(), 3u);
  EXPECT_EQ(chunks[0].type, "IHDR");
  const std::vector<std::uint8_t> ihdr = {0, 0, 0, 2, 0, 0, 0, 2, 8, 6, 0, 0, 0};
  EXPECT_EQ(chunks[0].data, ihdr);
  EXPECT_EQ(chunks[1].type, "IDAT");
  EXPECT_EQ(chunks[2].type, "IEND");
  const std::vector<std::uint8_t> rows = {
      0, 255, 0, 0, 255, 0,   0, 255, 255,  // red, blue; top row first
      0, 0,   0, 0, 0,   255, 0, 0,   255,  // transparent, red
  };
  EXPECT_EQ(Unstored(chunks[1].data), rows);
}

TEST(Png, ImagesLargerThanOneStoredBlockSplitAcrossBlocks) {
  std::string text = "colour g 00FF00\npixels\n";
  const std::string row(200, 'g');
  for (int y = 0; y < 200; ++y) text += row + "\n";
  const std::vector<Chunk> chunks =
      Chunks(pixmap::Png(pixmap::Scaled(pixmap::Parse(text), 200, 200)));
  ASSERT_EQ(chunks.size(), 3u);
  const std::vector<std::uint8_t> raw = Unstored(chunks[1].data);
  ASSERT_EQ(raw.size(), 200u * (1 + 800));  // more than 65535: three blocks
  EXPECT_EQ(raw[801 * 199], 0);
  EXPECT_EQ(raw[801 * 199 + 1 + 4 * 199 + 1], 255);  // the last pixel's green
  EXPECT_EQ(raw.back(), 255);                        // and its alpha
}

struct ScaleCase {
  const char* name;
  const char* map;
  int size;
  std::vector<std::uint32_t> pixels;  // 0xRRGGBBAA, top row first
};

std::vector<std::uint8_t> RgbaBytes(const std::vector<std::uint32_t>& pixels) {
  std::vector<std::uint8_t> bytes;
  for (std::uint32_t p : pixels) {
    for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back((p >> shift) & 0xFF);
  }
  return bytes;
}

class PngScale : public testing::TestWithParam<ScaleCase> {};

TEST_P(PngScale, AreaWeightedByOpacity) {
  const ScaleCase& c = GetParam();
  SCOPED_TRACE(c.name);
  const pixmap::Rgba out = pixmap::Scaled(pixmap::Parse(c.map), c.size, c.size);
  EXPECT_EQ(out.width, c.size);
  EXPECT_EQ(out.height, c.size);
  EXPECT_EQ(out.bytes, RgbaBytes(c.pixels));
}

constexpr std::uint32_t R = 0xFF0000FF, B = 0x0000FFFF, W = 0xFFFFFFFF, K = 0x000000FF,
                        G = 0x808080FF;

INSTANTIATE_TEST_SUITE_P(
    Table, PngScale,
    testing::Values(ScaleCase{.name = "halving: the transparent half lowers alpha, not the colour",
                              .map = "colour r FF0000\ncolour . none\npixels\nr.\nr.\n",
                              .size = 1,
                              .pixels = {0xFF000080}},
                    ScaleCase{.name = "halving mixes the opaque colours",
                              .map = "colour w FFFFFF\ncolour k 000000\npixels\nwk\nkw\n",
                              .size = 1,
                              .pixels = {G}},
                    ScaleCase{.name = "doubling repeats each pixel",
                              .map = "colour r FF0000\ncolour b 0000FF\npixels\nrb\nbr\n",
                              .size = 4,
                              .pixels = {R, R, B, B, R, R, B, B, B, B, R, R, B, B, R, R}},
                    ScaleCase{.name = "one and a half: the middle pixel straddles the seam",
                              .map = "colour w FFFFFF\ncolour k 000000\npixels\nwk\nwk\n",
                              .size = 3,
                              .pixels = {W, G, K, W, G, K, W, G, K}},
                    ScaleCase{.name = "all transparent stays transparent black",
                              .map = "colour . none\npixels\n..\n..\n",
                              .size = 1,
                              .pixels = {0}}));

TEST(PngScale, RefusesSizesOutsideOneTo1024) {
  const pixmap::Pixmap m = pixmap::Parse("colour g 808080\npixels\ng\n");
  EXPECT_THROW(pixmap::Scaled(m, 0, 0), pixmap::FormatError);
  EXPECT_THROW(pixmap::Scaled(m, 1025, 1025), pixmap::FormatError);
  EXPECT_NO_THROW(pixmap::Scaled(m, 1024, 1024));
}

}  // namespace
