#pragma once
// Puts a window's back buffer on the screen: through a shared-memory image where the server
// offers MIT-SHM on a local connection, else with XPutImage.
#include <memory>
#include <optional>

#include "gfx/image.h"
#include "platform/x11/x11_connection.h"
#include "platform/x11/x11_ids.h"
#include "platform/x11/x11_page_buffer.h"
#include "platform/x11/x11_pixels.h"

namespace platform::x11 {

enum class ShmUse { kWhereAvailable, kNever };

class Presenter {
 public:
  Presenter(Connection& conn, XWindow window, ShmUse shm);
  ~Presenter();
  Presenter(const Presenter&) = delete;
  Presenter& operator=(const Presenter&) = delete;

  // Copies `dirty` of `buffer` (client-sized) to the window at the same place.
  void Present(const gfx::Image& buffer, const gfx::Rect& dirty);
  // Takes `dirty` of `buffer` in without putting it: for a window not mapped yet, whose
  // first Repaint puts it. Gives the part taken, if any.
  std::optional<gfx::Rect> Stage(const gfx::Image& buffer, const gfx::Rect& dirty);
  // Puts `r` of what the last Present left again (the window was shown or uncovered before
  // the toolkit could answer).
  void Repaint(const gfx::Rect& r);
  bool UsingShm() const { return shm_attached_; }
  // Asks now whether the server offers shared memory, where the round trips cost nothing
  // (a wait for the window manager follows anyway): the first picture then goes through it.
  void AskForShmNow() {
    if (!shm_asked_) TakeUpShm();
  }
  bool HasContent() const { return image_ != nullptr; }
  // Frees the image and its shared memory; the next Present or Stage makes them anew.
  void Release();

 private:
  bool Ensure(int width, int height);
  bool CreateShmImage(int width, int height);
  void CreatePlainImage(int width, int height);
  void Convert(const gfx::Image& buffer, const gfx::Rect& r);
  void Put(const gfx::Rect& r);
  // Learns whether the server could attach the shared memory (a round trip); where it could
  // not, the pixels move to a plain image.
  void ConfirmShm();
  // Asks whether the server offers shared memory and, where it does, moves the pixels into a
  // shared image.
  void TakeUpShm();

  Connection& conn_;
  XWindow window_;
  XGc gc_ = nullptr;
  PixelFormat format_;
  bool shm_asked_ = false;  // whether shared memory was looked for (or is not wanted)
  bool put_once_ = false;   // a plain put went out
  bool shm_possible_ = false;
  bool shm_attached_ = false;
  // The attach is sent, its failure (a remote server) not yet ruled out.
  bool attach_unconfirmed_ = false;
  unsigned long attach_serial_ = 0;
  // XShmSegmentInfo, completed where Xlib is included; the image keeps its address.
  struct ShmSegment;
  std::unique_ptr<ShmSegment> shm_;
  XImagePtr image_ = nullptr;
  PageBuffer plain_;  // pixels of a plain image
};

}  // namespace platform::x11
