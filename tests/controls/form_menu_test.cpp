// A right click that no control claims is the form's: on X11, where the frame brings no
// window menu of its own, it opens ours (with the form's entries), as on the bare form.
#include <gtest/gtest.h>
#include "tests/lib/scripted_window_menu.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "controls_fixture.h"
#include "toolkit/controls/bevel.h"
#include "toolkit/controls/image.h"
#include "toolkit/controls/label.h"
#include "toolkit/controls/paint_box.h"
#include "toolkit/controls/shape.h"
#include "toolkit/controls/spin_edit.h"

namespace tk {
namespace {

using platform::MouseButton;
using testing_support::ControlsTest;

class FormMenuTest : public ControlsTest {
 protected:
  FormMenuTest() {
    form_->AppendMenuItem(0xF200, "&Info");
    kest_test::ScriptWindowMenu(
        app_, [this](const std::vector<platform::MenuEntry>& entries, gfx::Point at) {
          menus_.push_back({entries.empty() ? "" : entries.back().text, at});
          return std::optional<unsigned>();
        });
  }
  template <typename T>
  T* Place(int x, int y, int w, int h) {
    auto* c = new T(form_);
    c->SetParent(form_);
    c->SetBounds(x, y, w, h);
    return c;
  }
  void RightClick(gfx::Point screen) {
    fake_.MoveMouse(screen);
    fake_.Click(MouseButton::kRight);
    Flush();
  }
  static gfx::Point Centre(const TControl& c) {
    return c.ClientToScreen({c.Width() / 2, c.Height() / 2});
  }

  struct Shown {
    std::string last_entry;
    gfx::Point at;
  };
  std::vector<Shown> menus_;
};

TEST_F(FormMenuTest, ARightClickOnAPassiveControlOpensTheWindowMenu) {
  // A form covered by controls that only show something, as measure's empty instruction
  // label covers most of its frame.
  struct Case {
    const char* name;
    std::function<TControl*()> place;
  };
  const Case cases[] = {
      {.name = "label", .place = [&] { return Place<TLabel>(0, 0, 160, 100); }},
      {.name = "empty label",
       .place =
           [&] {
             auto* l = Place<TLabel>(160, 0, 160, 100);
             l->SetAutoSize(false);
             l->SetCaption("");
             return l;
           }},
      {.name = "shape", .place = [&] { return Place<TShape>(0, 100, 100, 100); }},
      {.name = "bevel", .place = [&] { return Place<TBevel>(100, 100, 70, 100); }},
      {.name = "image", .place = [&] { return Place<TImage>(170, 100, 70, 100); }},
      {.name = "paint box", .place = [&] { return Place<TPaintBox>(240, 100, 80, 100); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TControl* control = c.place();
    menus_.clear();
    RightClick(Centre(*control));
    ASSERT_EQ(menus_.size(), 1u);
    EXPECT_EQ(menus_[0].last_entry, "&Info");
    EXPECT_EQ(menus_[0].at, Centre(*control));  // the menu opens at the pointer
  }
  // A left click there opens nothing.
  menus_.clear();
  fake_.Click(MouseButton::kLeft);
  EXPECT_TRUE(menus_.empty());
}

TEST_F(FormMenuTest, AControlThatWantsTheRightClickKeepsIt) {
  auto* with_down = Place<TLabel>(0, 0, 100, 50);
  auto* with_up = Place<TShape>(100, 0, 100, 50);
  auto* spin = Place<TSpinEdit>(200, 0, 100, 22);
  auto* only_click = Place<TLabel>(0, 100, 100, 50);  // OnClick is a left click's
  int downs = 0, ups = 0, clicks = 0;
  with_down->OnMouseDown =
      TMouseEvent([&](TObject*, TMouseButton, TShiftState, int, int) { ++downs; });
  with_up->OnMouseUp = TMouseEvent([&](TObject*, TMouseButton, TShiftState, int, int) { ++ups; });
  only_click->OnClick = TNotifyEvent([&](TObject*) { ++clicks; });

  RightClick(Centre(*with_down));
  RightClick(Centre(*with_up));
  RightClick(Centre(*spin));
  EXPECT_TRUE(menus_.empty());
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(ups, 1);
  RightClick(Centre(*only_click));
  EXPECT_EQ(menus_.size(), 1u);
  EXPECT_EQ(clicks, 0);
}

TEST_F(FormMenuTest, PressAndReleaseMustBothFallWhereTheFormTakesThem) {
  auto* label = Place<TLabel>(0, 0, 100, 50);
  auto* spin = Place<TSpinEdit>(200, 0, 100, 22);
  const gfx::Point bare = form_->ClientToScreen({150, 150});
  struct Case {
    const char* name;
    gfx::Point press, release;
    bool opens;
  };
  const Case cases[] = {
      {.name = "label to bare form", .press = Centre(*label), .release = bare, .opens = true},
      {.name = "bare form to label", .press = bare, .release = Centre(*label), .opens = true},
      {.name = "label to spin edit",
       .press = Centre(*label),
       .release = Centre(*spin),
       .opens = false},
      {.name = "spin edit to label",
       .press = Centre(*spin),
       .release = Centre(*label),
       .opens = false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    menus_.clear();
    fake_.MoveMouse(c.press);
    fake_.Press(MouseButton::kRight);
    fake_.MoveMouse(c.release);
    fake_.Release(MouseButton::kRight);
    EXPECT_EQ(menus_.size(), c.opens ? 1u : 0u);
  }
}

TEST_F(FormMenuTest, WhereTheFrameHasItsOwnWindowMenuTheToolkitShowsNone) {
  auto* label = Place<TLabel>(0, 0, 100, 50);
  fake_.SetHasOwnWindowMenu(true);
  RightClick(Centre(*label));
  EXPECT_TRUE(menus_.empty());
}

}  // namespace
}  // namespace tk
