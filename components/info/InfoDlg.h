#pragma once
// The Info dialog (unit InfoDlg): the about box both programs share. Start reading at
// ShowInfo below, then TInfo's handlers in InfoDlg.cpp in the order they run: FormCreate
// once at program start, FormShow at each opening (the first also draws the backdrop), the
// closing paths (each asks the marquee to stop before it closes), FormClose.
//
// Each program creates the form hidden right after its main form and keeps it to the end;
// the main forms open it from their window menu's "&Info" entry (kInfoCommand).
#include <cstdint>
#include <span>
#include <string_view>

#include "components/info/KestLabel.h"
#include "components/info/backdrop.h"
#include "components/info/marquee.h"
#include "toolkit/controls/bevel.h"
#include "toolkit/controls/flat_button.h"
#include "toolkit/controls/gauge.h"
#include "toolkit/controls/image.h"
#include "toolkit/controls/label.h"
#include "toolkit/controls/menus.h"
#include "toolkit/controls/paint_box.h"
#include "toolkit/forms/forms.h"
#include "toolkit/forms/random.h"
#include "toolkit/forms/timer.h"

namespace info {

// The window-menu command of the main forms' "&Info" entry.
inline constexpr unsigned kInfoCommand = 0xF200;

class TInfo : public tk::TForm {
 public:
  // Reads the form from its stored layout "TINFO"; FormCreate runs once the application's
  // CreateForm has made it.
  explicit TInfo(tk::TComponent* owner);
  TInfo(tk::TComponent* owner, std::span<const std::uint8_t> stored_layout);
  ~TInfo() override;

  // Controls of the stored layout, in its order; StaticClass publishes each beside its name,
  // and reading the layout fills them (a layout without one, or with one of another class,
  // is refused).
  tk::TBevel* Bevel2 = nullptr;
  tk::TBevel* Bevel1 = nullptr;
  tk::TBevel* Bevel3 = nullptr;
  tk::TImage* Video = nullptr;
  tk::TImage* Sym = nullptr;
  tk::TLabel* Label1 = nullptr;
  tk::TImage* ApIcon = nullptr;
  tk::TLabel* ApName = nullptr;
  tk::TLabel* ApAge = nullptr;
  TKestLabel* EMail = nullptr;
  tk::TLabel* RAMTotal = nullptr;
  tk::TLabel* RAMFree = nullptr;
  tk::TGauge* RAM = nullptr;
  tk::TLabel* Label2 = nullptr;
  tk::TPaintBox* Ani = nullptr;
  tk::TImage* CaptionIcon = nullptr;
  TKestLabel* Web = nullptr;
  tk::TFlatButton* OK = nullptr;
  tk::TTimer* invChange = nullptr;
  tk::TTimer* aniTimer = nullptr;
  tk::TPopupMenu* CaptionMenu = nullptr;
  tk::TMenuItem* CaptionClose = nullptr;

  // Published handlers.
  void FormCreate(tk::TObject* sender);
  void FormShow(tk::TObject* sender);
  void FormClose(tk::TObject* sender, tk::TCloseAction& action);
  void FormPaint(tk::TObject* sender);
  void FormDeactivate(tk::TObject* sender);
  void OKClick(tk::TObject* sender);
  void EMailClick(tk::TObject* sender);
  void WebClick(tk::TObject* sender);
  void EMailMouseEnter(tk::TObject* sender);
  void EMailMouseLeave(tk::TObject* sender);
  void EMailMouseDown(tk::TObject* sender, tk::TMouseButton button, tk::TShiftState shift, int x,
                      int y);
  void EMailMouseUp(tk::TObject* sender, tk::TMouseButton button, tk::TShiftState shift, int x,
                    int y);
  void invChangeTimer(tk::TObject* sender);
  void aniTimerTimer(tk::TObject* sender);
  void AniPaint(tk::TObject* sender);
  void AniMouseDown(tk::TObject* sender, tk::TMouseButton button, tk::TShiftState shift, int x,
                    int y);
  void CaptionIconClick(tk::TObject* sender);

  // The state of the run, read by tests.
  Marquee& GetMarquee() { return marquee_; }
  const Backdrop& GetBackdrop() const { return backdrop_; }
  tk::TColor AccentColor() const { return accent_color_; }
  tk::TRandom& Random() { return random_; }

  static const tk::ClassInfo& StaticClass();
  const tk::ClassInfo& Class() const override { return StaticClass(); }

 private:
  friend void ShowInfo(std::string_view, std::string_view, const tk::TIcon&);
  void ShowMemory(bool with_total);
  // After a close: the back buffer, the window's picture, the backdrop and the fonts only
  // the dialog uses go; the next opening makes them again, pixel for pixel.
  void GiveBackOpeningMemory();
  // What every closing path does: the marquee first, then the close.
  void StopAndClose();
  void OpenLink(const std::string& address);
  // After the dialog has closed: tells the user about a link that could not be opened.
  void ReportUnopenedLink();

  Marquee marquee_;
  Backdrop backdrop_;
  bool backdrop_drawn_ = false;
  std::uint32_t backdrop_seed_ = 0;  // the generator's state before the backdrop's numbers
  unsigned font_mark_ = 0;           // the text engine's, when the dialog was made
  tk::TColor accent_color_ = 0;
  tk::TRandom random_;
  std::string unopened_address_;
};

// The form object, while it exists (the program creates it once).
extern TInfo* Info;

// Opens the dialog for the calling program and returns when it has closed; when it is
// already open, only brings it to the front. The icon is copied.
void ShowInfo(std::string_view name, std::string_view year, const tk::TIcon& icon);

// A main form's way to the dialog, the same in every program: FormCreate appends the "&Info"
// entry to the window menu, and SystemCommand, after the default handling, hands every
// command here; the entry's opens the dialog for the program named.
void AppendInfoEntry(tk::TCustomForm& main_form);
void ShowInfoOnCommand(unsigned command, std::string_view name, std::string_view year);

// The classes the dialog's stored layout names besides the standard controls.
void RegisterInfoClasses(tk::ClassRegistry& registry);

}  // namespace info
