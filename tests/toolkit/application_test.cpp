// The application object: main form, title, activation, centring, hints, window menu.
#include "tests/lib/monitor_layouts.h"
#include "tests/lib/scripted_window_menu.h"
#include "toolkit_fixture.h"

namespace tk::test {
namespace {

class ApplicationTest : public ToolkitTest {};

TEST_F(ApplicationTest, TheFirstFormCreatedIsTheMainFormAndOnCreateRunsOnce) {
  int creates = 0;
  struct Counting : TForm {
    explicit Counting(TComponent* o) : TForm(o) {}
  };
  auto* first = app->CreateForm<Counting>();
  first->OnCreate = TNotifyEvent([&](TObject*) { ++creates; });
  first->AfterConstruction();  // already ran (unassigned) in CreateForm: not again
  auto* second = app->CreateForm<TForm>();
  EXPECT_EQ(app->MainForm(), first);
  EXPECT_NE(app->MainForm(), second);
  EXPECT_EQ(creates, 0);
  EXPECT_EQ(Application, app.get());
  EXPECT_EQ(Screen()->FormCount(), 2);
}

TEST_F(ApplicationTest, TheMainFormShowsBeforeFormsCreatedAfterItAndRunShowsItNoMore) {
  struct Case {
    bool show_main_form;
  };
  for (const Case c : {Case{.show_main_form = true}, Case{.show_main_form = false}}) {
    SCOPED_TRACE(c.show_main_form ? "ShowMainForm on" : "ShowMainForm off");
    app.reset();
    app = std::make_unique<TApplication>(fake);
    app->SetShowMainForm(c.show_main_form);
    TForm* main = app->CreateForm<TForm>();
    main->SetBorderStyle(bsNone);
    main->SetBounds(10, 10, 40, 30);
    main->SetColor(gfx::MakeColor(10, 20, 30));
    app->ShowMainFormNow();
    EXPECT_EQ(main->Visible(), c.show_main_form);
    EXPECT_EQ(Win(main)->ShowCount(), c.show_main_form ? 1 : 0);
    if (c.show_main_form) {
      // Its first frame is on the screen, not waiting for the loop.
      EXPECT_EQ(Win(main)->Presented().Pixel(5, 5), gfx::MakeColor(10, 20, 30));
    }
    TForm* later = app->CreateForm<TForm>();
    later->SetBounds(0, 0, 20, 20);
    EXPECT_EQ(app->MainForm(), main);
    EXPECT_FALSE(later->Visible());
    fake.Clock().After(50, [&] { app->Terminate(); });
    app->Run();
    EXPECT_EQ(Win(main)->ShowCount(), c.show_main_form ? 1 : 0);
    EXPECT_FALSE(later->Visible());
  }
}

TEST_F(ApplicationTest, TheTitleIsOnEveryFormsTaskbarEntry) {
  TForm* a = ShownForm();
  app->SetTitle("Kalvoro");
  TForm* b = ShownForm(300, 300);
  EXPECT_EQ(Win(a)->TaskbarTitle(), "Kalvoro");
  EXPECT_EQ(Win(b)->TaskbarTitle(), "Kalvoro");
  a->SetCaption("Trelquist");
  EXPECT_EQ(Win(a)->Caption(), "Trelquist");
}

TEST_F(ApplicationTest, ScreenCenteredFormsAreCentredOnThePrimaryMonitorAtShow) {
  fake.Desk().SetPrimaryMonitor({0, 0, 1024, 768});
  TForm* f = app->CreateForm<TForm>();
  f->SetBorderStyle(bsDialog);
  f->SetPosition(poScreenCenter);
  f->SetBounds(214, 143, 10, 10);
  f->SetClientWidth(137);
  f->SetClientHeight(131);
  f->Show();
  const gfx::Rect frame = Win(f)->FrameExtents();
  const int outer_w = 137 + frame.left + frame.right;
  const int outer_h = 131 + frame.top + frame.bottom;
  EXPECT_EQ(f->Width(), outer_w);
  EXPECT_EQ(f->Left(), 512 - outer_w / 2);
  EXPECT_EQ(f->Top(), 384 - outer_h / 2);
  EXPECT_EQ(Win(f)->ClientRect(),
            gfx::Rect::FromSize(f->Left() + frame.left, f->Top() + frame.top, 137, 131));
  EXPECT_EQ(f->BackBuffer().Width(), 137);
  EXPECT_EQ(f->BackBuffer().Height(), 131);
  EXPECT_EQ(Win(f)->Style().frame, platform::FrameStyle::kDialog);
  EXPECT_FALSE(Win(f)->Style().minimize_box);
}

TEST_F(ApplicationTest, WhenTheWindowsFrameChangesTheClientAreaKeepsItsPlaceAndSize) {
  // A window manager that takes the window late, or one that starts or ends, tells another
  // frame: the outer rectangle grows or shrinks around the client area, shown or not.
  struct Case {
    bool shown;
    gfx::Rect frame;
  };
  const Case cases[] = {
      {.shown = true, .frame = {5, 30, 7, 4}},
      {.shown = false, .frame = {5, 30, 7, 4}},
      {.shown = true, .frame = {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "shown " << c.shown << " frame " << c.frame.left);
    TForm* f = app->CreateForm<TForm>();
    f->SetBorderStyle(bsSingle);
    f->SetBounds(100, 100, 10, 10);
    f->SetClientWidth(200);
    f->SetClientHeight(100);
    if (c.shown) f->Show();
    platform::fake::FakeNativeWindow* w = Win(f);  // made now for the hidden one
    const gfx::Point origin = f->ClientOrigin();
    w->SetFrameExtents(c.frame);
    app->ProcessMessages();
    EXPECT_EQ(f->ClientWidth(), 200);
    EXPECT_EQ(f->ClientHeight(), 100);
    EXPECT_EQ(f->Width(), 200 + c.frame.left + c.frame.right);
    EXPECT_EQ(f->Height(), 100 + c.frame.top + c.frame.bottom);
    EXPECT_EQ(f->ClientOrigin(), origin);
    EXPECT_EQ(f->Left(), origin.x - c.frame.left);
    EXPECT_EQ(f->Top(), origin.y - c.frame.top);
    f->Release();
    app->ProcessMessages();
  }
}

TEST_F(ApplicationTest, AFormShowsWithItsWholePicturePaintedBeforehand) {
  // The window is handed the picture with the show: a control painted into it is on the
  // window's first pixels, presented once.
  TForm* f = app->CreateForm<TForm>();
  f->SetBorderStyle(bsNone);
  f->SetColor(clWhite);
  f->SetBounds(100, 100, 60, 40);
  auto* p = new Probe(f);
  p->fill = 0x0000FF;
  p->SetBounds(10, 10, 20, 20);
  p->SetParent(f);
  f->Show();
  EXPECT_EQ(p->paints, 1);
  EXPECT_EQ(Win(f)->PresentCount(), 1);
  EXPECT_EQ(Win(f)->Presented().Pixel(15, 15), 0x0000FFu);
  EXPECT_EQ(Win(f)->Presented().Pixel(5, 5), gfx::kWhite);
  app->ProcessMessages();
  EXPECT_EQ(Win(f)->PresentCount(), 1) << "nothing is left to present after the show";
}

TEST_F(ApplicationTest, OnShowMayPlaceTheFormAndShowItAnimated) {
  TForm* f = app->CreateForm<TForm>();
  f->SetBorderStyle(bsNone);
  f->SetBounds(333, 284, 564, 467);
  f->OnShow = TNotifyEvent([&](TObject*) {
    f->SetLeft(Screen()->Width() / 2 - f->Width() / 2);
    f->SetTop(Screen()->Height() / 2 - f->Height() / 2);
    f->AnimateShow(platform::ShowAnimation::kGrowFromCentre);
  });
  f->Show();
  EXPECT_EQ(Win(f)->ClientRect(), gfx::Rect::FromSize(230, 151, 564, 467));
  EXPECT_EQ(Win(f)->ShowCount(), 1);
  EXPECT_EQ(Win(f)->LastAnimation(), platform::ShowAnimation::kGrowFromCentre);
  EXPECT_EQ(Win(f)->PresentCount(), 1) << "painted before it appeared";
}

TEST_F(ApplicationTest, SwitchingBetweenOurOwnWindowsIsNoDeactivation) {
  TForm* a = ShownForm(0, 0, 100, 100);
  TForm* b = ShownForm(200, 0, 100, 100);
  int deactivations = 0;
  app->OnDeactivate = TNotifyEvent([&](TObject*) { ++deactivations; });
  fake.Activate(a->Handle()->Id());
  fake.Activate(b->Handle()->Id());
  fake.Clock().AdvanceMs(1000);
  EXPECT_EQ(deactivations, 0);
  EXPECT_TRUE(app->Active());
  EXPECT_EQ(Screen()->ActiveForm(), b);
}

TEST_F(ApplicationTest, ActivatingAnotherProgramDeactivatesOnce) {
  TForm* a = ShownForm(0, 0, 100, 100);
  const auto other = fake.Desk().AddWindow({0, {500, 500, 700, 700}, "Editor"});
  int deactivations = 0;
  app->OnDeactivate = TNotifyEvent([&](TObject*) { ++deactivations; });
  fake.MoveMouse({600, 600});
  fake.Click();  // on the other program's window
  EXPECT_EQ(fake.ActiveWindow(), other);
  EXPECT_FALSE(a->Active());
  fake.Clock().AdvanceMs(1000);
  EXPECT_EQ(deactivations, 1);
  EXPECT_FALSE(app->Active());
  // Back and away again: once more.
  fake.Activate(a->Handle()->Id());
  fake.Activate(other);
  fake.Clock().AdvanceMs(1000);
  EXPECT_EQ(deactivations, 2);
}

TEST_F(ApplicationTest, HintsShowAfterAPauseAndHideAfterTheHidePause) {
  TForm* f = ShownForm();
  auto* p = new Probe(f);
  p->SetBounds(10, 10, 40, 40);
  p->SetParent(f);
  p->SetHint("Fenster ausw\xC3\xA4hlen");
  p->SetShowHint(true);
  app->SetHintHidePause(4000);
  MoveTo(p, 5, 5);
  fake.Clock().AdvanceMs(app->HintPause() - 1);
  EXPECT_TRUE(fake.VisiblePopups().empty());
  fake.Clock().AdvanceMs(1);
  ASSERT_EQ(fake.VisiblePopups().size(), 1u);
  EXPECT_EQ(fake.VisiblePopups()[0]->Caption(), "Fenster ausw\xC3\xA4hlen");
  // Below the pointer, where the hint lies, picking still finds the form.
  EXPECT_EQ(fake.Desk().WindowFromPoint({fake.MousePos().x + 3, fake.MousePos().y + 23}),
            f->Handle()->Id());
  fake.Clock().AdvanceMs(3999);
  EXPECT_EQ(fake.VisiblePopups().size(), 1u);
  fake.Clock().AdvanceMs(1);
  EXPECT_TRUE(fake.VisiblePopups().empty());
  // Resting on, it does not come back until the pointer left the control.
  fake.Clock().AdvanceMs(5000);
  EXPECT_TRUE(fake.VisiblePopups().empty());
}

TEST_F(ApplicationTest, AHintGoesOnAPressAndWhenThePointerMovesOff) {
  TForm* f = ShownForm();
  auto* p = new Probe(f);
  p->SetBounds(10, 10, 40, 40);
  p->SetParent(f);
  p->SetHint("tip");
  p->SetShowHint(true);
  MoveTo(p, 5, 5);
  fake.Clock().AdvanceMs(600);
  ASSERT_EQ(fake.VisiblePopups().size(), 1u);
  fake.Press(platform::MouseButton::kLeft);
  EXPECT_TRUE(fake.VisiblePopups().empty());
  fake.Release(platform::MouseButton::kLeft);
  fake.MoveMouse({180, 180});
  MoveTo(p, 6, 6);
  fake.Clock().AdvanceMs(600);
  ASSERT_EQ(fake.VisiblePopups().size(), 1u);
  fake.MoveMouse({180, 180});
  EXPECT_TRUE(fake.VisiblePopups().empty());
}

// Two monitors side by side, a task bar along the bottom of the left one: a hint stays on
// the work area of the monitor that holds the pointer.
TEST_F(ApplicationTest, AHintStaysOnTheWorkAreaOfThePointersMonitor) {
  const gfx::Rect left_area{0, 0, 512, 728}, right_area{512, 0, 1024, 768};
  fake.Desk().SetWorkAreas({left_area, right_area});
  struct Case {
    const char* name;
    gfx::Point pointer;
    gfx::Rect area;
  };
  for (const Case c : {
           Case{.name = "above the task bar", .pointer = {100, 720}, .area = left_area},
           Case{.name = "at the left monitor's right edge",
           .pointer = {505, 300},
           .area = left_area},
           Case{
               .name = "in the right monitor's corner", .pointer = {1020, 760}, .area = right_area},
       }) {
    SCOPED_TRACE(c.name);
    TForm* f = ShownForm(c.pointer.x - 5, c.pointer.y - 5, 10, 10);
    auto* p = new Probe(f);
    p->SetBounds(0, 0, 10, 10);
    p->SetParent(f);
    p->SetHint("ein Hinweis, breit genug");
    p->SetShowHint(true);
    fake.MoveMouse(c.pointer);
    fake.Clock().AdvanceMs(app->HintPause());
    ASSERT_EQ(fake.VisiblePopups().size(), 1u);
    const gfx::Rect hint = fake.VisiblePopups()[0]->ClientRect();
    EXPECT_EQ(hint.Intersect(c.area), hint)
        << hint.left << "," << hint.top << " - " << hint.right << "," << hint.bottom;
    fake.MoveMouse({2000, 2000});
    f->Release();
    app->ProcessMessages();
  }
}

// On every monitor of every layout, with the pointer near each edge and corner of its work
// area: the hint lies wholly on that work area and leaves the pointer uncovered.
TEST_F(ApplicationTest, AHintStaysOnThePointersMonitorNearEachOfItsEdges) {
  for (const kest_test::MonitorLayout& layout : kest_test::MonitorLayouts()) {
    SCOPED_TRACE(layout.name);
    fake.Desk().SetMonitors(layout.monitors);
    for (const platform::Monitor& monitor : layout.monitors) {
      for (const kest_test::NamedPoint& p : kest_test::NearEachEdge(monitor.work_area)) {
        SCOPED_TRACE(::testing::Message()
                     << "at the " << p.name << " of " << kest_test::Show(monitor.work_area));
        TForm* f = ShownForm(p.at.x - 1, p.at.y - 1, 3, 3);
        auto* probe = new Probe(f);
        probe->SetBounds(0, 0, 3, 3);
        probe->SetParent(f);
        probe->SetHint("ein Hinweis, breit genug");
        probe->SetShowHint(true);
        fake.MoveMouse(p.at);
        fake.Clock().AdvanceMs(app->HintPause());
        ASSERT_EQ(fake.VisiblePopups().size(), 1u);
        const gfx::Rect hint = fake.VisiblePopups()[0]->ClientRect();
        EXPECT_TRUE(kest_test::WhollyOn(hint, monitor.work_area));
        EXPECT_FALSE(hint.Contains(p.at)) << kest_test::Show(hint);
        fake.MoveMouse({-30000, -30000});
        f->Release();
        app->ProcessMessages();
      }
    }
  }
}

TEST_F(ApplicationTest, ParentShowHintFollowsTheParent) {
  TForm* f = ShownForm();
  auto* p = new Probe(f);
  p->SetBounds(10, 10, 40, 40);
  p->SetParent(f);
  p->SetHint("tip");
  MoveTo(p, 5, 5);
  fake.Clock().AdvanceMs(600);
  EXPECT_TRUE(fake.VisiblePopups().empty()) << "neither it nor the form shows hints";
  fake.MoveMouse({180, 180});
  f->SetShowHint(true);
  MoveTo(p, 5, 5);
  fake.Clock().AdvanceMs(600);
  EXPECT_EQ(fake.VisiblePopups().size(), 1u);
}

TEST_F(ApplicationTest, TheWindowMenuOpensFromARightClickOnTheBareFormWhereFramesHaveNone) {
  TForm* f = ShownForm();
  f->AppendMenuItem(0xF200, "&Info");
  std::vector<std::vector<platform::MenuEntry>> shown;
  kest_test::ScriptWindowMenu(*app,
                              [&](const std::vector<platform::MenuEntry>& entries, gfx::Point) {
                                shown.push_back(entries);
                                return std::optional<unsigned>(0xF200);
                              });
  auto* p = new Probe(f);
  p->SetBounds(10, 10, 40, 40);
  p->SetParent(f);

  MoveTo(p, 5, 5);
  fake.Click(platform::MouseButton::kRight);
  EXPECT_TRUE(shown.empty()) << "a right click on a control is the control's";
  fake.MoveMouse({250, 200});
  fake.Click(platform::MouseButton::kRight);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].back().text, "&Info");
  EXPECT_EQ(Win(f)->DefaultHandled(), std::vector<unsigned>{0xF200});

  fake.RequestWindowMenu(f->Handle()->Id());  // Menu key, Shift+F10
  EXPECT_EQ(shown.size(), 2u);

  fake.SetHasOwnWindowMenu(true);
  fake.Click(platform::MouseButton::kRight);
  EXPECT_EQ(shown.size(), 2u) << "where the frame has its own menu, the system shows it";
}

TEST_F(ApplicationTest, AGreyedEntryChosenFromOurWindowMenuDoesNothing) {
  TForm* f = ShownForm();
  f->EnableMenuItem(platform::syscmd::kClose, false);
  kest_test::ScriptWindowMenu(*app, [](const std::vector<platform::MenuEntry>&, gfx::Point) {
    return std::optional<unsigned>(platform::syscmd::kClose);
  });
  fake.RequestWindowMenu(f->Handle()->Id());
  EXPECT_TRUE(f->Visible());
  EXPECT_FALSE(app->Terminated());
}

TEST_F(ApplicationTest, TheIconIsEmptyWithoutAMainIconResource) {
  EXPECT_TRUE(app->Icon().Empty());
  EXPECT_THROW(TForm(nullptr).ReadStoredLayout("TNOSUCHFORM"), std::runtime_error);
}

}  // namespace
}  // namespace tk::test
