#include "brennik/Brennik1.h"

#include <string>
#include <string_view>
#include <vector>

#include "toolkit/forms/application.h"
#include "toolkit/model/class_builder.h"

namespace brennik {

TForm1::TForm1(tk::TComponent* owner) : TForm1(owner, StoredLayoutBytes("TFORM1")) {}

TForm1::TForm1(tk::TComponent* owner, std::span<const std::uint8_t> stored_layout)
    : tk::TForm(owner) {
  ReadStoredLayout(stored_layout);
}

TForm1::~TForm1() = default;

platform::Desktop& TForm1::Desktop() const {
  return tk::Application->Platform().GetDesktop();
}

void TForm1::FormCreate(tk::TObject*) {
  tk::Application->SetHintHidePause(4000);
  SetIcon(tk::Application->Icon());
  info::AppendInfoEntry(*this);
  ScreenCanvas = std::make_unique<tk::TScreenCanvas>(Desktop());
  // At width 5 the dash style does not apply: the frame is a solid inverted band, and
  // drawing the same rectangle again restores the screen exactly.
  ScreenCanvas->Canvas().Pen().SetWidth(5);
  ScreenCanvas->Canvas().Pen().SetMode(tk::pmNot);
  ScreenCanvas->Canvas().Pen().SetStyle(tk::psDash);
  ScreenCanvas->Canvas().Brush().SetStyle(tk::bsClear);
}

void TForm1::FormDestroy(tk::TObject*) {
  // Closing while the Window button is held must not leave a frame standing on the screen.
  if (WinTimer) WinTimer->SetEnabled(false);
  EraseOutline();
  ScreenCanvas.reset();
}

void TForm1::WindowMouseDown(tk::TObject*, tk::TMouseButton, tk::TShiftState, int, int) {
  WinTimer->SetEnabled(true);
}

void TForm1::WinTimerTimer(tk::TObject*) {
  platform::Desktop& desktop = Desktop();
  const platform::Desktop::Step step(desktop);
  const gfx::Point p = desktop.CursorPos();
  PickedWindow = desktop.WindowFromPoint(p);
  if (PickedWindow == platform::kNoWindow) return;
  // Child controls and owned dialogs both lead up to the window the user sees as a whole.
  PickedWindow = desktop.ClimbToTop(PickedWindow);
  const std::optional<gfx::Rect> r = desktop.WindowRect(PickedWindow);
  // The window went away between the two queries: nothing to outline.
  if (!r) return;
  if (OutlineShown && *r == OutlineRect) return;
  EraseOutline();
  DrawOutline(*r);
  OutlineRect = *r;
  OutlineShown = true;
  WindowWidth->SetValue(r->right - r->left);
  WindowHeight->SetValue(r->bottom - r->top);
  WindowName->SetText(desktop.WindowCaption(PickedWindow, kCaptionLimit));
}

void TForm1::WindowMouseUp(tk::TObject*, tk::TMouseButton, tk::TShiftState, int, int) {
  WinTimer->SetEnabled(false);
  EraseOutline();
}

void TForm1::OKClick(tk::TObject*) {
  if (PickedWindow == platform::kNoWindow) return;
  platform::Desktop& desktop = Desktop();
  // The current rectangle, so that a window moved since it was picked keeps its new place;
  // a window closed since then is left alone.
  const std::optional<gfx::Rect> r = desktop.WindowRect(PickedWindow);
  if (!r) return;
  const int height = WindowHeight->Value();
  const int width = WindowWidth->Value();
  desktop.SetWindowPos(PickedWindow, r->left, r->top, width, height);
}

void TForm1::CancelClick(tk::TObject*) {
  Close();
}

void TForm1::SystemCommand(unsigned command) {
  tk::TForm::SystemCommand(command);
  info::ShowInfoOnCommand(command, "Kalvoro", "2002");
}

void TForm1::DrawOutline(const gfx::Rect& r) {
  if (ScreenCanvas) ScreenCanvas->Canvas().Rectangle(r.left, r.top, r.right, r.bottom);
}

void TForm1::EraseOutline() {
  if (!OutlineShown) return;
  DrawOutline(OutlineRect);
  OutlineShown = false;
}

const tk::ClassInfo& TForm1::StaticClass() {
  static const tk::ClassInfo info = tk::ClassBuilder<TForm1>("TForm1", &tk::TForm::StaticClass())
                                        .Field("Label1", &TForm1::Label1)
                                        .Field("Label2", &TForm1::Label2)
                                        .Field("OK", &TForm1::OK)
                                        .Field("Cancel", &TForm1::Cancel)
                                        .Field("Window", &TForm1::Window)
                                        .Field("WindowWidth", &TForm1::WindowWidth)
                                        .Field("WindowHeight", &TForm1::WindowHeight)
                                        .Field("WindowName", &TForm1::WindowName)
                                        .Field("WinTimer", &TForm1::WinTimer)
                                        .Handler("FormCreate", &TForm1::FormCreate)
                                        .Handler("FormDestroy", &TForm1::FormDestroy)
                                        .Handler("WindowMouseDown", &TForm1::WindowMouseDown)
                                        .Handler("WinTimerTimer", &TForm1::WinTimerTimer)
                                        .Handler("WindowMouseUp", &TForm1::WindowMouseUp)
                                        .Handler("OKClick", &TForm1::OKClick)
                                        .Handler("CancelClick", &TForm1::CancelClick)
                                        .Build();
  return info;
}

}  // namespace brennik
