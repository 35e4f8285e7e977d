#pragma once
// A font file read by FreeType through positioned reads of its descriptor instead of a
// mapping of the whole file: a mapped file shows in the resident memory by whole blocks of
// the pages around each one touched, where the reads keep only the tables FreeType copies.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <array>
#include <memory>
#include <string>

namespace platform::x11 {

class FontFile {
 public:
  // The file at `path`; Open fails for one that cannot be read.
  explicit FontFile(const std::string& path);
  ~FontFile();
  FontFile(const FontFile&) = delete;
  FontFile& operator=(const FontFile&) = delete;

  // Face `index` of the file, read through this object, which must outlive the face
  // (FT_Done_Face before the FontFile goes). Nonzero FreeType error when it cannot be opened.
  FT_Error Open(FT_Library library, FT_Long index, FT_Face* face);

 private:
  static unsigned long Read(FT_Stream stream, unsigned long offset, unsigned char* buffer,
                            unsigned long count);
  static void Close(FT_Stream stream);
  // Reads `count` bytes at `offset` from the file itself; how many it got.
  unsigned long ReadFile(unsigned long offset, unsigned char* buffer, unsigned long count) const;

  // FreeType reads a face in many small pieces, mostly near each other (a table directory
  // entry by entry, a glyph's header, its place in the index, its outline): they come from
  // the two blocks read last, a system call only for a piece outside both.
  static constexpr unsigned long kBlock = 4096;
  struct Block {
    std::array<unsigned char, kBlock> bytes{};
    unsigned long start = 0;
    unsigned long size = 0;  // 0: nothing read yet
  };
  int fd_ = -1;
  FT_StreamRec stream_{};
  std::array<Block, 2> blocks_{};
  std::size_t recent_ = 0;  // the block used last
};

}  // namespace platform::x11
