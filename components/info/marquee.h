#pragma once
// The caption strip's marquee: the program's and the maker's names scrolling across the
// strip picture. A one-shot timer starts it; it then runs as a loop inside that timer's
// handler, letting the application process its messages once per frame, until a closing
// path sets MarqueeStop. The bitmaps of an opening are released by the dialog's close
// handler, which always runs after the loop has returned.
//
// Pace: each frame spins FrameDelayCount + 1 square roots (calibrated from the clock, 90 per
// MHz, for processors on which a root took some 40 cycles) and then, because a root costs a
// few cycles today, waits for messages until kFrameFloorUs after the frame began.
//
// Ending the program while it runs (the main form's close, the end of the session) stops it
// like a close: the frame is finished, the loop returns, and only then do the modal loop and
// the program end. So does the dialog ending by a way that knows nothing of the marquee (its
// window destroyed by another program ends the modal loop): the modal loop can only complete
// the close once this loop has returned. The window system going away ends the program at
// once, loop or not.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "toolkit/graphics/graphics.h"

namespace platform {
class SystemFigures;
}
namespace tk {
class TCustomForm;
class TPaintBox;
class TRandom;
class TTimer;
}  // namespace tk

namespace info {

// A frame begins no sooner than this after the previous one began: at most 250 pixels a
// second, near the 280 the calibration stood for.
inline constexpr std::uint64_t kFrameFloorUs = 4000;
// The strip picture, bitmap resource 100, and the marquee font.
inline constexpr int kStripPictureId = 100;
inline constexpr std::string_view kMarqueeFontName = "Westminster";
inline constexpr int kMarqueeFontHeight = -22;

// Computes the square root of 4321.0 count + 1 times (none for a negative count) in a way
// the compiler cannot fold or drop; returns how many it computed.
std::int64_t SpinSquareRoots(std::int32_t count);

class Marquee {
 public:
  Marquee();
  ~Marquee();
  Marquee(const Marquee&) = delete;
  Marquee& operator=(const Marquee&) = delete;

  // Measures the clock once per run (again only while the result truncates to 0).
  void Calibrate(platform::SystemFigures& figures);
  // The start timer's tick: switches the timer off, builds the bitmaps and runs the loop
  // until MarqueeStop is set, or the application is asked to end.
  void Start(tk::TPaintBox& strip, tk::TTimer& start_timer, tk::TRandom& random);
  // Redraws the strip from the bitmaps; nothing before they exist.
  void Paint(tk::TPaintBox& strip);
  void RequestStop() { MarqueeStop = true; }
  // At close, after the loop has returned: stops and frees what the start built.
  void Release();

  // One frame: the background under the text, the mask and the coloured text combined in
  // StripFrame, which then goes onto `strip` at MarqueeX in one block transfer.
  void ComposeFrame(tk::TCanvas& strip);

  // The state, one set per program.
  std::string MarqueeText;
  bool MarqueeStop = false;
  bool MarqueeReady = false;
  std::int32_t FrameDelayCount = 0;
  std::int32_t MarqueeX = 0;
  std::unique_ptr<tk::TBitmap> StripBackground;
  std::unique_ptr<tk::TBitmap> StripMask;
  std::unique_ptr<tk::TBitmap> StripText;
  std::unique_ptr<tk::TBitmap> StripFrame;
  // Whether the loop runs now (inside the start timer's handler).
  bool Running() const { return running_; }
  // What the loop did, for tests and measurements.
  tk::TColor TextColor() const { return text_color_; }
  std::int64_t RootsComputed() const { return roots_; }
  std::int64_t FramesDrawn() const { return frames_; }
  // Called after each frame is on the strip.
  std::function<void()> OnFrame;

 private:
  void BuildBitmaps(tk::TPaintBox& strip);
  void WriteText();
  // Waits for messages until `deadline_us`, dispatching what comes, unless stopped.
  void WaitForFrame(std::uint64_t deadline_us);
  // How far the text moves this frame.
  int NextStep();
  // Sets MarqueeStop when the program or the dialog the strip is on is ending.
  void StopWhenEnding();
  tk::TColor RandomColor();
  // StripMask in the frame's colours, made at the first frame after the mask was built.
  tk::TBitmap& MaskOnFrame();

  std::unique_ptr<tk::TBitmap> mask_on_frame_;
  tk::TRandom* random_ = nullptr;
  const tk::TCustomForm* form_ = nullptr;  // the strip's, while the loop runs
  tk::TColor text_color_ = 0;
  bool running_ = false;
  std::int64_t roots_ = 0;
  std::int64_t frames_ = 0;
  // The strip's scale, and the part of a pixel the text has still to move.
  unsigned step_dpi_ = 96;
  int step_rest_ = 0;
};

// "Kest-Software NAME", a spacer of 13 spaces, an en dash and 13 spaces, then the year line.
std::string MakeMarqueeText(std::string_view name, std::string_view year);

}  // namespace info
