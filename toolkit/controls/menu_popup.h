#pragma once
// The window a popup menu shows in, and the loop that runs while it is open. It knows
// nothing of components: it gets the items as plain values and reports which was chosen.
//
// Pointer: the window holds the capture, so a press outside it reaches it too and closes
// the menu; a release over an enabled item chooses it. Keyboard (delivered by the menu host,
// which the active form hands its keys while the menu is open, see HandleKey/HandleChar): Up
// and Down move the highlight, Enter chooses, Escape closes, an accelerator letter chooses
// its item.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gfx/dpi_scale.h"
#include "gfx/image.h"
#include "platform/platform.h"
#include "toolkit/graphics/graphics.h"

namespace tk {

// Where an unrolling menu comes in from; any combination, nothing for a plain show.
enum SlideFrom : unsigned {
  kSlideNone = 0,
  kSlideFromLeft = 1,
  kSlideFromRight = 2,
  kSlideFromTop = 4,
  kSlideFromBottom = 8,
};

struct PopupItem {
  std::string caption;  // with '&' marks; "-" is a separator
  bool enabled = true;
  bool is_default = false;
  bool checked = false;
  bool IsSeparator() const { return caption == "-"; }
};

class MenuPopupWindow final : public platform::WindowListener {
 public:
  // Laid out in the menu font at `dpi`, the scale of the form it opens for.
  MenuPopupWindow(platform::Platform& platform, std::vector<PopupItem> items,
                  unsigned dpi = gfx::kDesignDpi);
  ~MenuPopupWindow() override;
  MenuPopupWindow(const MenuPopupWindow&) = delete;
  MenuPopupWindow& operator=(const MenuPopupWindow&) = delete;

  // Shows the menu with its top-left at `top_left` (where the menu host placed it), runs
  // the platform's loop until it closes and hides it again. The index of the chosen item,
  // or nothing. With `slide`, the menu first unrolls from those sides over about 150 ms,
  // its content sliding in with the growing edge.
  std::optional<std::size_t> Run(gfx::Point top_left, unsigned slide = kSlideNone);
  // Ends Run without a choice; safe to call from handlers running inside the loop.
  void Cancel();
  bool HandleKey(int key);
  bool HandleChar(char32_t c);

  // Layout, valid after construction: the window's size and each item's rectangle.
  gfx::Size WindowSize() const { return size_; }
  gfx::Rect ItemRect(std::size_t i) const { return rects_.at(i); }
  std::optional<std::size_t> Highlighted() const { return highlight_; }
  platform::NativeWindow* Window() const { return window_.get(); }

  // platform::WindowListener
  void OnExpose(const gfx::Rect& r) override;
  void OnMouseDown(platform::MouseButton b, platform::ShiftState s, gfx::Point p) override;
  void OnMouseMove(platform::ShiftState s, gfx::Point p) override;
  void OnMouseUp(platform::MouseButton b, platform::ShiftState s, gfx::Point p) override;
  void OnMouseLeave() override;
  void OnKeyDown(int key, platform::ShiftState s) override;
  void OnChar(char32_t c) override;
  void OnSysCommand(unsigned) override {}
  void OnCloseRequest() override { Cancel(); }
  void OnMoved(gfx::Point) override {}
  void OnActivate(bool active) override;
  void OnWindowMenuRequest(gfx::Point) override {}

 private:
  void Layout();
  void Paint();
  void PaintBuffer();
  void Unroll(const gfx::Rect& final_rect, unsigned slide);
  void SetHighlight(std::optional<std::size_t> i);
  std::optional<std::size_t> ItemAt(gfx::Point p) const;
  bool Selectable(std::size_t i) const;
  void Choose(std::size_t i);
  void MoveHighlight(int direction);

  platform::Platform& platform_;
  std::vector<PopupItem> items_;
  std::vector<gfx::Rect> rects_;
  gfx::Size size_;
  std::unique_ptr<platform::NativeWindow> window_;
  gfx::Image buffer_;
  TCanvas canvas_;
  std::optional<std::size_t> highlight_;
  std::optional<std::size_t> chosen_;
  bool done_ = false;
  bool pressed_inside_ = false;
};

}  // namespace tk
