#include "platform/x11/x11_present.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>

namespace platform::x11 {
namespace {

constexpr int kNativeByteOrder = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;

// The rows of one image into another of the same size, whatever either's padding.
void CopyPixels(const XImage& from, XImage& to) {
  const auto row = static_cast<std::size_t>(std::min(to.bytes_per_line, from.bytes_per_line));
  const int rows = std::min(to.height, from.height);
  for (int y = 0; y < rows; ++y) {
    std::memcpy(to.data + y * to.bytes_per_line, from.data + y * from.bytes_per_line, row);
  }
}

PixelFormat FormatOf(const Visual* v) {
  return PixelFormat(v->red_mask, v->green_mask, v->blue_mask);
}

}  // namespace

struct Presenter::ShmSegment : XShmSegmentInfo {};

Presenter::Presenter(Connection& conn, Window window, ShmUse shm)
    : conn_(conn),
      window_(window),
      format_(FormatOf(DefaultVisual(conn.dpy(), conn.screen()))),
      shm_(std::make_unique<ShmSegment>()) {
  XGCValues values{};
  values.graphics_exposures = False;
  gc_ = XCreateGC(conn_.dpy(), window_, GCGraphicsExposures, &values);
  // Asking whether the server offers shared memory costs three round trips (the extension
  // and the generic events it brings along): unless the window asks for it at once, the
  // first picture goes without it.
  shm_asked_ = shm != ShmUse::kWhereAvailable;
}

Presenter::~Presenter() {
  Release();
  XFreeGC(conn_.dpy(), gc_);
}

void Presenter::Release() {
  if (!image_) return;
  ConfirmShm();
  if (shm_attached_) {
    XShmDetach(conn_.dpy(), shm_.get());
    XSync(conn_.dpy(), False);
    image_->data = nullptr;
    XDestroyImage(image_);
    shmdt(shm_->shmaddr);
    shm_attached_ = false;
  } else {
    image_->data = nullptr;  // plain_ owns the pixels
    XDestroyImage(image_);
    plain_ = PageBuffer();
  }
  image_ = nullptr;
}

void Presenter::TakeUpShm() {
  shm_asked_ = true;
  Display* dpy = conn_.dpy();
  // Shared memory is written in our byte order and read by the server as is.
  shm_possible_ = XShmQueryExtension(dpy) && ImageByteOrder(dpy) == kNativeByteOrder;
  if (!shm_possible_ || !image_ || shm_attached_) return;
  // What the plain image holds moves into a shared one of its size.
  XImage* plain = image_;
  PageBuffer pixels = std::move(plain_);
  image_ = nullptr;
  if (!CreateShmImage(plain->width, plain->height)) {
    image_ = plain;
    plain_ = std::move(pixels);
    return;
  }
  CopyPixels(*plain, *image_);
  plain->data = nullptr;
  XDestroyImage(plain);
}

bool Presenter::CreateShmImage(int width, int height) {
  Display* dpy = conn_.dpy();
  image_ = XShmCreateImage(dpy, DefaultVisual(conn_.dpy(), conn_.screen()),
                           static_cast<unsigned>(conn_.depth()), ZPixmap, nullptr, shm_.get(),
                           static_cast<unsigned>(width), static_cast<unsigned>(height));
  if (!image_) return false;
  std::size_t size = static_cast<std::size_t>(image_->bytes_per_line) * image_->height;
  shm_->shmid = shmget(IPC_PRIVATE, size, IPC_CREAT | 0600);
  if (shm_->shmid < 0) {
    XDestroyImage(image_);
    image_ = nullptr;
    return false;
  }
  shm_->shmaddr = static_cast<char*>(shmat(shm_->shmid, nullptr, 0));
  if (shm_->shmaddr == reinterpret_cast<char*>(-1)) {
    shmctl(shm_->shmid, IPC_RMID, nullptr);
    XDestroyImage(image_);
    image_ = nullptr;
    return false;
  }
  image_->data = shm_->shmaddr;
  shm_->readOnly = False;
  // Whether the server could attach (a remote one cannot) is asked only before the first put:
  // the round trip need not come before the window is even mapped.
  attach_serial_ = conn_.NextSerial();
  XShmAttach(dpy, shm_.get());
  XFlush(dpy);
  attach_unconfirmed_ = true;
  shm_attached_ = true;
  return true;
}

void Presenter::ConfirmShm() {
  if (!attach_unconfirmed_) return;
  attach_unconfirmed_ = false;
  const bool failed = conn_.FailedSince(attach_serial_);
  // Marked for removal now: the segment goes away with the last detach, even after a crash.
  shmctl(shm_->shmid, IPC_RMID, nullptr);
  if (!failed) return;
  // What was converted into the segment moves to a plain image of the same size.
  XImage* shared = image_;
  shm_attached_ = false;
  shm_possible_ = false;
  image_ = nullptr;
  CreatePlainImage(shared->width, shared->height);
  if (image_) CopyPixels(*shared, *image_);
  shared->data = nullptr;
  XDestroyImage(shared);
  shmdt(shm_->shmaddr);
}

void Presenter::CreatePlainImage(int width, int height) {
  image_ = XCreateImage(conn_.dpy(), DefaultVisual(conn_.dpy(), conn_.screen()),
                        static_cast<unsigned>(conn_.depth()), ZPixmap, 0, nullptr,
                        static_cast<unsigned>(width), static_cast<unsigned>(height), 32, 0);
  if (!image_) return;
  // Written in our byte order; Xlib converts for the server when it differs.
  image_->byte_order = kNativeByteOrder;
  plain_ = PageBuffer(static_cast<std::size_t>(image_->bytes_per_line) * height);
  if (plain_.empty()) {
    XDestroyImage(image_);
    image_ = nullptr;
    return;
  }
  image_->data = plain_.data();
}

bool Presenter::Ensure(int width, int height) {
  if (width <= 0 || height <= 0) return false;
  if (image_ && image_->width == width && image_->height == height) return true;
  Release();
  if (!(shm_possible_ && CreateShmImage(width, height))) CreatePlainImage(width, height);
  return image_ != nullptr;
}

void Presenter::Convert(const gfx::Image& buffer, const gfx::Rect& r) {
  if (image_->bits_per_pixel == 32) {
    for (int y = r.top; y < r.bottom; ++y) {
      const gfx::Color* src = buffer.Row(y);
      auto* dst = reinterpret_cast<std::uint32_t*>(image_->data + y * image_->bytes_per_line);
      for (int x = r.left; x < r.right; ++x) {
        dst[x] = static_cast<std::uint32_t>(format_.ToVisual(src[x]));
      }
    }
    return;
  }
  for (int y = r.top; y < r.bottom; ++y) {
    const gfx::Color* src = buffer.Row(y);
    for (int x = r.left; x < r.right; ++x) XPutPixel(image_, x, y, format_.ToVisual(src[x]));
  }
}

void Presenter::Put(const gfx::Rect& r) {
  Display* dpy = conn_.dpy();
  auto w = static_cast<unsigned>(r.Width());
  auto h = static_cast<unsigned>(r.Height());
  if (shm_attached_) {
    XShmPutImage(dpy, window_, gc_, image_, r.left, r.top, r.left, r.top, w, h, False);
    if (attach_unconfirmed_) {
      // The round trip that follows the put anyway tells whether the attach failed too.
      ConfirmShm();
      if (shm_attached_) return;
    } else {
      // The server reads the segment after the call returns; the next conversion must wait.
      XSync(dpy, False);
      return;
    }
  }
  if (!image_) return;
  XPutImage(dpy, window_, gc_, image_, r.left, r.top, r.left, r.top, w, h);
  XFlush(dpy);
  put_once_ = true;
}

std::optional<gfx::Rect> Presenter::Stage(const gfx::Image& buffer, const gfx::Rect& dirty) {
  if (!shm_asked_ && put_once_) TakeUpShm();
  if (!Ensure(buffer.Width(), buffer.Height())) return std::nullopt;
  gfx::Rect r = dirty.Intersect(buffer.Bounds());
  if (r.Empty()) return std::nullopt;
  Convert(buffer, r);
  return r;
}

void Presenter::Present(const gfx::Image& buffer, const gfx::Rect& dirty) {
  if (std::optional<gfx::Rect> r = Stage(buffer, dirty)) Put(*r);
}

void Presenter::Repaint(const gfx::Rect& r) {
  if (!image_) return;
  gfx::Rect clipped = r.Intersect({0, 0, image_->width, image_->height});
  if (!clipped.Empty()) Put(clipped);
}

}  // namespace platform::x11
