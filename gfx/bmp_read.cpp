// Reading BMP files. Every size and offset is checked against the bytes at hand before it
// is used, and the pixel count before anything is allocated, so a damaged or hostile file
// ends in a BmpError, never in a crash or a huge allocation.
#include <array>
#include <bit>
#include <cstdint>
#include <string>

#include "base/le_bytes.h"
#include "gfx/bmp.h"

namespace gfx {
namespace {

using base::GetI32;
using base::GetU16;
using base::GetU32;

constexpr std::uint64_t kFileHeaderBytes = 14;
constexpr std::uint32_t kCoreHeaderBytes = 12;
constexpr std::uint32_t kCompressionNone = 0;
constexpr std::uint32_t kCompressionBitFields = 3;

[[noreturn]] void Fail(const std::string& what) {
  throw BmpError("BMP: " + what);
}

struct Header {
  std::uint32_t header_bytes = 0;
  std::int64_t width = 0;
  std::int64_t height = 0;  // negative: top row first
  std::uint32_t planes = 0;
  std::uint32_t bits = 0;
  std::uint32_t compression = kCompressionNone;
  std::uint32_t colours_used = 0;
  std::uint32_t palette_entry_bytes = 4;
};

Header ReadHeader(std::span<const std::uint8_t> d) {
  if (d.size() < kFileHeaderBytes + 4) Fail("file too short for its headers");
  if (d[0] != 'B' || d[1] != 'M') Fail("no 'BM' signature");
  Header h;
  h.header_bytes = GetU32(d, 14);
  const std::uint32_t n = h.header_bytes;
  if (n != kCoreHeaderBytes && n != 40 && n != 52 && n != 56 && n != 108 && n != 124) {
    Fail("unsupported info header size " + std::to_string(n));
  }
  if (kFileHeaderBytes + n > d.size()) Fail("info header truncated");
  if (n == kCoreHeaderBytes) {
    h.width = GetU16(d, 18);
    h.height = GetU16(d, 20);
    h.planes = GetU16(d, 22);
    h.bits = GetU16(d, 24);
    h.palette_entry_bytes = 3;
  } else {
    h.width = GetI32(d, 18);
    h.height = GetI32(d, 22);
    h.planes = GetU16(d, 26);
    h.bits = GetU16(d, 28);
    h.compression = GetU32(d, 30);
    h.colours_used = GetU32(d, 46);
  }
  return h;
}

void CheckHeader(const Header& h) {
  if (h.planes != 1) Fail("plane count " + std::to_string(h.planes) + ", expected 1");
  if (h.width <= 0) Fail("width " + std::to_string(h.width) + " is not positive");
  if (h.height == 0) Fail("height is 0");
  const std::int64_t rows = h.height < 0 ? -h.height : h.height;
  if (h.width > kMaxImageSide || rows > kMaxImageSide || h.width * rows > kMaxBmpPixels) {
    Fail("image of " + std::to_string(h.width) + " x " + std::to_string(rows) +
         " pixels is too large");
  }
  if (h.bits != 1 && h.bits != 4 && h.bits != 8 && h.bits != 24 && h.bits != 32) {
    Fail("unsupported bit depth " + std::to_string(h.bits));
  }
  const bool ok =
      h.compression == kCompressionNone || (h.compression == kCompressionBitFields && h.bits == 32);
  if (!ok) {
    Fail("unsupported compression " + std::to_string(h.compression) + " at " +
         std::to_string(h.bits) + " bits");
  }
}

// One colour channel of a 32-bit bit-field pixel, scaled to 0..255.
class Channel {
 public:
  explicit Channel(std::uint32_t mask) : mask_(mask) {
    if (mask == 0) return;
    shift_ = std::countr_zero(mask);
    const std::uint32_t run = mask >> shift_;
    if ((run & (run + 1)) != 0) Fail("bit field mask is not one run of bits");
    bits_ = std::popcount(run);
  }
  int Value(std::uint32_t pixel) const {
    if (mask_ == 0) return 0;
    const std::uint32_t v = (pixel & mask_) >> shift_;
    if (bits_ >= 8) return static_cast<int>(v >> (bits_ - 8));
    return static_cast<int>(v * 255 / ((1u << bits_) - 1));
  }

 private:
  std::uint32_t mask_ = 0;
  int shift_ = 0;
  int bits_ = 0;
};

struct Layout {
  std::uint64_t palette_at = 0;
  std::uint64_t palette_entries = 0;
  std::array<std::uint32_t, 3> masks{0x00FF0000, 0x0000FF00, 0x000000FF};  // red, green, blue
  std::uint64_t pixels_at = 0;
  std::uint64_t stride = 0;
};

Layout ReadLayout(std::span<const std::uint8_t> d, const Header& h) {
  Layout l;
  std::uint64_t after_header = kFileHeaderBytes + h.header_bytes;
  if (h.compression == kCompressionBitFields) {
    // A 40-byte header is followed by the three masks; longer headers hold them.
    const std::uint64_t masks_at = kFileHeaderBytes + 40;
    if (h.header_bytes == 40) after_header += 12;
    if (after_header > d.size()) Fail("bit field masks truncated");
    for (int i = 0; i < 3; ++i) l.masks[i] = GetU32(d, masks_at + 4 * i);
  }
  l.palette_at = after_header;
  std::uint64_t headers_end = after_header;
  if (h.bits <= 8) {
    const std::uint64_t max_entries = 1u << h.bits;
    l.palette_entries = h.colours_used == 0 ? max_entries : h.colours_used;
    if (l.palette_entries > max_entries) {
      Fail("colour table of " + std::to_string(l.palette_entries) + " entries for " +
           std::to_string(h.bits) + " bits a pixel");
    }
    headers_end += l.palette_entries * h.palette_entry_bytes;
    if (headers_end > d.size()) Fail("colour table runs past the end of the file");
  }
  l.pixels_at = GetU32(d, 10);
  if (l.pixels_at < headers_end) {
    Fail("pixel data offset " + std::to_string(l.pixels_at) + " lies inside the headers");
  }
  const std::uint64_t rows = static_cast<std::uint64_t>(h.height < 0 ? -h.height : h.height);
  l.stride = (static_cast<std::uint64_t>(h.width) * h.bits + 31) / 32 * 4;
  const std::uint64_t needed = l.stride * rows;
  if (l.pixels_at > d.size() || d.size() - l.pixels_at < needed) {
    Fail("pixel data truncated: " + std::to_string(needed) + " bytes needed at offset " +
         std::to_string(l.pixels_at) + ", file has " + std::to_string(d.size()));
  }
  return l;
}

}  // namespace

Image ReadBmp(std::span<const std::uint8_t> d) {
  const Header h = ReadHeader(d);
  CheckHeader(h);
  const Layout l = ReadLayout(d, h);

  std::array<Color, 256> palette{};  // entries past the table read as black
  bool black_and_white = true;
  for (std::uint64_t i = 0; i < l.palette_entries; ++i) {
    const std::uint64_t at = l.palette_at + i * h.palette_entry_bytes;
    palette[i] = MakeColor(d[at + 2], d[at + 1], d[at]);
    black_and_white = black_and_white && (palette[i] == kBlack || palette[i] == kWhite);
  }
  const Channel red(l.masks[0]), green(l.masks[1]), blue(l.masks[2]);

  const int width = static_cast<int>(h.width);
  const int height = static_cast<int>(h.height < 0 ? -h.height : h.height);
  Image img(width, height);
  img.SetMonochrome(h.bits == 1 && black_and_white);
  img.SetFileDepth(static_cast<int>(h.bits),
                   std::vector<Color>(palette.begin(), palette.begin() + l.palette_entries));
  for (int r = 0; r < height; ++r) {
    const std::uint64_t row_at = l.pixels_at + l.stride * static_cast<std::uint64_t>(r);
    const std::uint8_t* row = d.data() + row_at;
    Color* out = img.Row(h.height < 0 ? r : height - 1 - r);
    for (int x = 0; x < width; ++x) {
      switch (h.bits) {
        case 1:
          out[x] = palette[(row[x / 8] >> (7 - x % 8)) & 1];
          break;
        case 4:
          out[x] = palette[(row[x / 2] >> (x % 2 == 0 ? 4 : 0)) & 0xF];
          break;
        case 8:
          out[x] = palette[row[x]];
          break;
        case 24:
          out[x] = MakeColor(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
          break;
        default: {
          const std::uint8_t* p = row + 4 * x;
          if (h.compression == kCompressionBitFields) {
            const std::uint32_t v = GetU32(d, row_at + 4 * static_cast<std::uint64_t>(x));
            out[x] = MakeColor(red.Value(v), green.Value(v), blue.Value(v));
          } else {
            out[x] = MakeColor(p[2], p[1], p[0]);
          }
        }
      }
    }
  }
  return img;
}

std::optional<std::uint32_t> BmpFileSize(std::span<const std::uint8_t> data) {
  if (data.size() < 14 || data[0] != 'B' || data[1] != 'M') return std::nullopt;
  return GetU32(data, 2);
}

}  // namespace gfx
