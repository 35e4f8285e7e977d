#pragma once
// What other clients of the X server create, map and draw, as the server dispatches it
// (the RECORD extension), each stamped when it reached us. A program's start is seen from
// its own requests this way: when its top-level window appeared, and every picture it put.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace kest::xtest {

struct RecordedRequest {
  enum class Kind {
    kClientStarted,   // a client connected; `client` is its resource base
    kCreateTopLevel,  // a window made on the root; `window` is it
    kMapped,          // a MapNotify of `window`, whoever received it
    kDraw,            // a drawing request on `window` (a drawable; 0 where it names a picture)
  };
  Kind kind = Kind::kDraw;
  double at_ms = 0;     // testlib::MonotonicMs() when it reached us
  uint32_t client = 0;  // the resource base of the client that made the request
  uint32_t window = 0;
  uint8_t major = 0;  // request opcodes, for kDraw
  uint16_t minor = 0;
  // For image puts (core PutImage, MIT-SHM PutImage): where the image went and its size;
  // empty for every other drawing.
  int x = 0, y = 0, width = 0, height = 0;
  bool IsImagePut() const { return width > 0 && height > 0; }
};

class RequestRecorder {
 public:
  // Records on the X server of $DISPLAY from now on; nothing (with the reason in `error`)
  // when the server has no RECORD extension or cannot be reached.
  static std::unique_ptr<RequestRecorder> Start(std::string* error);
  virtual ~RequestRecorder() = default;

  // The next recorded request, waiting until `deadline_ms` (monotonic) at most.
  virtual std::optional<RecordedRequest> Next(double deadline_ms) = 0;
  // The server holds what it recorded until it sends some client anything else (the X.Org
  // server passes a quiet client's requests on only then): with the pulse on, a wait in
  // Next asks the server a question every quarter millisecond, so nothing recorded waits
  // longer than that. For timing a moment; it adds a little work to the server.
  virtual void Pulse(bool on) = 0;
  // The resource base that windows made by `window`'s client share.
  virtual uint32_t ClientOf(uint32_t window) const = 0;
};

}  // namespace kest::xtest
