// Icons and bitmaps without their file header, in both directions: what gfx writes, gfx reads
// back as it was meant.
#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <vector>

#include "bmp_builder.h"
#include "gfx/bmp.h"
#include "gfx/ico.h"

namespace gfx {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A DIB is a BMP file from its info header on; putting the file header back gives the file.
TEST(BmpFileFromDib, PutsBackTheFileHeaderOfEveryDepth) {
  const std::vector<Color> palette16 = {
      kBlack, kWhite, MakeColor(200, 10, 30), 0x808080, 0x123456, 0x00FF00, 0xFF0000, 0x0000FF};
  const struct {
    const char* name;
    testing::BmpFixture fixture;
  } cases[] = {
      {.name = "1 bit",
       .fixture = {.width = 9, .height = 2, .bits = 1, .palette = {kBlack, kWhite}}},
      {.name = "4 bits", .fixture = {.width = 5, .height = 3, .bits = 4, .palette = palette16}},
      {.name = "8 bits, top row first",
       .fixture = {.width = 3, .height = -2, .bits = 8, .palette = palette16}},
      {.name = "24 bits", .fixture = {.width = 5, .height = 3, .bits = 24}},
      {.name = "32 bits with bit fields",
       .fixture = {.width = 2, .height = 2, .bits = 32, .compression = 3}},
      {.name = "32 bits, a 108-byte header",
       .fixture = {.width = 2, .height = 2, .bits = 32, .header_bytes = 108}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Bytes file = c.fixture.Bytes();
    EXPECT_EQ(BmpFileFromDib(std::span(file).subspan(14)), file);
  }
  const Bytes written = WriteBmp(Image(3, 2));
  EXPECT_EQ(BmpFileFromDib(std::span(written).subspan(14)), written);
  EXPECT_THROW(BmpFileFromDib(Bytes(39, 0)), BmpError);
}

// A 16-colour icon with a transparent corner, written field by field as pixmap2bmp writes
// the programs' icons, read back as the resource lookup reads them.
TEST(IcoRoundTrip, AWrittenIconReadsBackWithItsColoursAndMask) {
  const int w = 8, h = 2;
  const std::vector<Color> palette = {kBlack,   0x000080, 0x008000, 0x008080, 0x800000, 0x800080,
                                      0x808000, 0xC0C0C0, 0x808080, 0x0000FF, 0x00FF00, 0x00FFFF,
                                      0xFF0000, 0xFF00FF, 0xFFFF00, kWhite};
  auto index = [](int x, int y) { return (x + 5 * y) % 16; };
  auto see_through = [](int x, int y) { return x >= 6 && y == 0; };
  Bytes colour_bits, mask_bits;
  for (int y = h - 1; y >= 0; --y) {  // bottom row first; rows of 4 bytes either way
    Bytes c(4, 0), m(4, 0);
    for (int x = 0; x < w; ++x) {
      c[x / 2] |= static_cast<std::uint8_t>(index(x, y) << (x % 2 == 0 ? 4 : 0));
      if (see_through(x, y)) m[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
    }
    colour_bits.insert(colour_bits.end(), c.begin(), c.end());
    mask_bits.insert(mask_bits.end(), m.begin(), m.end());
  }
  const auto bits_bytes = static_cast<std::uint32_t>(colour_bits.size() + mask_bits.size());
  Bytes ico;
  AppendIcoDirectory(ico, w, h, 16, 4, 40 + 16 * 4 + bits_bytes);
  ASSERT_EQ(ico.size(), kIcoOneImageDirectoryBytes);
  AppendBmpInfoHeader(ico, w, 2 * h, 4, bits_bytes);
  AppendBmpColourTable(ico, palette);
  ico.insert(ico.end(), colour_bits.begin(), colour_bits.end());
  ico.insert(ico.end(), mask_bits.begin(), mask_bits.end());

  const std::span<const std::uint8_t> image = IcoFileImage(ico, w);
  EXPECT_EQ(image.size(), ico.size() - kIcoOneImageDirectoryBytes);
  const Bytes bmp = IconImageToBmp32(image);
  const Image img = ReadBmp(bmp);
  const Image mask = BmpTransparencyMask(bmp, w, h);
  ASSERT_EQ(img.Width(), w);
  ASSERT_EQ(img.Height(), h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      SCOPED_TRACE(::testing::Message() << x << "," << y);
      EXPECT_EQ(mask.Pixel(x, y), see_through(x, y) ? kWhite : kBlack);
      EXPECT_EQ(img.Pixel(x, y), see_through(x, y) ? kBlack : palette[index(x, y)]);
    }
  }
  // The same directory read as an icon group names the image by its resource number, which
  // stands where the file keeps the offset's first two bytes.
  Bytes group(ico.begin(), ico.begin() + 6 + 12);
  group.push_back(7);
  group.push_back(0);
  EXPECT_EQ(IconGroupImageId(group, w), 7);
  EXPECT_THROW(IcoFileImage(std::span(ico).first(20), w), BmpError);
}

}  // namespace
}  // namespace gfx
