#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bmp_builder.h"
#include "gfx/bmp.h"
#include "test_images.h"

namespace gfx {
namespace {

using Bytes = std::vector<std::uint8_t>;
using testing::BmpFixture;

std::uint32_t U32(const Bytes& b, std::size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) |
         (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
std::uint32_t U16(const Bytes& b, std::size_t at) {
  return b[at] | (b[at + 1] << 8);
}

TEST(WriteBmp, HeaderOfAButtonImageFieldByField) {
  Image img(25, 25);
  const Bytes b = WriteBmp(img);
  ASSERT_EQ(b.size(), 2554u);
  EXPECT_EQ(b[0], 'B');
  EXPECT_EQ(b[1], 'M');
  EXPECT_EQ(U32(b, 2), 2554u);  // file size
  EXPECT_EQ(U16(b, 6), 0u);
  EXPECT_EQ(U16(b, 8), 0u);
  EXPECT_EQ(U32(b, 10), 54u);  // pixel offset
  EXPECT_EQ(U32(b, 14), 40u);  // info header size
  EXPECT_EQ(U32(b, 18), 25u);  // width
  EXPECT_EQ(U32(b, 22), 25u);  // height, positive: bottom row first
  EXPECT_EQ(U16(b, 26), 1u);   // planes
  EXPECT_EQ(U16(b, 28), 32u);  // bits per pixel
  EXPECT_EQ(U32(b, 30), 0u);   // compression
  EXPECT_EQ(U32(b, 34), 2500u);
  EXPECT_EQ(U32(b, 38), 0u);
  EXPECT_EQ(U32(b, 42), 0u);
  EXPECT_EQ(U32(b, 46), 0u);
  EXPECT_EQ(U32(b, 50), 0u);
  EXPECT_EQ(WriteBmp(Image(41, 41)).size(), 6778u);
  EXPECT_EQ(WriteBmp(Image(32, 32)).size(), 4150u);
}

TEST(WriteBmp, PixelsAreBlueGreenRedZeroBottomRowFirst) {
  Image img(2, 2);
  img.SetPixel(0, 1, 0x0000C1);  // red, bottom-left: the first pixel in the file
  img.SetPixel(1, 1, 0x00C100);
  img.SetPixel(0, 0, 0xC10000);  // blue, top-left: the third
  img.SetPixel(1, 0, 0x123456);
  const Bytes b = WriteBmp(img);
  const Bytes pixels(b.begin() + 54, b.end());
  EXPECT_EQ(pixels, (Bytes{0x00, 0x00, 0xC1, 0, 0x00, 0xC1, 0x00, 0, 0xC1, 0x00, 0x00, 0, 0x12,
                           0x34, 0x56, 0}));
}

TEST(BmpRoundTrip, WriteReadWriteIsByteExact) {
  for (const Image& img : {testing::PatternImage(25, 25), testing::PatternImage(41, 41),
                           testing::PatternImage(1, 1), testing::PatternImage(7, 3)}) {
    const Bytes first = WriteBmp(img);
    const Image back = ReadBmp(first);
    EXPECT_EQ(back, img);
    EXPECT_EQ(WriteBmp(back), first);
  }
}

std::vector<Color> Greys(int n) {
  std::vector<Color> p;
  for (int i = 0; i < n; ++i) p.push_back(MakeColor(i * 17 % 256, (i * 5 + 1) % 256, 255 - i));
  return p;
}

struct ReadCase {
  std::string name;
  BmpFixture fixture;
};

std::vector<ReadCase> ReadCases() {
  std::vector<ReadCase> cases;
  for (const int height : {3, -3}) {
    const bool top_down = height < 0;
    auto add = [&](std::string name, BmpFixture f) {
      f.height = top_down ? -f.Rows() : f.Rows();
      name += top_down ? " top-down" : " bottom-up";
      cases.push_back({name, f});
    };
    BmpFixture f;
    f.bits = 1;
    f.width = 11;  // not a whole byte
    f.palette = {0x0000C1, 0x123456};
    add("1 bit", f);
    f.bits = 4;
    f.width = 5;  // half a byte left over
    f.palette = Greys(16);
    add("4 bits", f);
    f.palette = Greys(6);  // short colour table
    add("4 bits, 6 colours", f);
    f.bits = 8;
    f.width = 3;
    f.palette = Greys(256);
    add("8 bits", f);
    f.palette.clear();
    f.bits = 24;
    f.width = 3;  // 9 bytes, padded to 12
    add("24 bits", f);
    f.bits = 32;
    add("32 bits", f);
    f.compression = 3;
    add("32 bits, bit fields after a 40-byte header", f);
    f.header_bytes = 108;
    f.masks[0] = 0x000000FF;  // red in the low byte
    f.masks[1] = 0x0000FF00;
    f.masks[2] = 0x00FF0000;
    add("32 bits, bit fields in a 108-byte header, RGB order", f);
    f.header_bytes = 124;
    f.masks[0] = 0xFFC00000;  // ten bits each
    f.masks[1] = 0x003FF000;
    f.masks[2] = 0x00000FFC;
    add("32 bits, ten-bit fields in a 124-byte header", f);
    f.header_bytes = 56;
    f.compression = 0;
    add("32 bits, 56-byte header", f);
  }
  BmpFixture core;
  core.header_bytes = 12;
  core.bits = 8;
  core.width = 4;
  core.palette = Greys(256);
  cases.push_back({"8 bits, 12-byte core header", core});
  core.bits = 24;
  core.palette.clear();
  cases.push_back({"24 bits, 12-byte core header", core});
  return cases;
}

// What a picture read from a file is written back as: the file's depth, so a stored form
// holds it no larger than its file, and the same pixels.
TEST(BmpRoundTrip, AFileIsWrittenBackAtItsOwnDepth) {
  for (const ReadCase& c : ReadCases()) {
    SCOPED_TRACE(c.name);
    const Image img = ReadBmp(c.fixture.Bytes());
    const Bytes written = WriteBmp(img);
    const std::uint32_t bits = static_cast<std::uint32_t>(c.fixture.bits);
    EXPECT_EQ(U16(written, 28), bits);
    EXPECT_EQ(U32(written, 30), 0u);  // uncompressed, bit fields or not
    const std::uint32_t stride = (static_cast<std::uint32_t>(img.Width()) * bits + 31) / 32 * 4;
    const std::uint32_t table = bits <= 8 ? 4u << bits : 0;  // every colour of the depth
    EXPECT_EQ(U32(written, 10), 54 + table);
    EXPECT_EQ(written.size(), 54 + table + stride * static_cast<std::uint32_t>(img.Height()));
    const Image back = ReadBmp(written);
    EXPECT_EQ(back, img);
    EXPECT_EQ(back.Monochrome(), img.Monochrome());
    EXPECT_EQ(WriteBmp(back), written);
  }
}

TEST(BmpRoundTrip, APictureDrawnOnStaysAtItsDepthWhileItsColoursAllowIt) {
  BmpFixture f;
  f.bits = 4;
  f.width = 5;
  f.palette = Greys(6);
  const struct {
    const char* name;
    Color drawn;
    std::uint32_t bits;
  } cases[] = {
      {.name = "a colour of its table", .drawn = Greys(6)[5], .bits = 4},
      // Entries past a short table read as black, so black is one of its colours too.
      {.name = "black, past its table", .drawn = kBlack, .bits = 4},
      {.name = "a colour outside its table", .drawn = 0x010203, .bits = 32},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Image img = ReadBmp(f.Bytes());
    img.SetPixel(2, 1, c.drawn);
    const Bytes written = WriteBmp(img);
    EXPECT_EQ(U16(written, 28), c.bits);
    EXPECT_EQ(ReadBmp(written), img);
  }
  // An image made here has no file: 32 bits.
  EXPECT_EQ(U16(WriteBmp(testing::PatternImage(3, 3)), 28), 32u);
}

TEST(BmpFileSize, WhatTheFileHeaderClaims) {
  const Bytes written = WriteBmp(Image(3, 2));
  Bytes claimed_large(14, 0);
  claimed_large[0] = 'B', claimed_large[1] = 'M', claimed_large[5] = 0x80;
  const struct {
    const char* name;
    Bytes bytes;
    std::optional<std::uint32_t> size;
  } cases[] = {
      {.name = "a written file", .bytes = written, .size = std::uint32_t(written.size())},
      {.name = "a header claiming more than it holds", .bytes = claimed_large, .size = 0x80000000u},
      {.name = "thirteen bytes",
       .bytes = Bytes(written.begin(), written.begin() + 13),
       .size = std::nullopt},
      {.name = "no signature", .bytes = Bytes(14, 'B'), .size = std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(BmpFileSize(c.bytes), c.size);
  }
}

TEST(ReadBmp, EveryDepthAndRowOrder) {
  for (const ReadCase& c : ReadCases()) {
    SCOPED_TRACE(c.name);
    const Image img = ReadBmp(c.fixture.Bytes());
    ASSERT_EQ(img.Width(), c.fixture.width);
    ASSERT_EQ(img.Height(), c.fixture.Rows());
    EXPECT_FALSE(img.Monochrome());
    for (int y = 0; y < img.Height(); ++y) {
      for (int x = 0; x < img.Width(); ++x) {
        ASSERT_EQ(img.Pixel(x, y), c.fixture.Expected(x, y)) << x << "," << y;
      }
    }
  }
}

TEST(ReadBmp, BlackAndWhiteOneBitFileIsMonochrome) {
  BmpFixture f;
  f.bits = 1;
  f.width = 9;
  f.palette = {kBlack, kWhite};
  const Image img = ReadBmp(f.Bytes());
  EXPECT_TRUE(img.Monochrome());
  EXPECT_EQ(img.Pixel(0, 0), kBlack);
  EXPECT_EQ(img.Pixel(1, 0), kWhite);
}

void Put32(Bytes& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = (v >> (8 * i)) & 0xFF;
}
void Put16(Bytes& b, std::size_t at, std::uint32_t v) {
  b[at] = v & 0xFF;
  b[at + 1] = (v >> 8) & 0xFF;
}

struct Damage {
  const char* what;
  std::string (*expect)();  // a word the message must contain
  Bytes (*make)();
};

BmpFixture Eight() {
  BmpFixture f;
  f.bits = 8;
  f.width = 4;
  f.palette = Greys(256);
  return f;
}

Bytes Valid24() {
  return BmpFixture{}.Bytes();
}

TEST(ReadBmp, PaletteIndexPastTheTableReadsBlack) {
  BmpFixture f;
  f.bits = 1;
  f.width = 9;
  f.palette = {kWhite, 0x0000C1};
  Bytes b = f.Bytes();
  Put32(b, 46, 1);  // the table now ends after its white entry
  const Image img = ReadBmp(b);
  EXPECT_EQ(img.Pixel(0, 0), kWhite);
  EXPECT_EQ(img.Pixel(1, 0), kBlack);
  EXPECT_TRUE(img.Monochrome());
}
Bytes Valid8() {
  return Eight().Bytes();
}

const Damage kDamage[] = {
    {"empty", [] { return std::string("short"); }, [] { return Bytes{}; }},
    {"file header only", [] { return std::string("short"); },
     [] {
       const Bytes b = Valid24();
       return Bytes(b.begin(), b.begin() + 14);
     }},
    {"wrong signature", [] { return std::string("signature"); },
     [] {
       Bytes b = Valid24();
       b[1] = 'N';
       return b;
     }},
    {"info header size 0", [] { return std::string("header size"); },
     [] {
       Bytes b = Valid24();
       Put32(b, 14, 0);
       return b;
     }},
    {"info header size huge", [] { return std::string("header size"); },
     [] {
       Bytes b = Valid24();
       Put32(b, 14, 0xFFFFFFFF);
       return b;
     }},
    {"info header cut", [] { return std::string("truncated"); },
     [] {
       const Bytes b = Valid24();
       return Bytes(b.begin(), b.begin() + 40);
     }},
    {"width 0", [] { return std::string("width"); },
     [] {
       Bytes b = Valid24();
       Put32(b, 18, 0);
       return b;
     }},
    {"width negative", [] { return std::string("width"); },
     [] {
       Bytes b = Valid24();
       Put32(b, 18, static_cast<std::uint32_t>(-5));
       return b;
     }},
    {"height 0", [] { return std::string("height"); },
     [] {
       Bytes b = Valid24();
       Put32(b, 22, 0);
       return b;
     }},
    {"height most negative", [] { return std::string("too large"); },
     [] {
       Bytes b = Valid24();
       Put32(b, 22, 0x80000000u);
       return b;
     }},
    {"side beyond the image limit", [] { return std::string("too large"); },
     [] {
       Bytes b = Valid24();
       Put32(b, 18, 100000);
       return b;
     }},
    {"pixel count beyond the limit", [] { return std::string("too large"); },
     [] {
       Bytes b = Valid24();
       Put32(b, 18, 30000);
       Put32(b, 22, 30000);
       return b;
     }},
    {"more pixels than the file holds", [] { return std::string("truncated"); },
     [] {
       Bytes b = Valid8();
       Put32(b, 18, 4000);
       Put32(b, 22, 4000);
       return b;
     }},
    {"two planes", [] { return std::string("plane"); },
     [] {
       Bytes b = Valid24();
       Put16(b, 26, 2);
       return b;
     }},
    {"16 bits", [] { return std::string("bit depth"); },
     [] {
       Bytes b = Valid24();
       Put16(b, 28, 16);
       return b;
     }},
    {"0 bits", [] { return std::string("bit depth"); },
     [] {
       Bytes b = Valid24();
       Put16(b, 28, 0);
       return b;
     }},
    {"2 bits", [] { return std::string("bit depth"); },
     [] {
       Bytes b = Valid24();
       Put16(b, 28, 2);
       return b;
     }},
    {"run-length compression", [] { return std::string("compression"); },
     [] {
       Bytes b = Valid8();
       Put32(b, 30, 1);
       return b;
     }},
    {"bit fields at 24 bits", [] { return std::string("compression"); },
     [] {
       Bytes b = Valid24();
       Put32(b, 30, 3);
       return b;
     }},
    {"JPEG compression", [] { return std::string("compression"); },
     [] {
       Bytes b = Valid24();
       Put32(b, 30, 4);
       return b;
     }},
    {"bit field mask with a hole", [] { return std::string("mask"); },
     [] {
       BmpFixture f;
       f.bits = 32;
       f.compression = 3;
       f.masks[1] = 0x0000F0F0;
       return f.Bytes();
     }},
    {"bit field masks cut off", [] { return std::string("masks"); },
     [] {
       BmpFixture f;
       f.bits = 32;
       f.compression = 3;
       const Bytes b = f.Bytes();
       return Bytes(b.begin(), b.begin() + 60);
     }},
    {"colour table longer than the depth allows", [] { return std::string("colour table"); },
     [] {
       Bytes b = Valid8();
       Put32(b, 46, 300);
       return b;
     }},
    {"colour table past the end", [] { return std::string("colour table"); },
     [] {
       const Bytes b = Valid8();
       return Bytes(b.begin(), b.begin() + 54 + 200 * 4);
     }},
    {"pixel offset inside the headers", [] { return std::string("offset"); },
     [] {
       Bytes b = Valid8();
       Put32(b, 10, 54);
       return b;
     }},
    {"pixel offset 0", [] { return std::string("offset"); },
     [] {
       Bytes b = Valid24();
       Put32(b, 10, 0);
       return b;
     }},
    {"pixel offset past the end", [] { return std::string("truncated"); },
     [] {
       Bytes b = Valid24();
       Put32(b, 10, 0x7FFFFFF0);
       return b;
     }},
    {"last byte missing", [] { return std::string("truncated"); },
     [] {
       Bytes b = Valid24();
       b.pop_back();
       return b;
     }},
};

TEST(ReadBmp, RefusesDamagedFilesSayingWhy) {
  for (const Damage& d : kDamage) {
    SCOPED_TRACE(d.what);
    const Bytes bytes = d.make();
    try {
      (void)ReadBmp(bytes);
      ADD_FAILURE() << "accepted";
    } catch (const BmpError& e) {
      EXPECT_NE(std::string(e.what()).find(d.expect()), std::string::npos) << e.what();
    }
  }
}

TEST(ReadBmp, EveryTruncationOfAValidFileIsRefused) {
  for (const Bytes& full : {Valid24(), Valid8(), WriteBmp(testing::PatternImage(5, 4))}) {
    ASSERT_NO_THROW((void)ReadBmp(full));
    for (std::size_t n = 0; n < full.size(); ++n) {
      EXPECT_THROW((void)ReadBmp(std::span(full.data(), n)), BmpError) << n << " bytes";
    }
  }
}

}  // namespace
}  // namespace gfx
