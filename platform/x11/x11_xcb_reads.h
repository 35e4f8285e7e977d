#pragma once
// Reads from the server sent together and answered in one round trip: each request returns a
// cookie at once, and the replies are taken afterwards. Through the connection Xlib shares
// with libxcb, so the order of the requests on the wire stays the order of the calls.
#include <X11/Xlib-xcb.h>
#include <X11/Xlib.h>
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>

namespace platform::x11::xcb {

struct FreeReply {
  void operator()(void* p) const { std::free(p); }
};
template <typename R>
using Reply = std::unique_ptr<R, FreeReply>;

// A reply, or null where the request failed (a window that vanished): the error is the
// caller's to see, never the error handler's.
template <typename R, typename F, typename Cookie>
Reply<R> Take(xcb_connection_t* c, F reply_of, Cookie cookie) {
  xcb_generic_error_t* error = nullptr;
  R* r = reply_of(c, cookie, &error);
  std::free(error);
  return Reply<R>(r);
}

inline xcb_connection_t* Of(Display* dpy) {
  return XGetXCBConnection(dpy);
}

// Only whether a property is there (its type), none of its value.
inline xcb_get_property_cookie_t AskHas(xcb_connection_t* c, Window w, Atom property) {
  return xcb_get_property(c, 0, static_cast<xcb_window_t>(w), static_cast<xcb_atom_t>(property),
                          XCB_GET_PROPERTY_TYPE_ANY, 0, 0);
}
inline bool Has(xcb_connection_t* c, xcb_get_property_cookie_t cookie) {
  auto r = Take<xcb_get_property_reply_t>(c, xcb_get_property_reply, cookie);
  return r && r->type != XCB_NONE;
}

// The first item of a 32-bit property of `type`, as XGetWindowProperty gives it (a signed
// value widened to long); nothing when the property is not there in that form.
inline xcb_get_property_cookie_t AskLongs(xcb_connection_t* c, Window w, Atom property, Atom type,
                                          std::uint32_t count) {
  return xcb_get_property(c, 0, static_cast<xcb_window_t>(w), static_cast<xcb_atom_t>(property),
                          static_cast<xcb_atom_t>(type), 0, count);
}
template <std::size_t N>
bool Longs(xcb_connection_t* c, xcb_get_property_cookie_t cookie, Atom type, long (&out)[N]) {
  auto r = Take<xcb_get_property_reply_t>(c, xcb_get_property_reply, cookie);
  if (!r || r->type != type || r->format != 32 ||
      xcb_get_property_value_length(r.get()) < static_cast<int>(N * 4)) {
    return false;
  }
  const auto* v = static_cast<const std::int32_t*>(xcb_get_property_value(r.get()));
  for (std::size_t i = 0; i < N; ++i) out[i] = v[i];
  return true;
}

inline xcb_query_tree_cookie_t AskTree(xcb_connection_t* c, Window w) {
  return xcb_query_tree(c, static_cast<xcb_window_t>(w));
}
// The parent, or nothing when the window is gone.
inline std::optional<Window> Parent(xcb_connection_t* c, xcb_query_tree_cookie_t cookie) {
  auto r = Take<xcb_query_tree_reply_t>(c, xcb_query_tree_reply, cookie);
  if (!r) return std::nullopt;
  return static_cast<Window>(r->parent);
}

inline xcb_get_geometry_cookie_t AskGeometry(xcb_connection_t* c, Window w) {
  return xcb_get_geometry(c, static_cast<xcb_drawable_t>(w));
}
inline Reply<xcb_get_geometry_reply_t> Geometry(xcb_connection_t* c,
                                                xcb_get_geometry_cookie_t cookie) {
  return Take<xcb_get_geometry_reply_t>(c, xcb_get_geometry_reply, cookie);
}

inline xcb_get_window_attributes_cookie_t AskAttributes(xcb_connection_t* c, Window w) {
  return xcb_get_window_attributes(c, static_cast<xcb_window_t>(w));
}
// The map state (IsUnmapped, IsUnviewable, IsViewable), or nothing when the window is gone.
inline std::optional<int> MapState(xcb_connection_t* c, xcb_get_window_attributes_cookie_t cookie) {
  auto r = Take<xcb_get_window_attributes_reply_t>(c, xcb_get_window_attributes_reply, cookie);
  if (!r) return std::nullopt;
  return static_cast<int>(r->map_state);
}

}  // namespace platform::x11::xcb
