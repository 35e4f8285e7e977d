// Modal forms: the nested loop, disabled owners, closing only after the running handler.
#include "toolkit/forms/timer.h"
#include "toolkit_fixture.h"

namespace tk::test {
namespace {

using Log = std::vector<std::string>;

class ModalTest : public ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    main = ShownForm(100, 100, 200, 150);
    dialog = app->CreateForm<TForm>();
    dialog->SetBorderStyle(bsDialog);
    dialog->SetBounds(150, 150, 120, 80);
    dialog->OnClose = TCloseEvent([this](TObject*, TCloseAction&) { log.push_back("OnClose"); });
  }
  TForm* main = nullptr;
  TForm* dialog = nullptr;
  Log log;
};

// The marquee pattern: a one-shot timer whose handler runs a loop that processes messages
// once per frame until a stop flag is set; the close is asked for from inside that loop.
TEST_F(ModalTest, ACloseAskedForInsideAPumpingTimerHandlerCompletesAfterTheHandler) {
  bool stop = false;
  int frames_after_stop = 0;
  auto* start = new TTimer(dialog);
  start->SetInterval(10);
  start->SetEnabled(false);
  start->OnTimer = TNotifyEvent([&](TObject*) {
    start->SetEnabled(false);
    log.push_back("loop start");
    stop = false;
    while (!stop) {
      fake.Clock().AdvanceClock(10);
      app->ProcessMessages();
    }
    ++frames_after_stop;  // the frame that saw the stop is finished
    log.push_back("loop end");
  });
  auto* closer = new TTimer(dialog);
  closer->SetInterval(200);
  closer->SetEnabled(false);
  bool visible_at_request = false;
  closer->OnTimer = TNotifyEvent([&](TObject*) {
    closer->SetEnabled(false);
    stop = true;
    dialog->Close();
    visible_at_request = dialog->Visible();
    log.push_back("close asked");
  });
  dialog->OnShow = TNotifyEvent([&](TObject*) {
    start->SetEnabled(true);
    closer->SetEnabled(true);
  });

  const TModalResult r = dialog->ShowModal();
  EXPECT_EQ(r, mrCancel);
  EXPECT_EQ(log, (Log{"loop start", "close asked", "loop end", "OnClose"}));
  EXPECT_TRUE(visible_at_request);
  EXPECT_EQ(frames_after_stop, 1);
  EXPECT_FALSE(dialog->Visible());
  EXPECT_TRUE(main->Enabled());
  EXPECT_TRUE(Win(main)->Enabled());
}

TEST_F(ModalTest, OtherFormsAreDisabledAndDeafWhileItRuns) {
  Log main_events;
  main->OnMouseDown = TMouseEvent(
      [&](TObject*, TMouseButton, TShiftState, int, int) { main_events.push_back("down"); });
  main->OnClose = TCloseEvent([&](TObject*, TCloseAction&) { main_events.push_back("close"); });
  fake.Clock().After(50, [&] {
    EXPECT_FALSE(main->Enabled());
    EXPECT_FALSE(Win(main)->Enabled());
    // The window system may still report things; the form does not listen.
    Win(main)->Listener()->OnMouseDown(platform::MouseButton::kLeft, 0, {5, 5});
    Win(main)->Listener()->OnCloseRequest();
    Win(main)->Listener()->OnSysCommand(platform::syscmd::kClose);
    fake.RequestClose(main->Handle()->Id());
    EXPECT_TRUE(main->Visible());
  });
  fake.Clock().After(100, [&] { dialog->SetModalResult(mrOk); });
  EXPECT_EQ(dialog->ShowModal(), mrOk);
  EXPECT_TRUE(main_events.empty());
  EXPECT_TRUE(main->Enabled());
  EXPECT_FALSE(app->Terminated());
}

TEST_F(ModalTest, TheDialogIsOwnedByTheActiveFormAndHandsActivationBack) {
  fake.Clock().After(10, [&] {
    EXPECT_EQ(Win(dialog)->OwnerId(), main->Handle()->Id());
    EXPECT_EQ(fake.ActiveWindow(), dialog->Handle()->Id());
    dialog->Close();
  });
  dialog->ShowModal();
  EXPECT_EQ(fake.ActiveWindow(), main->Handle()->Id());
  EXPECT_TRUE(main->Active());
}

TEST_F(ModalTest, AStayOnTopOwnerDoesNotHideTheDialog) {
  main->Hide();
  main->SetFormStyle(fsStayOnTop);
  main->Show();
  fake.Clock().After(10, [&] {
    const auto order = fake.Desk().StackingOrder();
    const auto pos = [&](platform::WindowId id) {
      return std::find(order.begin(), order.end(), id) - order.begin();
    };
    EXPECT_LT(pos(dialog->Handle()->Id()), pos(main->Handle()->Id())) << "dialog above main";
    dialog->Close();
  });
  dialog->ShowModal();
}

TEST_F(ModalTest, AFrameChangedWhileHiddenIsTakenOnAndTheOwnerStays) {
  dialog->Show();
  dialog->Hide();
  dialog->SetBorderStyle(bsNone);
  fake.Clock().After(10, [&] {
    EXPECT_EQ(Win(dialog)->Style().frame, platform::FrameStyle::kNone);
    EXPECT_EQ(Win(dialog)->OwnerId(), main->Handle()->Id());
    dialog->Close();
  });
  dialog->ShowModal();
}

TEST_F(ModalTest, OnCloseCanRefuseAndTheLoopGoesOn) {
  int asks = 0;
  dialog->OnClose = TCloseEvent([&](TObject*, TCloseAction& a) {
    if (++asks == 1) a = caNone;
  });
  fake.Clock().After(10, [&] { dialog->Close(); });
  fake.Clock().After(20, [&] {
    EXPECT_TRUE(dialog->Visible());
    EXPECT_EQ(dialog->ModalResult(), mrNone);
    dialog->Close();
  });
  dialog->ShowModal();
  EXPECT_EQ(asks, 2);
}

TEST_F(ModalTest, ShowingAVisibleFormModallyIsRefused) {
  dialog->Show();
  EXPECT_THROW(dialog->ShowModal(), std::logic_error);
}

}  // namespace
}  // namespace tk::test

namespace tk::test {
namespace {

// Another program destroys a dialog's window: the dialog ends as if closed (the modal loop
// returns, its timers stop, its deactivation runs) while the program goes on, and the next
// show makes it a new window.
TEST_F(ModalTest, ADialogWhoseWindowIsDestroyedFromOutsideEndsAndComesBackAsANewWindow) {
  auto* ticker = new TTimer(dialog);
  ticker->SetInterval(10);
  int ticks = 0;
  ticker->OnTimer = TNotifyEvent([&](TObject*) { ++ticks; });
  dialog->OnDeactivate = TNotifyEvent([&](TObject*) { log.push_back("OnDeactivate"); });
  platform::WindowId first = platform::kNoWindow;
  fake.Clock().After(50, [&] {
    first = Win(dialog)->Id();
    fake.DestroyFromOutside(first);
  });
  EXPECT_EQ(dialog->ShowModal(), mrCancel);
  EXPECT_EQ(log, (Log{"OnDeactivate", "OnClose"}));
  EXPECT_FALSE(dialog->Visible());
  EXPECT_FALSE(ticker->Enabled());
  const int ticks_at_end = ticks;
  EXPECT_GT(ticks_at_end, 0);
  fake.Clock().AdvanceMs(100);
  EXPECT_EQ(ticks, ticks_at_end);
  EXPECT_FALSE(app->Terminated());
  EXPECT_TRUE(main->Enabled());

  dialog->Show();
  ASSERT_NE(dialog->Handle(), nullptr);
  EXPECT_NE(dialog->Handle()->Id(), first);
  EXPECT_TRUE(Win(dialog)->Visible());
}

}  // namespace
}  // namespace tk::test
