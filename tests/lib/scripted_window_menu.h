#pragma once
// For tests that answer the window menu themselves: the answer sees the entries and the point
// the menu was asked for at, and what it returns is chosen. Every other menu (a control's
// popup, the keys while one is open) goes to the host that was installed before, if any.
//
//   kest_test::ScriptWindowMenu(app, [&](const auto& entries, gfx::Point) {
//     return std::optional<unsigned>(0xF200);
//   });
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "toolkit/forms/application.h"
#include "toolkit/forms/menu_host.h"

namespace kest_test {

using WindowMenuAnswer = std::function<std::optional<unsigned>(
    const std::vector<platform::MenuEntry>& entries, gfx::Point at)>;

class ScriptedWindowMenu final : public tk::MenuHost {
 public:
  explicit ScriptedWindowMenu(WindowMenuAnswer answer) : answer_(std::move(answer)) {}
  void SetOthers(std::unique_ptr<tk::MenuHost> others) { others_ = std::move(others); }

  bool OpenControlMenu(tk::TControl& control, gfx::Point at) override {
    return others_ && others_->OpenControlMenu(control, at);
  }
  void OpenPopupMenu(tk::TPopupMenu& menu, gfx::Point at) override {
    if (others_) others_->OpenPopupMenu(menu, at);
  }
  std::optional<unsigned> OpenWindowMenu(const std::vector<platform::MenuEntry>& entries,
                                         gfx::Point at) override {
    return answer_(entries, at);
  }
  bool KeyDown(int key, tk::TShiftState shift) override {
    return others_ && others_->KeyDown(key, shift);
  }
  bool Typed(char32_t c) override { return others_ && others_->Typed(c); }

 private:
  WindowMenuAnswer answer_;
  std::unique_ptr<tk::MenuHost> others_;
};

inline void ScriptWindowMenu(tk::TApplication& app, WindowMenuAnswer answer) {
  auto host = std::make_unique<ScriptedWindowMenu>(std::move(answer));
  ScriptedWindowMenu& scripted = *host;
  scripted.SetOthers(app.SetMenuHost(std::move(host)));
}

}  // namespace kest_test
