#pragma once
// A top-level window of ours, one class whose members live by concern: creation, frame and
// pixels (win32_window.cpp), showing (_show), input and the window's life (_events), system
// commands (_syscmd) and the window menu (_menu). Only the backend's own files include this.
#include <windows.h>

#include <memory>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

#include "platform/common/standing_drawings.h"
#include "platform/win32/utf16.h"
#include "platform/win32/win32_backend.h"
#include "platform/win32/win32_icon.h"
#include "platform/win32/win32_monitors.h"
#include "platform/win32/win32_present.h"

namespace platform::win32 {

// A dialog frame's system menu offers what a dialog box's does, Move and Close.
void TrimDialogMenu(HWND hwnd);

// The AnimateWindow flags that show a menu as the system shows its own, from its settings
// SPI_GETMENUANIMATION (`animate`) and SPI_GETMENUFADE (`fade`); nothing when menus appear
// at once.
std::optional<DWORD> MenuAnimationFlags(bool animate, bool fade);

class Win32Window final : public NativeWindow {
 public:
  Win32Window(const WindowStyle& style, WindowListener* listener, AppWindow& app,
              ScreenDrawings& drawings, const SystemMonitors& monitors);
  ~Win32Window() override;
  Win32Window(const Win32Window&) = delete;
  Win32Window& operator=(const Win32Window&) = delete;

  WindowId Id() const override { return reinterpret_cast<WindowId>(hwnd_); }
  void SetCaption(std::string_view utf8) override;
  void SetIcon(const gfx::Image& icon) override;
  void SetTaskbarTitle(std::string_view utf8) override { app_.SetTitle(utf8); }
  void SetClientRect(const Rect& screen) override;
  Rect ClientRect() const override;
  unsigned Dpi() const override { return dpi_; }
  Rect FrameExtents() override;
  void SetOwner(NativeWindow* owner) override;
  void Present(const gfx::Image& back_buffer, const Rect& dirty) override;
  void ReleasePicture() override { buffer_.reset(); }

  void Show(ShowAnimation animation, const gfx::Image& picture) override;
  void Hide() override;
  void Minimize() override;
  bool Visible() const override { return hwnd_ && IsWindowVisible(hwnd_); }
  void BringToFront() override;
  void SetEnabled(bool enabled) override;

  void SetCapture(bool capture) override;
  void SetCursor(Cursor c) override;

  void AppendMenuItem(unsigned command, std::string_view text) override;
  void EnableMenuItem(unsigned command, bool enabled) override;
  std::vector<MenuEntry> MenuEntries() const override;

  void DefaultSysCommand(unsigned command) override;

 private:
  static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp);
  // Each answers the messages of its concern, and nothing for the rest (nor for a message
  // the system is to carry out after it).
  std::optional<LRESULT> HandlePaint(UINT msg, WPARAM wp);
  std::optional<LRESULT> HandleInput(UINT msg, WPARAM wp, LPARAM lp);
  std::optional<LRESULT> HandleSysCommand(UINT msg, WPARAM wp, LPARAM lp);
  std::optional<LRESULT> HandleLifecycle(UINT msg, WPARAM wp, LPARAM lp);
  // The two messages of a move to a monitor of another DPI (win32_window_dpi.cpp).
  std::optional<LRESULT> HandleDpi(UINT msg, WPARAM wp, LPARAM lp);

  // The client area becomes `client` (screen pixels), framed for `dpi`.
  void PlaceClient(const Rect& client, unsigned dpi);
  static MouseButton ButtonOf(UINT msg);
  void ReportActive(bool active);
  void PaintFromBuffer(HDC dc, const Rect& r) const;
  // Copies `dirty` of `back_buffer` into the window's own buffer; the part taken, if any.
  std::optional<Rect> TakeIn(const gfx::Image& back_buffer, const Rect& dirty);
  void ApplyCursor() const;
  HMENU SystemMenu() const { return hwnd_ ? GetSystemMenu(hwnd_, FALSE) : nullptr; }
  bool CloseGreyed() const;
  HWND AppHwnd() const { return reinterpret_cast<HWND>(app_.Id()); }
  bool OwnedByApp() const { return hwnd_ && GetWindow(hwnd_, GW_OWNER) == AppHwnd(); }

  HWND hwnd_ = nullptr;
  WindowListener* listener_;
  AppWindow& app_;
  ScreenDrawings& drawings_;
  const SystemMonitors& monitors_;
  FrameStyle frame_;
  // The DPI the window was last told; the system's answer for the monitor can run ahead of
  // it while a WM_DPICHANGED is on its way.
  unsigned dpi_ = 96;
  std::unique_ptr<DibSection> buffer_;
  Icon big_icon_;
  Icon small_icon_;
  Cursor cursor_ = Cursor::kArrow;
  bool tracking_leave_ = false;
  bool releasing_capture_ = false;
  bool active_ = false;
  CharCombiner chars_;
  std::set<unsigned> disabled_;
  bool in_syscommand_ = false;
  unsigned syscommand_ = 0;
  LPARAM syscommand_lparam_ = 0;
};

}  // namespace platform::win32
