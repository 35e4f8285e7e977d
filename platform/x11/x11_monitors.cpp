#include "platform/x11/x11_monitors.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xinerama.h>
#include <X11/extensions/Xrandr.h>

#include "platform/x11/x11_monitor_rules.h"

namespace platform::x11 {

namespace {

bool HasRandr15(Display* dpy) {
  int event = 0, error = 0, major = 0, minor = 0;
  return XRRQueryExtension(dpy, &event, &error) && XRRQueryVersion(dpy, &major, &minor) &&
         (major > 1 || (major == 1 && minor >= 5));
}

// What RandR, Xinerama and the root tell of the screen's monitors now.
MonitorReport ReadMonitorReport(Display* dpy, int screen) {
  const Window root = RootWindow(dpy, screen);
  MonitorReport report;
  report.root = {0, 0, DisplayWidth(dpy, screen), DisplayHeight(dpy, screen)};
  int count = 0;
  if (HasRandr15(dpy)) {
    if (XRRMonitorInfo* info = XRRGetMonitors(dpy, root, True, &count)) {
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
  // Monitors that reach every edge of the root leave no room for heads RandR does not know
  // (those of a server joining screens): then Xinerama is not asked, three round trips less
  // at every start.
  if (report.randr && !report.randr->empty()) {
    Rect reach = report.randr->front().area;
    for (const Monitor& m : *report.randr) reach = reach.Union(m.area);
    if (reach == report.root) return report;
  }
  int event = 0, error = 0;
  if (XineramaQueryExtension(dpy, &event, &error) && XineramaIsActive(dpy)) {
    if (XineramaScreenInfo* heads = XineramaQueryScreens(dpy, &count)) {
      for (int i = 0; i < count; ++i) {
        report.xinerama.push_back(
            Rect::FromSize(heads[i].x_org, heads[i].y_org, heads[i].width, heads[i].height));
      }
      XFree(heads);
    }
  }
  return report;
}

}  // namespace

bool ServerJoinsScreens(XDisplay* dpy) {
  return JoinsScreens(ReadMonitorReport(dpy, DefaultScreen(dpy)));
}

X11Monitors::X11Monitors(Connection& conn, Dispatcher& dispatch)
    : conn_(conn), dispatch_(dispatch) {
  Display* dpy = conn_.dpy();
  int randr_error = 0;
  randr_ = HasRandr15(dpy) && XRRQueryExtension(dpy, &randr_event_, &randr_error);
  if (randr_) XRRSelectInput(dpy, conn_.root(), RRScreenChangeNotifyMask);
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
  // The screen size Xlib keeps (DisplayWidth) follows the change only through this; but the
  // RandR of a server joining screens reports its first screen alone (which reading its
  // monitors may make it do), and taking that as the whole would cut every drawing and
  // clip at the first seam.
  if (!JoinsScreens(ReadMonitorReport(conn_.dpy(), conn_.screen()))) XRRUpdateConfiguration(&ev);
  heads_.reset();
}

const std::vector<Monitor>& X11Monitors::Heads() {
  auto changes_queued = [this] {
    if (!randr_) return std::size_t{0};
    return conn_.CountQueued([this](const XEvent& ev) { return IsScreenChange(ev); });
  };
  // A change the loop has not dispatched yet counts once: the read after it has it.
  if (!heads_ || changes_queued() > heads_queued_) {
    heads_ = ReadHeads();
    heads_queued_ = changes_queued();
  }
  return *heads_;
}

std::vector<Monitor> X11Monitors::List() {
  return WithWorkArea(Heads(), ReadWorkArea());
}

std::vector<Monitor> X11Monitors::ReadHeads() {
  return ChooseMonitors(ReadMonitorReport(conn_.dpy(), conn_.screen()));
}

std::optional<Rect> X11Monitors::ReadWorkArea() {
  const std::vector<long> area =
      conn_.GetCardinals(conn_.root(), conn_.atoms().net_workarea, XA_CARDINAL);
  if (area.size() < 4) return std::nullopt;
  // One rectangle per virtual desktop, the current one's counts.
  const std::vector<long> current =
      conn_.GetCardinals(conn_.root(), conn_.atoms().net_current_desktop, XA_CARDINAL);
  std::size_t desktop =
      current.empty() || current[0] < 0 ? 0 : static_cast<std::size_t>(current[0]);
  if (desktop * 4 + 3 >= area.size()) desktop = 0;
  const long* r = &area[desktop * 4];
  return Rect::FromSize(static_cast<int>(r[0]), static_cast<int>(r[1]), static_cast<int>(r[2]),
                        static_cast<int>(r[3]));
}

}  // namespace platform::x11
