#include "platform/x11/x11_font_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace platform::x11 {

FontFile::FontFile(const std::string& path) {
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat st {};
  if (fd_ >= 0 && (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0)) {
    ::close(fd_);
    fd_ = -1;
  }
  if (fd_ < 0) return;
  stream_.size = static_cast<unsigned long>(st.st_size);
  stream_.descriptor.pointer = this;
  stream_.read = &FontFile::Read;
  stream_.close = &FontFile::Close;
}

FontFile::~FontFile() {
  if (fd_ >= 0) ::close(fd_);
}

FT_Error FontFile::Open(FT_Library library, FT_Long index, FT_Face* face) {
  *face = nullptr;
  if (fd_ < 0) return FT_Err_Cannot_Open_Resource;
  FT_Open_Args args{};
  args.flags = FT_OPEN_STREAM;
  args.stream = &stream_;
  return FT_Open_Face(library, &args, index, face);
}

unsigned long FontFile::Read(FT_Stream stream, unsigned long offset, unsigned char* buffer,
                             unsigned long count) {
  // A count of 0 is a seek: 0 when the offset is inside the file.
  if (count == 0) return offset <= stream->size ? 0 : 1;
  auto* self = static_cast<FontFile*>(stream->descriptor.pointer);
  if (count > kBlock) return self->ReadFile(offset, buffer, count);
  auto holds = [&](const Block& b) {
    return offset >= b.start && offset + count <= b.start + b.size;
  };
  std::size_t i = self->recent_;
  if (!holds(self->blocks_[i])) i = 1 - i;
  if (!holds(self->blocks_[i])) {
    // The older block is read anew, beginning a little before the piece: a glyph's header
    // is often read again just before its outline. Never so far before that the piece no
    // longer fits.
    i = 1 - self->recent_;
    Block& b = self->blocks_[i];
    b.start = offset - std::min({offset, kBlock / 8, kBlock - count});
    b.size = self->ReadFile(b.start, b.bytes.data(), kBlock);
  }
  self->recent_ = i;
  const Block& b = self->blocks_[i];
  // Past the end of the file: what there is of it.
  const unsigned long end = std::min(offset + count, b.start + b.size);
  const unsigned long have = end > offset ? end - offset : 0;
  if (have > 0) std::memcpy(buffer, b.bytes.data() + (offset - b.start), have);
  return have;
}

unsigned long FontFile::ReadFile(unsigned long offset, unsigned char* buffer,
                                 unsigned long count) const {
  unsigned long done = 0;
  while (done < count) {
    const ssize_t n = ::pread(fd_, buffer + done, count - done, static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<unsigned long>(n);
  }
  return done;
}

void FontFile::Close(FT_Stream) {
  // The descriptor is the FontFile's, closed with it: FreeType closes an external stream
  // when its face goes, and again for each face opened and given up on the same file.
}

}  // namespace platform::x11
