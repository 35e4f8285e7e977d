#pragma once
// The application object: the one per program, reachable as tk::Application as in the
// classic libraries (the only global the toolkit has). It owns the forms, runs the loop,
// paints what became dirty after each round of events, frees released forms once no
// handler is running, and tells the program when it lost activation.
//
//   platform::fake::FakePlatform fake;          // or CreateNativePlatform()
//   tk::TApplication app(fake);
//   app.Initialize();
//   app.SetTitle("Kalvoro");
//   app.CreateForm<TForm1>();
//   app.Run();
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "toolkit/forms/menu_host.h"
#include "toolkit/graphics/graphics.h"
#include "toolkit/graphics/graphics_context.h"
#include "toolkit/model/class_info.h"
#include "toolkit/model/component.h"
#include "toolkit/model/types.h"

namespace tk {

class TApplication;
class TControl;
class TCustomForm;
class HintController;

extern TApplication* Application;

// The screen as the program sees it.
class TScreen {
 public:
  explicit TScreen(TApplication& app) : app_(app) {}
  int Width() const;
  int Height() const;
  // The form of ours that was activated last and is still shown (the main form otherwise).
  TCustomForm* ActiveForm() const;
  int FormCount() const;
  TCustomForm* Forms(int i) const;

 private:
  TApplication& app_;
};

// Where the program is: Screen()->Width(). Null while there is no application.
TScreen* Screen();

using TExceptionEvent = TEvent<TObject*, const std::exception&>;

class TApplication : public TComponent {
 public:
  explicit TApplication(platform::Platform& platform);
  ~TApplication() override;

  platform::Platform& Platform() { return platform_; }
  TScreen& GetScreen() { return screen_; }
  // The classes stored forms may name; the toolkit's own (TForm, TTimer) are registered.
  ClassRegistry& Classes() { return classes_; }

  void Initialize() {}
  const std::string& Title() const { return title_; }
  // The text of the program's taskbar entry, on every form's window.
  void SetTitle(std::string_view title);
  // Loaded from the MAINICON resource when the program has one.
  const TIcon& Icon() const { return icon_; }
  void SetIcon(const TIcon& icon) { icon_.Assign(icon); }
  int HintPause() const { return hint_pause_; }
  void SetHintPause(int ms) { hint_pause_ = ms; }
  int HintHidePause() const { return hint_hide_pause_; }
  void SetHintHidePause(int ms) { hint_hide_pause_ = ms; }
  // The DPI every form is shown at whatever its window's display says, when the environment
  // names one (dpi_override.h); nothing otherwise.
  std::optional<unsigned> DpiOverride() const { return dpi_override_; }
  void SetDpiOverride(std::optional<unsigned> dpi) { dpi_override_ = dpi; }
  bool ShowMainForm() const { return show_main_form_; }
  void SetShowMainForm(bool v) { show_main_form_ = v; }

  // Creates a form owned by the application; the first one becomes the main form. Its
  // OnCreate runs when the constructor has finished.
  template <typename T>
  T* CreateForm() {
    T* form = new T(this);
    FormCreated(form);
    return form;
  }
  template <typename T>
  void CreateForm(T*& ref) {
    ref = CreateForm<T>();
  }
  TCustomForm* MainForm() const { return main_form_; }

  // Shows the main form (unless ShowMainForm is off) and dispatches until it closes or
  // Terminate is called.
  void Run();
  // Shows the main form now, as Run would: forms created after this call (a hidden dialog
  // read from its layout) do not delay its first frame. Run finds it shown.
  void ShowMainFormNow();
  // Dispatches everything that is waiting, due timers included, then paints and presents
  // what changed. Safe to call from inside any handler.
  void ProcessMessages();
  // Waits for the next event, dispatches it, then paints and presents.
  void HandleMessage();
  void Terminate() { terminated_ = true; }
  bool Terminated() const { return terminated_; }
  // The system ends the program (a signal, the end of the session, the main form's window
  // destroyed by another program): what stands on the screen is erased now, nothing draws
  // there after, and then Terminate, so the loops on the stack return through their own
  // stops. Timers tick no more once the program is terminated.
  void EndProgram();
  // Whether one of our windows is the active one.
  bool Active() const { return active_; }

  TNotifyEvent OnActivate;
  TNotifyEvent OnDeactivate;
  // A handler threw: what the program wants done with it (the default writes it to the
  // error stream; nothing is shown to the user).
  TExceptionEvent OnException;
  void HandleException(const std::exception& e);

  // The one menu host: every popup menu and the window menu open through it, and it takes
  // the keyboard while a menu is open. The controls library installs it; installing another
  // gives back the one installed before. Null while none is installed (no menus open then).
  std::unique_ptr<MenuHost> SetMenuHost(std::unique_ptr<MenuHost> host);
  MenuHost* Menus() const { return menus_.get(); }

  // For the toolkit.
  const std::vector<TCustomForm*>& Forms() const { return forms_; }
  void AddForm(TCustomForm* f);
  void RemoveForm(TCustomForm* f);
  // Frees the form once no handler is on the stack any more.
  void ReleaseForm(TCustomForm* f);
  void FormActivated(TCustomForm* f, bool active);
  TCustomForm* LastActiveForm() const { return last_active_; }
  void ControlDestroying(TControl* c);
  HintController& Hints() { return *hints_; }
  // Handlers running now (window events, timer ticks); released forms wait for zero.
  int DispatchDepth() const { return depth_; }
  // Counts a handler as running for its lifetime, and turns what it throws into
  // HandleException, so nothing escapes into the window system's code.
  class DispatchScope {
   public:
    DispatchScope();
    ~DispatchScope();
    DispatchScope(const DispatchScope&) = delete;
    DispatchScope& operator=(const DispatchScope&) = delete;

   private:
    TApplication* app_;
  };
  template <typename F>
  static void Dispatch(F&& f) {
    DispatchScope scope;
    try {
      f();
    } catch (const std::exception& e) {
      if (Application) Application->HandleException(e);
    }
  }

  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }

 private:
  void FormCreated(TCustomForm* f);
  void Idle();
  void FreeReleased();
  void CheckDeactivation();

  platform::Platform& platform_;
  // Every canvas draws text and resolves colours through the platform while the application
  // stands.
  GraphicsContext graphics_;
  GraphicsContext::Install graphics_installed_;
  TScreen screen_;
  ClassRegistry classes_;
  std::string title_;
  TIcon icon_;
  int hint_pause_ = 500;
  int hint_hide_pause_ = 2500;
  bool show_main_form_ = true;
  std::optional<unsigned> dpi_override_;
  TCustomForm* main_form_ = nullptr;
  TCustomForm* last_active_ = nullptr;
  std::vector<TCustomForm*> forms_;
  std::vector<TCustomForm*> released_;
  bool terminated_ = false;
  bool active_ = false;
  std::optional<platform::TimerId> deactivation_check_;
  int depth_ = 0;
  std::unique_ptr<HintController> hints_;
  std::unique_ptr<MenuHost> menus_;
};

}  // namespace tk
