// TPopupMenu on the fake desktop: Popup runs until the menu has closed, the chosen item's
// OnClick runs once after the window has gone, and every other way out chooses nothing.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "controls_fixture.h"
#include "platform/fake/fake_desktop.h"
#include "toolkit/controls/menus.h"
#include "toolkit/controls/paint_box.h"
#include "toolkit/controls/style_painter.h"

namespace tk {
namespace {

class PopupMenuTest : public testing_support::ControlsTest {
 protected:
  PopupMenuTest() {
    menu_ = new TPopupMenu(form_);
    close_ = AddItem("&Schließen");
    close_->SetDefault(true);
    other_ = AddItem("&Zweites");
    greyed_ = AddItem("&Grau");
    greyed_->SetEnabled(false);
  }
  TMenuItem* AddItem(const char* caption) {
    auto* item = new TMenuItem(form_);
    item->SetCaption(caption);
    menu_->Add(item);
    item->OnClick = TNotifyEvent([this, item](TObject* sender) {
      EXPECT_EQ(sender, item);
      clicks_.push_back(item);
      // By the time the handler runs the menu is gone from the screen.
      popups_at_click_ = fake_.VisiblePopups().size();
      open_at_click_ = menu_->IsOpen();
    });
    return item;
  }
  // The popup window on the screen, once the menu is up.
  platform::fake::FakeNativeWindow* Popup() {
    const auto popups = fake_.VisiblePopups();
    return popups.size() == 1 ? popups.front() : nullptr;
  }
  // Runs `script` once the menu is up, then pops the menu up at (200, 150).
  template <typename F>
  void PopupWith(F script) {
    fake_.Clock().After(5, [this, script] {
      ASSERT_NE(Popup(), nullptr);
      script(*Popup());
    });
    menu_->Popup(200, 150);
  }
  gfx::Point InFirstItem(const platform::fake::FakeNativeWindow& w) {
    const gfx::Rect r = w.ClientRect();
    return {r.left + 20, r.top + 6};
  }

  TPopupMenu* menu_ = nullptr;
  TMenuItem* close_ = nullptr;
  TMenuItem* other_ = nullptr;
  TMenuItem* greyed_ = nullptr;
  std::vector<TMenuItem*> clicks_;
  std::size_t popups_at_click_ = 99;
  bool open_at_click_ = true;
};

TEST_F(PopupMenuTest, ClickOnAnItemFiresItsOnClickOnceAfterTheMenuClosed) {
  PopupWith([this](platform::fake::FakeNativeWindow& w) {
    EXPECT_EQ(w.ClientRect().left, 200);
    EXPECT_EQ(w.ClientRect().top, 150);
    fake_.MoveMouse(InFirstItem(w));
    fake_.Click();
  });
  ASSERT_EQ(clicks_.size(), 1u);
  EXPECT_EQ(clicks_[0], close_);
  EXPECT_EQ(popups_at_click_, 0u);
  EXPECT_FALSE(open_at_click_);
  EXPECT_TRUE(fake_.VisiblePopups().empty());
}

TEST_F(PopupMenuTest, ClickOutsideClosesWithoutChoosing) {
  PopupWith([this](platform::fake::FakeNativeWindow& w) {
    fake_.MoveMouse({w.ClientRect().right + 30, w.ClientRect().top});
    fake_.Click();
  });
  EXPECT_TRUE(clicks_.empty());
  EXPECT_TRUE(fake_.VisiblePopups().empty());
  EXPECT_FALSE(menu_->IsOpen());
}

TEST_F(PopupMenuTest, GreyedItemIgnoresTheClickAndEscapeCloses) {
  PopupWith([this](platform::fake::FakeNativeWindow& w) {
    const gfx::Rect r = w.ClientRect();
    fake_.MoveMouse({r.left + 20, r.bottom - 6});  // the last item, greyed
    fake_.Click();
    EXPECT_NE(Popup(), nullptr) << "a greyed item must not close the menu";
    fake_.PressKey(platform::key::kEscape);
  });
  EXPECT_TRUE(clicks_.empty());
  EXPECT_TRUE(fake_.VisiblePopups().empty());
}

TEST_F(PopupMenuTest, KeyboardMovesTheHighlightAndEnterChooses) {
  // Keys go to the active form, which hands them to the open menu.
  PopupWith([this](platform::fake::FakeNativeWindow&) {
    fake_.PressKey(platform::key::kDown);  // first item
    fake_.PressKey(platform::key::kDown);  // second
    fake_.PressKey(platform::key::kReturn);
  });
  ASSERT_EQ(clicks_.size(), 1u);
  EXPECT_EQ(clicks_[0], other_);
}

TEST_F(PopupMenuTest, AcceleratorLetterChoosesItsItem) {
  PopupWith([this](platform::fake::FakeNativeWindow&) {
    fake_.TypeChar(U'g');  // the greyed item: nothing
    fake_.TypeChar(U'Z');
  });
  ASSERT_EQ(clicks_.size(), 1u);
  EXPECT_EQ(clicks_[0], other_);
}

TEST_F(PopupMenuTest, ApplicationLosingActivationClosesTheMenu) {
  platform::fake::FakeWindowSpec desc;
  desc.rect = {600, 400, 800, 500};
  desc.caption = "Anderes Programm";
  const platform::WindowId foreign = fake_.Desk().AddWindow(desc);
  PopupWith([this, foreign](platform::fake::FakeNativeWindow&) { fake_.Activate(foreign); });
  EXPECT_TRUE(clicks_.empty());
  EXPECT_TRUE(fake_.VisiblePopups().empty());
}

TEST_F(PopupMenuTest, MenuNearTheScreenEdgeOpensTowardsTheInside) {
  std::optional<gfx::Rect> where;
  fake_.Clock().After(5, [&] {
    where = Popup()->ClientRect();
    fake_.PressKey(platform::key::kEscape);
  });
  menu_->Popup(1020, 760);  // the fake screen is 1024 x 768
  ASSERT_TRUE(where);
  EXPECT_LE(where->right, 1024);
  EXPECT_LE(where->bottom, 768);
  EXPECT_EQ(where->right, 1020);
}

TEST_F(PopupMenuTest, AnimatedMenusUnrollFromTheNamedSidesAndShowTheirWholeSelfLast) {
  const struct {
    TMenuAnimations animation;
    bool grows_wide, grows_high;  // whether width and height grow over the steps
    bool right_fixed, bottom_fixed;
  } cases[] = {
      {.animation = maLeftToRight,
       .grows_wide = true,
       .grows_high = false,
       .right_fixed = false,
       .bottom_fixed = true},
      {.animation = maRightToLeft,
       .grows_wide = true,
       .grows_high = false,
       .right_fixed = true,
       .bottom_fixed = true},
      {.animation = maTopToBottom,
       .grows_wide = false,
       .grows_high = true,
       .right_fixed = true,
       .bottom_fixed = false},
      {.animation = maBottomToTop,
       .grows_wide = false,
       .grows_high = true,
       .right_fixed = true,
       .bottom_fixed = true},
      {.animation = maLeftToRight | maBottomToTop,
       .grows_wide = true,
       .grows_high = true,
       .right_fixed = false,
       .bottom_fixed = true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.animation);
    menu_->SetMenuAnimation(c.animation);
    const std::uint64_t start = fake_.Clock().NowMs();
    std::vector<gfx::Rect> history;
    PopupWith([&](platform::fake::FakeNativeWindow& w) {
      history = w.ClientRectHistory();
      fake_.PressKey(platform::key::kEscape);
    });
    ASSERT_GT(history.size(), 5u);
    const gfx::Rect whole = history.back();
    EXPECT_EQ(whole.left, 200);
    EXPECT_EQ(whole.top, 150);
    for (std::size_t i = 0; i + 1 < history.size(); ++i) {
      const gfx::Rect& r = history[i];
      EXPECT_EQ(r.Width() < whole.Width(), c.grows_wide);
      EXPECT_EQ(r.Height() < whole.Height(), c.grows_high);
      // The side it comes from moves; the opposite one stands.
      EXPECT_EQ(r.right == whole.right, c.right_fixed);
      EXPECT_EQ(r.left == whole.left, !c.right_fixed || !c.grows_wide);
      EXPECT_EQ(r.bottom == whole.bottom, c.bottom_fixed);
      EXPECT_EQ(r.top == whole.top, !c.bottom_fixed || !c.grows_high);
    }
    // About 150 ms of unrolling before the menu takes input.
    EXPECT_GE(fake_.Clock().NowMs() - start, 130u);
  }
  // maNone and the empty set unroll nothing of their own: maNone shows the menu plainly, the
  // empty set as the system shows its menus (its default animation, where it has one).
  const struct {
    const char* name;
    TMenuAnimations animation;
    platform::ShowAnimation shown;
  } plain[] = {
      {.name = "empty set", .animation = 0, .shown = platform::ShowAnimation::kMenu},
      {.name = "maNone",
       .animation = maNone | maRightToLeft,
       .shown = platform::ShowAnimation::kNone},
  };
  for (const auto& c : plain) {
    SCOPED_TRACE(c.name);
    menu_->SetMenuAnimation(c.animation);
    PopupWith([&](platform::fake::FakeNativeWindow& w) {
      EXPECT_EQ(w.ClientRectHistory().size(), 1u);
      EXPECT_EQ(w.LastAnimation(), c.shown);
      fake_.PressKey(platform::key::kEscape);
    });
  }
}

TEST_F(PopupMenuTest, RightClickOnAPaintBoxOpensItsPopupMenu) {
  auto* box = new TPaintBox(form_);
  box->SetParent(form_);
  box->SetBounds(34, 2, 200, 27);
  box->SetPopupMenu(menu_);
  std::optional<gfx::Rect> where;
  fake_.Clock().After(5, [&] {
    ASSERT_NE(Popup(), nullptr);
    where = Popup()->ClientRect();
    fake_.MoveMouse(InFirstItem(*Popup()));
    fake_.Click();
  });
  fake_.MoveMouse(Screen(*box, 10, 10));
  fake_.Click(platform::MouseButton::kRight);
  ASSERT_TRUE(where);
  EXPECT_EQ(where->left, Screen(*box, 10, 10).x);
  ASSERT_EQ(clicks_.size(), 1u);
  EXPECT_EQ(menu_->PopupComponent(), box);
}

TEST_F(PopupMenuTest, WindowMenuGivesTheChosenCommand) {
  const std::vector<platform::MenuEntry> entries = {{platform::syscmd::kMove, "&Verschieben", true},
                                                    {platform::syscmd::kClose, "&Schließen", false},
                                                    {0xF200, "&Info", true}};
  fake_.Clock().After(5, [this] { fake_.TypeChar(U'i'); });
  EXPECT_EQ(app_.Menus()->OpenWindowMenu(entries, {50, 50}), std::optional<unsigned>(0xF200));
  fake_.Clock().After(5, [this] { fake_.TypeChar(U's'); });  // greyed
  fake_.Clock().After(10, [this] { fake_.PressKey(platform::key::kEscape); });
  EXPECT_EQ(app_.Menus()->OpenWindowMenu(entries, {50, 50}), std::nullopt);
}

TEST_F(PopupMenuTest, ItemsLeaveTheirMenuWhenFreedAndTheMenuLetsGoOfItsItems) {
  delete other_;
  EXPECT_EQ(menu_->Count(), 2);
  delete menu_;
  EXPECT_EQ(close_->Menu(), nullptr);  // no dangling pointer to the freed menu
}

// The window menu's "&Schließen\tAlt+F4": the shortcut stands in a column at the right, and
// the tab itself is never drawn.
TEST_F(PopupMenuTest, AShortcutAfterATabStandsRightAlignedInItsOwnColumn) {
  TBitmap bmp(240, 20);
  TCanvas& c = bmp.Canvas();
  const int label = style::MenuItemTextWidth(c, "&Schließen", false);
  const int shortcut = c.TextWidth("Alt+F4");
  ASSERT_GT(shortcut, 0);
  EXPECT_GT(style::MenuItemTextWidth(c, "&Schließen\tAlt+F4", false), label + shortcut);

  auto ink_columns = [&](const char* caption) {
    c.Brush().SetColor(clMenu);
    c.FillRect({0, 0, 240, 20});
    style::PaintMenuItem(c, {0, 0, 240, 20}, {caption});
    std::vector<int> cols;
    for (int x = 0; x < 240; ++x) {
      for (int y = 0; y < 20; ++y) {
        if (bmp.Image().Pixel(x, y) != ColorToRGB(clMenu)) {
          cols.push_back(x);
          break;
        }
      }
    }
    return cols;
  };
  const std::vector<int> plain = ink_columns("&Schließen");
  const std::vector<int> with_tab = ink_columns("&Schließen\tAlt+F4");
  ASSERT_FALSE(plain.empty());
  const style::MenuMetrics m;
  // Glyph cells may end in a blank column, so the last ink is within a pixel of the margin.
  EXPECT_NEAR(with_tab.back(), 240 - m.text_right - 1, 1) << "the shortcut ends at the margin";
  for (int x : with_tab) {
    EXPECT_TRUE(x <= plain.back() || x >= 240 - m.text_right - shortcut)
        << "ink at column " << x << " between the label and its shortcut";
  }
}

}  // namespace
}  // namespace tk
