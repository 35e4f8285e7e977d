#include "components/info/marquee.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "components/info/info_texts.h"
#include "components/info/random_color.h"
#include "components/info/system_figures.h"
#include "gfx/dpi_scale.h"
#include "toolkit/controls/paint_box.h"
#include "toolkit/forms/application.h"
#include "toolkit/forms/forms.h"
#include "toolkit/forms/random.h"
#include "toolkit/forms/timer.h"

namespace info {
namespace {

constexpr double kDelayPerMHz = 90.0;
constexpr double kRootInput = 4321.0;
constexpr int kStripHeight = 27;
// Wider bitmaps than this are refused by some display drivers; a longer text is cut there.
constexpr int kMaxTextWidth = 32766;

// One past the rightmost column of `image` that holds anything but white; 0 for none.
int InkWidth(const gfx::Image& image) {
  for (int x = image.Width() - 1; x >= 0; --x) {
    for (int y = 0; y < image.Height(); ++y) {
      if ((image.Pixel(x, y) & 0xFFFFFF) != gfx::kWhite) return x + 1;
    }
  }
  return 0;
}

void SetMarqueeFont(tk::TFont& font, tk::TColor color, unsigned dpi) {
  font.SetName(kMarqueeFontName);
  font.SetHeight(gfx::ScaleToDpi(kMarqueeFontHeight, dpi));
  font.SetStyle(tk::fsBold);
  font.SetColor(color);
}

}  // namespace

std::int64_t SpinSquareRoots(std::int32_t count) {
  if (count < 0) return 0;
  // Read and written through volatile: every root is computed, none can be folded.
  volatile double input = kRootInput;
  volatile double sink = 0;
  for (std::int64_t i = 0; i <= count; ++i) sink = std::sqrt(input);
  (void)sink;
  return static_cast<std::int64_t>(count) + 1;
}

Marquee::Marquee() = default;
Marquee::~Marquee() = default;

void Marquee::Calibrate(platform::SystemFigures& figures) {
  if (FrameDelayCount != 0) return;
  FrameDelayCount = static_cast<std::int32_t>(EstimateClockMHz(figures) * kDelayPerMHz);
}

tk::TColor Marquee::RandomColor() {
  return DrawColor(*random_, FirstDrawn::kRed, 256);
}

void Marquee::WriteText() {
  tk::TCanvas& c = StripText->Canvas();
  c.Font().SetColor(text_color_);
  c.TextOut(0, 0, MarqueeText);
}

void Marquee::BuildBitmaps(tk::TPaintBox& strip) {
  // The picture stretched straight into a bitmap one column and one row larger than the
  // strip, which is what the strip shows of it.
  StripBackground = std::make_unique<tk::TBitmap>();
  StripBackground->Canvas().Brush().SetColor(tk::clBlack);
  StripBackground->SetSize(strip.Width() + 1, strip.Height() + 1);
  {
    tk::TBitmap picture;
    try {
      picture.LoadFromResource(kStripPictureId);
    } catch (const std::exception&) {
      // A program linked without its picture scrolls over black.
    }
    StripBackground->Canvas().StretchDraw(StripBackground->Image().Bounds(), picture);
  }
  strip.Canvas().Draw(0, 0, *StripBackground);
  MarqueeReady = true;

  // Mask and coloured text in the same aliased rendering: wherever the mask is white the
  // text is pure black, so "background xor black" leaves the background without fringes.
  const unsigned dpi = strip.Dpi();
  const int strip_height = gfx::ScaleToDpi(kStripHeight, dpi);
  step_dpi_ = dpi;
  step_rest_ = 0;
  StripMask = std::make_unique<tk::TBitmap>();
  tk::TCanvas& mask = StripMask->Canvas();
  SetMarqueeFont(mask.Font(), tk::clBlack, dpi);
  mask.SetTextRendering(platform::TextRendering::kAliased);
  // Written into room beyond its measured width first (a line's height): the ink of the
  // rendering that draws can reach past the width the engine measures (aliased glyphs
  // beside a smoothed measurement), and the last letter must show whole. The mask then keeps
  // the columns up to the last one inked, and the text bitmap takes the same width.
  const int measured = mask.TextWidth(MarqueeText);
  StripMask->SetSize(std::min(measured + strip_height, kMaxTextWidth), strip_height);
  mask.TextOut(0, 0, MarqueeText);
  const int width = std::min(std::max(measured, InkWidth(StripMask->Image())), kMaxTextWidth);
  StripMask->SetSize(width, strip_height);
  StripMask->Mask(tk::clWhite);

  StripText = std::make_unique<tk::TBitmap>();
  tk::TCanvas& text = StripText->Canvas();
  text.Brush().SetColor(tk::clBlack);
  text_color_ = RandomColor();
  SetMarqueeFont(text.Font(), text_color_, dpi);
  text.SetTextRendering(platform::TextRendering::kAliased);
  StripText->SetSize(width, strip_height);
  WriteText();

  StripFrame = std::make_unique<tk::TBitmap>(StripMask->Width() + 1, StripMask->Height());
  mask_on_frame_.reset();
  MarqueeX = StripBackground->Width();
}

tk::TBitmap& Marquee::MaskOnFrame() {
  // The mask as the frame meets it (its white the frame's background colour, its black the
  // frame's text colour), mapped once: the frames then combine colour with colour.
  if (!mask_on_frame_) {
    gfx::Image mapped(StripMask->Width(), StripMask->Height());
    gfx::BitBlt(mapped, 0, 0, mapped.Width(), mapped.Height(), StripMask->Image(), 0, 0,
                gfx::Rop::kSrcCopy, StripFrame->Canvas().MonoMapping());
    mask_on_frame_ = std::make_unique<tk::TBitmap>();
    mask_on_frame_->SetImage(std::move(mapped));
  }
  return *mask_on_frame_;
}

void Marquee::ComposeFrame(tk::TCanvas& strip) {
  tk::TCanvas& frame = StripFrame->Canvas();
  const int fw = StripFrame->Width();
  const int fh = StripFrame->Height();
  // Only the frame's columns that land on the strip are composed: the strip's clip would
  // drop the others, and a frame that is not on the strip is never shown from elsewhere.
  const gfx::Rect shown = strip.ClipRect().Offset(-strip.Origin().x, -strip.Origin().y);
  const int from = std::clamp(shown.left - MarqueeX, 0, fw);
  const int to = std::clamp(shown.right - MarqueeX, from, fw);
  if (from == to) return;
  const int n = to - from;
  tk::TCanvas& mask = MaskOnFrame().Canvas();
  frame.BitBlt(from, 0, n, fh, StripBackground->Canvas(), MarqueeX + from, 0, gfx::Rop::kSrcCopy);
  frame.BitBlt(from, 0, n, StripMask->Height(), mask, from, 0, gfx::Rop::kSrcAnd);
  frame.BitBlt(from, 0, n, StripText->Height(), StripText->Canvas(), from, 0, gfx::Rop::kSrcInvert);
  strip.BitBlt(MarqueeX + from, 0, n, fh, frame, from, 0, gfx::Rop::kSrcCopy);
}

int Marquee::NextStep() {
  // dpi/96 pixels a frame on average, the fraction carried on: the text crosses the strip
  // in as many frames at every scale.
  step_rest_ += static_cast<int>(step_dpi_);
  const int step = step_rest_ / static_cast<int>(gfx::kDesignDpi);
  step_rest_ %= static_cast<int>(gfx::kDesignDpi);
  return step;
}

void Marquee::WaitForFrame(std::uint64_t deadline_us) {
  platform::EventLoop& loop = tk::Application->Platform().Loop();
  while (!MarqueeStop) {
    loop.WaitUntil(deadline_us);
    // What is due at the deadline belongs to the next frame's own message processing.
    if (loop.NowUs() >= deadline_us) return;
    tk::Application->ProcessMessages();
    StopWhenEnding();
  }
}

void Marquee::StopWhenEnding() {
  if (tk::Application->Terminated()) MarqueeStop = true;
  // A modal result or a hidden dialog without a stop request: the dialog ended by a way of
  // its own (its window gone), and waits for this loop to return before it closes.
  if (form_ && (!form_->Visible() || form_->ModalResult() != tk::mrNone)) MarqueeStop = true;
}

void Marquee::Start(tk::TPaintBox& strip, tk::TTimer& start_timer, tk::TRandom& random) {
  start_timer.SetEnabled(false);
  // A tick that was already queued when the dialog closed finds it hidden: nothing to run.
  const tk::TCustomForm* form = strip.GetParentForm();
  if (running_ || !tk::Application || !form || !form->Visible()) return;
  random_ = &random;
  form_ = form;
  MarqueeStop = false;
  BuildBitmaps(strip);
  random.Randomize(tk::Application->Platform().Figures());

  platform::EventLoop& loop = tk::Application->Platform().Loop();
  running_ = true;
  loop.SetPreciseWaits(true);
  // Also when a handler pumped by the loop throws: the frame goes, the waits go back.
  struct Done {
    Marquee& m;
    platform::EventLoop& loop;
    ~Done() {
      m.StripFrame.reset();
      m.running_ = false;
      m.form_ = nullptr;
      loop.SetPreciseWaits(false);
    }
  } done{*this, loop};

  while (!MarqueeStop) {
    const std::uint64_t began = loop.NowUs();
    roots_ += SpinSquareRoots(FrameDelayCount);
    tk::Application->ProcessMessages();
    // Ending the program or the dialog while it is open: this frame is finished, the loop
    // returns, and only then do the modal loop and the program end.
    StopWhenEnding();
    MarqueeX -= NextStep();
    ComposeFrame(strip.Canvas());
    ++frames_;
    if (MarqueeX < -StripMask->Width()) {
      text_color_ = RandomColor();
      WriteText();
      MarqueeX = StripBackground->Width();
    }
    if (OnFrame) OnFrame();
    WaitForFrame(began + kFrameFloorUs);
  }
}

void Marquee::Paint(tk::TPaintBox& strip) {
  if (!MarqueeReady || !StripBackground) return;
  strip.Canvas().Draw(0, 0, *StripBackground);
  if (StripFrame) {
    strip.Canvas().BitBlt(MarqueeX, 0, StripFrame->Width(), StripFrame->Height(),
                          StripFrame->Canvas(), 0, 0, gfx::Rop::kSrcCopy);
  }
}

void Marquee::Release() {
  MarqueeStop = true;
  MarqueeReady = false;
  StripBackground.reset();
  StripMask.reset();
  StripText.reset();
  mask_on_frame_.reset();
}

std::string MakeMarqueeText(std::string_view name, std::string_view year) {
  const std::string spaces(13, ' ');
  return std::string(kMakerName) + " " + std::string(name) + spaces + "\u2013" + spaces +
         YearLine(year);
}

}  // namespace info
