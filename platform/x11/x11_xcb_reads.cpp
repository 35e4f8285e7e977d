#include "platform/x11/x11_xcb_reads.h"

#include <X11/Xlib-xcb.h>
#include <X11/Xlib.h>
#include <xcb/xcb.h>

namespace platform::x11::xcb {
namespace {

static_assert(sizeof(PropertyCookie) == sizeof(xcb_get_property_cookie_t));
static_assert(sizeof(TreeCookie) == sizeof(xcb_query_tree_cookie_t));
static_assert(sizeof(GeometryCookie) == sizeof(xcb_get_geometry_cookie_t));
static_assert(sizeof(AttributesCookie) == sizeof(xcb_get_window_attributes_cookie_t));

template <typename R, typename F, typename Cookie>
Reply<R> Take(xcb_connection_t* c, F reply_of, Cookie cookie) {
  xcb_generic_error_t* error = nullptr;
  R* r = reply_of(c, cookie, &error);
  std::free(error);
  return Reply<R>(r);
}

xcb_get_property_reply_t* PropertyReply(xcb_connection_t* c, PropertyCookie cookie,
                                        xcb_generic_error_t** error) {
  return xcb_get_property_reply(c, xcb_get_property_cookie_t{cookie.sequence}, error);
}

}  // namespace

xcb_connection_t* Of(XDisplay* dpy) {
  return XGetXCBConnection(dpy);
}

PropertyCookie AskHas(xcb_connection_t* c, XWindow w, XAtom property) {
  return {xcb_get_property(c, 0, static_cast<xcb_window_t>(w), static_cast<xcb_atom_t>(property),
                           XCB_GET_PROPERTY_TYPE_ANY, 0, 0)
              .sequence};
}

bool Has(xcb_connection_t* c, PropertyCookie cookie) {
  auto r = Take<xcb_get_property_reply_t>(c, PropertyReply, cookie);
  return r && r->type != XCB_NONE;
}

PropertyCookie AskLongs(xcb_connection_t* c, XWindow w, XAtom property, XAtom type,
                        std::uint32_t count) {
  return {xcb_get_property(c, 0, static_cast<xcb_window_t>(w), static_cast<xcb_atom_t>(property),
                           static_cast<xcb_atom_t>(type), 0, count)
              .sequence};
}

bool Longs(xcb_connection_t* c, PropertyCookie cookie, XAtom type, long* out, std::size_t count) {
  auto r = Take<xcb_get_property_reply_t>(c, PropertyReply, cookie);
  if (!r || r->type != type || r->format != 32 ||
      xcb_get_property_value_length(r.get()) < static_cast<int>(count * 4)) {
    return false;
  }
  const auto* v = static_cast<const std::int32_t*>(xcb_get_property_value(r.get()));
  for (std::size_t i = 0; i < count; ++i) out[i] = v[i];
  return true;
}

TreeCookie AskTree(xcb_connection_t* c, XWindow w) {
  return {xcb_query_tree(c, static_cast<xcb_window_t>(w)).sequence};
}

std::optional<XWindow> Parent(xcb_connection_t* c, TreeCookie cookie) {
  auto r = Take<xcb_query_tree_reply_t>(c, xcb_query_tree_reply,
                                        xcb_query_tree_cookie_t{cookie.sequence});
  if (!r) return std::nullopt;
  return static_cast<XWindow>(r->parent);
}

GeometryCookie AskGeometry(xcb_connection_t* c, XWindow w) {
  return {xcb_get_geometry(c, static_cast<xcb_drawable_t>(w)).sequence};
}

Reply<xcb_get_geometry_reply_t> Geometry(xcb_connection_t* c, GeometryCookie cookie) {
  return Take<xcb_get_geometry_reply_t>(c, xcb_get_geometry_reply,
                                        xcb_get_geometry_cookie_t{cookie.sequence});
}

AttributesCookie AskAttributes(xcb_connection_t* c, XWindow w) {
  return {xcb_get_window_attributes(c, static_cast<xcb_window_t>(w)).sequence};
}

std::optional<int> MapState(xcb_connection_t* c, AttributesCookie cookie) {
  auto r = Take<xcb_get_window_attributes_reply_t>(
      c, xcb_get_window_attributes_reply, xcb_get_window_attributes_cookie_t{cookie.sequence});
  if (!r) return std::nullopt;
  return static_cast<int>(r->map_state);
}

}  // namespace platform::x11::xcb
