#include "platform/x11/x11_font_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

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
  stream_.descriptor.value = fd_;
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
  unsigned long done = 0;
  while (done < count) {
    const ssize_t n = ::pread(static_cast<int>(stream->descriptor.value), buffer + done,
                              count - done, static_cast<off_t>(offset + done));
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
