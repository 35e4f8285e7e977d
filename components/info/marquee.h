#pragma once
// The caption strip's marquee: the program's and the maker's names scrolling across the
// strip picture. A one-shot timer starts it; it then runs as a loop inside that timer's
// handler, letting the application process its messages once per frame, until a closing
// path sets MarqueeStop. The bitmaps of an opening are released by the dialog's close
// handler, which always runs after the loop has returned.
#include <cstdint>
#include <memory>
#include <string>

#include "toolkit/graphics.h"

namespace platform {
class SystemFigures;
}
namespace tk {
class TPaintBox;
class TTimer;
}  // namespace tk

namespace info {

class Marquee {
 public:
  Marquee();
  ~Marquee();
  Marquee(const Marquee&) = delete;
  Marquee& operator=(const Marquee&) = delete;

  // Measures the clock once per run (again only while the result truncates to 0).
  void Calibrate(platform::SystemFigures& figures);
  // The start timer's tick: switches the timer off, builds the bitmaps and runs the loop.
  void Start(tk::TPaintBox& strip, tk::TTimer& start_timer);
  // Redraws the strip from the bitmaps; nothing before they exist.
  void Paint(tk::TPaintBox& strip);
  void RequestStop() { MarqueeStop = true; }
  // At close, after the loop has returned: stops and frees what the start built.
  void Release();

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

 private:
  bool running_ = false;
};

// "Kest-Software NAME", a spacer of 13 spaces, an en dash and 13 spaces, then the year line.
std::string MakeMarqueeText(std::string_view name, std::string_view year);

}  // namespace info
