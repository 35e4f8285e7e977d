// The one menu host: every way a menu opens goes through the host the application holds, the
// keys of an open menu reach the innermost one, and where a menu goes is the host's decision.
#include "toolkit/controls/menu_host.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "controls_fixture.h"
#include "tests/lib/monitor_layouts.h"
#include "toolkit/controls/menus.h"
#include "toolkit/controls/paint_box.h"

namespace tk {
namespace {

using platform::MouseButton;

// Notes every call and hands it on to the standard host.
class LoggingHost final : public MenuHost {
 public:
  LoggingHost(std::unique_ptr<MenuHost> inner, std::vector<std::string>& log)
      : inner_(std::move(inner)), log_(log) {}
  bool OpenControlMenu(TControl& control, gfx::Point at) override {
    log_.push_back("control");
    return inner_->OpenControlMenu(control, at);
  }
  void OpenPopupMenu(TPopupMenu& menu, gfx::Point at) override {
    log_.push_back("popup");
    inner_->OpenPopupMenu(menu, at);
  }
  std::optional<unsigned> OpenWindowMenu(const std::vector<platform::MenuEntry>& entries,
                                         gfx::Point at) override {
    log_.push_back("window");
    return inner_->OpenWindowMenu(entries, at);
  }
  bool KeyDown(int key, TShiftState shift) override {
    const bool taken = inner_->KeyDown(key, shift);
    if (taken) log_.push_back("key");
    return taken;
  }
  bool Typed(char32_t c) override { return inner_->Typed(c); }

 private:
  std::unique_ptr<MenuHost> inner_;
  std::vector<std::string>& log_;
};

class MenuHostTest : public testing_support::ControlsTest {
 protected:
  MenuHostTest() {
    app_.SetMenuHost(std::make_unique<LoggingHost>(app_.SetMenuHost(nullptr), log_));
    menu_ = new TPopupMenu(form_);
    auto* item = new TMenuItem(form_);
    item->SetCaption("&Eins");
    menu_->Add(item);
    box_ = new TPaintBox(form_);
    box_->SetParent(form_);
    box_->SetBounds(10, 10, 50, 50);
    box_->SetPopupMenu(menu_);
    form_->AppendMenuItem(0xF200, "&Info");
  }
  void RightClickAt(const TControl& c, gfx::Point at) {
    fake_.MoveMouse(c.ClientToScreen(at));
    fake_.Click(MouseButton::kRight);
  }
  // Escape, typed once a menu is up: it reaches the menu through the form's keys.
  void EscapeSoon() {
    fake_.Clock().After(5, [this] { fake_.PressKey(platform::key::kEscape); });
  }

  std::vector<std::string> log_;
  TPopupMenu* menu_ = nullptr;
  TPaintBox* box_ = nullptr;
};

TEST_F(MenuHostTest, EveryMenuOpensThroughTheHostAndItsKeysGoThere) {
  struct Case {
    const char* name;
    std::function<void()> open;
    std::vector<std::string> log;
  };
  const Case cases[] = {
      {.name = "right click on a control",
       .open =
           [this] {
             RightClickAt(*box_, {20, 20});
           },
       .log = {"control", "key"}},
      {.name = "a program's Popup",
       .open = [this] { menu_->Popup(300, 200); },
       .log = {"popup", "key"}},
      {.name = "the window menu on the bare form",
       .open =
           [this] {
             RightClickAt(*form_, {150, 150});
           },
       .log = {"window", "key"}},
      {.name = "the window menu key",
       .open = [this] { fake_.RequestWindowMenu(form_->Handle()->Id()); },
       .log = {"window", "key"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log_.clear();
    EscapeSoon();
    c.open();
    Flush();
    EXPECT_EQ(log_, c.log);
    EXPECT_TRUE(fake_.VisiblePopups().empty()) << "Escape closed it";
  }
  // With no menu open the keys are the form's.
  log_.clear();
  fake_.PressKey(platform::key::kEscape);
  EXPECT_TRUE(log_.empty());
}

TEST_F(MenuHostTest, TheKeysGoToTheMenuOpenedInsideAnother) {
  // A timer of the first menu's loop opens a second one: Escape closes the second, and the
  // next Escape the first.
  TPopupMenu* inner = new TPopupMenu(form_);
  auto* item = new TMenuItem(form_);
  item->SetCaption("&Zwei");
  inner->Add(item);
  std::vector<std::size_t> open_after_escape;
  fake_.Clock().After(5, [&] { inner->Popup(400, 300); });
  fake_.Clock().After(10, [&] {
    fake_.PressKey(platform::key::kEscape);
    open_after_escape.push_back(fake_.VisiblePopups().size());
  });
  fake_.Clock().After(15, [&] {
    fake_.PressKey(platform::key::kEscape);
    open_after_escape.push_back(fake_.VisiblePopups().size());
  });
  menu_->Popup(300, 200);
  // The inner menu's Escape is seen once its loop has returned: one menu is still up then.
  EXPECT_EQ(open_after_escape, (std::vector<std::size_t>{2, 1}));
  EXPECT_FALSE(menu_->IsOpen());
  EXPECT_FALSE(inner->IsOpen());
}

TEST_F(MenuHostTest, AMenuIsPlacedToTheLeftOfOrAboveAPointNearTheScreensEdge) {
  StandardMenuHost host(fake_);  // the fake screen is 1024 x 768
  struct Case {
    gfx::Point at;
    gfx::Point placed;
  };
  const gfx::Size size{100, 80};
  const Case cases[] = {
      {.at = {200, 150}, .placed = {200, 150}},
      {.at = {924, 688}, .placed = {924, 688}},  // just fits
      {.at = {925, 150}, .placed = {825, 150}},
      {.at = {200, 689}, .placed = {200, 609}},
      {.at = {1020, 760}, .placed = {920, 680}},
      {.at = {50, 700}, .placed = {50, 620}},
      {.at = {60, 20}, .placed = {60, 20}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.at.x << "," << c.at.y);
    EXPECT_EQ(host.Place(c.at, size), c.placed);
  }
  // A menu larger than the room on either side starts at the screen's edge.
  EXPECT_EQ(host.Place({50, 40}, {1000, 760}), (gfx::Point{0, 0}));
}

// On every monitor of every layout, near each of its edges and corners: a program's popup
// menu and the window menu of a right click on the bare form open wholly on the monitor of
// the point, with the point at one corner of the menu (on the other side of it where the
// menu would cross the monitor's edge).
TEST_F(MenuHostTest, MenusStayOnTheMonitorOfThePointAndFlipAtItsEdges) {
  const gfx::Point inside{150, 150};  // bare form, right of the paint box
  const gfx::Point on_screen = form_->ClientToScreen(inside);
  const gfx::Point offset{on_screen.x - form_->Left(), on_screen.y - form_->Top()};
  struct Opener {
    const char* name;
    std::function<void(gfx::Point)> open;
  };
  const Opener openers[] = {
      {.name = "popup menu", .open = [this](gfx::Point at) { menu_->Popup(at.x, at.y); }},
      {.name = "window menu",
       .open =
           [&](gfx::Point at) {
             form_->SetBounds(at.x - offset.x, at.y - offset.y, form_->Width(), form_->Height());
             Flush();
             RightClickAt(*form_, inside);
           }},
  };
  for (const kest_test::MonitorLayout& layout : kest_test::MonitorLayouts()) {
    SCOPED_TRACE(layout.name);
    fake_.Desk().SetMonitors(layout.monitors);
    for (const platform::Monitor& monitor : layout.monitors) {
      for (const kest_test::NamedPoint& p : kest_test::NearEachEdge(monitor.area)) {
        for (const Opener& o : openers) {
          SCOPED_TRACE(::testing::Message() << o.name << " at the " << p.name << " of "
                                            << kest_test::Show(monitor.area));
          std::optional<gfx::Rect> shown;
          fake_.Clock().After(5, [&] {
            if (fake_.VisiblePopups().size() == 1) shown = fake_.VisiblePopups()[0]->ClientRect();
            fake_.PressKey(platform::key::kEscape);
          });
          o.open(p.at);
          Flush();
          ASSERT_TRUE(shown);
          EXPECT_TRUE(kest_test::WhollyOn(*shown, monitor.area));
          EXPECT_TRUE(shown->left == p.at.x || shown->right == p.at.x) << kest_test::Show(*shown);
          EXPECT_TRUE(shown->top == p.at.y || shown->bottom == p.at.y) << kest_test::Show(*shown);
        }
      }
    }
  }
}

}  // namespace
}  // namespace tk
