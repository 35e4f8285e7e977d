#include "x_request_record.h"

#include <xcb/record.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "tests/lib/stamped_queue.h"

namespace kest::xtest {
namespace {

using testlib::MonotonicMs;

// RECORD's categories of intercepted data.
enum Category : uint8_t {
  kFromServer = 0,
  kFromClient = 1,
  kClientStarted = 2,
  kClientDied = 3,
  kStartOfData = 4,
  kEndOfData = 5
};

struct Free {
  void operator()(void* p) const { std::free(p); }
};
template <typename T>
using Reply = std::unique_ptr<T, Free>;

// Requests of the core protocol that draw: CopyArea (62) to ImageText16 (77).
constexpr uint8_t kFirstCoreDraw = 62, kLastCoreDraw = 77;
constexpr uint8_t kCreateWindow = 1, kPutImage = 72, kCopyArea = 62, kCopyPlane = 63;
constexpr uint8_t kMapNotify = 19;
constexpr uint16_t kShmPutImage = 3;
// RENDER's drawing: Composite to TriFan (8-13), CompositeGlyphs8 to FillRectangles (23-26).
constexpr uint16_t kRenderDraw[][2] = {{8, 13}, {23, 26}};

class Recorder final : public RequestRecorder {
 public:
  Recorder(xcb_connection_t* control, xcb_connection_t* data) : control_(control), data_(data) {
    const xcb_setup_t* setup = xcb_get_setup(control);
    root_ = xcb_setup_roots_iterator(setup).data->root;
    id_mask_ = setup->resource_id_mask;
  }
  ~Recorder() override {
    if (context_) {
      xcb_record_disable_context(control_, context_);
      xcb_flush(control_);
    }
    if (reader_.joinable()) reader_.join();
    if (context_) xcb_record_free_context(control_, context_);
    xcb_disconnect(data_);
    xcb_disconnect(control_);
  }

  bool Begin(std::string* error) {
    const xcb_query_extension_reply_t* record = xcb_get_extension_data(control_, &xcb_record_id);
    if (!record || !record->present) {
      *error = "the X server has no RECORD extension";
      return false;
    }
    Reply<xcb_record_query_version_reply_t> version(xcb_record_query_version_reply(
        control_, xcb_record_query_version(control_, 1, 13), nullptr));
    if (!version) {
      *error = "RECORD did not answer its version";
      return false;
    }
    std::vector<xcb_record_range_t> ranges;
    xcb_record_range_t made{};
    made.core_requests = {kCreateWindow, kCreateWindow};
    made.delivered_events = {kMapNotify, kMapNotify};
    made.client_started = 1;
    ranges.push_back(made);
    xcb_record_range_t core{};
    core.core_requests = {kFirstCoreDraw, kLastCoreDraw};
    ranges.push_back(core);
    static xcb_extension_t shm_id = {"MIT-SHM", 0};
    shm_major_ = MajorOf(&shm_id);
    if (shm_major_) ranges.push_back(ExtensionRange(shm_major_, kShmPutImage, kShmPutImage));
    static xcb_extension_t render_id = {"RENDER", 0};
    if (const uint8_t render = MajorOf(&render_id)) {
      for (const auto& r : kRenderDraw) ranges.push_back(ExtensionRange(render, r[0], r[1]));
    }
    context_ = xcb_generate_id(control_);
    const xcb_record_client_spec_t clients = XCB_RECORD_CS_ALL_CLIENTS;
    xcb_generic_error_t* failed = xcb_request_check(
        control_, xcb_record_create_context_checked(control_, context_, 0, 1,
                                                    static_cast<uint32_t>(ranges.size()), &clients,
                                                    ranges.data()));
    if (failed) {
      std::free(failed);
      context_ = 0;
      *error = "RECORD refused the context";
      return false;
    }
    // Top-level windows are mapped where a window manager may not listen (no window
    // manager): this client listens, so every such map is delivered to someone.
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(control_, root_, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(control_);
    const auto cookie = xcb_record_enable_context(data_, context_);
    xcb_flush(data_);
    reader_ = std::thread([this, cookie] { Read(cookie); });
    // Recording has begun once the server says its data starts.
    started_.Next(MonotonicMs() + 5000);
    return true;
  }

  std::optional<RecordedRequest> Next(double deadline_ms) override {
    if (!pulse_) return queue_.Next(deadline_ms);
    constexpr double kPulseMs = 0.25;
    for (;;) {
      const double now = MonotonicMs();
      if (auto r = queue_.Next(std::min(deadline_ms, now + kPulseMs))) return r;
      if (MonotonicMs() >= deadline_ms) return std::nullopt;
      std::free(xcb_get_input_focus_reply(control_, xcb_get_input_focus(control_), nullptr));
    }
  }
  void Pulse(bool on) override { pulse_ = on; }
  uint32_t ClientOf(uint32_t window) const override { return window & ~id_mask_; }

 private:
  uint8_t MajorOf(xcb_extension_t* id) {
    const xcb_query_extension_reply_t* ext = xcb_get_extension_data(control_, id);
    return ext && ext->present ? ext->major_opcode : 0;
  }
  static xcb_record_range_t ExtensionRange(uint8_t major, uint16_t first, uint16_t last) {
    xcb_record_range_t r{};
    r.ext_requests.major = {major, major};
    r.ext_requests.minor = {first, last};
    return r;
  }

  void Read(xcb_record_enable_context_cookie_t cookie) {
    for (;;) {
      Reply<xcb_record_enable_context_reply_t> reply(
          xcb_record_enable_context_reply(data_, cookie, nullptr));
      const double at = MonotonicMs();
      if (!reply) break;
      const uint8_t category = reply->category;
      if (category == kStartOfData) started_.Push(true);
      if (category == kEndOfData) break;
      const auto* bytes = xcb_record_enable_context_data(reply.get());
      const int length = xcb_record_enable_context_data_length(reply.get());
      Parse(category, reply->xid_base, reply->client_swapped != 0, bytes,
            static_cast<std::size_t>(length), at);
    }
    started_.End();
    queue_.End();
  }

  static uint32_t Word(const uint8_t* p, bool swapped) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return swapped ? __builtin_bswap32(v) : v;
  }
  static uint16_t Half(const uint8_t* p, bool swapped) {
    uint16_t v;
    std::memcpy(&v, p, 2);
    return swapped ? __builtin_bswap16(v) : v;
  }
  static int16_t Signed(const uint8_t* p, bool swapped) {
    return static_cast<int16_t>(Half(p, swapped));
  }

  void Parse(uint8_t category, uint32_t client, bool swapped, const uint8_t* p, std::size_t n,
             double at) {
    if (category == kClientStarted) {
      RecordedRequest r;
      r.kind = RecordedRequest::Kind::kClientStarted;
      r.at_ms = at;
      r.client = client;
      queue_.Push(r);
      return;
    }
    if (category == kFromServer) {
      // Delivered events, 32 bytes each; only MapNotify is recorded.
      for (std::size_t off = 0; off + 32 <= n; off += 32) {
        if ((p[off] & 0x7f) != kMapNotify) continue;
        RecordedRequest r;
        r.kind = RecordedRequest::Kind::kMapped;
        r.at_ms = at;
        r.window = Word(p + off + 8, swapped);
        r.client = ClientOf(r.window);
        queue_.Push(r);
      }
      return;
    }
    if (category != kFromClient) return;
    std::size_t off = 0;
    while (off + 4 <= n) {
      const uint8_t* q = p + off;
      std::size_t len = std::size_t{Half(q + 2, swapped)} * 4;
      std::size_t head = 0;
      if (len == 0 && off + 8 <= n) {  // BIG-REQUESTS: the length follows
        len = std::size_t{Word(q + 4, swapped)} * 4;
        head = 4;
      }
      if (len < 4 || off + len > n) break;
      Request(client, swapped, q, head, len, at);
      off += len;
    }
  }

  void Request(uint32_t client, bool swapped, const uint8_t* q, std::size_t head, std::size_t len,
               double at) {
    auto field = [&](std::size_t at_byte) { return q + head + at_byte; };
    RecordedRequest r;
    r.at_ms = at;
    r.client = client;
    r.major = q[0];
    if (r.major == kCreateWindow) {
      if (len < head + 12) return;
      if (Word(field(8), swapped) != root_) return;
      r.kind = RecordedRequest::Kind::kCreateTopLevel;
      r.window = Word(field(4), swapped);
      queue_.Push(r);
      return;
    }
    r.kind = RecordedRequest::Kind::kDraw;
    if (r.major >= kFirstCoreDraw && r.major <= kLastCoreDraw) {
      const bool copy = r.major == kCopyArea || r.major == kCopyPlane;
      if (len >= head + 12) r.window = Word(field(copy ? 8 : 4), swapped);
      if (r.major == kPutImage && len >= head + 20) {
        r.width = Half(field(12), swapped);
        r.height = Half(field(14), swapped);
        r.x = Signed(field(16), swapped);
        r.y = Signed(field(18), swapped);
      }
    } else {
      r.minor = q[1];
      if (shm_major_ && r.major == shm_major_ && r.minor == kShmPutImage && len >= head + 28) {
        r.window = Word(field(4), swapped);
        r.width = Half(field(20), swapped);
        r.height = Half(field(22), swapped);
        r.x = Signed(field(24), swapped);
        r.y = Signed(field(26), swapped);
      }
    }
    queue_.Push(r);
  }

  xcb_connection_t* control_;
  xcb_connection_t* data_;
  xcb_window_t root_ = 0;
  uint32_t id_mask_ = 0;
  uint8_t shm_major_ = 0;
  bool pulse_ = false;
  xcb_record_context_t context_ = 0;
  testlib::StampedQueue<bool> started_;
  testlib::StampedQueue<RecordedRequest> queue_;
  std::thread reader_;
};

}  // namespace

std::unique_ptr<RequestRecorder> RequestRecorder::Start(std::string* error) {
  // RECORD wants two connections: one that asks, one that the recorded data streams on.
  xcb_connection_t* control = xcb_connect(nullptr, nullptr);
  xcb_connection_t* data = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(control) || xcb_connection_has_error(data)) {
    xcb_disconnect(control);
    xcb_disconnect(data);
    *error = "cannot open the display";
    return nullptr;
  }
  auto recorder = std::make_unique<Recorder>(control, data);
  if (!recorder->Begin(error)) return nullptr;
  return recorder;
}

}  // namespace kest::xtest
