#include "platform/fake/fake_desktop.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <utility>

#include "base/utf8.h"
#include "platform/common/saturated.h"
#include "platform/fake/fake_screen_canvas.h"

namespace platform::fake {

FakeDesktop::FakeDesktop(Size screen)
    : screen_(std::max(1, screen.width), std::max(1, screen.height)),
      primary_{0, 0, screen_.Width(), screen_.Height()} {
  // A mid-grey desktop: inverting it gives a different colour, so a frame left standing
  // shows in a comparison, and white or black test windows stand out from it.
  screen_.Fill(0x808040);
}

FakeWindowSpec* FakeDesktop::Find(WindowId w) {
  for (auto& e : windows_) {
    if (e.desc.id == w) return &e.desc;
  }
  return nullptr;
}

const FakeWindowSpec* FakeDesktop::Find(WindowId w) const {
  const Entry* e = FindEntry(w);
  return e ? &e->desc : nullptr;
}

const FakeDesktop::Entry* FakeDesktop::FindEntry(WindowId w) const {
  if (w == kNoWindow) return nullptr;
  for (const auto& e : windows_) {
    if (e.desc.id == w) return &e;
  }
  return nullptr;
}

WindowId FakeDesktop::AddWindow(FakeWindowSpec desc) {
  if (desc.id == kNoWindow) {
    while (Exists(next_id_)) ++next_id_;
    desc.id = next_id_++;
  } else if (Exists(desc.id)) {
    throw std::invalid_argument("fake desktop: window id is taken");
  }
  if (desc.parent != kNoWindow && !Exists(desc.parent)) {
    throw std::invalid_argument("fake desktop: the parent window does not exist");
  }
  const WindowId id = desc.id;
  windows_.push_back({std::move(desc), false});
  MoveToTop(id);
  return id;
}

void FakeDesktop::RemoveWindow(WindowId w) {
  std::vector<WindowId> doomed{w};
  for (std::size_t i = 0; i < doomed.size(); ++i) {
    for (const auto& e : windows_) {
      if (e.desc.parent == doomed[i]) doomed.push_back(e.desc.id);
    }
  }
  std::erase_if(windows_, [&](const Entry& e) {
    return std::find(doomed.begin(), doomed.end(), e.desc.id) != doomed.end();
  });
  // Owned windows outlive their owner here (the owner link simply dangles to nothing).
  for (auto& e : windows_) {
    if (std::find(doomed.begin(), doomed.end(), e.desc.owner) != doomed.end()) {
      e.desc.owner = kNoWindow;
    }
  }
}

void FakeDesktop::SetRect(WindowId w, const Rect& r) {
  if (auto* s = Find(w)) s->rect = r;
}

void FakeDesktop::SetCaption(WindowId w, std::string caption) {
  if (auto* s = Find(w)) s->caption = std::move(caption);
}

void FakeDesktop::SetVisible(WindowId w, bool visible) {
  if (auto* s = Find(w)) s->visible = visible;
}

void FakeDesktop::SetTopmost(WindowId w, bool topmost) {
  if (auto* s = Find(w)) {
    s->topmost = topmost;
    MoveToTop(w);
  }
}

void FakeDesktop::SetOwner(WindowId w, WindowId owner) {
  if (auto* s = Find(w)) s->owner = owner;
}

void FakeDesktop::SetOverlay(WindowId w, bool overlay) {
  for (auto& e : windows_) {
    if (e.desc.id == w) e.overlay = overlay;
  }
}

bool FakeDesktop::IsOverlay(WindowId w) const {
  const Entry* e = FindEntry(w);
  return e && e->overlay;
}

void FakeDesktop::MoveToTop(WindowId w) {
  auto it = std::find_if(windows_.begin(), windows_.end(),
                         [&](const Entry& e) { return e.desc.id == w; });
  if (it == windows_.end()) return;
  Entry moved = std::move(*it);
  windows_.erase(it);
  // Topmost windows stay above all others; a normal window goes just below the first
  // topmost top-level window. An owned window lives in its owner's band, so it can always
  // come above its owner.
  auto pos = windows_.end();
  if (IsTopLevel(moved.desc) && !EffectiveTopmost(moved.desc)) {
    pos = std::find_if(windows_.begin(), windows_.end(), [&](const Entry& e) {
      return IsTopLevel(e.desc) && EffectiveTopmost(e.desc);
    });
  }
  windows_.insert(pos, std::move(moved));
}

bool FakeDesktop::EffectiveTopmost(const FakeWindowSpec& s) const {
  const FakeWindowSpec* w = &s;
  // Bounded by the number of windows, so an owner loop cannot hang the walk.
  for (std::size_t i = 0; w && i <= windows_.size(); ++i) {
    if (w->topmost) return true;
    w = Find(w->owner);
  }
  return false;
}

void FakeDesktop::Raise(WindowId w) {
  const FakeWindowSpec* s = Find(w);
  if (!s) return;
  MoveToTop(w);
  // What it owns comes along, above it.
  std::vector<WindowId> owned;
  for (const auto& e : windows_) {
    if (e.desc.owner == w && e.desc.id != w) owned.push_back(e.desc.id);
  }
  for (WindowId o : owned) Raise(o);
}

std::vector<WindowId> FakeDesktop::StackingOrder() const {
  std::vector<WindowId> out;
  for (auto it = windows_.rbegin(); it != windows_.rend(); ++it) {
    if (IsTopLevel(it->desc)) out.push_back(it->desc.id);
  }
  return out;
}

WindowId FakeDesktop::DeepestChildAt(WindowId w, Point p) const {
  for (auto it = windows_.rbegin(); it != windows_.rend(); ++it) {
    const FakeWindowSpec& s = it->desc;
    if (s.parent == w && s.visible && s.rect.Contains(p)) return DeepestChildAt(s.id, p);
  }
  return w;
}

WindowId FakeDesktop::WindowFromPoint(Point p) {
  if (step_depth_ == 0) ++picks_outside_steps_;
  for (auto it = windows_.rbegin(); it != windows_.rend(); ++it) {
    const FakeWindowSpec& s = it->desc;
    if (!IsTopLevel(s) || !s.visible || it->overlay || !s.rect.Contains(p)) continue;
    return DeepestChildAt(s.id, p);
  }
  return kNoWindow;
}

WindowId FakeDesktop::Parent(WindowId w) {
  const FakeWindowSpec* s = Find(w);
  if (!s) return kNoWindow;
  if (s->parent != kNoWindow) return s->parent;
  const FakeWindowSpec* owner = Find(s->owner);
  if (!owner || !owner->visible) return kNoWindow;
  // On a ring of owners every window is the top, so a climb stops.
  const FakeWindowSpec* cur = owner;
  for (std::size_t i = 0; cur && i <= windows_.size(); ++i) {
    if (cur->owner == w) return kNoWindow;
    cur = cur->parent == kNoWindow ? Find(cur->owner) : nullptr;
  }
  return s->owner;
}

void FakeDesktop::SetMonitors(std::vector<Monitor> monitors) {
  std::stable_partition(monitors.begin(), monitors.end(),
                        [](const Monitor& m) { return m.primary; });
  monitors_ = std::move(monitors);
}

std::vector<Monitor> FakeDesktop::Monitors() {
  if (!monitors_.empty()) return monitors_;
  return Desktop::Monitors();
}

Rect FakeDesktop::PrimaryMonitor() {
  return monitors_.empty() ? primary_ : monitors_.front().area;
}

Rect FakeDesktop::WorkAreaAt(Point p) {
  if (!monitors_.empty()) return platform::MonitorAt(monitors_, p).work_area;
  if (work_areas_.empty()) return {0, 0, screen_.Width(), screen_.Height()};
  std::vector<Monitor> areas;
  for (const Rect& r : work_areas_) areas.push_back({.area = r, .work_area = r});
  return platform::MonitorAt(areas, p).work_area;
}

std::optional<Rect> FakeDesktop::WindowRect(WindowId w) {
  const FakeWindowSpec* s = Find(w);
  if (!s) return std::nullopt;
  return s->rect;
}

std::string FakeDesktop::WindowCaption(WindowId w, std::size_t max_chars) {
  const FakeWindowSpec* s = Find(w);
  if (!s) return {};
  // Well-formed and cut as the X11 desktop gives a caption: each broken sequence one U+FFFD.
  return std::string(base::utf8::CutReplacing(base::utf8::ReplaceMalformed(s->caption), max_chars));
}

bool FakeDesktop::SetWindowPos(WindowId w, int x, int y, int width, int height) {
  calls_.push_back({w, x, y, width, height});
  FakeWindowSpec* s = Find(w);
  if (!s) return false;
  // Stored as asked, negative sizes included: the fake shows what the program sent, with
  // edges beyond an int held at its ends.
  s->rect = {x, y, SaturatedInt(std::int64_t{x} + width), SaturatedInt(std::int64_t{y} + height)};
  s->visible = true;
  if (IsTopLevel(*s)) Raise(w);
  if (moved_hook_) moved_hook_(w);
  return true;
}

gfx::SpanList FakeDesktop::ShownSpans(WindowId w, const gfx::SpanList& spans) const {
  auto shows_at = [&](Point p) {
    for (auto it = windows_.rbegin(); it != windows_.rend(); ++it) {
      const FakeWindowSpec& s = it->desc;
      if (IsTopLevel(s) && s.visible && s.rect.Contains(p)) return s.id == w;
    }
    return false;
  };
  gfx::SpanList out;
  for (const gfx::Span& s : spans) {
    int run = s.x0;
    for (int x = s.x0; x <= s.x1; ++x) {
      if (x < s.x1 && shows_at({x, s.y})) continue;
      if (x > run) out.push_back({s.y, run, x});
      run = x + 1;
    }
  }
  return out;
}

void FakeDesktop::PresentOnScreen(WindowId w, Point client_origin, const gfx::Image& buffer,
                                  const Rect& dirty) {
  if (!presents_reach_screen_) return;
  const Rect area = dirty.Intersect(buffer.Bounds())
                        .Offset(client_origin.x, client_origin.y)
                        .Intersect(screen_.Bounds());
  gfx::SpanList rows;
  for (int y = area.top; y < area.bottom; ++y) rows.push_back({y, area.left, area.right});
  for (const gfx::Span& s : ShownSpans(w, rows)) {
    for (int x = s.x0; x < s.x1; ++x) {
      screen_.SetPixel(x, s.y, buffer.Pixel(x - client_origin.x, s.y - client_origin.y) & 0xFFFFFF);
    }
  }
}

std::unique_ptr<ScreenCanvas> FakeDesktop::OpenScreenCanvas() {
  return std::make_unique<FakeScreenCanvas>(*this);
}

}  // namespace platform::fake
