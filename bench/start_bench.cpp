// How long a program takes from exec to its first frame on the screen, and how much memory it
// holds one second later, seen through the DAMAGE extension. Several programs are started in
// turn on the X server of $DISPLAY, round after round, so a busy machine slows them all
// alike; medians are printed per program.
//
//   start_bench [--runs N] [--trace] LABEL=COMMAND [ARGS...] [-- LABEL=COMMAND ...]
//
// --trace prints, for every counted run, when the steps a window manager adds were seen (ms
// after exec): the program's first top-level window, the frame made for it (the window
// manager has the map request then), the reparenting, the map, the first Expose and the frame.
//
// The first frame is seen from outside, the same way for every program: the windows the
// program creates (all of one client: their ids share its resource base) are watched for
// Expose and for DAMAGE reports, and the first damage to one of them after that window's
// first Expose is the first frame. The server paints a window's background before it sends
// the Expose, so that paint is not taken for the program's drawing; a program whose child
// windows have a background of their own (Xt programs) may get its frame taken at the
// child's background paint, slightly before its own drawing. The window manager's frame
// windows are only noted, never asked about, and every event is stamped when it is read from
// the server (stamped_events.h), so the meter's own questions delay no figure.
//
// bench/start_record is the second meter: it sees the program's first drawing request itself.
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "stamped_events.h"
#include "start_runs.h"

namespace kest::bench {
namespace {

// When each step of a start was seen, ms after exec; negative until seen.
struct Timeline {
  double created = -1, framed = -1, reparented = -1, mapped = -1, exposed = -1, frame = -1;
  void Print(const std::string& label) const {
    std::fprintf(stderr,
                 "%-10s created %6.2f framed %6.2f reparented %6.2f mapped %6.2f exposed %6.2f "
                 "frame %6.2f\n",
                 label.c_str(), created, framed, reparented, mapped, exposed, frame);
  }
};

// One window of the program.
struct Watched {
  xcb_window_t top = 0;  // the program's window on the root that this one is in
  xcb_damage_damage_t damage = 0;
  bool exposed = false;
  double created = -1, reparented = -1, mapped = -1, exposed_at = -1;
};

class DamageMeter {
 public:
  DamageMeter() {
    c_ = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c_)) Fail("cannot open the display");
    const xcb_setup_t* setup = xcb_get_setup(c_);
    root_ = xcb_setup_roots_iterator(setup).data->root;
    id_mask_ = setup->resource_id_mask;
    const xcb_query_extension_reply_t* ext = xcb_get_extension_data(c_, &xcb_damage_id);
    if (!ext || !ext->present) Fail("the X server has no DAMAGE extension");
    damage_notify_ = ext->first_event + XCB_DAMAGE_NOTIFY;
    std::free(xcb_damage_query_version_reply(c_, xcb_damage_query_version(c_, 1, 1), nullptr));
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c_, root_, XCB_CW_EVENT_MASK, &mask);
    own_base_ = xcb_generate_id(c_) & ~id_mask_;
    events_.emplace(c_);
    xcb_flush(c_);
  }
  ~DamageMeter() {
    events_.reset();
    xcb_disconnect(c_);
  }

  std::optional<double> Measure(const Program& p, const Started& started, double deadline,
                                bool trace) {
    Reset();
    wm_base_ = WindowManagerBase();
    std::optional<double> frame;
    while (!frame) {
      std::optional<StampedEvent> e = events_->Next(deadline);
      if (!e) return std::nullopt;
      frame = Handle(*e, p);
    }
    if (trace) TimelineOf(started.ExecMs(), *frame).Print(p.label);
    return frame;
  }

  void Idle(double until) {
    while (NowMs() < until) events_->Next(until);
  }

  void Between() {
    Reset();
    // The window manager lets go of the windows before the next program starts.
    Idle(NowMs() + 150);
  }

 private:
  [[noreturn]] static void Fail(const char* why) {
    std::fprintf(stderr, "start_bench: %s\n", why);
    std::exit(1);
  }

  void Reset() {
    for (auto& entry : windows_) {
      if (entry.second.damage) xcb_damage_destroy(c_, entry.second.damage);
    }
    windows_.clear();
    program_base_.reset();
    first_top_ = 0;
    framed_ = -1;
    instance_checked_.clear();
    xcb_flush(c_);
  }

  xcb_window_t Base(xcb_window_t w) const { return w & ~id_mask_; }

  // The resource base of the running window manager's client, read from its check window;
  // nothing without one.
  std::optional<uint32_t> WindowManagerBase() {
    static constexpr char kName[] = "_NET_SUPPORTING_WM_CHECK";
    auto* atom =
        xcb_intern_atom_reply(c_, xcb_intern_atom(c_, 1, sizeof kName - 1, kName), nullptr);
    if (!atom) return std::nullopt;
    const xcb_atom_t name = atom->atom;
    std::free(atom);
    if (name == XCB_ATOM_NONE) return std::nullopt;
    auto* prop = xcb_get_property_reply(
        c_, xcb_get_property(c_, 0, root_, name, XCB_ATOM_WINDOW, 0, 1), nullptr);
    std::optional<uint32_t> base;
    if (prop && xcb_get_property_value_length(prop) == 4) {
      base = Base(*static_cast<xcb_window_t*>(xcb_get_property_value(prop)));
    }
    std::free(prop);
    return base;
  }

  // Damage to a window is not reported to its parent's damage object: each window of the
  // program is watched for itself, those it created before this client saw them included.
  void Watch(xcb_window_t w, xcb_window_t top, double when) {
    Watched& info = windows_[w];
    info.top = top;
    info.created = when;
    info.damage = xcb_generate_id(c_);
    xcb_damage_create(c_, info.damage, w, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
    const uint32_t mask = XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_STRUCTURE_NOTIFY |
                          XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c_, w, XCB_CW_EVENT_MASK, &mask);
    // A program that maps its window right after creating it (Xt does, when no window
    // manager redirects the map) may have it mapped and exposed before this client watches:
    // then its next damage is taken as its frame.
    auto attrs = xcb_get_window_attributes(c_, w);
    auto tree = xcb_query_tree(c_, w);
    if (auto* a = xcb_get_window_attributes_reply(c_, attrs, nullptr)) {
      if (a->map_state == XCB_MAP_STATE_VIEWABLE) info.exposed = true;
      std::free(a);
    }
    std::vector<xcb_window_t> inner;
    if (auto* t = xcb_query_tree_reply(c_, tree, nullptr)) {
      const xcb_window_t* kids = xcb_query_tree_children(t);
      inner.assign(kids, kids + xcb_query_tree_children_length(t));
      std::free(t);
    }
    for (xcb_window_t k : inner) {
      if (!windows_.count(k)) Watch(k, top, when);
    }
  }

  // The top-level window is the program's when its WM_CLASS instance is the executable's
  // name; asked once per window, at its first damage.
  bool IsProgram(xcb_window_t top, const Program& p) {
    if (auto it = instance_checked_.find(top); it != instance_checked_.end()) return it->second;
    auto* prop = xcb_get_property_reply(
        c_, xcb_get_property(c_, 0, top, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 64), nullptr);
    if (!prop) return false;
    const int n = xcb_get_property_value_length(prop);
    if (n == 0) {  // not set yet: asked again at the next damage
      std::free(prop);
      return false;
    }
    const char* value = static_cast<const char*>(xcb_get_property_value(prop));
    const std::string instance(value, strnlen(value, static_cast<std::size_t>(n)));
    std::free(prop);
    return instance_checked_[top] = instance == p.instance;
  }

  std::optional<double> Handle(const StampedEvent& e, const Program& p) {
    const uint8_t type = e.event->response_type & 0x7f;
    const double when = e.at_ms;
    if (type == XCB_CREATE_NOTIFY) {
      const auto* ev = reinterpret_cast<const xcb_create_notify_event_t*>(e.event.get());
      const uint32_t base = Base(ev->window);
      if (base == own_base_) return std::nullopt;
      if (wm_base_ && base == *wm_base_) {
        // A frame: only when it came, for the trace.
        if (first_top_ && framed_ < 0 && ev->parent == root_) framed_ = when;
        return std::nullopt;
      }
      if (ev->parent == root_ && !program_base_) program_base_ = base;
      if (!program_base_ || base != *program_base_) return std::nullopt;
      if (ev->parent == root_) {
        if (!first_top_) first_top_ = ev->window;
        Watch(ev->window, ev->window, when);
      } else if (auto it = windows_.find(ev->parent); it != windows_.end()) {
        if (!windows_.count(ev->window)) Watch(ev->window, it->second.top, when);
      }
    } else if (type == XCB_REPARENT_NOTIFY) {
      const auto* ev = reinterpret_cast<const xcb_reparent_notify_event_t*>(e.event.get());
      auto it = windows_.find(ev->window);
      if (it != windows_.end() && it->second.reparented < 0) it->second.reparented = when;
    } else if (type == XCB_MAP_NOTIFY) {
      const auto* ev = reinterpret_cast<const xcb_map_notify_event_t*>(e.event.get());
      auto it = windows_.find(ev->window);
      if (it != windows_.end() && it->second.mapped < 0) it->second.mapped = when;
    } else if (type == XCB_EXPOSE) {
      const auto* ev = reinterpret_cast<const xcb_expose_event_t*>(e.event.get());
      auto it = windows_.find(ev->window);
      if (it != windows_.end()) {
        if (!it->second.exposed) it->second.exposed_at = when;
        it->second.exposed = true;
      }
    } else if (type == damage_notify_) {
      const auto* ev = reinterpret_cast<const xcb_damage_notify_event_t*>(e.event.get());
      auto it = windows_.find(ev->drawable);
      if (it != windows_.end() && it->second.exposed && IsProgram(it->second.top, p)) {
        shown_top_ = it->second.top;
        return when;
      }
    }
    return std::nullopt;
  }

  Timeline TimelineOf(double t0, double frame) {
    const Watched& w = windows_[shown_top_];
    auto since = [t0](double at) { return at < 0 ? -1 : at - t0; };
    Timeline t;
    t.created = since(w.created);
    t.framed = since(framed_);
    t.reparented = since(w.reparented);
    t.mapped = since(w.mapped);
    t.exposed = since(w.exposed_at);
    t.frame = frame - t0;
    return t;
  }

  xcb_connection_t* c_ = nullptr;
  xcb_window_t root_ = 0;
  uint32_t id_mask_ = 0;
  uint32_t own_base_ = 0;
  uint8_t damage_notify_ = 0;
  std::optional<StampedEvents> events_;
  std::optional<uint32_t> wm_base_;
  std::optional<uint32_t> program_base_;
  xcb_window_t first_top_ = 0, shown_top_ = 0;
  double framed_ = -1;
  std::map<xcb_window_t, Watched> windows_;
  std::map<xcb_window_t, bool> instance_checked_;
};

}  // namespace
}  // namespace kest::bench

int main(int argc, char** argv) {
  using namespace kest::bench;
  StartOptions options = ParseStartArgs(argc, argv, "start_bench");
  DamageMeter meter;
  RunRounds(
      options,
      [&](const Program& p, const Started& s, double deadline) {
        return meter.Measure(p, s, deadline, options.trace);
      },
      [&](double until) { meter.Idle(until); }, [&] { meter.Between(); });
  return 0;
}
