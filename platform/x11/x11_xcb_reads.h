#pragma once
// Reads from the server sent together and answered in one round trip: each request returns a
// cookie at once, and the replies are taken afterwards. Through the connection Xlib shares
// with libxcb, so the order of the requests on the wire stays the order of the calls.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>

#include "platform/x11/x11_ids.h"

struct xcb_connection_t;          // libxcb's own names, completed where xcb.h is included
struct xcb_get_geometry_reply_t;  // read by the caller, which includes xcb.h itself

namespace platform::x11::xcb {

// A request sent whose reply is still to be taken: the sequence number each of libxcb's
// cookies holds, one type for each kind of request as libxcb has.
struct PropertyCookie {
  unsigned int sequence = 0;
};
struct TreeCookie {
  unsigned int sequence = 0;
};
struct GeometryCookie {
  unsigned int sequence = 0;
};
struct AttributesCookie {
  unsigned int sequence = 0;
};

struct FreeReply {
  void operator()(void* p) const { std::free(p); }
};
template <typename R>
using Reply = std::unique_ptr<R, FreeReply>;

// Every reply below is null or nothing where the request failed (a window that vanished): the
// error is the caller's to see, never the error handler's.
xcb_connection_t* Of(XDisplay* dpy);

// Only whether a property is there (its type), none of its value.
PropertyCookie AskHas(xcb_connection_t* c, XWindow w, XAtom property);
bool Has(xcb_connection_t* c, PropertyCookie cookie);

// The first items of a 32-bit property of `type`, as XGetWindowProperty gives them (signed
// values widened to long); false when the property is not there in that form.
PropertyCookie AskLongs(xcb_connection_t* c, XWindow w, XAtom property, XAtom type,
                        std::uint32_t count);
bool Longs(xcb_connection_t* c, PropertyCookie cookie, XAtom type, long* out, std::size_t count);
template <std::size_t N>
bool Longs(xcb_connection_t* c, PropertyCookie cookie, XAtom type, long (&out)[N]) {
  return Longs(c, cookie, type, out, N);
}

TreeCookie AskTree(xcb_connection_t* c, XWindow w);
// The parent, or nothing when the window is gone.
std::optional<XWindow> Parent(xcb_connection_t* c, TreeCookie cookie);

GeometryCookie AskGeometry(xcb_connection_t* c, XWindow w);
Reply<xcb_get_geometry_reply_t> Geometry(xcb_connection_t* c, GeometryCookie cookie);

AttributesCookie AskAttributes(xcb_connection_t* c, XWindow w);
// The map state (IsUnmapped, IsUnviewable, IsViewable), or nothing when the window is gone.
std::optional<int> MapState(xcb_connection_t* c, AttributesCookie cookie);

}  // namespace platform::x11::xcb
