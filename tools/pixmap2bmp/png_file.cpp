#include "png_file.h"

#include <algorithm>
#include <array>
#include <string>

#include "base/le_bytes.h"

namespace pixmap {

namespace {

void PutBigEndian32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void PutChunk(std::vector<std::uint8_t>& out, const char type[4],
              const std::vector<std::uint8_t>& data) {
  PutBigEndian32(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t crc_from = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  PutBigEndian32(out, Crc32(out.data() + crc_from, out.size() - crc_from));
}

std::uint32_t Adler32(const std::vector<std::uint8_t>& data) {
  std::uint32_t a = 1, b = 0;
  for (std::uint8_t byte : data) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  return (b << 16) | a;
}

// A zlib stream of stored deflate blocks (at most 65535 bytes each).
std::vector<std::uint8_t> StoredZlib(const std::vector<std::uint8_t>& raw) {
  std::vector<std::uint8_t> out = {0x78, 0x01};
  std::size_t at = 0;
  do {
    const std::size_t n = std::min<std::size_t>(65535, raw.size() - at);
    const bool last = at + n == raw.size();
    out.push_back(last ? 1 : 0);
    // The block's length and its complement, little-endian as all of deflate.
    base::PutU16(out, static_cast<std::uint32_t>(n));
    base::PutU16(out, static_cast<std::uint32_t>(~n & 0xFFFF));
    out.insert(out.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
               raw.begin() + static_cast<std::ptrdiff_t>(at + n));
    at += n;
  } while (at < raw.size());
  PutBigEndian32(out, Adler32(raw));
  return out;
}

}  // namespace

std::uint32_t Crc32(const std::uint8_t* data, std::size_t size) {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  std::uint32_t c = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < size; ++i) c = table[(c ^ data[i]) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

Rgba Scaled(const Pixmap& map, int width, int height) {
  if (width < 1 || height < 1 || width > 1024 || height > 1024) {
    throw FormatError("a PNG size must lie between 1 and 1024, not " + std::to_string(width) +
                      " x " + std::to_string(height));
  }
  Rgba out{width, height, std::vector<std::uint8_t>(4u * width * height)};
  // Coordinates in units of 1 / (width * map.width) so the overlaps are whole numbers.
  for (int ty = 0; ty < height; ++ty) {
    const long long y0 = static_cast<long long>(ty) * map.height, y1 = y0 + map.height;
    for (int tx = 0; tx < width; ++tx) {
      const long long x0 = static_cast<long long>(tx) * map.width, x1 = x0 + map.width;
      double r = 0, g = 0, b = 0, a = 0;
      for (int sy = static_cast<int>(y0 / height); sy * static_cast<long long>(height) < y1; ++sy) {
        const long long oy = std::min(y1, (sy + 1LL) * height) - std::max(y0, sy * 1LL * height);
        for (int sx = static_cast<int>(x0 / width); sx * static_cast<long long>(width) < x1; ++sx) {
          const long long ox = std::min(x1, (sx + 1LL) * width) - std::max(x0, sx * 1LL * width);
          const Pixel p = map.At(sx, sy);
          if (!p || ox <= 0 || oy <= 0) continue;
          const double w = static_cast<double>(ox * oy);
          r += w * (*p & 0xFF);
          g += w * ((*p >> 8) & 0xFF);
          b += w * ((*p >> 16) & 0xFF);
          a += w;
        }
      }
      const double area = static_cast<double>(map.width) * map.height;
      std::uint8_t* px = &out.bytes[4u * (static_cast<std::size_t>(ty) * width + tx)];
      if (a > 0) {
        px[0] = static_cast<std::uint8_t>(r / a + 0.5);
        px[1] = static_cast<std::uint8_t>(g / a + 0.5);
        px[2] = static_cast<std::uint8_t>(b / a + 0.5);
        px[3] = static_cast<std::uint8_t>(255.0 * a / area + 0.5);
      }
    }
  }
  return out;
}

std::vector<std::uint8_t> Png(const Rgba& image) {
  std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<std::uint8_t> header;
  PutBigEndian32(header, static_cast<std::uint32_t>(image.width));
  PutBigEndian32(header, static_cast<std::uint32_t>(image.height));
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter, no interlace
  PutChunk(out, "IHDR", header);
  std::vector<std::uint8_t> raw;
  const std::size_t row = 4u * image.width;
  raw.reserve((row + 1) * image.height);
  for (int y = 0; y < image.height; ++y) {
    raw.push_back(0);  // filter type None
    raw.insert(raw.end(), image.bytes.begin() + static_cast<std::ptrdiff_t>(row * y),
               image.bytes.begin() + static_cast<std::ptrdiff_t>(row * (y + 1)));
  }
  PutChunk(out, "IDAT", StoredZlib(raw));
  PutChunk(out, "IEND", {});
  return out;
}

}  // namespace pixmap
