#pragma once
// A pixmap as a PNG, the format the freedesktop icon themes take: 8-bit RGBA, scaled to a
// square of the size the theme folder asks for (16, 32, 48 ...). The zlib stream uses stored
// blocks only, so the tool needs no compression library; icons are small enough for that.
#include <cstdint>
#include <vector>

#include "image_files.h"
#include "pixmap.h"

namespace pixmap {

// Straight (not premultiplied) RGBA rows, top row first, four bytes a pixel: red, green, blue,
// alpha.
struct Rgba {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> bytes;
};

// Each target pixel is the area-weighted mean of the map pixels it covers, with the colours
// weighted by their opacity, so a transparent surround neither darkens nor tints the edge.
// Whole-number enlargements repeat pixels exactly. Throws FormatError for a size outside
// 1..1024.
Rgba Scaled(const Pixmap& map, int width, int height);

std::vector<std::uint8_t> Png(const Rgba& image);

// The CRC-32 of PNG chunks (and of zip and gzip).
std::uint32_t Crc32(const std::uint8_t* data, std::size_t size);

}  // namespace pixmap
