#include "components/info/InfoDlg.h"

#include <string>
#include <utility>

#include "components/info/info_texts.h"
#include "components/info/system_figures.h"
#include "platform/types.h"
#include "toolkit/controls/message_box.h"
#include "toolkit/forms/application.h"
#include "toolkit/model/class_builder.h"

namespace info {

TInfo* Info = nullptr;

namespace {

// The move command plus 2: the system moves the window with the pointer until the release.
constexpr unsigned kMoveByPointerCommand = platform::syscmd::kMove + 2;
constexpr int kShowAnimationMs = 200;

platform::Platform& Platform() {
  return tk::Application->Platform();
}

}  // namespace

TInfo::TInfo(tk::TComponent* owner) : TInfo(owner, StoredLayoutBytes("TINFO")) {}

TInfo::TInfo(tk::TComponent* owner, std::span<const std::uint8_t> stored_layout)
    : tk::TForm(owner) {
  // The fonts first used from here on are the dialog's own (the main form has been made and
  // drawn): at each close they go, and the next opening opens them again.
  font_mark_ = Platform().Text().MarkFonts();
  ReadStoredLayout(stored_layout);
  if (!Info) Info = this;
}

TInfo::~TInfo() {
  if (Info == this) Info = nullptr;
}

void TInfo::FormCreate(tk::TObject*) {
  tk::Application->ProcessMessages();
  // Every way to close the dialog stops the marquee first; the system's close would not.
  EnableMenuItem(platform::syscmd::kClose, false);
  random_.Randomize(Platform().Figures());
  EMail->SetCaption(kDeveloperName);
  EMail->SetHint(DeveloperEMail());
  Canvas().Brush().SetStyle(tk::bsClear);
}

void TInfo::FormShow(tk::TObject*) {
  // Drawn at the first opening, not at the start: nothing sees the picture before, and the
  // generator has drawn no other number since it was seeded, so the colour and places are
  // the ones the start would have drawn. The picture's memory is no part of every run.
  if (!backdrop_drawn_) {
    backdrop_seed_ = random_.Seed();
    backdrop_ = DrawBackdrop(*Video, *Sym, random_);
    backdrop_drawn_ = true;
  } else if (!Video->Picture().Graphic()) {
    // Given back at the last close: drawn again from the numbers the first drawing took,
    // on a generator of its own, so the picture is the same and the run's sequence moves
    // on as if it had been kept.
    tk::TRandom replay;
    replay.SetSeed(backdrop_seed_);
    DrawBackdrop(*Video, *Sym, replay);
  }
  marquee_.Calibrate(Platform().Figures());
  invChange->SetEnabled(true);
  aniTimer->SetEnabled(true);
  ShowMemory(true);
  accent_color_ = ChooseAccentColor(random_);
  const gfx::Rect screen = Platform().GetDesktop().PrimaryMonitor();
  SetBounds(screen.left + screen.Width() / 2 - Width() / 2,
            screen.top + screen.Height() / 2 - Height() / 2, Width(), Height());
  tk::Application->OnDeactivate =
      tk::TNotifyEvent([this](tk::TObject* sender) { FormDeactivate(sender); }, "FormDeactivate");
  BringToFront();
  AnimateShow(platform::ShowAnimation::kGrowFromCentre);
  Refresh();
  OK->Repaint();
}

void TInfo::ShowMemory(bool with_total) {
  platform::SystemFigures& figures = Platform().Figures();
  const PhysicalMemory m = GetPhysicalMemory(figures);
  if (with_total) {
    RAMTotal->SetCaption("Gesamt: " + FormatSize(m.total, 1, figures));
    RAM->SetMaxValue(m.total);
  }
  RAMFree->SetCaption("Frei: " + FormatSize(m.free, 1, figures));
  // Against the total of the show; a free figure above it leaves the bar at its start, as
  // the gauge keeps its position within its range.
  RAM->SetProgress(RAM->MaxValue() - m.free);
}

void TInfo::FormClose(tk::TObject*, tk::TCloseAction&) {
  marquee_.Release();
  invChange->SetEnabled(false);
  // A close before the start had run must not let it run later on the hidden dialog.
  aniTimer->SetEnabled(false);
  tk::Application->OnDeactivate = tk::TNotifyEvent();
}

void TInfo::FormPaint(tk::TObject*) {
  FormPaintGeometry g;
  g.width = Width();
  g.height = Height();
  g.band_top = Video->Top() + Video->Height();
  g.accent = accent_color_;
  g.form_color = Color();
  g.ok = OK->BoundsRect();
  g.name = ApName->Caption();
  g.dpi = Dpi();
  PaintGradientsAndNames(Canvas(), g);
}

void TInfo::GiveBackOpeningMemory() {
  // The dialog is shown for moments in a long run: between openings it keeps only what
  // redraws it the same (the generator's state, the emblem, the layout), not even the fonts
  // it drew with.
  if (Visible()) return;
  ReleasePixels();
  Video->Picture().Clear();
  Platform().Text().ForgetFontsSince(font_mark_);
}

void TInfo::StopAndClose() {
  marquee_.RequestStop();
  Close();
}

void TInfo::FormDeactivate(tk::TObject*) {
  StopAndClose();
}

void TInfo::OKClick(tk::TObject*) {
  StopAndClose();
}

void TInfo::OpenLink(const std::string& address) {
  // The dialog closes either way; a failure is told once it has gone, over the main form,
  // so the message is not lost with the dialog.
  if (!Platform().GetShell().Open(address)) unopened_address_ = address;
  OKClick(this);
}

void TInfo::ReportUnopenedLink() {
  if (unopened_address_.empty()) return;
  const std::string address = std::move(unopened_address_);
  unopened_address_.clear();
  tk::TCustomForm* main = tk::Application->MainForm();
  if (!main || main == this) return;
  // The name the user knows the program by: its window's (the application title may differ).
  tk::ShowMessageBox(*main, main->Caption(), UnopenedLinkText(address));
}

void TInfo::EMailClick(tk::TObject*) {
  OpenLink("mailto:" + std::string(DeveloperEMail()));
}

void TInfo::WebClick(tk::TObject*) {
  OpenLink(std::string(MakerWebAddress()));
}

void TInfo::EMailMouseEnter(tk::TObject*) {
  EMail->Font().SetStyle(tk::kFontUnderline);
}

void TInfo::EMailMouseLeave(tk::TObject*) {
  EMail->Font().SetStyle(0);
}

void TInfo::EMailMouseDown(tk::TObject* sender, tk::TMouseButton, tk::TShiftState, int, int) {
  if (auto* label = dynamic_cast<tk::TLabel*>(sender)) label->Font().SetColor(tk::clRed);
}

void TInfo::EMailMouseUp(tk::TObject* sender, tk::TMouseButton, tk::TShiftState, int, int) {
  if (auto* label = dynamic_cast<tk::TLabel*>(sender)) label->Font().SetColor(tk::clYellow);
}

void TInfo::invChangeTimer(tk::TObject*) {
  ShowMemory(false);
}

void TInfo::aniTimerTimer(tk::TObject*) {
  marquee_.Start(*Ani, *aniTimer, random_);
}

void TInfo::AniPaint(tk::TObject*) {
  marquee_.Paint(*Ani);
}

void TInfo::AniMouseDown(tk::TObject*, tk::TMouseButton button, tk::TShiftState, int, int) {
  if (button != tk::mbLeft) return;
  ReleaseCapture();
  SystemCommand(kMoveByPointerCommand);
}

void TInfo::CaptionIconClick(tk::TObject*) {
  const gfx::Point p = Platform().GetDesktop().CursorPos();
  CaptionMenu->SetMenuAnimation(tk::maRightToLeft | tk::maTopToBottom);
  CaptionMenu->Popup(p.x, p.y);
  CaptionMenu->SetMenuAnimation(0);
}

void ShowInfo(std::string_view name, std::string_view year, const tk::TIcon& icon) {
  if (!Info) return;
  if (Info->Visible()) {
    Info->BringToFront();
    return;
  }
  Info->SetIcon(icon);
  Info->ApName->SetCaption(name);
  Info->ApAge->SetCaption(YearLine(year));
  Info->ApIcon->SetIcon(icon);
  Info->marquee_.MarqueeText = MakeMarqueeText(name, year);
  Info->CaptionIcon->SetIcon(Info->Icon());
  Info->ShowModal();
  Info->GiveBackOpeningMemory();
  Info->ReportUnopenedLink();
}

void AppendInfoEntry(tk::TCustomForm& main_form) {
  main_form.AppendMenuItem(kInfoCommand, "&Info");
}

void ShowInfoOnCommand(unsigned command, std::string_view name, std::string_view year) {
  if (command == kInfoCommand) ShowInfo(name, year, tk::Application->Icon());
}

const tk::ClassInfo& TInfo::StaticClass() {
  static const tk::ClassInfo info = tk::ClassBuilder<TInfo>("TInfo", &tk::TForm::StaticClass())
                                        .Field("Bevel2", &TInfo::Bevel2)
                                        .Field("Bevel1", &TInfo::Bevel1)
                                        .Field("Bevel3", &TInfo::Bevel3)
                                        .Field("Video", &TInfo::Video)
                                        .Field("Sym", &TInfo::Sym)
                                        .Field("Label1", &TInfo::Label1)
                                        .Field("ApIcon", &TInfo::ApIcon)
                                        .Field("ApName", &TInfo::ApName)
                                        .Field("ApAge", &TInfo::ApAge)
                                        .Field("EMail", &TInfo::EMail)
                                        .Field("RAMTotal", &TInfo::RAMTotal)
                                        .Field("RAMFree", &TInfo::RAMFree)
                                        .Field("RAM", &TInfo::RAM)
                                        .Field("Label2", &TInfo::Label2)
                                        .Field("Ani", &TInfo::Ani)
                                        .Field("CaptionIcon", &TInfo::CaptionIcon)
                                        .Field("Web", &TInfo::Web)
                                        .Field("OK", &TInfo::OK)
                                        .Field("invChange", &TInfo::invChange)
                                        .Field("aniTimer", &TInfo::aniTimer)
                                        .Field("CaptionMenu", &TInfo::CaptionMenu)
                                        .Field("CaptionClose", &TInfo::CaptionClose)
                                        .Handler("FormCreate", &TInfo::FormCreate)
                                        .Handler("FormShow", &TInfo::FormShow)
                                        .Handler("FormClose", &TInfo::FormClose)
                                        .Handler("FormPaint", &TInfo::FormPaint)
                                        .Handler("FormDeactivate", &TInfo::FormDeactivate)
                                        .Handler("OKClick", &TInfo::OKClick)
                                        .Handler("EMailClick", &TInfo::EMailClick)
                                        .Handler("WebClick", &TInfo::WebClick)
                                        .Handler("EMailMouseEnter", &TInfo::EMailMouseEnter)
                                        .Handler("EMailMouseLeave", &TInfo::EMailMouseLeave)
                                        .Handler("EMailMouseDown", &TInfo::EMailMouseDown)
                                        .Handler("EMailMouseUp", &TInfo::EMailMouseUp)
                                        .Handler("invChangeTimer", &TInfo::invChangeTimer)
                                        .Handler("aniTimerTimer", &TInfo::aniTimerTimer)
                                        .Handler("AniPaint", &TInfo::AniPaint)
                                        .Handler("AniMouseDown", &TInfo::AniMouseDown)
                                        .Handler("CaptionIconClick", &TInfo::CaptionIconClick)
                                        .Build();
  return info;
}

void RegisterInfoClasses(tk::ClassRegistry& registry) {
  RegisterKestLabelClass(registry);
}

}  // namespace info
