#include "toolkit/forms/hint_window.h"

#include <algorithm>
#include <cstdint>

#include "gfx/dpi_scale.h"
#include "gfx/draw.h"
#include "platform/text_engine.h"
#include "toolkit/graphics/color_resolve.h"
#include "toolkit/model/colors.h"

namespace tk {
namespace {

constexpr int kPadX = 3;
constexpr int kPadY = 1;

// The forms' own face and size.
platform::FontSpec HintFont(unsigned dpi) {
  platform::FontSpec font;
  font.height = gfx::ScaleToDpi(font.height, dpi);
  return font;
}

}  // namespace

HintWindow::HintWindow(platform::Platform& platform) : platform_(platform) {}

HintWindow::~HintWindow() = default;

void HintWindow::ShowAt(const std::string& text, gfx::Point screen, gfx::Point pointer,
                        unsigned dpi) {
  if (!window_) {
    platform::WindowStyle style;
    style.frame = platform::FrameStyle::kPopup;
    style.stay_on_top = true;
    window_ = platform_.CreateNativeWindow(style, this);
  }
  platform::TextEngine& engine = platform_.Text();
  const platform::FontSpec font = HintFont(dpi);
  const platform::TextExtent ext = engine.Measure(font, text);
  const int pad_x = gfx::ScaleToDpi(kPadX, dpi);
  const int pad_y = gfx::ScaleToDpi(kPadY, dpi);
  const int w = ext.width + 2 * pad_x + 2;
  const int h = ext.height + 2 * pad_y + 2;
  buffer_ = gfx::Image(w, h);
  buffer_.Fill(ColorToRGB(clInfoBk));
  gfx::Pen frame;
  frame.color = ColorToRGB(clInfoText);
  gfx::ApplySpans(buffer_, gfx::RectangleFrameSpans(frame, 0, 0, w, h), frame.color,
                  gfx::PenMode::kCopy);
  engine.Draw(buffer_, buffer_.Bounds(), 1 + pad_x, 1 + pad_y, font, text, ColorToRGB(clInfoText),
              platform::TextRendering::kAntialiased);
  // Kept on the work area of the monitor under the pointer, never onto another monitor: near
  // its right edge the hint moves inwards; near its bottom (or a task bar) it goes above the
  // pointer, where moving it up would cover the pointer and what it points at.
  const gfx::Rect area = platform_.GetDesktop().WorkAreaAt(pointer);
  const int below = screen.y;
  const int y0 = std::int64_t{below} + h > area.bottom ? pointer.y - h : below;
  const int x = std::clamp(screen.x, area.left, std::max(area.left, area.right - w));
  const int y = std::clamp(y0, area.top, std::max(area.top, area.bottom - h));
  window_->SetCaption(text);
  window_->SetClientRect(gfx::Rect::FromSize(x, y, w, h));
  window_->Show(platform::ShowAnimation::kNone, buffer_);
}

void HintWindow::Hide() {
  if (window_) window_->Hide();
}

bool HintWindow::Visible() const {
  return window_ && window_->Visible();
}

void HintWindow::OnExpose(const gfx::Rect& r) {
  if (window_) window_->Present(buffer_, r);
}

}  // namespace tk
