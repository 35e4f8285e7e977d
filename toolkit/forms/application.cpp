// TApplication: the loop, released forms, activation of the program as a whole.
#include "toolkit/forms/application.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "gfx/bmp.h"
#include "platform/resources.h"
#include "toolkit/forms/core_classes.h"
#include "toolkit/forms/dpi_override.h"
#include "toolkit/forms/forms.h"
#include "toolkit/forms/hint_controller.h"

namespace tk {

TApplication* Application = nullptr;

namespace {

// How long an activation switch between two of our own windows may take: the one that
// loses activation hears of it before the other gains it, and some window systems deliver
// the two in separate rounds.
constexpr unsigned kDeactivationDebounceMs = 100;

}  // namespace

TApplication::TApplication(platform::Platform& platform)
    : TComponent(nullptr),
      platform_(platform),
      graphics_(platform),
      graphics_installed_(graphics_),
      screen_(*this),
      dpi_override_(DpiOverrideFromEnvironment()) {
  if (Application) throw std::logic_error("there is already an application object");
  Application = this;
  hints_ = std::make_unique<HintController>(*this);
  RegisterToolkitCoreClasses(classes_);
  platform_.Loop().SetEndRequestHandler([this] { Dispatch([this] { EndProgram(); }); });
  try {
    icon_.LoadFromResource("MAINICON");
  } catch (const std::exception&) {
    // A program without its own icon shows the system's.
  }
}

TApplication::~TApplication() {
  platform_.Loop().SetEndRequestHandler({});
  if (deactivation_check_) platform_.Loop().StopTimer(*deactivation_check_);
  // Forms first, while the application (and the global) still stand: their handlers and
  // destructors may use it.
  while (ComponentCount() > 0) {
    TComponent* c = Components(ComponentCount() - 1);
    if (auto* f = As<TCustomForm>(c)) f->BeforeDestruction();
    delete c;
  }
  released_.clear();
  hints_.reset();
  Application = nullptr;
}

std::unique_ptr<MenuHost> TApplication::SetMenuHost(std::unique_ptr<MenuHost> host) {
  std::swap(host, menus_);
  return host;
}

void TApplication::SetTitle(std::string_view title) {
  title_ = title;
  for (TCustomForm* f : forms_) {
    if (f->HasWindow()) f->Handle()->SetTaskbarTitle(title_);
  }
}

void TApplication::FormCreated(TCustomForm* f) {
  f->AfterConstruction();
  if (!main_form_) main_form_ = f;
}

void TApplication::AddForm(TCustomForm* f) {
  forms_.push_back(f);
}

void TApplication::RemoveForm(TCustomForm* f) {
  std::erase(forms_, f);
  std::erase(released_, f);
  if (main_form_ == f) main_form_ = nullptr;
  if (last_active_ == f) last_active_ = nullptr;
}

void TApplication::ReleaseForm(TCustomForm* f) {
  if (std::find(released_.begin(), released_.end(), f) == released_.end()) released_.push_back(f);
}

void TApplication::FreeReleased() {
  if (depth_ != 0) return;
  while (!released_.empty()) {
    TCustomForm* f = released_.back();
    released_.pop_back();
    f->BeforeDestruction();
    delete f;
  }
}

void TApplication::ControlDestroying(TControl* c) {
  if (hints_) hints_->ControlGone(c);
}

void TApplication::EndProgram() {
  platform_.GetDesktop().EndScreenDrawing();
  Terminate();
}

void TApplication::ShowMainFormNow() {
  if (main_form_ && show_main_form_ && !main_form_->Visible()) main_form_->Show();
}

void TApplication::Run() {
  ShowMainFormNow();
  Idle();
  while (!terminated_ && main_form_) HandleMessage();
}

void TApplication::ProcessMessages() {
  platform_.Loop().ProcessPending();
  Idle();
}

void TApplication::HandleMessage() {
  platform_.Loop().WaitAndDispatch();
  Idle();
}

void TApplication::Idle() {
  // Copied: painting may show or free nothing, but a form's OnPaint is program code.
  const std::vector<TCustomForm*> forms = forms_;
  for (TCustomForm* f : forms) {
    if (std::find(forms_.begin(), forms_.end(), f) != forms_.end()) f->UpdateNow();
  }
  FreeReleased();
}

void TApplication::FormActivated(TCustomForm* f, bool active) {
  if (active) {
    last_active_ = f;
    if (deactivation_check_) {
      platform_.Loop().StopTimer(*deactivation_check_);
      deactivation_check_.reset();
    }
    if (!active_) {
      active_ = true;
      OnActivate(this);
    }
    return;
  }
  if (deactivation_check_ || !active_) return;
  deactivation_check_ = platform_.Loop().StartTimer(kDeactivationDebounceMs, [this] {
    platform_.Loop().StopTimer(*deactivation_check_);
    deactivation_check_.reset();
    Dispatch([this] { CheckDeactivation(); });
  });
}

void TApplication::CheckDeactivation() {
  for (TCustomForm* f : forms_) {
    if (f->Active()) return;
  }
  if (!active_) return;
  active_ = false;
  OnDeactivate(this);
}

void TApplication::HandleException(const std::exception& e) {
  if (OnException) {
    OnException(this, e);
    return;
  }
  std::fprintf(stderr, "%s\n", e.what());
}

TApplication::DispatchScope::DispatchScope() : app_(Application) {
  if (app_) ++app_->depth_;
}

TApplication::DispatchScope::~DispatchScope() {
  if (app_) --app_->depth_;
}

const ClassInfo& TApplication::StaticClass() {
  static const ClassInfo info("TApplication", &TComponent::StaticClass(), nullptr, {}, {});
  return info;
}

TScreen* Screen() {
  return Application ? &Application->GetScreen() : nullptr;
}

int TScreen::Width() const {
  return app_.Platform().GetDesktop().ScreenSize().width;
}

int TScreen::Height() const {
  return app_.Platform().GetDesktop().ScreenSize().height;
}

TCustomForm* TScreen::ActiveForm() const {
  TCustomForm* f = app_.LastActiveForm();
  if (f && f->Visible()) return f;
  return app_.MainForm();
}

int TScreen::FormCount() const {
  return static_cast<int>(app_.Forms().size());
}

TCustomForm* TScreen::Forms(int i) const {
  return app_.Forms().at(static_cast<std::size_t>(i));
}

}  // namespace tk
