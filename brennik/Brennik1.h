#pragma once
// Brennik's main form (unit Brennik1): press on the Window button, drag onto any window, and
// the top-level window under the pointer is outlined straight on the screen while its
// caption and size fill the fields; OK gives the picked window the typed size in place.
//
// The controls come from the stored layout "TFORM1"; the handlers below are published under
// their names so that the layout binds them. The picking state is the form's own and is
// never stored.
#include <cstdint>
#include <memory>
#include <span>

#include "components/hemisphere/Hemibtn.h"
#include "components/info/InfoDlg.h"
#include "platform/desktop.h"
#include "toolkit/controls/edit.h"
#include "toolkit/controls/label.h"
#include "toolkit/controls/spin_edit.h"
#include "toolkit/forms/forms.h"
#include "toolkit/forms/timer.h"
#include "toolkit/graphics/graphics.h"
#include "toolkit/graphics/screen_canvas.h"

namespace brennik {

// GetWindowTextA with a 255-byte buffer gives at most this many characters.
inline constexpr std::size_t kCaptionLimit = 254;

class TForm1 : public tk::TForm {
 public:
  // Reads the form from its stored layout "TFORM1" (FormCreate runs once it is made, when
  // the application's CreateForm calls AfterConstruction).
  explicit TForm1(tk::TComponent* owner);
  // Reads the form from the given stored layout instead.
  TForm1(tk::TComponent* owner, std::span<const std::uint8_t> stored_layout);
  ~TForm1() override;

  // Controls of the stored layout, in its order; StaticClass publishes each beside its name,
  // and reading the layout fills them (a layout without one, or with one of another class,
  // is refused).
  tk::TLabel* Label1 = nullptr;
  tk::TLabel* Label2 = nullptr;
  hemi::THemisphereButton* OK = nullptr;
  hemi::THemisphereButton* Cancel = nullptr;
  hemi::THemisphereButton* Window = nullptr;
  tk::TSpinEdit* WindowWidth = nullptr;
  tk::TSpinEdit* WindowHeight = nullptr;
  tk::TEdit* WindowName = nullptr;
  tk::TTimer* WinTimer = nullptr;

  // Published handlers.
  void FormCreate(tk::TObject* sender);
  void FormDestroy(tk::TObject* sender);
  void WindowMouseDown(tk::TObject* sender, tk::TMouseButton button, tk::TShiftState shift, int x,
                       int y);
  void WinTimerTimer(tk::TObject* sender);
  void WindowMouseUp(tk::TObject* sender, tk::TMouseButton button, tk::TShiftState shift, int x,
                     int y);
  void OKClick(tk::TObject* sender);
  void CancelClick(tk::TObject* sender);

  // Every window-menu command: the default handling first, then "&Info".
  void SystemCommand(unsigned command) override;

  // The picking state, read by tests.
  platform::WindowId GetPickedWindow() const { return PickedWindow; }
  const gfx::Rect& GetOutlineRect() const { return OutlineRect; }
  bool GetOutlineShown() const { return OutlineShown; }

  static const tk::ClassInfo& StaticClass();
  const tk::ClassInfo& Class() const override { return StaticClass(); }

 private:
  platform::Desktop& Desktop() const;
  void DrawOutline(const gfx::Rect& r);
  // Erases the outline if one stands on the screen.
  void EraseOutline();

  // The top-level window found by the last picking step; none when it found no window.
  platform::WindowId PickedWindow = platform::kNoWindow;
  // The window rectangle last drawn as the outline, and whether it stands on the screen.
  gfx::Rect OutlineRect;
  bool OutlineShown = false;
  // The canvas that draws on the whole screen, with the screen's handle.
  std::unique_ptr<tk::TScreenCanvas> ScreenCanvas;
};

}  // namespace brennik
