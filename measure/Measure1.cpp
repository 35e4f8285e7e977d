#include "measure/Measure1.h"

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/forms/application.h"
#include "toolkit/model/class_builder.h"

namespace measure {
namespace {

// A plain number of pixels, without unit and without adding one for the end pixel.
std::string Distance(int from, int to) {
  return std::to_string(std::llabs(static_cast<long long>(to) - from));
}

}  // namespace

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
  SetIcon(tk::Application->Icon());
  info::AppendInfoEntry(*this);
  ScreenCanvas = std::make_unique<tk::TScreenCanvas>(Desktop());
  // A hollow brush leaves the inside and the gaps of the dash-dot line untouched; the
  // inverting pen makes a second draw of the same band restore the screen exactly.
  ScreenCanvas->Canvas().Brush().SetStyle(tk::bsClear);
  ScreenCanvas->Canvas().Pen().SetStyle(tk::psDashDot);
  ScreenCanvas->Canvas().Pen().SetMode(tk::pmNot);
}

void TForm1::FormDestroy(tk::TObject*) {
  // Closing in the middle of a measurement must not leave the band on the screen.
  if (MeasureState == Measuring) {
    if (Timer) Timer->SetEnabled(false);
    DrawBand();
    MeasureState = Idle;
  }
  ScreenCanvas.reset();
}

void TForm1::TopLeftClick(tk::TObject*) {
  // A click during a measurement ends it first, so that no band is left behind when the
  // next Enter replaces both corners.
  if (MeasureState == Measuring) {
    Timer->SetEnabled(false);
    DrawBand();
  }
  Instruction->SetCaption(kStartInstruction);
  MeasureState = AwaitingStart;
  Bottom->SetCaption("");
  Right->SetCaption("");
}

void TForm1::BottomRightClick(tk::TObject*) {
  // The band standing from the old end point goes before a new one starts at the start
  // point; the timer keeps running into the new measurement.
  if (MeasureState == Measuring) DrawBand();
  MeasureState = AwaitingStart;
  char32_t line_feed = 10;
  FormKeyPress(this, line_feed);
}

void TForm1::FormKeyPress(tk::TObject*, char32_t& key) {
  if (key != 13 && key != 10) return;
  switch (MeasureState) {
    case Idle:
      break;
    case AwaitingStart:
      // Ctrl+Enter (line feed) keeps the stored start point.
      if (key == 13) StartPoint = Desktop().CursorPos();
      EndPoint = StartPoint;
      Instruction->SetCaption(kEndInstruction);
      MeasureState = Measuring;
      DrawBand();
      Timer->SetEnabled(true);
      break;
    case Measuring:
      Timer->SetEnabled(false);
      Instruction->SetCaption("");
      DrawBand();
      MeasureState = Idle;
      break;
  }
}

void TForm1::TimerTimer(tk::TObject*) {
  const gfx::Point p = Desktop().CursorPos();
  if (p == EndPoint) return;
  DrawBand();
  EndPoint = p;
  DrawBand();
  Right->SetCaption(Distance(StartPoint.y, EndPoint.y));
  Bottom->SetCaption(Distance(StartPoint.x, EndPoint.x));
}

void TForm1::SystemCommand(unsigned command) {
  tk::TForm::SystemCommand(command);
  info::ShowInfoOnCommand(command, "Trelquist", "2002");
}

void TForm1::DrawBand() {
  if (ScreenCanvas)
    ScreenCanvas->Canvas().Rectangle(StartPoint.x, StartPoint.y, EndPoint.x, EndPoint.y);
}

const tk::ClassInfo& TForm1::StaticClass() {
  static const tk::ClassInfo info = tk::ClassBuilder<TForm1>("TForm1", &tk::TForm::StaticClass())
                                        .Field("Rectangle", &TForm1::Rectangle)
                                        .Field("Bottom", &TForm1::Bottom)
                                        .Field("TopLeft", &TForm1::TopLeft)
                                        .Field("BottomRight", &TForm1::BottomRight)
                                        .Field("Right", &TForm1::Right)
                                        .Field("Instruction", &TForm1::Instruction)
                                        .Field("Timer", &TForm1::Timer)
                                        .Handler("FormCreate", &TForm1::FormCreate)
                                        .Handler("FormDestroy", &TForm1::FormDestroy)
                                        .Handler("TopLeftClick", &TForm1::TopLeftClick)
                                        .Handler("BottomRightClick", &TForm1::BottomRightClick)
                                        .Handler("FormKeyPress", &TForm1::FormKeyPress)
                                        .Handler("TimerTimer", &TForm1::TimerTimer)
                                        .Build();
  return info;
}

}  // namespace measure
