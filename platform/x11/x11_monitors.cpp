#include "platform/x11/x11_monitors.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xinerama.h>
#include <X11/extensions/Xrandr.h>

#include "platform/x11/x11_monitor_rules.h"

namespace platform::x11 {

X11Monitors::X11Monitors(Connection& conn, Dispatcher& dispatch)
    : conn_(conn), dispatch_(dispatch) {
  Display* dpy = conn_.dpy();
  int randr_error = 0, major = 0, minor = 0;
  randr_ = XRRQueryExtension(dpy, &randr_event_, &randr_error) &&
           XRRQueryVersion(dpy, &major, &minor) && (major > 1 || (major == 1 && minor >= 5));
  if (randr_) XRRSelectInput(dpy, conn_.root(), RRScreenChangeNotifyMask);
  int xinerama_event = 0, xinerama_error = 0;
  xinerama_ = XineramaQueryExtension(dpy, &xinerama_event, &xinerama_error);
  net_workarea_ = XInternAtom(dpy, "_NET_WORKAREA", False);
  net_current_desktop_ = XInternAtom(dpy, "_NET_CURRENT_DESKTOP", False);
  dispatch_.AddWatcher(this);
}

X11Monitors::~X11Monitors() {
  dispatch_.RemoveWatcher(this);
  if (randr_) XRRSelectInput(conn_.dpy(), conn_.root(), 0);
}

bool X11Monitors::IsScreenChange(const XEvent& ev) const {
  return randr_ && ev.type == randr_event_ + RRScreenChangeNotify;
}

void X11Monitors::HandleEvent(XEvent& ev) {
  if (!IsScreenChange(ev)) return;
  // The screen size Xlib keeps (DisplayWidth) follows the change only through this.
  XRRUpdateConfiguration(&ev);
  heads_.reset();
}

std::vector<Monitor> X11Monitors::List() {
  auto changes_queued = [this] {
    if (!randr_) return std::size_t{0};
    return conn_.CountQueued([this](const XEvent& ev) { return IsScreenChange(ev); });
  };
  // A change the loop has not dispatched yet counts once: the read after it has it.
  if (!heads_ || changes_queued() > heads_queued_) {
    heads_ = ReadHeads();
    heads_queued_ = changes_queued();
  }
  return WithWorkArea(*heads_, ReadWorkArea());
}

std::vector<Monitor> X11Monitors::ReadHeads() {
  Display* dpy = conn_.dpy();
  MonitorReport report;
  report.root = {0, 0, DisplayWidth(dpy, conn_.screen()), DisplayHeight(dpy, conn_.screen())};
  if (randr_) {
    int count = 0;
    if (XRRMonitorInfo* info = XRRGetMonitors(dpy, conn_.root(), True, &count)) {
      std::vector<Monitor> list;
      for (int i = 0; i < count; ++i) {
        const XRRMonitorInfo& m = info[i];
        list.push_back(
            {.area = Rect::FromSize(m.x, m.y, m.width, m.height), .primary = m.primary != 0});
      }
      XRRFreeMonitors(info);
      report.randr = std::move(list);
    }
  }
  if (xinerama_ && XineramaIsActive(dpy)) {
    int count = 0;
    if (XineramaScreenInfo* heads = XineramaQueryScreens(dpy, &count)) {
      for (int i = 0; i < count; ++i) {
        report.xinerama.push_back(
            Rect::FromSize(heads[i].x_org, heads[i].y_org, heads[i].width, heads[i].height));
      }
      XFree(heads);
    }
  }
  return ChooseMonitors(report);
}

std::optional<Rect> X11Monitors::ReadWorkArea() {
  const std::vector<long> area = conn_.GetCardinals(conn_.root(), net_workarea_, XA_CARDINAL);
  if (area.size() < 4) return std::nullopt;
  // One rectangle per virtual desktop, the current one's counts.
  const std::vector<long> current =
      conn_.GetCardinals(conn_.root(), net_current_desktop_, XA_CARDINAL);
  std::size_t desktop =
      current.empty() || current[0] < 0 ? 0 : static_cast<std::size_t>(current[0]);
  if (desktop * 4 + 3 >= area.size()) desktop = 0;
  const long* r = &area[desktop * 4];
  return Rect::FromSize(static_cast<int>(r[0]), static_cast<int>(r[1]), static_cast<int>(r[2]),
                        static_cast<int>(r[3]));
}

}  // namespace platform::x11
