#include "toolkit/controls/menu_popup.h"

#include <algorithm>

#include "gfx/raster_ops.h"
#include "toolkit/controls/accel_text.h"
#include "toolkit/controls/style_painter.h"
#include "toolkit/forms/application.h"

namespace tk {

namespace {

constexpr int kMinTextWidth = 40;
// The unrolling takes about as long as the system's own menu animation.
constexpr int kUnrollSteps = 10;
constexpr unsigned kUnrollStepMs = 15;

// The part of `image` at `r`, as an image of its own.
gfx::Image Crop(const gfx::Image& image, const gfx::Rect& r) {
  gfx::Image part(r.Width(), r.Height());
  gfx::BitBlt(part, 0, 0, r.Width(), r.Height(), image, r.left, r.top, gfx::Rop::kSrcCopy);
  return part;
}

}  // namespace

MenuPopupWindow::MenuPopupWindow(platform::Platform& platform, std::vector<PopupItem> items,
                                 unsigned dpi)
    : platform_(platform), items_(std::move(items)) {
  canvas_.Font().SetHeight(gfx::ScaleToDpi(canvas_.Font().Height(), dpi));
  Layout();
}

MenuPopupWindow::~MenuPopupWindow() {
  if (window_) {
    window_->SetCapture(false);
    window_->Hide();
  }
}

void MenuPopupWindow::Layout() {
  // Measured on a scratch canvas with the menu font: the window does not exist yet.
  gfx::Image scratch(1, 1);
  canvas_.BindImage(&scratch);
  const style::MenuMetrics m;
  const int item_h = style::MenuItemHeight(canvas_);
  int text_w = kMinTextWidth;
  for (const PopupItem& item : items_) {
    if (item.IsSeparator()) continue;
    text_w = std::max(text_w, style::MenuItemTextWidth(canvas_, item.caption, item.is_default));
  }
  canvas_.BindImage(nullptr);
  const int inner_w = m.text_left + text_w + m.text_right;
  int y = m.frame;
  rects_.clear();
  for (const PopupItem& item : items_) {
    const int h = item.IsSeparator() ? m.separator_height : item_h;
    rects_.push_back({m.frame, y, m.frame + inner_w, y + h});
    y += h;
  }
  size_ = {inner_w + 2 * m.frame, y + m.frame};
}

void MenuPopupWindow::Paint() {
  if (!window_) return;
  PaintBuffer();
  window_->Present(buffer_, buffer_.Bounds());
}

void MenuPopupWindow::PaintBuffer() {
  canvas_.BindImage(&buffer_);
  style::PaintMenuFrame(canvas_, buffer_.Bounds());
  for (std::size_t i = 0; i < items_.size(); ++i) {
    const PopupItem& item = items_[i];
    if (item.IsSeparator()) {
      style::PaintMenuSeparator(canvas_, rects_[i]);
      continue;
    }
    style::PaintMenuItem(canvas_, rects_[i],
                         {.caption = item.caption,
                          .highlighted = highlight_ == i,
                          .enabled = item.enabled,
                          .is_default = item.is_default,
                          .checked = item.checked});
  }
  canvas_.BindImage(nullptr);
}

void MenuPopupWindow::Unroll(const gfx::Rect& final_rect, unsigned slide) {
  const bool horizontal = (slide & (kSlideFromLeft | kSlideFromRight)) != 0;
  const bool vertical = (slide & (kSlideFromTop | kSlideFromBottom)) != 0;
  const int w = final_rect.Width(), h = final_rect.Height();
  for (int step = 1; step < kUnrollSteps; ++step) {
    const int sw = horizontal ? std::max(1, w * step / kUnrollSteps) : w;
    const int sh = vertical ? std::max(1, h * step / kUnrollSteps) : h;
    // A menu coming in from the right grows leftwards from its right edge and shows its
    // left part first, as if pushed in from there; likewise for the other sides.
    const int left = (slide & kSlideFromRight) ? final_rect.right - sw : final_rect.left;
    const int top = (slide & kSlideFromBottom) ? final_rect.bottom - sh : final_rect.top;
    const int src_x = (slide & kSlideFromLeft) ? w - sw : 0;
    const int src_y = (slide & kSlideFromTop) ? h - sh : 0;
    window_->SetClientRect(gfx::Rect::FromSize(left, top, sw, sh));
    const gfx::Image part = Crop(buffer_, gfx::Rect::FromSize(src_x, src_y, sw, sh));
    // The first step shows the window with its picture; the later ones put theirs.
    if (step == 1) {
      window_->Show(platform::ShowAnimation::kNone, part);
    } else {
      window_->Present(part, part.Bounds());
    }
    platform_.Figures().Sleep(kUnrollStepMs);
  }
  window_->SetClientRect(final_rect);
}

std::optional<std::size_t> MenuPopupWindow::Run(gfx::Point top_left, unsigned slide) {
  if (items_.empty() || window_) return std::nullopt;
  platform::WindowStyle style;
  style.frame = platform::FrameStyle::kPopup;
  style.minimize_box = false;
  window_ = platform_.CreateNativeWindow(style, this);
  const gfx::Rect final_rect =
      gfx::Rect::FromSize(top_left.x, top_left.y, size_.width, size_.height);
  buffer_ = gfx::Image(size_.width, size_.height);
  if (slide != kSlideNone) {
    PaintBuffer();
    Unroll(final_rect, slide);
  } else {
    window_->SetClientRect(final_rect);
  }
  Paint();
  window_->Show(platform::ShowAnimation::kNone, buffer_);
  window_->SetCapture(true);

  // The application losing activation closes the menu; the popup window itself is never
  // activated, so it learns of that from the application after each round of events.
  const bool was_active = Application != nullptr && Application->Active();
  while (!done_) {
    // The application's round also paints what handlers running meanwhile changed.
    if (Application != nullptr) {
      Application->HandleMessage();
      if ((was_active && !Application->Active()) || Application->Terminated()) Cancel();
    } else {
      platform_.Loop().WaitAndDispatch();
    }
  }

  window_->SetCapture(false);
  window_->Hide();
  window_.reset();
  return chosen_;
}

void MenuPopupWindow::Cancel() {
  done_ = true;
  platform_.Loop().Wake();
}

void MenuPopupWindow::Choose(std::size_t i) {
  chosen_ = i;
  Cancel();
}

bool MenuPopupWindow::Selectable(std::size_t i) const {
  return i < items_.size() && !items_[i].IsSeparator() && items_[i].enabled;
}

std::optional<std::size_t> MenuPopupWindow::ItemAt(gfx::Point p) const {
  for (std::size_t i = 0; i < rects_.size(); ++i) {
    if (rects_[i].Contains(p) && !items_[i].IsSeparator()) return i;
  }
  return std::nullopt;
}

void MenuPopupWindow::SetHighlight(std::optional<std::size_t> i) {
  if (highlight_ == i) return;
  highlight_ = i;
  Paint();
}

void MenuPopupWindow::MoveHighlight(int direction) {
  const std::size_t n = items_.size();
  std::size_t at = highlight_ ? *highlight_ : (direction > 0 ? n - 1 : 0);
  // Separators are skipped; greyed items can be highlighted but not chosen, as classic
  // menus do. At most one full round, so a menu of separators cannot spin.
  for (std::size_t step = 0; step < n; ++step) {
    at = direction > 0 ? (at + 1) % n : (at + n - 1) % n;
    if (!items_[at].IsSeparator()) {
      SetHighlight(at);
      return;
    }
  }
}

bool MenuPopupWindow::HandleKey(int key) {
  namespace k = platform::key;
  switch (key) {
    case k::kUp:
      MoveHighlight(-1);
      return true;
    case k::kDown:
      MoveHighlight(1);
      return true;
    case k::kReturn:
      if (highlight_ && Selectable(*highlight_)) Choose(*highlight_);
      return true;
    case k::kEscape:
    case k::kMenu:
    case k::kF10:
      Cancel();
      return true;
    default:
      return false;
  }
}

bool MenuPopupWindow::HandleChar(char32_t c) {
  if (c < 0x20) return false;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (!Selectable(i)) continue;
    const AccelText t = ParseAccelText(items_[i].caption, AccelMarks::kShown);
    if (SameAccelChar(t.accel, c)) {
      Choose(i);
      return true;
    }
  }
  return false;
}

void MenuPopupWindow::OnExpose(const gfx::Rect&) {
  Paint();
}

void MenuPopupWindow::OnMouseDown(platform::MouseButton, platform::ShiftState, gfx::Point p) {
  if (!gfx::Rect{0, 0, size_.width, size_.height}.Contains(p)) {
    Cancel();
    return;
  }
  pressed_inside_ = true;
  SetHighlight(ItemAt(p));
}

void MenuPopupWindow::OnMouseMove(platform::ShiftState, gfx::Point p) {
  SetHighlight(ItemAt(p));
}

void MenuPopupWindow::OnMouseUp(platform::MouseButton, platform::ShiftState, gfx::Point p) {
  const std::optional<std::size_t> i = ItemAt(p);
  if (i && Selectable(*i)) {
    Choose(*i);
    return;
  }
  // A release outside after a press inside (the user changed their mind) closes; one that
  // merely ends the click that opened the menu does not.
  if (pressed_inside_ && !gfx::Rect{0, 0, size_.width, size_.height}.Contains(p)) Cancel();
  pressed_inside_ = false;
}

void MenuPopupWindow::OnMouseLeave() {
  SetHighlight(std::nullopt);
}

void MenuPopupWindow::OnKeyDown(int key, platform::ShiftState) {
  HandleKey(key);
}

void MenuPopupWindow::OnChar(char32_t c) {
  HandleChar(c);
}

void MenuPopupWindow::OnActivate(bool active) {
  if (!active) Cancel();
}

}  // namespace tk
