#include "platform/fake/fake_native_window.h"

#include <algorithm>

#include "gfx/raster_ops.h"
#include "platform/fake/fake_platform.h"

namespace platform::fake {
namespace {

Rect ExtentsFor(FrameStyle f) {
  switch (f) {
    case FrameStyle::kDialog:
    case FrameStyle::kSingle:
      return {3, 22, 3, 3};
    case FrameStyle::kNone:
    case FrameStyle::kPopup:
      break;
  }
  return {0, 0, 0, 0};
}

// The entries a frame offers before the program appends its own, in the backends' words.
std::vector<MenuEntry> FrameEntries(const WindowStyle& s) {
  std::vector<MenuEntry> m;
  if (s.frame == FrameStyle::kPopup) return m;
  m.push_back({syscmd::kMove, "&Verschieben", true});
  if (s.frame == FrameStyle::kSingle && s.minimize_box) {
    m.push_back({syscmd::kMinimize, "Mi&nimieren", true});
  }
  m.push_back({syscmd::kClose,
               "&Schlie\xC3\x9F"
               "en\tAlt+F4",
               true});
  return m;
}

}  // namespace

FakeNativeWindow::FakeNativeWindow(FakePlatform& platform, WindowId id, const WindowStyle& style,
                                   WindowListener* listener)
    : platform_(&platform),
      id_(id),
      style_(style),
      listener_(listener),
      dpi_(platform.Dpi()),
      extents_(ExtentsFor(style.frame)),
      menu_(FrameEntries(style)) {}

FakeNativeWindow::~FakeNativeWindow() {
  if (platform_) platform_->WindowDestroyed(*this);
}

void FakeNativeWindow::SetCaption(std::string_view utf8) {
  caption_ = utf8;
  if (platform_) platform_->Desk().SetCaption(id_, caption_);
}

void FakeNativeWindow::SetClientRect(const Rect& screen) {
  rect_history_.push_back(screen);
  if (!platform_) return;
  platform_->Desk().SetRect(id_, {screen.left - extents_.left, screen.top - extents_.top,
                                  screen.right + extents_.right, screen.bottom + extents_.bottom});
}

Rect FakeNativeWindow::ClientRect() const {
  const auto* info = platform_ ? platform_->Desk().Info(id_) : nullptr;
  if (!info) return {};
  const Rect& o = info->rect;
  return {o.left + extents_.left, o.top + extents_.top, o.right - extents_.right,
          o.bottom - extents_.bottom};
}

void FakeNativeWindow::SetOwner(NativeWindow* owner) {
  owner_ = owner ? owner->Id() : kNoWindow;
  if (platform_) platform_->Desk().SetOwner(id_, owner_);
}

void FakeNativeWindow::Show(ShowAnimation animation, const gfx::Image& picture) {
  last_animation_ = animation;
  ++shows_;
  minimized_ = false;
  // The picture counts as presented: it is there before the window appears.
  if (!picture.Empty()) Present(picture, picture.Bounds());
  if (!platform_) return;
  platform_->WindowShown(*this);
  const Rect client = ClientRect();
  platform_->Desk().PresentOnScreen(id_, {client.left, client.top}, presented_,
                                    presented_.Bounds());
  // A window that appears is exposed, and hears of it from the loop; where presents reach
  // the screen, that is what puts the standing drawings back over it.
  if (platform_->Desk().PresentsReachScreen())
    Dispatch([](WindowListener& l, const Rect& all) { l.OnExpose(all); });
}

void FakeNativeWindow::MoveToDpi(unsigned dpi, Point client_origin) {
  if (!listener_ || dpi == 0) return;
  const Rect client = ClientRect();
  const auto scaled = [&](int v) {
    return static_cast<int>((static_cast<long long>(v) * dpi + dpi_ / 2) / dpi_);
  };
  const Size size = listener_->ClientSizeAtDpi(dpi).value_or(
      Size{scaled(client.Width()), scaled(client.Height())});
  dpi_ = dpi;
  const Rect suggested{client_origin.x, client_origin.y, client_origin.x + size.width,
                       client_origin.y + size.height};
  Dispatch([dpi, suggested](WindowListener& l, const Rect&) { l.OnDpiChanged(dpi, suggested); });
}

void FakeNativeWindow::SetFrameExtents(const Rect& e) {
  if (e == extents_) return;
  const Rect client = ClientRect();
  extents_ = e;
  if (platform_ && platform_->Desk().Info(id_)) {
    platform_->Desk().SetRect(id_, {client.left - e.left, client.top - e.top,
                                    client.right + e.right, client.bottom + e.bottom});
  }
  Dispatch([e](WindowListener& l, const Rect&) { l.OnFrameExtents(e); });
}

void FakeNativeWindow::Dispatch(std::function<void(WindowListener&, const Rect&)> event) {
  if (!platform_ || !listener_) return;
  // The window may be gone by the dispatch: it is looked up again by its id then.
  FakePlatform* platform = platform_;
  const WindowId id = id_;
  platform->Clock().Post([platform, id, event = std::move(event)] {
    FakeNativeWindow* w = platform->Window(id);
    if (!w || !w->listener_) return;
    const Rect client = w->ClientRect();
    event(*w->listener_, {0, 0, client.Width(), client.Height()});
  });
}

void FakeNativeWindow::Hide() {
  if (platform_) platform_->WindowHidden(*this);
}

bool FakeNativeWindow::Visible() const {
  const auto* info = platform_ ? platform_->Desk().Info(id_) : nullptr;
  return info && info->visible;
}

void FakeNativeWindow::BringToFront() {
  if (!platform_) return;
  platform_->Desk().Raise(id_);
  if (Visible() && style_.frame != FrameStyle::kPopup) platform_->Activate(id_);
}

void FakeNativeWindow::Present(const gfx::Image& back_buffer, const Rect& dirty) {
  ++presents_;
  present_rects_.push_back(dirty);
  if (presented_.Width() != back_buffer.Width() || presented_.Height() != back_buffer.Height()) {
    presented_.SetSize(back_buffer.Width(), back_buffer.Height());
  }
  const Rect r = dirty.Intersect(back_buffer.Bounds());
  if (r.Empty()) return;
  gfx::BitBlt(presented_, r.left, r.top, r.Width(), r.Height(), back_buffer, r.left, r.top,
              gfx::Rop::kSrcCopy);
  if (!platform_) return;
  platform_->CountPresent();
  const Rect client = ClientRect();
  if (Visible()) platform_->Desk().PresentOnScreen(id_, {client.left, client.top}, back_buffer, r);
  platform_->Desk().Drawings().AfterPresent(r, client, id_);
}

void FakeNativeWindow::SetCapture(bool capture) {
  if (platform_) platform_->SetCaptureWindow(id_, capture);
}

void FakeNativeWindow::AppendMenuItem(unsigned command, std::string_view text) {
  menu_.push_back({command, std::string(text), true});
}

void FakeNativeWindow::EnableMenuItem(unsigned command, bool enabled) {
  for (auto& e : menu_) {
    if (e.command == command) e.enabled = enabled;
  }
}

bool FakeNativeWindow::CloseGreyed() const {
  return std::any_of(menu_.begin(), menu_.end(),
                     [](const MenuEntry& e) { return e.command == syscmd::kClose && !e.enabled; });
}

void FakeNativeWindow::DefaultSysCommand(unsigned command) {
  default_handled_.push_back(command);
  switch (command) {
    case syscmd::kClose:
      // A greyed close entry switches the command off, however it arrives.
      if (!CloseGreyed()) listener_->OnCloseRequest();
      break;
    case syscmd::kMinimize:
      minimized_ = true;
      break;
    case syscmd::kRestore:
      minimized_ = false;
      break;
    default:
      // Moving (also the drag variant, move + 2) is a system loop the fake does not run.
      break;
  }
}

}  // namespace platform::fake
