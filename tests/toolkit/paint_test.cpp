// The paint cycle: order, read-back, background first, presenting only what changed.
#include "gfx/bmp.h"
#include "toolkit/graphics/graphics.h"
#include "toolkit_fixture.h"

namespace tk::test {
namespace {

constexpr gfx::Color kRed = 0x0000FF;
constexpr gfx::Color kBlue = 0xFF0000;
constexpr gfx::Color kGreen = 0x00C000;

class PaintTest : public ToolkitTest {};

TEST_F(PaintTest, LaterControlsPaintOverEarlierOnesAndReadWhatLiesBelow) {
  TForm* form = ShownForm(100, 100, 120, 80, static_cast<TColor>(kGreen));
  auto* a = new Probe(form);
  a->SetBounds(0, 0, 50, 40);
  a->SetParent(form);
  a->fill = kRed;
  auto* b = new Probe(form);
  b->SetBounds(30, 20, 50, 40);
  b->SetParent(form);
  // The second control is not opaque: it reads what is under it and draws only a frame.
  gfx::Color under_inside_a = 0, under_outside_a = 0;
  gfx::Image copied;
  b->on_paint = [&](Probe& p) {
    under_inside_a = p.Canvas().Pixel(5, 5);     // form (35, 25): inside a
    under_outside_a = p.Canvas().Pixel(40, 30);  // form (70, 50): outside a
    TBitmap shot(p.Width(), p.Height());
    shot.Canvas().CopyRect(p.ClientRect(), p.Canvas(), p.ClientRect());
    copied = shot.Image();
    p.Canvas().Brush().SetColor(static_cast<TColor>(kBlue));
    p.Canvas().FrameRect(p.ClientRect());
  };
  app->ProcessMessages();

  EXPECT_EQ(under_inside_a, kRed);
  EXPECT_EQ(under_outside_a, kGreen);
  ASSERT_EQ(copied.Width(), 50);
  EXPECT_EQ(copied.Pixel(0, 0), kRed);      // form (30, 20)
  EXPECT_EQ(copied.Pixel(25, 25), kGreen);  // form (55, 45)
  const gfx::Image& screen = Win(form)->Presented();
  EXPECT_EQ(screen.Pixel(30, 20), kBlue);  // b's frame lies over a
  EXPECT_EQ(screen.Pixel(35, 25), kRed);   // inside b's frame a shows through
  EXPECT_EQ(screen.Pixel(70, 50), kGreen);
  EXPECT_EQ(screen.Pixel(110, 70), kGreen);  // outside both
}

TEST_F(PaintTest, OnPaintComesBeforeTheControls) {
  TForm* form = ShownForm();
  std::vector<std::string> order;
  form->OnPaint = TNotifyEvent([&](TObject*) {
    order.push_back("form");
    form->Canvas().Brush().SetColor(static_cast<TColor>(kRed));
    form->Canvas().FillRect({0, 0, 200, 150});
  });
  auto* p = new Probe(form);
  p->SetBounds(10, 10, 20, 20);
  p->SetParent(form);
  p->on_paint = [&](Probe&) { order.push_back("control"); };
  form->Invalidate();
  app->ProcessMessages();
  EXPECT_EQ(order, (std::vector<std::string>{"form", "control"}));
  EXPECT_EQ(p->under_at_paint, kRed);
}

TEST_F(PaintTest, InvalidateRepaintsTheParentsBackgroundFirst) {
  TForm* form = ShownForm(100, 100, 100, 100, static_cast<TColor>(kGreen));
  auto* below = new Probe(form);
  below->SetBounds(0, 0, 40, 40);
  below->SetParent(form);
  below->fill = kRed;
  auto* top = new Probe(form);
  top->SetBounds(20, 20, 40, 40);
  top->SetParent(form);
  top->fill = kBlue;
  app->ProcessMessages();
  const int below_paints = below->paints;
  const int top_paints = top->paints;

  top->Invalidate();
  app->ProcessMessages();
  // The control's own last picture is gone before it paints again: at its corner it finds
  // the control below it, repainted first, and elsewhere the form's colour.
  EXPECT_EQ(top->under_at_paint, kRed);
  EXPECT_EQ(top->paints, top_paints + 1);
  EXPECT_EQ(below->paints, below_paints + 1);
  std::vector<gfx::Color> seen;
  top->on_paint = [&](Probe& p) { seen.push_back(p.Canvas().Pixel(30, 30)); };
  top->fill = gfx::kOutsideRead;  // from now on it paints nothing
  top->Invalidate();
  app->ProcessMessages();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0], kGreen);
  EXPECT_EQ(Win(form)->Presented().Pixel(50, 50), kGreen);
}

TEST_F(PaintTest, OnlyWhatChangedIsPresented) {
  TForm* form = ShownForm(100, 100, 200, 150);
  auto* p = new Probe(form);
  p->SetBounds(10, 20, 30, 15);
  p->SetParent(form);
  app->ProcessMessages();
  auto* w = Win(form);
  const int presents = w->PresentCount();

  app->ProcessMessages();
  EXPECT_EQ(w->PresentCount(), presents) << "nothing changed, nothing presented";

  p->Invalidate();
  app->ProcessMessages();
  ASSERT_EQ(w->PresentCount(), presents + 1);
  EXPECT_EQ(w->PresentedRects().back(), (gfx::Rect{10, 20, 40, 35}));
}

TEST_F(PaintTest, DrawingOutsideThePaintCycleReachesTheScreenWhenTheLoopRuns) {
  TForm* form = ShownForm(100, 100, 100, 100, clWhite);
  auto* p = new Probe(form);
  p->SetBounds(10, 10, 30, 30);
  p->SetParent(form);
  app->ProcessMessages();
  const int paints = p->paints;

  // Drawn at once, as a button drawing its pressed look does: no paint cycle runs.
  p->Canvas().Brush().SetColor(static_cast<TColor>(kRed));
  p->Canvas().FillRect({5, 5, 10, 10});
  EXPECT_EQ(form->PendingPresent(), (gfx::Rect{15, 15, 20, 20}));
  EXPECT_EQ(Win(form)->Presented().Pixel(15, 15), gfx::kWhite);
  app->ProcessMessages();
  EXPECT_EQ(Win(form)->Presented().Pixel(15, 15), kRed);
  EXPECT_EQ(Win(form)->PresentedRects().back(), (gfx::Rect{15, 15, 20, 20}));
  EXPECT_EQ(p->paints, paints);
  // Outside its own rectangle the control cannot draw.
  p->Canvas().FillRect({-10, -10, 0, 0});
  EXPECT_EQ(form->BackBuffer().Pixel(5, 5), gfx::kWhite);
}

TEST_F(PaintTest, AFormNeverShownHoldsNoPixelsAndItsFirstFrameIsWhole) {
  struct Case {
    const char* name;
    std::function<void(TForm&, Probe&)> while_hidden;
    bool holds;  // pixels before the first show
  };
  const Case cases[] = {
      {.name = "nothing", .while_hidden = [](TForm&, Probe&) {}, .holds = false},
      {.name = "resized",
       .while_hidden = [](TForm& f, Probe&) { f.SetBounds(100, 100, 90, 70); },
       .holds = false},
      {.name = "a control drawn on outside the paint cycle",
       .while_hidden =
           [](TForm&, Probe& p) {
             p.Canvas().Brush().SetColor(static_cast<TColor>(kBlue));
             p.Canvas().FillRect({0, 0, 30, 30});
           },
       .holds = false},
      {.name = "a control repainted",
       .while_hidden = [](TForm&, Probe& p) { p.Repaint(); },
       .holds = true},
      {.name = "its buffer read",
       .while_hidden = [](TForm& f, Probe&) { EXPECT_EQ(f.BackBuffer().Width(), 80); },
       .holds = true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TForm* form = app->CreateForm<TForm>();
    form->SetBorderStyle(bsNone);
    form->SetColor(static_cast<TColor>(kGreen));
    form->SetBounds(100, 100, 80, 60);
    auto* p = new Probe(form);
    p->SetBounds(10, 10, 30, 30);
    p->SetParent(form);
    p->fill = kRed;
    c.while_hidden(*form, *p);
    EXPECT_EQ(form->HoldsPixels(), c.holds);
    form->Show();
    EXPECT_TRUE(form->HoldsPixels());
    const gfx::Image& screen = Win(form)->Presented();
    ASSERT_EQ(screen.Width(), form->ClientWidth());
    ASSERT_EQ(screen.Height(), form->ClientHeight());
    // The whole client is painted for the first frame, whatever happened before.
    for (int y = 0; y < screen.Height(); ++y) {
      for (int x = 0; x < screen.Width(); ++x) {
        const bool in_probe = x >= 10 && x < 40 && y >= 10 && y < 40;
        ASSERT_EQ(screen.Pixel(x, y), in_probe ? kRed : kGreen) << x << "," << y;
      }
    }
    form->Hide();
  }
}

TEST_F(PaintTest, AFrameComposedByALoopInsideAHandlerReachesTheScreen) {
  TForm* form = ShownForm(100, 100, 100, 100, clWhite);
  auto* p = new Probe(form);
  p->SetBounds(0, 0, 100, 10);
  p->SetParent(form);
  app->ProcessMessages();
  std::vector<gfx::Color> shown;
  // A marquee-like loop: draw a column, let the application process messages, look.
  form->OnClick = TNotifyEvent([&](TObject*) {
    for (int x = 0; x < 3; ++x) {
      p->Canvas().Brush().SetColor(static_cast<TColor>(kBlue));
      p->Canvas().FillRect({x, 0, x + 1, 10});
      app->ProcessMessages();
      shown.push_back(Win(form)->Presented().Pixel(x, 5));
    }
  });
  fake.MoveMouse({150, 150});
  fake.Click();
  EXPECT_EQ(shown, (std::vector<gfx::Color>{kBlue, kBlue, kBlue}));
}

TEST_F(PaintTest, AFormMovedOrFramedAnewByTheSystemKeepsItsPicture) {
  TForm* form = ShownForm(100, 100, 200, 150);
  app->ProcessMessages();
  auto* w = Win(form);
  const int presents = w->PresentCount();
  const gfx::Point was = form->ClientOrigin();
  const int left = form->Left();
  w->Listener()->OnMoved({was.x + 50, was.y + 30});
  EXPECT_EQ(form->Left(), left + 50) << "the move was not taken";
  w->SetFrameExtents({4, 22, 4, 4});
  app->ProcessMessages();
  EXPECT_EQ(w->PresentCount(), presents) << "the unchanged picture was presented again";
}

TEST_F(PaintTest, AnExposedAreaIsPresentedAgainAtOnce) {
  TForm* form = ShownForm(100, 100, 100, 100, clWhite);
  auto* w = Win(form);
  const int presents = w->PresentCount();
  fake.Expose(w->Id(), {5, 6, 30, 40});
  ASSERT_EQ(w->PresentCount(), presents + 1);
  EXPECT_EQ(w->PresentedRects().back(), (gfx::Rect{5, 6, 30, 40}));
}

TEST_F(PaintTest, HiddenControlsAreNotPaintedAndTheirPlaceIsRepainted) {
  TForm* form = ShownForm(100, 100, 100, 100, static_cast<TColor>(kGreen));
  auto* p = new Probe(form);
  p->SetBounds(10, 10, 20, 20);
  p->SetParent(form);
  p->fill = kRed;
  app->ProcessMessages();
  EXPECT_EQ(Win(form)->Presented().Pixel(15, 15), kRed);
  const int paints = p->paints;
  p->SetVisible(false);
  app->ProcessMessages();
  EXPECT_EQ(p->paints, paints);
  EXPECT_EQ(Win(form)->Presented().Pixel(15, 15), kGreen);
  // And it draws nowhere while hidden.
  p->Canvas().FillRect({0, 0, 20, 20});
  EXPECT_EQ(form->BackBuffer().Pixel(15, 15), kGreen);
}

TEST_F(PaintTest, AControlTakenOffItsFormDrawsThereNoMore) {
  TForm* form = ShownForm(100, 100, 100, 100, clWhite);
  auto* p = new Probe(nullptr);
  p->SetBounds(10, 10, 20, 20);
  p->SetParent(form);
  app->ProcessMessages();
  p->SetParent(nullptr);
  delete form;  // the form goes first; the control lives on
  p->Canvas().Brush().SetColor(clBlack);
  p->Canvas().FillRect({0, 0, 20, 20});
  EXPECT_EQ(p->Canvas().Target(), nullptr);
  delete p;
}

TEST_F(PaintTest, NestedContainersClipTheirChildren) {
  TForm* form = ShownForm(100, 100, 100, 100, clWhite);
  auto* box = new FocusBox(form);
  box->SetBounds(10, 10, 30, 30);
  box->SetColor(static_cast<TColor>(kGreen));
  box->SetParent(form);
  auto* inner = new Probe(form);
  inner->SetBounds(20, 20, 40, 40);  // reaches past the container's edge
  inner->SetParent(box);
  inner->fill = kRed;
  app->ProcessMessages();
  const gfx::Image& s = Win(form)->Presented();
  EXPECT_EQ(s.Pixel(15, 15), kGreen);
  EXPECT_EQ(s.Pixel(35, 35), kRed);  // box (25, 25)
  EXPECT_EQ(s.Pixel(45, 45), gfx::kWhite) << "clipped to the container";
  EXPECT_EQ(inner->ClientToScreen({0, 0}), (gfx::Point{130, 130}));
}

}  // namespace
}  // namespace tk::test
