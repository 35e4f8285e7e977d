#pragma once
// measure's main form (unit Measure1): TopLeft, then Enter marks a start point; from then on
// an inverting dash-dot band spans from it to the pointer straight on the screen and the
// labels show its width and height; a second Enter ends the measurement. BottomRight
// measures again from the stored start point.
//
// The procedure is a state machine over MeasureState (Idle, AwaitingStart, Measuring); every
// band is drawn exactly twice, once to show it and once to erase it.
#include <cstdint>
#include <memory>
#include <span>

#include "components/hemisphere/Hemibtn.h"
#include "components/info/InfoDlg.h"
#include "platform/desktop.h"
#include "toolkit/controls/label.h"
#include "toolkit/controls/shape.h"
#include "toolkit/forms/forms.h"
#include "toolkit/forms/timer.h"
#include "toolkit/graphics/graphics.h"
#include "toolkit/graphics/screen_canvas.h"

namespace measure {

enum TMeasureState : std::int32_t { Idle = 0, AwaitingStart = 1, Measuring = 2 };

// The instructions the form shows, as the user reads them.
inline constexpr const char* kStartInstruction =
    "Bewegen Sie die Maus zum Anfangspunkt (oben links) und drücken Sie die Eingabetaste.";
inline constexpr const char* kEndInstruction =
    "Bewegen Sie die Maus zum Endpunkt (unten rechts) und drücken Sie die Eingabetaste.";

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
  tk::TShape* Rectangle = nullptr;
  tk::TLabel* Bottom = nullptr;
  hemi::THemisphereButton* TopLeft = nullptr;
  hemi::THemisphereButton* BottomRight = nullptr;
  tk::TLabel* Right = nullptr;
  tk::TLabel* Instruction = nullptr;
  tk::TTimer* Timer = nullptr;

  // Published handlers.
  void FormCreate(tk::TObject* sender);
  void FormDestroy(tk::TObject* sender);
  void TopLeftClick(tk::TObject* sender);
  void BottomRightClick(tk::TObject* sender);
  void FormKeyPress(tk::TObject* sender, char32_t& key);
  void TimerTimer(tk::TObject* sender);

  // Every window-menu command: the default handling first, then "&Info".
  void SystemCommand(unsigned command) override;

  // The measuring state, read by tests.
  TMeasureState GetMeasureState() const { return MeasureState; }
  gfx::Point GetStartPoint() const { return StartPoint; }
  gfx::Point GetEndPoint() const { return EndPoint; }

  static const tk::ClassInfo& StaticClass();
  const tk::ClassInfo& Class() const override { return StaticClass(); }

 private:
  platform::Desktop& Desktop() const;
  // Draws the band from StartPoint to EndPoint; on a band that stands, this erases it.
  void DrawBand();

  TMeasureState MeasureState = Idle;
  // The start point survives the end of a measurement; BottomRight measures from it again.
  gfx::Point StartPoint;
  // The corner opposite StartPoint of the band last drawn.
  gfx::Point EndPoint;
  // The canvas that draws on the whole screen, with the screen's handle.
  std::unique_ptr<tk::TScreenCanvas> ScreenCanvas;
};

}  // namespace measure
