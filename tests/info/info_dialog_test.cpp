// The Info dialog as a user meets it: opening for a program, the figures, the links, the
// strip's drag and menu, and every way of closing it, each of which stops the marquee
// before the close, the release following only once the handler has returned.
#include <algorithm>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "components/info/info_texts.h"
#include "info_fixture.h"
#include "platform/fake/fake_native_window.h"
#include "tests/lib/monitor_layouts.h"

namespace info_test {
namespace {

constexpr std::uint64_t GB = 1024ull * 1024 * 1024;
constexpr int kCentredLeft = 1024 / 2 - 564 / 2;
constexpr int kCentredTop = 768 / 2 - 467 / 2;
constexpr unsigned kMoveByPointer = 0xF012;

platform::fake::FakeNativeWindow& WindowOf(platform::fake::FakePlatform& fake,
                                           tk::TCustomForm& form) {
  return *fake.Window(form.Handle()->Id());
}

gfx::Point CentreOf(const gfx::Rect& r) {
  return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

TEST_F(InfoDialog, EveryControlOfTheLayoutAtItsPlaceInItsOrder) {
  struct Row {
    const char* name;
    const char* cls;
    int left, top, width, height;  // width and height -1: the label sizes itself
  };
  const Row rows[] = {
      {"Bevel2", "TBevel", 1, 1, 562, 465},     {"Bevel1", "TBevel", 0, 0, 564, 467},
      {"Bevel3", "TBevel", 344, 184, 177, 89},  {"Video", "TImage", 2, 29, 559, 145},
      {"Sym", "TImage", 66, 194, 247, 72},      {"Label1", "TLabel", 162, 282, -1, -1},
      {"ApIcon", "TImage", 18, 322, 33, 33},    {"ApName", "TLabel", 66, 326, -1, -1},
      {"ApAge", "TLabel", 66, 360, -1, -1},     {"EMail", "TKestLabel", 370, 282, -1, -1},
      {"RAMTotal", "TLabel", 352, 212, -1, -1}, {"RAMFree", "TLabel", 352, 228, -1, -1},
      {"RAM", "TGauge", 352, 248, 161, 20},     {"Label2", "TLabel", 352, 186, -1, -1},
      {"Ani", "TPaintBox", 34, 2, 529, 27},     {"CaptionIcon", "TImage", 2, 2, 32, 32},
      {"Web", "TKestLabel", -1, 442, -1, -1},   {"OK", "TFlatButton", 217, 400, 129, 49},
  };
  ASSERT_EQ(info_->ControlCount(), static_cast<int>(std::size(rows)));
  for (int i = 0; i < info_->ControlCount(); ++i) {
    const Row& row = rows[i];
    const tk::TControl* c = info_->Controls(i);
    SCOPED_TRACE(row.name);
    EXPECT_EQ(c->Name(), row.name);
    EXPECT_EQ(c->Class().Name(), row.cls);
    if (row.left >= 0) {
      EXPECT_EQ(c->Left(), row.left);
    }
    EXPECT_EQ(c->Top(), row.top);
    if (row.width >= 0) {
      EXPECT_EQ(c->Width(), row.width);
    }
    if (row.height >= 0) {
      EXPECT_EQ(c->Height(), row.height);
    }
  }
  // The right-aligned web link keeps the right edge of its design place.
  EXPECT_EQ(info_->Web->Left() + info_->Web->Width(), 388 + 165);
  EXPECT_EQ(info_->Web->Caption(), info_->Web->Hint());
  EXPECT_EQ(std::string(info::MakerWebAddress()).find(info_->Web->Caption()), 8u);
  EXPECT_EQ(info_->EMail->Caption(), "Tavenor");
  EXPECT_EQ(info_->EMail->Hint(), info::DeveloperEMail());
  EXPECT_EQ(info_->Label1->Caption(), "wird entwickelt von");
  EXPECT_EQ(info_->ClientWidth(), 564);
  EXPECT_EQ(info_->ClientHeight(), 467);
  EXPECT_EQ(info_->BorderStyle(), tk::bsNone);
  EXPECT_EQ(info_->Caption(), "Info");
  EXPECT_EQ(info_->Color(), tk::clBlack);
  EXPECT_EQ(info_->invChange->Interval(), 1000u);
  EXPECT_EQ(info_->aniTimer->Interval(), 10u);
  EXPECT_FALSE(info_->invChange->Enabled());
  EXPECT_FALSE(info_->aniTimer->Enabled());
  EXPECT_TRUE(info_->CaptionClose->Default());
  EXPECT_EQ(info_->CaptionClose->Caption(), "&Schließen");
  // Created hidden, its system close greyed from the start.
  EXPECT_FALSE(info_->Visible());
  EXPECT_TRUE(WindowOf(fake_, *info_).CloseGreyed());
}

// On a desktop of several monitors "the screen" of the centring is the primary monitor,
// at every opening on the desktop of that moment.
TEST_F(InfoDialog, OpensCentredOnThePrimaryMonitorOfEveryLayout) {
  for (const kest_test::MonitorLayout& layout : kest_test::MonitorLayouts()) {
    SCOPED_TRACE(layout.name);
    fake_.Desk().SetMonitors(layout.monitors);
    std::optional<gfx::Rect> shown;
    WhileOpen([&] {
      shown = WindowOf(fake_, *info_).ClientRect();
      ClickOn(*info_->OK);
    });
    Open();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->Width(), 564);
    EXPECT_TRUE(kest_test::WhollyOn(*shown, layout.Primary().area));
    EXPECT_TRUE(kest_test::CentredOn(*shown, layout.Primary().area));
  }
}

TEST_F(InfoDialog, OpensModalCentredAndFilledInForTheCallingProgram) {
  fake_.Machine().SetPhysicalMemory({.total = 8 * GB, .available = 6 * GB});
  WhileOpen([&] {
    EXPECT_TRUE(info_->Visible());
    EXPECT_TRUE(info_->Modal());
    EXPECT_EQ(info_->Left(), kCentredLeft);
    EXPECT_EQ(info_->Top(), kCentredTop);
    platform::fake::FakeNativeWindow& w = WindowOf(fake_, *info_);
    EXPECT_EQ(w.Style().frame, platform::FrameStyle::kNone);
    EXPECT_EQ(w.LastAnimation(), platform::ShowAnimation::kGrowFromCentre);
    // Owned by the stay-on-top main form, which takes no input meanwhile.
    EXPECT_EQ(w.OwnerId(), main_->Handle()->Id());
    EXPECT_FALSE(WindowOf(fake_, *main_).Enabled());
    EXPECT_EQ(fake_.ActiveWindow(), w.Id());
    EXPECT_EQ(info_->ApName->Caption(), "Trelquist");
    EXPECT_EQ(info_->ApAge->Caption(), "1999 entwickelt von Tavenor");
    EXPECT_EQ(info_->GetMarquee().MarqueeText, "Kest-Software Trelquist" + std::string(13, ' ') +
                                                   "\u2013" + std::string(13, ' ') +
                                                   "1999 entwickelt von Tavenor");
    EXPECT_EQ(info_->RAMTotal->Caption(), "Gesamt: 8,0 GB");
    EXPECT_EQ(info_->RAMFree->Caption(), "Frei: 6,0 GB");
    EXPECT_EQ(info_->RAM->MaxValue(), static_cast<std::int64_t>(8 * GB));
    EXPECT_EQ(info_->RAM->Progress(), static_cast<std::int64_t>(2 * GB));
    EXPECT_TRUE(info_->invChange->Enabled());
    // The dialog's own icon, the program's and the strip's are copies of the one given.
    EXPECT_EQ(info_->Icon().Image().Pixel(5, 5), 0x0000FFu);
    EXPECT_EQ(info_->ApIcon->Picture().Width(), 32);
    EXPECT_EQ(info_->CaptionIcon->Picture().Width(), 32);
    EXPECT_EQ(w.Icon().Pixel(5, 5) & 0xFFFFFF, 0x0000FFu);
    ClickOn(*info_->OK);
  });
  Open("Trelquist", "1999");
  EXPECT_FALSE(info_->Visible());
  EXPECT_TRUE(WindowOf(fake_, *main_).Enabled());
  EXPECT_FALSE(info_->invChange->Enabled());
}

TEST_F(InfoDialog, ShowInfoOnAnOpenDialogOnlyBringsItToTheFront) {
  WhileOpen([&] {
    tk::TIcon other;
    gfx::Image picture(32, 32), mask(32, 32);
    picture.Fill(0x00FF00);
    mask.Fill(gfx::kBlack);
    other.SetImage(std::move(picture), std::move(mask));
    const gfx::Rect before = info_->BoundsRect();
    fake_.Desk().Raise(main_->Handle()->Id());
    info::ShowInfo("Anders", "1999", other);  // returns at once: no second modal show
    EXPECT_EQ(info_->ApName->Caption(), "Kalvoro");
    EXPECT_EQ(info_->ApAge->Caption(), "2002 entwickelt von Tavenor");
    EXPECT_EQ(info_->GetMarquee().MarqueeText.find("Kalvoro"), 14u);
    EXPECT_EQ(info_->Icon().Image().Pixel(5, 5), 0x0000FFu);
    EXPECT_EQ(info_->CaptionIcon->Picture().Icon()->Image().Pixel(5, 5), 0x0000FFu);
    EXPECT_EQ(info_->BoundsRect(), before);
    EXPECT_EQ(fake_.Desk().StackingOrder().front(), info_->Handle()->Id());
    ClickOn(*info_->OK);
  });
  Open();
  EXPECT_FALSE(info_->Visible());
}

// Each closing path, as the user takes it while the dialog is open.
struct ClosingPath {
  const char* name;
  std::function<void(InfoDialog&)> take;
  std::vector<std::string> opened;  // what reached the shell
};

class ClosingPaths : public InfoDialog {
 protected:
  void ChooseFromMenuAfter(int ms) {
    fake_.Clock().After(static_cast<std::uint64_t>(ms), [this] {
      ASSERT_EQ(fake_.VisiblePopups().size(), 1u);
      fake_.MoveMouse(CentreOf(fake_.VisiblePopups().front()->ClientRect()));
      fake_.Click();
    });
  }
  void Take(const std::string& name) {
    if (name == "OK") {
      ClickOn(*info_->OK);
    } else if (name == "strip menu") {
      ChooseFromMenuAfter(200);
      ClickOn(*info_->Ani, MouseButton::kRight);
    } else if (name == "icon menu") {
      ChooseFromMenuAfter(200);
      ClickOn(*info_->CaptionIcon);
    } else if (name == "e-mail link") {
      ClickOn(*info_->EMail);
    } else if (name == "web link") {
      ClickOn(*info_->Web);
    } else if (name == "another program activated") {
      fake_.Activate(fake_.Desk().AddWindow({.rect = {0, 0, 100, 100}, .caption = "Editor"}));
    } else if (name == "its window destroyed by another program") {
      fake_.DestroyFromOutside(info_->Handle()->Id());
      // The window manager gives the focus to the next window, our disabled main form (as
      // X11 window managers do): the program stays active, so no deactivation closes it.
      fake_.SetActivatesDisabled(true);
      fake_.Activate(main_->Handle()->Id());
      fake_.SetActivatesDisabled(false);
    }
  }
};

TEST_F(ClosingPaths, EachStopsTheMarqueeFirstAndReleasesOnlyAfterTheHandlerReturned) {
  const std::string mail = "mailto:" + std::string(info::DeveloperEMail());
  const std::string web(info::MakerWebAddress());
  const struct {
    const char* name;
    std::vector<std::string> opened;
  } paths[] = {
      {.name = "OK", .opened = {}},
      {.name = "strip menu", .opened = {}},
      {.name = "icon menu", .opened = {}},
      {.name = "e-mail link", .opened = {mail}},
      {.name = "web link", .opened = {web}},
      {.name = "another program activated", .opened = {}},
      // Not last: the paths after it open the dialog again, in a new window.
      {.name = "its window destroyed by another program", .opened = {}},
      {.name = "OK", .opened = {}},
  };
  std::size_t shell_before = 0;
  platform::WindowId last_window = platform::kNoWindow;
  bool last_destroyed = false;
  for (const auto& path : paths) {
    SCOPED_TRACE(path.name);
    platform::WindowId window = platform::kNoWindow;
    bool path_returned = false;
    bool stop_seen_at_close = false;
    bool ready_at_close = false;
    int depth_at_close = -1;
    info::Marquee& marquee = info_->GetMarquee();
    const tk::TCloseEvent form_close = info_->OnClose;
    info_->OnClose = tk::TCloseEvent([&](tk::TObject* s, tk::TCloseAction& a) {
      stop_seen_at_close = marquee.MarqueeStop;
      ready_at_close = marquee.MarqueeReady;
      depth_at_close = app_->DispatchDepth();
      form_close(s, a);
    });
    WhileOpen([&] {
      // The marquee runs: its bitmaps stand, its stop is not requested.
      EXPECT_FALSE(marquee.MarqueeStop);
      EXPECT_TRUE(marquee.Running());
      EXPECT_TRUE(marquee.MarqueeReady);
      window = info_->Handle()->Id();
      Take(path.name);
      path_returned = true;
      // The close is only requested: the dialog stands until the loop sees it.
      EXPECT_TRUE(info_->Visible());
      EXPECT_TRUE(marquee.MarqueeReady);
    });
    Open();
    info_->OnClose = form_close;
    EXPECT_TRUE(path_returned);
    EXPECT_TRUE(stop_seen_at_close);
    EXPECT_TRUE(ready_at_close);
    EXPECT_EQ(depth_at_close, 0);
    EXPECT_FALSE(marquee.MarqueeReady);
    EXPECT_FALSE(info_->Visible());
    EXPECT_FALSE(info_->invChange->Enabled());
    EXPECT_FALSE(info_->aniTimer->Enabled());
    EXPECT_FALSE(static_cast<bool>(app_->OnDeactivate));
    EXPECT_TRUE(main_->Enabled());
    EXPECT_TRUE(WindowOf(fake_, *main_).Enabled());
    // A window that was destroyed is not shown again: the next opening makes a new one.
    if (last_window != platform::kNoWindow) {
      EXPECT_EQ(window != last_window, last_destroyed);
    }
    last_window = window;
    last_destroyed = std::string_view(path.name).find("destroyed") != std::string_view::npos;
    const std::vector<std::string>& opened = fake_.ShellLog().Opened();
    EXPECT_EQ(std::vector<std::string>(opened.begin() + shell_before, opened.end()), path.opened);
    shell_before = opened.size();
  }
}

// A link that could not be opened still closes the dialog; the user is then told, in a box
// over the main form (the dialog has gone) that names the address.
TEST_F(InfoDialog, ALinkThatCouldNotBeOpenedClosesTheDialogAndThenSaysSoOverTheMainForm) {
  fake_.ShellLog().SetSucceeds(false);
  const std::string mail = "mailto:" + std::string(info::DeveloperEMail());
  const std::string web(info::MakerWebAddress());
  const struct {
    const char* name;
    const tk::TControl* link;
    std::string address;
    bool by_key;  // ended with Enter instead of a click on OK
  } cases[] = {
      {.name = "web link", .link = info_->Web, .address = web, .by_key = false},
      {.name = "e-mail link", .link = info_->EMail, .address = mail, .by_key = true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    tk::TCustomForm* box = nullptr;
    std::string text;
    WhileOpen([&] { ClickOn(*c.link); });
    WhileOpen(
        [&] {
          EXPECT_FALSE(info_->Visible());
          for (tk::TCustomForm* f : app_->Forms()) {
            if (f != main_ && f != info_ && f->Visible()) box = f;
          }
          ASSERT_NE(box, nullptr);
          EXPECT_TRUE(box->Modal());
          platform::fake::FakeNativeWindow& w = WindowOf(fake_, *box);
          EXPECT_EQ(w.OwnerId(), main_->Handle()->Id());
          EXPECT_EQ(w.Caption(), "Kalvoro");  // the main form's caption
          for (tk::TComponent* child : box->GetChildren()) {
            if (auto* label = dynamic_cast<tk::TLabel*>(child)) text = label->Caption();
          }
          tk::TControl* ok = nullptr;
          for (tk::TComponent* child : box->GetChildren()) {
            if (auto* b = dynamic_cast<tk::TFlatButton*>(child)) ok = b;
          }
          ASSERT_NE(ok, nullptr);
          EXPECT_EQ(ok->Caption(), "OK");
          if (c.by_key) {
            fake_.PressKey(platform::key::kReturn);
          } else {
            fake_.MoveMouse(PointOn(*box, *ok, -1, -1));
            fake_.Click();
          }
        },
        kOpenedMs + 300);
    Open();
    EXPECT_FALSE(info_->Visible());
    EXPECT_NE(box, nullptr);
    EXPECT_EQ(text, info::UnopenedLinkText(c.address));
    EXPECT_NE(text.find("\u201E" + c.address + "\u201C"), std::string::npos);
    for (tk::TCustomForm* f : app_->Forms()) EXPECT_FALSE(f != main_ && f->Visible());
    EXPECT_TRUE(main_->Enabled());
  }
  EXPECT_EQ(fake_.ShellLog().Opened(), (std::vector<std::string>{web, mail}));
}

TEST_F(InfoDialog, ACloseBeforeTheStartKeepsTheStartFromRunningLater) {
  // Closed 1 ms after the show, before the start timer's first tick at 10 ms.
  WhileOpen(
      [&] {
        EXPECT_TRUE(info_->aniTimer->Enabled());
        ClickOn(*info_->OK);
      },
      1);
  Open();
  Run(100);
  // The start would have cleared the stop request and built the strip's bitmaps.
  EXPECT_TRUE(info_->GetMarquee().MarqueeStop);
  EXPECT_FALSE(info_->GetMarquee().MarqueeReady);
  EXPECT_FALSE(info_->aniTimer->Enabled());
}

TEST_F(InfoDialog, TheSystemsCloseIsGreyedAndAClickOnTheMainFormBringsTheDialogBack) {
  fake_.SetActivatesDisabled(true);  // as X11 window managers let a click activate it
  WhileOpen([&] {
    const platform::WindowId dialog = info_->Handle()->Id();
    fake_.RequestClose(dialog);
    Run(200);
    EXPECT_TRUE(info_->Visible());
    // A click on the disabled main form is no loss of activation: the dialog comes forward.
    fake_.Activate(main_->Handle()->Id());
    Run(300);
    EXPECT_TRUE(info_->Visible());
    EXPECT_EQ(fake_.ActiveWindow(), dialog);
    EXPECT_TRUE(app_->Active());
    ClickOn(*info_->OK);
  });
  Open();
  EXPECT_FALSE(info_->Visible());
}

TEST_F(InfoDialog, TheMemoryRefreshTouchesOnlyTheFreeFigureAndTheGauge) {
  fake_.Machine().SetPhysicalMemory({.total = 8 * GB, .available = 4 * GB});
  WhileOpen([&] {
    fake_.Machine().SetPhysicalMemory({.total = 16 * GB, .available = 2 * GB});
    Run(1000);
    EXPECT_EQ(info_->RAMTotal->Caption(), "Gesamt: 8,0 GB");
    EXPECT_EQ(info_->RAMFree->Caption(), "Frei: 2,0 GB");
    EXPECT_EQ(info_->RAM->MaxValue(), static_cast<std::int64_t>(8 * GB));
    EXPECT_EQ(info_->RAM->Progress(), static_cast<std::int64_t>(6 * GB));
    // More free than the total of the show: the gauge stays at its start, not below it.
    fake_.Machine().SetPhysicalMemory({.total = 16 * GB, .available = 12 * GB});
    Run(1000);
    EXPECT_EQ(info_->RAMFree->Caption(), "Frei: 12,0 GB");
    EXPECT_EQ(info_->RAM->Progress(), 0);
    ClickOn(*info_->OK);
  });
  Open();
}

// A machine reporting a total near 2^64 bytes (MemTotal near 2^64 kB): the box shows the
// largest figure it counts in, not a negative one, and the gauge stays within its range.
TEST_F(InfoDialog, AHugeMemoryFigureShowsAtItsLargestNotNegative) {
  fake_.Machine().SetPhysicalMemory({.total = ~std::uint64_t{0} / 1024 * 1024, .available = 0});
  WhileOpen([&] {
    EXPECT_EQ(info_->RAMTotal->Caption(), "Gesamt: 8388608,0 TB");
    EXPECT_EQ(info_->RAMFree->Caption(), "Frei: 0,0 Byte");
    EXPECT_EQ(info_->RAM->MaxValue(), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(info_->RAM->Progress(), info_->RAM->MaxValue());
    ClickOn(*info_->OK);
  });
  Open();
}

TEST_F(InfoDialog, ReopeningRecentresAndRefillsButMeasuresTheClockOnce) {
  fake_.Machine().SetTicksPerMs(2000000);  // 2 GHz: 180000 square roots a frame
  WhileOpen([&] {
    info_->SetBounds(10, 20, info_->Width(), info_->Height());  // dragged away
    EXPECT_EQ(info_->GetMarquee().FrameDelayCount, 180000);
    ClickOn(*info_->OK);
  });
  Open("Kalvoro", "2002");
  fake_.Machine().SetPhysicalMemory({.total = 4 * GB, .available = 1 * GB});
  WhileOpen([&] {
    EXPECT_EQ(info_->Left(), kCentredLeft);
    EXPECT_EQ(info_->Top(), kCentredTop);
    EXPECT_EQ(info_->ApName->Caption(), "Trelquist");
    EXPECT_EQ(info_->GetMarquee().MarqueeText.find("Kest-Software Trelquist"), 0u);
    EXPECT_EQ(info_->RAMTotal->Caption(), "Gesamt: 4,0 GB");
    EXPECT_EQ(info_->EMail->Caption(), "Tavenor");
    EXPECT_TRUE(WindowOf(fake_, *info_).CloseGreyed());
    ClickOn(*info_->OK);
  });
  Open("Trelquist", "2002");
  int measurements = 0;
  for (const std::string& entry : fake_.Machine().Log()) measurements += entry == "raise";
  EXPECT_EQ(measurements, 1);
}

TEST_F(InfoDialog, AClosedDialogGivesBackItsPixelsAndBackdropAndTheNextOpeningShowsThemAgain) {
  // The backdrop as the screen shows it, at two openings.
  std::vector<gfx::Image> backdrops;
  for (int i = 0; i < 2; ++i) {
    WhileOpen([&] {
      EXPECT_TRUE(info_->HoldsPixels());
      const gfx::Point o = info_->Video->OriginInForm();
      const gfx::Image& shown = WindowOf(fake_, *info_).Presented();
      gfx::Image backdrop(info_->Video->Width(), info_->Video->Height());
      gfx::BitBlt(backdrop, 0, 0, backdrop.Width(), backdrop.Height(), shown, o.x, o.y,
                  gfx::Rop::kSrcCopy);
      backdrops.push_back(std::move(backdrop));
      ClickOn(*info_->OK);
    });
    Open();
    EXPECT_FALSE(info_->Visible());
    EXPECT_FALSE(info_->HoldsPixels());
    EXPECT_TRUE(WindowOf(fake_, *info_).Presented().Empty());
    EXPECT_EQ(info_->Video->Picture().Graphic(), nullptr);
  }
  ASSERT_EQ(backdrops.size(), 2u);
  EXPECT_TRUE(backdrops[0] == backdrops[1]);
  // Not a blank: the backdrop's colour shows.
  const auto colour = static_cast<gfx::Color>(info_->GetBackdrop().color) & 0xFFFFFF;
  EXPECT_NE(std::find(backdrops[1].Pixels().begin(), backdrops[1].Pixels().end(), colour),
            backdrops[1].Pixels().end());
}

TEST_F(InfoDialog, TheStripDragsWithTheLeftButtonAndOpensItsMenuWithTheRight) {
  WhileOpen([&] {
    platform::fake::FakeNativeWindow& w = WindowOf(fake_, *info_);
    fake_.MoveMouse(On(*info_->Ani));
    fake_.Press(MouseButton::kLeft);
    // The pointer goes to the system's move, held by no control of ours.
    ASSERT_FALSE(w.DefaultHandled().empty());
    EXPECT_EQ(w.DefaultHandled().back(), kMoveByPointer);
    EXPECT_EQ(fake_.CaptureWindow(), platform::kNoWindow);
    fake_.Release(MouseButton::kLeft);
    const std::size_t handled = w.DefaultHandled().size();

    // The stored animation: the menu unrolls leftwards from its right edge, at full height.
    fake_.Clock().After(100, [&] {
      ASSERT_EQ(fake_.VisiblePopups().size(), 1u);
      const auto& history = fake_.VisiblePopups().front()->ClientRectHistory();
      ASSERT_GT(history.size(), 2u);
      const gfx::Rect final_rect = history.back();
      EXPECT_LT(history.front().Width(), final_rect.Width());
      for (const gfx::Rect& r : history) {
        EXPECT_EQ(r.right, final_rect.right);
        EXPECT_EQ(r.top, final_rect.top);
        EXPECT_EQ(r.Height(), final_rect.Height());
      }
      fake_.PressKey(platform::key::kEscape);
    });
    ClickOn(*info_->Ani, MouseButton::kRight);
    EXPECT_EQ(w.DefaultHandled().size(), handled);
    EXPECT_TRUE(info_->Visible());  // Escape closed the menu, not the dialog
    ClickOn(*info_->OK);
  });
  Open();
}

TEST_F(InfoDialog, TheIconsMenuUnrollsFromTheTopRightAndLeavesThePlainShowBehind) {
  WhileOpen([&] {
    fake_.Clock().After(100, [&] {
      EXPECT_EQ(info_->CaptionMenu->MenuAnimation(), tk::maRightToLeft | tk::maTopToBottom);
      const auto& history = fake_.VisiblePopups().front()->ClientRectHistory();
      ASSERT_GT(history.size(), 2u);
      const gfx::Rect final_rect = history.back();
      EXPECT_LT(history.front().Height(), final_rect.Height());
      for (const gfx::Rect& r : history) {
        EXPECT_EQ(r.right, final_rect.right);
        EXPECT_EQ(r.top, final_rect.top);
      }
      fake_.PressKey(platform::key::kEscape);
    });
    ClickOn(*info_->CaptionIcon);
    EXPECT_EQ(info_->CaptionMenu->MenuAnimation(), 0u);
    // From now on the strip's menu appears at once too.
    fake_.Clock().After(100, [&] {
      EXPECT_EQ(fake_.VisiblePopups().front()->ClientRectHistory().size(), 1u);
      fake_.PressKey(platform::key::kEscape);
    });
    ClickOn(*info_->Ani, MouseButton::kRight);
    ClickOn(*info_->OK);
  });
  Open();
}

TEST_F(InfoDialog, ARightClickBesideTheStripOpensTheWindowMenuWithItsGreyedClose) {
  WhileOpen([&] {
    for (const tk::TControl* bare :
         {static_cast<tk::TControl*>(info_->Label1), static_cast<tk::TControl*>(info_->Sym)}) {
      SCOPED_TRACE(bare->Name());
      std::vector<platform::MenuEntry> shown;
      fake_.Clock().After(50, [&] {
        ASSERT_EQ(fake_.VisiblePopups().size(), 1u);
        shown = info_->MenuEntries();
        // The greyed close, chosen anyway, does nothing.
        const gfx::Rect menu = fake_.VisiblePopups().front()->ClientRect();
        fake_.MoveMouse({menu.left + 20, menu.bottom - 8});
        fake_.Click();
        if (!fake_.VisiblePopups().empty()) fake_.PressKey(platform::key::kEscape);
      });
      ClickOn(*bare, MouseButton::kRight);
      ASSERT_FALSE(shown.empty());
      const auto close = std::find_if(shown.begin(), shown.end(), [](const platform::MenuEntry& e) {
        return (e.command & 0xFFF0u) == 0xF060u;
      });
      ASSERT_NE(close, shown.end());
      EXPECT_FALSE(close->enabled);
      Run(200);
      EXPECT_TRUE(info_->Visible());
    }
    ClickOn(*info_->OK);
  });
  Open();
}

TEST_F(InfoDialog, LinksUnderlineOnHoverTurnRedWhilePressedAndShowTheHand) {
  WhileOpen([&] {
    platform::fake::FakeNativeWindow& w = WindowOf(fake_, *info_);
    const unsigned underline = tk::kFontUnderline;
    EXPECT_EQ(info_->EMail->Font().Style(), underline);  // as stored, until the pointer left
    fake_.MoveMouse(On(*info_->EMail));
    EXPECT_EQ(w.CurrentCursor(), platform::Cursor::kHandPoint);
    fake_.MoveMouse(On(*info_->Label1));
    EXPECT_EQ(info_->EMail->Font().Style(), 0u);
    fake_.MoveMouse(On(*info_->EMail));
    EXPECT_EQ(info_->EMail->Font().Style(), underline);
    fake_.MoveMouse(On(*info_->Web));
    EXPECT_EQ(info_->EMail->Font().Style(), 0u);
    EXPECT_EQ(info_->Web->Font().Style(), underline);
    EXPECT_EQ(w.CurrentCursor(), platform::Cursor::kHandPoint);
    // The left button: released elsewhere, so no click; the label holds the pointer.
    fake_.Press(MouseButton::kLeft);
    EXPECT_EQ(info_->Web->Font().Color(), tk::clRed);
    fake_.MoveMouse(On(*info_->Label1));
    fake_.Release(MouseButton::kLeft);
    EXPECT_EQ(info_->Web->Font().Color(), tk::clYellow);
    // The right button makes no click at all.
    fake_.MoveMouse(On(*info_->Web));
    fake_.Press(MouseButton::kRight);
    EXPECT_EQ(info_->Web->Font().Color(), tk::clRed);
    fake_.Release(MouseButton::kRight);
    EXPECT_EQ(info_->Web->Font().Color(), tk::clYellow);
    EXPECT_TRUE(info_->Visible());
    ClickOn(*info_->OK);
  });
  Open();
  EXPECT_TRUE(fake_.ShellLog().Opened().empty());
}

}  // namespace
}  // namespace info_test
