// Closing and freeing forms from inside their own handlers; the greyed close command.
#include "toolkit_fixture.h"

namespace tk::test {
namespace {

using platform::syscmd::kClose;

// Closes itself from inside SystemCommand (the default handling of the close command ends
// in Close), then keeps using its own members, as a form whose SystemCommand acts after the
// base does.
class SelfClosingForm : public TForm {
 public:
  explicit SelfClosingForm(TComponent* owner) : TForm(owner) {}
  void SystemCommand(unsigned command) override {
    TForm::SystemCommand(command);
    // Reading a member after the base: under AddressSanitizer a form freed inside the base
    // call shows up right here.
    seen.push_back(command);
    still_here = marker == 0x5EC7;
  }
  std::vector<unsigned> seen;
  int marker = 0x5EC7;
  bool still_here = false;
};

class LifetimeTest : public ToolkitTest {};

TEST_F(LifetimeTest, ACloseCommandFreesTheFormOnlyAfterTheHandlersReturned) {
  ShownForm();  // the main form
  auto* f = app->CreateForm<SelfClosingForm>();
  f->SetBorderStyle(bsDialog);
  f->SetBounds(10, 10, 100, 60);
  bool destroyed = false;
  bool destroyed_inside_handler = false;
  f->OnClose = TCloseEvent([](TObject*, TCloseAction& a) { a = caFree; });
  f->OnDestroy = TNotifyEvent([&](TObject*) { destroyed = true; });
  f->Show();
  const platform::WindowId id = f->Handle()->Id();
  f->OnHide = TNotifyEvent([&](TObject*) { destroyed_inside_handler = destroyed; });

  fake.SendSysCommand(id, kClose);
  EXPECT_FALSE(destroyed_inside_handler);
  EXPECT_FALSE(destroyed) << "still on the stack of its own handler when closed";
  EXPECT_TRUE(f->still_here);
  EXPECT_EQ(f->seen, std::vector<unsigned>{kClose});
  EXPECT_FALSE(f->Visible());

  app->ProcessMessages();
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(fake.Window(id), nullptr) << "its window went with it";
  EXPECT_EQ(std::count(app->Forms().begin(), app->Forms().end(), f), 0);
}

TEST_F(LifetimeTest, FreeingWaitsForTheOutermostHandler) {
  TForm* main = ShownForm();
  TForm* other = app->CreateForm<TForm>();
  other->SetBounds(0, 0, 50, 50);
  other->Show();
  bool destroyed = false;
  other->OnDestroy = TNotifyEvent([&](TObject*) { destroyed = true; });
  // A handler of the main form releases the other form and then pumps messages: the
  // release must not happen inside that nested pumping either.
  main->OnClick = TNotifyEvent([&](TObject*) {
    other->Release();
    app->ProcessMessages();
    EXPECT_FALSE(destroyed);
  });
  fake.MoveMouse({150, 150});
  fake.Click();
  EXPECT_FALSE(destroyed);
  app->ProcessMessages();
  EXPECT_TRUE(destroyed);
}

TEST_F(LifetimeTest, ClosingTheMainFormInsideSystemCommandEndsRun) {
  auto* f = app->CreateForm<SelfClosingForm>();
  f->SetBorderStyle(bsDialog);
  f->SetBounds(10, 10, 100, 60);
  bool destroyed = false;
  f->OnDestroy = TNotifyEvent([&](TObject*) { destroyed = true; });
  fake.Clock().After(100, [&] { fake.SendSysCommand(f->Handle()->Id(), kClose); });
  app->Run();
  EXPECT_TRUE(app->Terminated());
  EXPECT_TRUE(f->still_here);
  EXPECT_FALSE(destroyed) << "the application frees its forms when it goes";
  EXPECT_FALSE(f->Visible());
  f->OnDestroy = TNotifyEvent();
}

struct CloseRoute {
  const char* name;
  std::function<void(platform::fake::FakePlatform&, platform::fake::FakeNativeWindow&)> ask;
};

class GreyedCloseTest : public LifetimeTest, public ::testing::WithParamInterface<CloseRoute> {};

TEST_P(GreyedCloseTest, AGreyedCloseIsHonouredHoweverItIsAskedFor) {
  ShownForm();
  TForm* f = app->CreateForm<TForm>();
  f->SetBorderStyle(bsNone);
  f->SetBounds(0, 0, 50, 50);
  int closes = 0;
  f->OnClose = TCloseEvent([&](TObject*, TCloseAction&) { ++closes; });
  f->EnableMenuItem(kClose, false);
  f->Show();
  GetParam().ask(fake, *Win(f));
  EXPECT_EQ(closes, 0);
  EXPECT_TRUE(f->Visible());
  // The program's own Close still works: the dialog closes through its own paths.
  f->Close();
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(f->Visible());
}

INSTANTIATE_TEST_SUITE_P(
    Routes, GreyedCloseTest,
    ::testing::Values(
        CloseRoute{"FrameButton", [](auto& fake, auto& w) { fake.RequestClose(w.Id()); }},
        CloseRoute{"MenuEntry", [](auto& fake, auto& w) { fake.SendSysCommand(w.Id(), kClose); }},
        // Window systems that deliver the command anyway (Alt+F4 straight to the window).
        CloseRoute{"CommandDelivered", [](auto&, auto& w) { w.Listener()->OnSysCommand(kClose); }},
        CloseRoute{"CloseRequestDelivered", [](auto&, auto& w) { w.Listener()->OnCloseRequest(); }},
        CloseRoute{"DefaultHandling", [](auto&, auto& w) { w.DefaultSysCommand(kClose); }}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(LifetimeTest, AGreyedEntryCanBeEnabledAgain) {
  TForm* f = ShownForm();
  TForm* other = app->CreateForm<TForm>();
  other->SetBounds(0, 0, 50, 50);
  other->EnableMenuItem(kClose, false);
  other->Show();
  other->EnableMenuItem(kClose, true);
  fake.RequestClose(other->Handle()->Id());
  EXPECT_FALSE(other->Visible());
  EXPECT_TRUE(f->Visible());
}

TEST_F(LifetimeTest, CommandsReachSystemCommandAfterTheDefaultHandling) {
  auto* f = app->CreateForm<SelfClosingForm>();
  f->SetBounds(0, 0, 50, 50);
  f->AppendMenuItem(0xF200, "&Info");
  f->Show();
  auto* w = Win(f);
  EXPECT_EQ(w->MenuEntries().back().text, "&Info");
  fake.SendSysCommand(w->Id(), 0xF200);
  fake.SendSysCommand(w->Id(), platform::syscmd::kMove + 2);
  EXPECT_EQ(f->seen, (std::vector<unsigned>{0xF200, platform::syscmd::kMove + 2}));
  EXPECT_EQ(w->DefaultHandled(), (std::vector<unsigned>{0xF200, platform::syscmd::kMove + 2}));
}

}  // namespace
}  // namespace tk::test
