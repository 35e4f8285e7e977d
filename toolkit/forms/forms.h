#pragma once
// Forms: the top-level windows of a program. A form owns one native window (made by Handle()
// alone: on first use, or as soon as a stored layout has set the frame), a back buffer of its
// client size into which it and its controls paint, and the dispatch of pointer and keyboard
// input to its controls.
//
// Painting follows the model written down in control.h: Invalidate adds to the form's dirty
// rectangle; when the loop next runs (also inside ProcessMessages) the form paints the dirty
// rectangle (background, OnPaint, then every visible control that meets it, in order) and
// presents it. Drawing outside that cycle only marks what it touched for presenting.
//
// Size: a form keeps its client size (ClientWidth, ClientHeight, as stored layouts give it);
// Width and Height are the outer size with the window's frame. Until the window tells its
// frame (when it is made, when a stored form has been read, and whenever the frame changes)
// the frame counts as nothing; the client size is kept when it comes.
//
// Showing: the form paints its whole picture first and hands it to the window's Show, so the
// window appears with it and asks nothing back on the way.
//
// Closing: Close() on a modal form only sets ModalResult; the modal loop completes the close
// after the handler that asked has returned. Destroying a form (Release, caFree) waits until
// no handler is running, so a form may close itself from inside any of its handlers.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "gfx/image.h"
#include "platform/native_window.h"
#include "toolkit/forms/control.h"
#include "toolkit/graphics/graphics.h"

namespace tk {

class ClassRegistry;
class FormWindowListener;

class TCustomForm : public TWinControl {
 public:
  explicit TCustomForm(TComponent* owner);
  ~TCustomForm() override;

  // Reads the stored layout `resource` (the form class's name in capitals, "TFORM1") into
  // this form, creating its controls with the application's class registry (or `classes`).
  // Fills the fields the form class declares (ClassBuilder::Field). Throws when the resource
  // is missing or damaged, or lacks what the class declares; nothing half-read stays behind.
  void ReadStoredLayout(std::string_view resource);
  // The same from the bytes of a stored layout (a program's form reads its own resource, or
  // what a test hands it).
  void ReadStoredLayout(std::span<const std::uint8_t> stored);
  void ReadStoredLayout(std::string_view resource, const ClassRegistry& classes);
  // The bytes of the stored layout `resource`; throws when the program holds none.
  static std::vector<std::uint8_t> StoredLayoutBytes(std::string_view resource);
  // Fires OnCreate, once. TApplication::CreateForm calls it after the constructor; code that
  // makes a form with `new` calls it itself.
  void AfterConstruction();
  // Fires OnDestroy, once, while the derived form is still whole. The application and
  // Release call it before deleting a form; a plain `delete` skips it.
  void BeforeDestruction();

  TFormBorderStyle BorderStyle() const { return border_style_; }
  void SetBorderStyle(TFormBorderStyle s);
  TBorderIcons BorderIcons() const { return border_icons_; }
  void SetBorderIcons(TBorderIcons icons);
  TFormStyle FormStyle() const { return form_style_; }
  void SetFormStyle(TFormStyle s);
  TPosition Position() const { return position_; }
  void SetPosition(TPosition p) { position_ = p; }
  int ClientWidth() const { return client_width_; }
  void SetClientWidth(int w);
  int ClientHeight() const { return client_height_; }
  void SetClientHeight(int h);
  gfx::Rect ClientRect() const override { return {0, 0, client_width_, client_height_}; }
  bool KeyPreview() const { return key_preview_; }
  void SetKeyPreview(bool v) { key_preview_ = v; }
  // The window's icon; the setter copies.
  const TIcon& Icon() const { return icon_; }
  void SetIcon(const TIcon& icon);

  void SetBounds(int left, int top, int width, int height) override;
  void SetVisible(bool v) override;
  bool SizeStored() const override { return false; }
  std::vector<TComponent*> GetChildren() const override;

  void Show();
  void Hide();
  // Shows the form and makes it the one window that takes input until its ModalResult is
  // set; returns that result. The form is owned by the active form while it is up.
  TModalResult ShowModal();
  // The same, owned by `owner` (shown) instead: a box that outlives the form it was asked
  // for from.
  TModalResult ShowModal(TCustomForm& owner);
  bool Modal() const { return modal_; }
  TModalResult ModalResult() const { return modal_result_; }
  void SetModalResult(TModalResult r) { modal_result_ = r; }
  // Closes: OnClose decides (hide by default); closing the main form ends the program. On a
  // modal form only sets ModalResult to mrCancel.
  void Close();
  // Hides now and frees the form once no handler is running any more.
  void Release();
  // Shows the window with an animation (the buffer is painted first, so the animation shows
  // the form's content); returns when it is on the screen.
  void AnimateShow(platform::ShowAnimation animation);
  void BringToFront();
  bool Active() const { return active_; }
  // Lets go of the pointer a control of this form holds (a press that hands the pointer to
  // the system's move loop ends here, without a click).
  void ReleaseCapture();

  // Every system command reaches this: from the window menu, the frame and the keyboard.
  // The base gives it to the system's default handling; a form that extends its window menu
  // calls the base first, then acts on its own command numbers.
  virtual void SystemCommand(unsigned command);
  // The window menu: an entry appended after the frame's own, and greying an entry by its
  // command number. A greyed close command stays off however the close is asked for.
  void AppendMenuItem(unsigned command, std::string_view text);
  void EnableMenuItem(unsigned command, bool enabled);
  std::vector<platform::MenuEntry> MenuEntries() const;

  TWinControl* ActiveControl() const { return active_control_; }
  void SetActiveControl(TWinControl* c);
  // Tab and Shift+Tab: the next focusable control in tab order, or the one before.
  enum class TabDirection { kForward, kBackward };
  void SelectNext(TabDirection direction);

  // The native window, made on first use when an application exists (null otherwise).
  platform::NativeWindow* Handle();
  bool HasWindow() const { return window_ != nullptr; }
  // Screen position of the client area's top-left pixel.
  gfx::Point ClientOrigin() const;
  // The DPI the form is shown at: the one the application is told to use (the environment's
  // override) or else its window's; 96 without a window.
  unsigned WindowDpi();
  // The client size the layout takes at `dpi`.
  gfx::Size ClientSizeAtDpi(unsigned dpi) const;

  TNotifyEvent OnCreate;
  TNotifyEvent OnDestroy;
  TNotifyEvent OnShow;
  TNotifyEvent OnHide;
  TCloseEvent OnClose;
  TNotifyEvent OnPaint;
  TNotifyEvent OnActivate;
  TNotifyEvent OnDeactivate;

  // For the toolkit: the painting machinery.
  gfx::Image& BackBuffer() {
    EnsurePixels();
    return back_buffer_;
  }
  // Whether the back buffer holds pixels yet: a form that has been neither shown nor painted
  // keeps none (a hidden dialog costs no memory until it shows); the first show paints all
  // of it, so nothing drawn before could have been seen.
  bool HoldsPixels() const { return !pixels_deferred_; }
  // A hidden form gives back its back buffer and its window's picture, as before its first
  // show; the next show paints it whole again. Nothing for a visible form.
  void ReleasePixels();
  void InvalidateRect(const gfx::Rect& r);
  // Paints `r` now (background first) and presents it now.
  void RepaintRect(const gfx::Rect& r);
  // Paints what is dirty and presents what changed; the loop calls this for every form.
  void UpdateNow();
  // Something moved, appeared or vanished: the controls' canvases are bound anew.
  void LayoutChanged();
  void ControlDestroying(TControl* c);
  // A control was hidden or disabled: whatever it held of the pointer or focus goes.
  void ControlUnavailable(TControl* c);
  // Where the paint cycle stands, for tests and for the loop.
  gfx::Rect DirtyRect() const { return dirty_; }
  gfx::Rect PendingPresent() const { return present_; }

  void Paint() override;
  void TextChanged() override;
  void FontChanged() override;
  void OwnPropertiesRead() override;
  void Loaded() override;

  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }

 protected:
  DesignedLayout CurrentLayout() const override;
  // The client area keeps its place on the screen and takes the scaled size in one move;
  // then the controls follow.
  void ChangeScale(const DesignedLayout& designed) override;

 private:
  friend class FormWindowListener;
  friend class TApplication;

  // Window.
  platform::WindowStyle StyleForWindow() const;
  void CreateWindowNow();
  void PlaceWindow();
  // The outer size takes `frame` around the client size, which stays.
  void TakeFrame(const gfx::Rect& frame);
  // Painting.
  void PaintRegion(const gfx::Rect& r);
  void PaintTree(TControl* c, const gfx::Rect& region, const gfx::Rect& parent_clip);
  void BindCanvasTree(TControl* c, const gfx::Rect& parent_clip, bool visible);
  void MarkPresent(const gfx::Rect& r);
  // Paints what is dirty for the window's Show, which puts all of it.
  void PaintForShow();
  void ResizeBackBuffer();
  void EnsurePixels();
  // Input from the window, already guarded against exceptions.
  bool InputAllowed() const;
  void HandleMouseDown(TMouseButton b, TShiftState s, gfx::Point p);
  void HandleMouseMove(TShiftState s, gfx::Point p);
  void HandleMouseUp(TMouseButton b, TShiftState s, gfx::Point p);
  // The window lost the pointer capture: the press under way ends without a release.
  void HandleCaptureLost();
  void HandleMouseLeave();
  // A right click the form takes (on the bare form, or on a control that leaves it to the
  // form), at client point `p`: the form's popup menu, else the window menu where the frame
  // brings none of its own.
  void FormRightClick(gfx::Point p);
  void HandleKeyDown(int key, TShiftState s);
  void HandleChar(char32_t c);
  void HandleSysCommand(unsigned command);
  void HandleCloseRequest();
  void HandleActivate(bool active);
  void BringModalForward();
  void HandleWindowMenuRequest(gfx::Point screen);
  void HandleMoved(gfx::Point client);
  void HandleFrameExtents(const gfx::Rect& frame);
  // The window went to a display of another DPI (or the desktop's scale changed); the
  // client area goes to `suggested`'s place when the system proposes one.
  void HandleDpiChanged(unsigned dpi, const gfx::Rect& suggested);
  void HandleExpose(const gfx::Rect& r);
  // Another program destroyed the window: the end of the form (of the program, for the
  // main form).
  void HandleWindowDestroyed();
  void SetHover(TControl* c);
  void UpdateCursor();
  bool CloseGreyed() const;
  // Completing a close: OnClose, then hide (or free) as it decides.
  void DoClose();
  TModalResult RunModal(TCustomForm* owner);
  void CloseModal();
  void EnableModalDisabled();
  void ApplyFocusOnShow();
  bool HandleAccelerator(char32_t c);

  std::unique_ptr<FormWindowListener> listener_;
  std::unique_ptr<platform::NativeWindow> window_;
  TFormBorderStyle border_style_ = bsSizeable;
  TBorderIcons border_icons_ = biSystemMenu | biMinimize | biMaximize;
  TFormStyle form_style_ = fsNormal;
  TPosition position_ = poDesigned;
  int client_width_ = 0;
  int client_height_ = 0;
  bool key_preview_ = false;
  TIcon icon_;
  bool style_dirty_ = false;
  // The window's frame as the outer size counts it.
  gfx::Rect frame_;
  // The window was destroyed by someone else: a new one is made when the form shows again.
  bool window_gone_ = false;
  // Callbacks of the window running now (the window must not be replaced under them).
  int window_callbacks_ = 0;
  std::vector<platform::MenuEntry> appended_menu_;
  std::vector<std::pair<unsigned, bool>> menu_states_;

  gfx::Image back_buffer_;
  bool pixels_deferred_ = true;
  gfx::Rect dirty_;
  gfx::Rect present_;
  bool painting_ = false;

  bool created_ = false;
  bool destroyed_ = false;
  bool active_ = false;
  bool modal_ = false;
  bool closing_ = false;
  TModalResult modal_result_ = mrNone;
  std::vector<TCustomForm*> modal_disabled_;

  TControl* capture_ = nullptr;
  TControl* hover_ = nullptr;
  TControl* click_target_ = nullptr;
  // The control whose handler runs now; cleared when that handler frees it.
  TControl* dispatching_ = nullptr;
  bool bare_right_press_ = false;
  TWinControl* active_control_ = nullptr;
  bool swallow_char_ = false;
};

// The form class that stored layouts name.
class TForm : public TCustomForm {
 public:
  explicit TForm(TComponent* owner);
  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }
};

}  // namespace tk
