#pragma once
// A top-level window of ours. Its X window is the client window the window manager frames;
// the toolkit draws everything into a back buffer that Present puts on it.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/native_window.h"
#include "platform/x11/x11_connection.h"
#include "platform/x11/x11_cursors.h"
#include "platform/x11/x11_deferred.h"
#include "platform/x11/x11_desktop_scale.h"
#include "platform/x11/x11_dispatch.h"
#include "platform/x11/x11_ids.h"
#include "platform/x11/x11_input.h"
#include "platform/x11/x11_input_method.h"
#include "platform/x11/x11_overlays.h"
#include "platform/x11/x11_present.h"
#include "platform/x11/x11_screen_drawings.h"
#include "platform/x11/x11_window_menu.h"

namespace platform::x11 {

// What a window uses of the backend besides the connection, all of it the platform's.
struct WindowRooms {
  Dispatcher& dispatch;
  Overlays& overlays;
  DeferredJobs& deferred;
  InputMethod& input_method;
  FontCursors& cursors;
  // The standing screen drawings, which every present of the window goes over.
  X11ScreenDrawings& drawings;
  // The desktop's scale, which every window of ours is laid out for.
  const DesktopScale& scale;
};

class X11Window : public NativeWindow, public EventSink {
 public:
  X11Window(Connection& conn, const WindowRooms& rooms, const WindowStyle& style,
            WindowListener* listener, ShmUse shm);
  ~X11Window() override;
  X11Window(const X11Window&) = delete;
  X11Window& operator=(const X11Window&) = delete;

  WindowId Id() const override { return window_; }
  void SetCaption(std::string_view utf8) override;
  void SetIcon(const gfx::Image& icon) override;
  void SetTaskbarTitle(std::string_view utf8) override;
  void SetClientRect(const Rect& screen) override;
  Rect ClientRect() const override { return client_; }
  unsigned Dpi() const override;
  Rect FrameExtents() override;
  void SetOwner(NativeWindow* owner) override;
  void Show(ShowAnimation animation, const gfx::Image& picture) override;
  void Hide() override;
  void Minimize() override;
  bool Visible() const override { return shown_; }
  void BringToFront() override;
  void SetEnabled(bool enabled) override;
  void Present(const gfx::Image& back_buffer, const Rect& dirty) override;
  void ReleasePicture() override;
  void SetCapture(bool capture) override;
  void SetCursor(Cursor c) override;
  void AppendMenuItem(unsigned command, std::string_view text) override;
  void EnableMenuItem(unsigned command, bool enabled) override;
  std::vector<MenuEntry> MenuEntries() const override { return menu_.Entries(); }
  void DefaultSysCommand(unsigned command) override;

  void HandleEvent(XEvent& ev) override;
  // The desktop's scale changed (Xft.dpi): the listener lays the window out anew, in place.
  void DesktopDpiChanged(unsigned dpi);

  bool StaysOnTop() const { return style_.stay_on_top; }
  XWindow Owner() const { return owner_; }
  bool Enabled() const { return enabled_; }
  // Another client destroyed the window: requests on it would only fail from now on.
  bool Gone() const { return gone_; }

 private:
  bool Managed() const { return style_.frame != FrameStyle::kPopup; }
  // Keys reach only the window with the focus: its input context is made at its first
  // focus, before any key the input method must filter.
  void EnsureInputContext();
  void SetInitialProperties();
  void SetMotifHints();
  void UpdateSizeHints();
  void SetState(XAtom state, bool on);
  void Activate();
  // Without a window manager nobody hands a form the focus, and the focus follows the pointer:
  // the keys would go to whatever lies under it. A form takes the focus itself when it is
  // shown and when it is clicked, as a window manager would give it; reverting to the pointer
  // root, the keys follow the pointer again once the form is gone.
  void TakeFocusWithoutWm(XTime time);
  bool WaitViewable(unsigned long map_serial);
  void AnimateGrow();
  // Puts the whole staged picture; `viewable`: the server shows the window by then.
  void PutWhole(bool viewable);
  void StartMove();
  void OwnMoveLoop(unsigned button);
  Point ClientOriginOnScreen();

  void OnButton(const XEvent& ev, bool press);
  void LostGrab(const XEvent& ev);
  void OnMotion(const XEvent& ev);
  void OnKey(XEvent& ev);
  void OnFocus(const XEvent& ev, bool in);
  void OnConfigure(const XEvent& ev);
  void OnExtentsChanged(const XEvent& ev);
  void OnClientMessage(const XEvent& ev);
  void OnDestroyed();
  void RequestWindowMenu();
  bool CloseAllowed() const { return enabled_ && menu_.IsEnabled(syscmd::kClose); }

  Connection& conn_;
  Dispatcher& dispatch_;
  Overlays& overlays_;
  DeferredJobs& deferred_;
  InputMethod& input_method_;
  FontCursors& cursors_;
  X11ScreenDrawings& drawings_;
  const DesktopScale& scale_;
  WindowStyle style_;
  WindowListener* listener_;
  XWindow window_ = 0;
  XInputContext xic_ = nullptr;
  bool input_context_tried_ = false;
  std::unique_ptr<Presenter> presenter_;
  WindowMenu menu_;
  Rect client_{0, 0, 1, 1};
  // Where the last ConfigureNotify put the client area on the screen.
  std::optional<Point> configured_at_;
  XWindow owner_ = 0;
  bool shown_ = false;
  bool gone_ = false;
  bool ever_mapped_ = false;
  // The request number of the whole picture put by the latest show into the viewable window:
  // exposures the server sent before it had that put (the map's own) are answered by it.
  unsigned long whole_put_serial_ = 0;
  bool enabled_ = true;
  bool captured_ = false;
  // Where on the screen the latest button press was: a move by the pointer counts from it,
  // however late the program takes the press.
  Point press_root_;
  // The request number of our latest pointer grab.
  unsigned long grab_serial_ = 0;
  bool has_focus_ = false;
  bool active_ = false;
  bool above_ = false;  // _NET_WM_STATE_ABOVE asked for (stay on top, or owned by such a form)
  std::vector<long> unmapped_states_;  // _NET_WM_STATE as we set it, before the first map
  std::optional<Extents> extents_;
  bool extents_requested_ = false;
  // The request that last read the extents: a change reported before it was seen by it.
  unsigned long extents_read_serial_ = 0;
  std::optional<Cursor> cursor_;  // the shape defined on the window, none before the first
  ClickTracker clicks_;
  std::string taskbar_title_;
};

// Source indication of EWMH requests: 1 an application, 2 a pager acting for the user.
inline constexpr long kSourceApplication = 1;
void SleepMs(int ms);

// Our windows whose owner is `owner`.
std::vector<X11Window*> OwnedBy(const Dispatcher& dispatch, XWindow owner);

}  // namespace platform::x11
