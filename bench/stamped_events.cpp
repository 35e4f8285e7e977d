#include "stamped_events.h"

#include "start_runs.h"

namespace kest::bench {

StampedEvents::StampedEvents(xcb_connection_t* c) : c_(c) {
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  wake_ = xcb_generate_id(c);
  xcb_create_window(c, XCB_COPY_FROM_PARENT, wake_, screen->root, 0, 0, 1, 1, 0,
                    XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
  static constexpr char kName[] = "KEST_BENCH_STOP";
  if (auto* r = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof kName - 1, kName), nullptr)) {
    stop_ = r->atom;
    std::free(r);
  }
  reader_ = std::thread([this] { Read(); });
}

StampedEvents::~StampedEvents() {
  xcb_client_message_event_t m{};
  m.response_type = XCB_CLIENT_MESSAGE;
  m.format = 32;
  m.window = wake_;
  m.type = stop_;
  xcb_send_event(c_, 0, wake_, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&m));
  xcb_flush(c_);
  reader_.join();
  xcb_destroy_window(c_, wake_);
  xcb_flush(c_);
}

void StampedEvents::Read() {
  for (;;) {
    xcb_generic_event_t* ev = xcb_wait_for_event(c_);
    const double at = NowMs();
    if (!ev || ((ev->response_type & 0x7f) == XCB_CLIENT_MESSAGE &&
                reinterpret_cast<xcb_client_message_event_t*>(ev)->window == wake_)) {
      std::free(ev);
      queue_.End();
      return;
    }
    queue_.Push({XcbEvent(ev), at});
  }
}

}  // namespace kest::bench
