#pragma once
// A top-level window of our program on the fake desktop. It keeps what was presented, so a
// test reads exactly what reached the "screen", and records what the toolkit asked of it.
#include <functional>
#include <string>
#include <vector>

#include "gfx/image.h"
#include "platform/native_window.h"

namespace platform::fake {

class FakePlatform;

class FakeNativeWindow : public NativeWindow {
 public:
  FakeNativeWindow(FakePlatform& platform, WindowId id, const WindowStyle& style,
                   WindowListener* listener);
  ~FakeNativeWindow() override;
  FakeNativeWindow(const FakeNativeWindow&) = delete;
  FakeNativeWindow& operator=(const FakeNativeWindow&) = delete;

  // NativeWindow
  WindowId Id() const override { return id_; }
  void SetCaption(std::string_view utf8) override;
  void SetIcon(const gfx::Image& icon) override { icon_ = icon; }
  void SetTaskbarTitle(std::string_view utf8) override { taskbar_title_ = utf8; }
  void SetClientRect(const Rect& screen) override;
  Rect ClientRect() const override;
  unsigned Dpi() const override { return dpi_; }
  Rect FrameExtents() override {
    ++extents_looks_;
    return extents_;
  }
  void SetOwner(NativeWindow* owner) override;
  void Show(ShowAnimation animation, const gfx::Image& picture) override;
  void Hide() override;
  void Minimize() override { minimized_ = true; }
  bool Visible() const override;
  void BringToFront() override;
  void SetEnabled(bool enabled) override { enabled_ = enabled; }
  void Present(const gfx::Image& back_buffer, const Rect& dirty) override;
  void ReleasePicture() override { presented_ = gfx::Image(); }
  void SetCapture(bool capture) override;
  void SetCursor(Cursor c) override { cursor_ = c; }
  void AppendMenuItem(unsigned command, std::string_view text) override;
  void EnableMenuItem(unsigned command, bool enabled) override;
  std::vector<MenuEntry> MenuEntries() const override { return menu_; }
  void DefaultSysCommand(unsigned command) override;

  // Test side.
  WindowListener* Listener() const { return listener_; }
  const WindowStyle& Style() const { return style_; }
  const std::string& Caption() const { return caption_; }
  const std::string& TaskbarTitle() const { return taskbar_title_; }
  const gfx::Image& Icon() const { return icon_; }
  bool Enabled() const { return enabled_; }
  bool Minimized() const { return minimized_; }
  Cursor CurrentCursor() const { return cursor_; }
  WindowId OwnerId() const { return owner_; }
  ShowAnimation LastAnimation() const { return last_animation_; }
  int ShowCount() const { return shows_; }
  bool CloseGreyed() const;
  // What the screen shows of the window's client area: everything presented so far.
  const gfx::Image& Presented() const { return presented_; }
  int PresentCount() const { return presents_; }
  const std::vector<Rect>& PresentedRects() const { return present_rects_; }
  // Every client rectangle the toolkit set, in order.
  const std::vector<Rect>& ClientRectHistory() const { return rect_history_; }
  // Commands that reached the system's default handling, in order.
  const std::vector<unsigned>& DefaultHandled() const { return default_handled_; }
  // The frame sizes the fake reports (left, top, right, bottom widths). A change goes to the
  // listener at the next dispatch, as a window manager's does; the client area keeps its
  // place and size.
  void SetFrameExtents(const Rect& e);
  // How often the toolkit asked for them (a real window manager may take a while to answer).
  int ExtentsLooks() const { return extents_looks_; }
  // The window goes to a monitor of `dpi` with its client area's top-left at `client_origin`,
  // as a drag across a seam between monitors takes it there: the system asks the listener
  // for the client size at the new DPI (ClientSizeAtDpi; without an answer it scales the
  // client size itself) and proposes that rectangle, which reaches the listener's
  // OnDpiChanged at the next dispatch. The window itself stays where the toolkit puts it.
  void MoveToDpi(unsigned dpi, Point client_origin);
  // The platform went first: from now on the window only keeps what it was given.
  void Detach() { platform_ = nullptr; }

 private:
  // Delivers `event` from the loop, with the client area's rectangle at that time.
  void Dispatch(std::function<void(WindowListener&, const Rect&)> event);

  FakePlatform* platform_;
  WindowId id_;
  WindowStyle style_;
  WindowListener* listener_;
  unsigned dpi_;
  Rect extents_;
  int extents_looks_ = 0;
  std::string caption_;
  std::string taskbar_title_;
  gfx::Image icon_;
  bool enabled_ = true;
  bool minimized_ = false;
  Cursor cursor_ = Cursor::kArrow;
  WindowId owner_ = kNoWindow;
  ShowAnimation last_animation_ = ShowAnimation::kNone;
  int shows_ = 0;
  gfx::Image presented_;
  int presents_ = 0;
  std::vector<Rect> present_rects_;
  std::vector<Rect> rect_history_;
  std::vector<MenuEntry> menu_;
  std::vector<unsigned> default_handled_;
};

}  // namespace platform::fake
