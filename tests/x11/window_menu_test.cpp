#include <gtest/gtest.h>

#include "platform/x11/x11_window_menu.h"

namespace platform::x11 {
namespace {

std::vector<unsigned> Commands(const WindowMenu& m) {
  std::vector<unsigned> out;
  for (const MenuEntry& e : m.Entries()) out.push_back(e.command);
  return out;
}

TEST(WindowMenu, EntriesFitTheFrame) {
  using V = std::vector<unsigned>;
  WindowStyle dialog{.frame = FrameStyle::kDialog, .stay_on_top = true, .minimize_box = true};
  WindowStyle single{.frame = FrameStyle::kSingle, .stay_on_top = true, .minimize_box = true};
  WindowStyle single_no_min{
      .frame = FrameStyle::kSingle, .stay_on_top = false, .minimize_box = false};
  WindowStyle none{.frame = FrameStyle::kNone, .stay_on_top = false, .minimize_box = false};
  WindowStyle popup{.frame = FrameStyle::kPopup, .stay_on_top = true, .minimize_box = false};
  // A dialog frame never has a minimize box, whatever the style asks for.
  EXPECT_EQ(Commands(WindowMenu(dialog)), (V{syscmd::kMove, syscmd::kClose}));
  EXPECT_EQ(Commands(WindowMenu(single)), (V{syscmd::kMove, syscmd::kMinimize, syscmd::kClose}));
  EXPECT_EQ(Commands(WindowMenu(single_no_min)), (V{syscmd::kMove, syscmd::kClose}));
  EXPECT_EQ(Commands(WindowMenu(none)), (V{syscmd::kMove, syscmd::kClose}));
  EXPECT_TRUE(Commands(WindowMenu(popup)).empty());
}

TEST(WindowMenu, TextsAndAppendedEntriesFollow) {
  WindowMenu m(
      WindowStyle{.frame = FrameStyle::kSingle, .stay_on_top = false, .minimize_box = true});
  m.Append(0xF200, "&Info");
  auto e = m.Entries();
  ASSERT_EQ(e.size(), 4u);
  EXPECT_EQ(e[0].text, "&Verschieben");
  EXPECT_EQ(e[1].text, "Mi&nimieren");
  EXPECT_EQ(e[2].text,
            "&Schlie\xC3\x9F"
            "en\tAlt+F4");
  EXPECT_EQ(e[3].command, 0xF200u);
  EXPECT_EQ(e[3].text, "&Info");
}

TEST(WindowMenu, GreyingAppliesToFrameAndAppendedEntries) {
  WindowMenu m(
      WindowStyle{.frame = FrameStyle::kNone, .stay_on_top = false, .minimize_box = false});
  m.Enable(syscmd::kClose, false);
  m.Enable(0xF200, false);  // before the entry exists, as the system menu allows
  m.Append(0xF200, "&Info");
  EXPECT_FALSE(m.IsEnabled(syscmd::kClose));
  auto e = m.Entries();
  ASSERT_EQ(e.size(), 3u);
  EXPECT_TRUE(e[0].enabled);
  EXPECT_FALSE(e[1].enabled);
  EXPECT_FALSE(e[2].enabled);
  m.Enable(syscmd::kClose, true);
  EXPECT_TRUE(m.IsEnabled(syscmd::kClose));
}

}  // namespace
}  // namespace platform::x11
