// The caption marquee on the fake desktop: how the text travels and changes colour, the pace
// of its frames, and how every close and every end of the program meets the running loop.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>
#include <vector>

#include "info_fixture.h"
#include "toolkit/graphics/graphics_context.h"

namespace info_test {
namespace {

struct Frame {
  std::int32_t x = 0;
  std::uint64_t at_ms = 0;
  tk::TColor color = 0;
  std::int64_t roots = 0;
};

class Marquee : public InfoDialog {
 protected:
  Marquee() {
    // 1 MHz: 90 roots a frame, so long runs stay quick.
    fake_.Machine().SetTicksPerMs(1000);
    info_->GetMarquee().OnFrame = [this] {
      const info::Marquee& m = info_->GetMarquee();
      frames_.push_back({m.MarqueeX, fake_.Clock().NowMs(), m.TextColor(), m.RootsComputed()});
      if (on_frame_) on_frame_();
    };
  }
  info::Marquee& M() { return info_->GetMarquee(); }
  // Closes the dialog with OK once `n` frames have been drawn.
  void CloseAfterFrames(std::size_t n) {
    on_frame_ = [this, n] {
      if (frames_.size() == n) info_->OKClick(info_->OK);
    };
  }
  int TextWidth() const { return info_->GetMarquee().StripMask->Width(); }

  std::vector<Frame> frames_;
  std::function<void()> on_frame_;
};

TEST_F(Marquee, CalibratesOnceFromTheClockAtNinetyPerMHz) {
  fake_.Machine().SetTicksPerMs(2'500'000);  // 2500 MHz
  CloseAfterFrames(1);
  Open();
  EXPECT_EQ(M().FrameDelayCount, 225000);
  const auto sleeps = std::count(fake_.Machine().Log().begin(), fake_.Machine().Log().end(),
                                 std::string("sleep 500"));
  fake_.Machine().SetTicksPerMs(1000);
  frames_.clear();
  CloseAfterFrames(1);
  Open();
  EXPECT_EQ(M().FrameDelayCount, 225000) << "kept for the run";
  EXPECT_EQ(std::count(fake_.Machine().Log().begin(), fake_.Machine().Log().end(),
                       std::string("sleep 500")),
            sleeps);
}

TEST_F(Marquee, ACountThatTruncatesToZeroIsMeasuredAgainNextTime) {
  fake_.Machine().SetTicksPerMs(5);  // 0.01 MHz: 0.9 truncates to 0
  CloseAfterFrames(3);
  Open();
  EXPECT_EQ(M().FrameDelayCount, 0);
  // Each frame still computes one root.
  ASSERT_EQ(frames_.size(), 3u);
  EXPECT_EQ(frames_[0].roots, 1);
  EXPECT_EQ(frames_[2].roots, 3);
  fake_.Machine().SetTicksPerMs(1000);
  CloseAfterFrames(1);
  frames_.clear();
  Open();
  EXPECT_EQ(M().FrameDelayCount, 90);
}

TEST_F(Marquee, EachFrameComputesFrameDelayCountPlusOneRoots) {
  struct Case {
    std::int32_t count;
    std::int64_t roots;
  };
  for (const Case c : {Case{.count = -5, .roots = 0}, Case{.count = 0, .roots = 1},
                       Case{.count = 1, .roots = 2}, Case{.count = 12345, .roots = 12346}}) {
    SCOPED_TRACE(c.count);
    EXPECT_EQ(info::SpinSquareRoots(c.count), c.roots);
  }
}

TEST_F(Marquee, TextTravelsOneColumnAFrameAndWrapsAfterAWholePassWithANewColour) {
  fake_.Clock().SetStallLimitMs(fake_.Clock().NowMs() + 60 * 60 * 1000);
  // Two passes and a little: stop 10 frames into the third.
  on_frame_ = [this] {
    const int pass = 530 + TextWidth() + 1;
    if (frames_.size() == static_cast<std::size_t>(2 * pass + 10)) info_->OKClick(info_->OK);
  };
  Open();
  const int w = [&] {
    // The width the loop used; the bitmaps are gone after the close.
    tk::TBitmap b;
    b.Canvas().Font().SetName(info::kMarqueeFontName);
    b.Canvas().Font().SetHeight(info::kMarqueeFontHeight);
    b.Canvas().Font().SetStyle(tk::fsBold);
    return b.Canvas().TextWidth(M().MarqueeText);
  }();
  ASSERT_GT(w, 529) << "the spacer alone makes the text wider than the strip";
  const int pass = 530 + w + 1;
  ASSERT_EQ(frames_.size(), static_cast<std::size_t>(2 * pass + 10));
  // The x the frame was drawn at: the loop wraps after drawing at -w - 1, so that frame
  // reports 530 as the next start.
  std::set<tk::TColor> colours;
  for (std::size_t i = 0; i < frames_.size(); ++i) {
    const int in_pass = static_cast<int>(i % static_cast<std::size_t>(pass));
    const int drawn_at = 529 - in_pass;
    const bool wrapped = in_pass == pass - 1;
    SCOPED_TRACE(i);
    ASSERT_EQ(frames_[i].x, wrapped ? 530 : drawn_at);
    // The colour changes at the wrap (a new random colour; equal only by a 2^-24 chance),
    // and only there.
    if (i > 0) {
      ASSERT_EQ(frames_[i].color != frames_[i - 1].color, wrapped);
    }
    colours.insert(frames_[i].color);
  }
  EXPECT_EQ(colours.size(), 3u);
}

TEST_F(Marquee, FramesBeginNoSoonerThanFourMillisecondsApart) {
  // Measured by the fake clock, which only the loop's deadline waits move here.
  CloseAfterFrames(200);
  Open();
  ASSERT_EQ(frames_.size(), 200u);
  for (std::size_t i = 1; i < frames_.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(frames_[i].at_ms - frames_[i - 1].at_ms, 4u);
  }
  EXPECT_EQ(fake_.Clock().PreciseWaits(), 0) << "switched off again at the stop";
}

TEST_F(Marquee, MessagesAreDispatchedWhileAFrameWaits) {
  // A scripted action and the memory refresh fall due between frames; both run at their
  // time, not at the next frame's.
  std::vector<std::uint64_t> ran_at;
  int refreshes = 0;
  std::uint64_t first_frame = 0;
  on_frame_ = [&] {
    if (frames_.size() == 1) {
      first_frame = fake_.Clock().NowMs();
      fake_.Clock().After(2, [&] { ran_at.push_back(fake_.Clock().NowMs()); });
      fake_.Machine().SetPhysicalMemory({512ull << 20, 100ull << 20});
    }
    if (frames_.size() == 300) info_->OKClick(info_->OK);
  };
  info_->invChange->OnTimer = tk::TNotifyEvent(
      [&](tk::TObject* s) {
        ++refreshes;
        info_->invChangeTimer(s);
      },
      "invChangeTimer");
  Open();
  ASSERT_EQ(ran_at.size(), 1u);
  EXPECT_EQ(ran_at[0], first_frame + 2);
  EXPECT_GE(refreshes, 1);
  EXPECT_EQ(info_->RAMFree->Caption(), "Frei: 100,0 MB");
}

TEST_F(Marquee, ClosingDuringTheLoopFinishesTheFrameThenFrees) {
  struct Case {
    const char* what;
    std::uint64_t after_ms;  // after the sixth frame began
    std::size_t frames;
  };
  // At 4 ms the close is there when the seventh frame processes its messages: that frame
  // is drawn, then the loop ends. At 1 ms it comes while the sixth waits: no frame follows.
  // (OK's handler directly: two clicks on OK this close together would make a double click.)
  for (const Case c : {Case{.what = "between frames", .after_ms = 1, .frames = 6},
                       Case{.what = "inside a frame", .after_ms = 4, .frames = 7}}) {
    SCOPED_TRACE(c.what);
    frames_.clear();
    bool visible_after_last_frame = false;
    on_frame_ = [&] {
      if (frames_.size() == 6) fake_.Clock().After(c.after_ms, [&] { info_->OKClick(info_->OK); });
      if (frames_.size() == c.frames) visible_after_last_frame = info_->Visible();
    };
    Open();
    ASSERT_EQ(frames_.size(), c.frames);
    EXPECT_EQ(frames_.back().x, 529 - static_cast<int>(c.frames) + 1);
    if (c.frames == 7) {
      EXPECT_TRUE(visible_after_last_frame) << "hidden only after the loop has returned";
    }
    EXPECT_FALSE(info_->Visible());
    EXPECT_FALSE(M().Running());
    EXPECT_FALSE(M().MarqueeReady);
    EXPECT_FALSE(M().StripBackground || M().StripMask || M().StripText || M().StripFrame);
    EXPECT_FALSE(info_->aniTimer->Running());
  }
}

TEST_F(Marquee, EveryClosingPathStopsTheLoopFirst) {
  platform::fake::FakeWindowSpec other;
  other.rect = {600, 400, 800, 500};
  other.caption = "Anderes Programm";
  const platform::WindowId foreign = fake_.Desk().AddWindow(other);
  struct Path {
    const char* name;
    std::function<void()> close;
    bool at_once;  // deactivation is heard a moment later
  };
  const std::vector<Path> paths = {
      {"OK", [&] { ClickOn(*info_->OK); }, true},
      {"menu", [&] { info_->CaptionClose->Click(); }, true},
      {"e-mail link", [&] { ClickOn(*info_->EMail); }, true},
      {"web link", [&] { ClickOn(*info_->Web); }, true},
      {"deactivation", [&] { fake_.Activate(foreign); }, false},
  };
  for (const Path& p : paths) {
    SCOPED_TRACE(p.name);
    frames_.clear();
    int frames_after_stop = 0;
    on_frame_ = [&] {
      if (frames_.size() == 3) fake_.Clock().After(4, p.close);
      if (M().MarqueeStop) ++frames_after_stop;
    };
    Open();
    EXPECT_FALSE(info_->Visible());
    if (p.at_once) {
      EXPECT_EQ(frames_.size(), 4u);
    }
    EXPECT_GT(frames_.size(), 3u);
    EXPECT_LE(frames_after_stop, 1) << "the loop ends with the frame that saw the stop";
    EXPECT_FALSE(M().Running());
    EXPECT_FALSE(M().StripBackground || M().StripMask || M().StripText || M().StripFrame);
    EXPECT_FALSE(info_->aniTimer->Running());
    // Nothing runs on after the close: the clock passes, no frame comes.
    const std::size_t n = frames_.size();
    Run(200);
    EXPECT_EQ(frames_.size(), n);
    fake_.Activate(main_->Handle()->Id());
    Run(200);
  }
}

TEST_F(Marquee, ACloseBeforeTheStartNeitherFreesTwiceNorStartsLater) {
  // A first opening leaves its bitmaps freed; the second closes during the growing show.
  CloseAfterFrames(2);
  Open();
  ASSERT_EQ(frames_.size(), 2u);
  frames_.clear();
  on_frame_ = nullptr;
  WhileOpen([&] { info_->FormDeactivate(info_); }, 5);
  Open();
  EXPECT_FALSE(info_->Visible());
  Run(1000);
  EXPECT_TRUE(frames_.empty()) << "the start must not run on the hidden dialog";
  EXPECT_FALSE(M().MarqueeReady);
  EXPECT_FALSE(info_->aniTimer->Running());
  EXPECT_FALSE(M().StripBackground || M().StripMask || M().StripText || M().StripFrame);
  // And the next opening starts afresh.
  CloseAfterFrames(1);
  Open();
  EXPECT_EQ(frames_.size(), 1u);
}

TEST_F(Marquee, AStartTickOnAHiddenDialogBuildsNothing) {
  // The tick of a start timer that was queued before the close: the start switches the
  // timer off and leaves.
  info_->aniTimer->SetEnabled(true);
  info_->aniTimerTimer(info_->aniTimer);
  EXPECT_FALSE(info_->aniTimer->Enabled());
  EXPECT_FALSE(M().MarqueeReady);
  EXPECT_FALSE(M().StripBackground);
}

TEST_F(Marquee, EndingTheProgramWhileTheLoopRunsLetsItFinishFirst) {
  // A request to end the program reaches the application inside the frame's message
  // processing; the loop finishes that frame and returns, the dialog closes and frees its
  // bitmaps, and only then does the program end.
  struct Case {
    const char* what;
    std::function<void()> end;
  };
  const Case cases[] = {
      {.what = "the main form's close", .end = [&] { main_->Close(); }},
      {.what = "the end of the session", .end = [&] { fake_.EndSession(); }},
      {.what = "a request to end (a signal)", .end = [&] { fake_.Clock().RequestEnd(); }},
      {.what = "the main form's window destroyed from outside",
       .end = [&] { fake_.DestroyFromOutside(main_->Handle()->Id()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<tk::TApplication> app = std::move(app_);
    // A fresh program for each case: the first one has ended.
    app.reset();
    app_ = std::make_unique<tk::TApplication>(fake_);
    tk::InstallStandardControls(*app_);
    info::RegisterInfoClasses(app_->Classes());
    main_ = app_->CreateForm<tk::TForm>();
    main_->SetBounds(100, 100, 200, 150);
    main_->Show();
    info_ = app_->CreateForm<info::TInfo>();
    frames_.clear();
    info_->GetMarquee().OnFrame = [this] {
      const info::Marquee& m = info_->GetMarquee();
      frames_.push_back({m.MarqueeX, fake_.Clock().NowMs(), m.TextColor(), m.RootsComputed()});
      if (on_frame_) on_frame_();
    };
    bool hidden_when_frame_done = true;
    bool released_before_return = false;
    on_frame_ = [&] {
      if (frames_.size() == 3) fake_.Clock().After(4, c.end);
      if (frames_.size() == 4) hidden_when_frame_done = !info_->Visible();
    };
    Open();
    released_before_return = !M().StripBackground && !M().Running();
    EXPECT_TRUE(app_->Terminated());
    ASSERT_EQ(frames_.size(), 4u);
    EXPECT_FALSE(hidden_when_frame_done);
    EXPECT_FALSE(info_->Visible());
    EXPECT_TRUE(released_before_return);
    EXPECT_FALSE(M().StripMask || M().StripText || M().StripFrame);
  }
}

TEST_F(Marquee, StripShowsThePictureAndTheTextWithoutFringes) {
  // Wherever the frame holds no glyph it shows the stretched picture exactly; where it does,
  // exactly the text colour.
  CloseAfterFrames(100);
  std::vector<gfx::Color> strip_row, background_row, mask_row;
  tk::TColor colour = 0;
  std::int32_t x = 0;
  on_frame_ = [&] {
    if (frames_.size() != 100) return;
    info::Marquee& m = M();
    x = m.MarqueeX;
    colour = m.TextColor();
    const gfx::Point o = info_->Ani->OriginInForm();
    for (int y = 0; y < 27; ++y) {
      for (int c = 0; c < 529; ++c) {
        strip_row.push_back(info_->BackBuffer().Pixel(o.x + c, o.y + y));
        background_row.push_back(m.StripBackground->Image().Pixel(c, y));
        const int mx = c - x;
        mask_row.push_back(mx >= 0 && mx < m.StripMask->Width() ? m.StripMask->Image().Pixel(mx, y)
                                                                : gfx::kWhite);
      }
    }
    info_->OKClick(info_->OK);
  };
  Open();
  ASSERT_EQ(strip_row.size(), 27u * 529u);
  int glyph_pixels = 0;
  for (std::size_t i = 0; i < strip_row.size(); ++i) {
    const bool glyph = (mask_row[i] & 0xFFFFFF) != gfx::kWhite;
    glyph_pixels += glyph;
    const gfx::Color want =
        glyph ? (static_cast<gfx::Color>(colour) & 0xFFFFFF) : background_row[i];
    ASSERT_EQ(strip_row[i] & 0xFFFFFF, want & 0xFFFFFF) << "pixel " << i % 529 << "," << i / 529;
  }
  EXPECT_GT(glyph_pixels, 50);
  // The picture itself: yellow at the left, orange at the right.
  EXPECT_EQ(background_row.front(), 0x00F0FFu);
}

TEST_F(Marquee, UncoveringTheStripRepaintsBackgroundAndFrame) {
  std::vector<gfx::Color> before, after;
  on_frame_ = [&] {
    if (frames_.size() != 50) return;
    const gfx::Point o = info_->Ani->OriginInForm();
    for (int c = 0; c < 529; ++c) before.push_back(info_->BackBuffer().Pixel(o.x + c, o.y + 13));
    // Everything under the strip painted anew, as after an expose.
    info_->Ani->Invalidate();
    info_->UpdateNow();
    for (int c = 0; c < 529; ++c) after.push_back(info_->BackBuffer().Pixel(o.x + c, o.y + 13));
    info_->OKClick(info_->OK);
  };
  Open();
  ASSERT_EQ(before.size(), 529u);
  EXPECT_EQ(before, after);
}

TEST_F(Marquee, AfterReopeningTheStripIsBlackUntilTheNewStart) {
  CloseAfterFrames(10);
  Open();
  std::vector<gfx::Color> strip;
  on_frame_ = nullptr;
  // 5 ms in: the show has begun, the start (at 10 ms at the earliest) has not run.
  WhileOpen(
      [&] {
        EXPECT_FALSE(M().MarqueeReady);
        const gfx::Point o = info_->Ani->OriginInForm();
        for (int c = 0; c < 529; c += 7)
          strip.push_back(info_->BackBuffer().Pixel(o.x + c, o.y + 13));
      },
      5);
  CloseAfterFrames(11);
  Open();
  ASSERT_FALSE(strip.empty());
  for (gfx::Color c : strip) EXPECT_EQ(c & 0xFFFFFF, gfx::kBlack);
}

// Measures every text narrower than its ink reaches, as a smoothed measurement beside
// aliased glyphs does.
class NarrowMeasuringText : public platform::TextEngine {
 public:
  static constexpr int kShortBy = 6;
  explicit NarrowMeasuringText(platform::TextEngine& inner) : inner_(inner) {}
  platform::TextExtent Measure(const platform::FontSpec& font, std::string_view utf8) override {
    platform::TextExtent e = inner_.Measure(font, utf8);
    e.width = std::max(0, e.width - kShortBy);
    return e;
  }
  void Draw(gfx::Image& dst, const gfx::Rect& clip, int x, int y, const platform::FontSpec& font,
            std::string_view utf8, gfx::Color color, platform::TextRendering rendering,
            int escapement_tenths) override {
    inner_.Draw(dst, clip, x, y, font, utf8, color, rendering, escapement_tenths);
  }

 private:
  platform::TextEngine& inner_;
};

TEST_F(Marquee, TheLastLetterIsWholeWhereTheInkReachesPastTheMeasuredWidth) {
  NarrowMeasuringText narrow(fake_.BitmapText());
  const tk::GraphicsContext context(narrow);
  const tk::GraphicsContext::Install installed(context);
  gfx::Image mask;
  int text_width = 0, frame_width = 0;
  on_frame_ = [&] {
    mask = M().StripMask->Image();
    text_width = M().StripText->Width();
    frame_width = M().StripFrame->Width();
    info_->OKClick(info_->OK);
  };
  Open();
  // The whole rendering, straight from the engine, in room enough for any overhang.
  platform::FontSpec font;
  font.name = std::string(info::kMarqueeFontName);
  font.height = info::kMarqueeFontHeight;
  font.bold = true;
  gfx::Image whole(fake_.BitmapText().Measure(font, M().MarqueeText).width + 100, 27);
  fake_.BitmapText().Draw(whole, whole.Bounds(), 0, 0, font, M().MarqueeText, gfx::kBlack,
                          platform::TextRendering::kAliased);
  ASSERT_FALSE(mask.Empty());
  int ink = 0;
  for (int y = 0; y < whole.Height(); ++y) {
    for (int x = 0; x < whole.Width(); ++x) {
      if ((whole.Pixel(x, y) & 0xFFFFFF) == gfx::kWhite) continue;
      ++ink;
      ASSERT_EQ(mask.Pixel(x, y) & 0xFFFFFF, gfx::kBlack) << "ink at " << x << "," << y;
    }
  }
  EXPECT_GT(ink, 0);
  EXPECT_EQ(text_width, mask.Width());
  EXPECT_EQ(frame_width, mask.Width() + 1);
}

}  // namespace
}  // namespace info_test
