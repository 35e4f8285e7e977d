#pragma once
// A capture of part of the screen: a BMP file (an X capture of the whole root window) or the
// pixel dump the Wine helper writes from inside Wine ("checksum ..." then "X Y BBGGRR" per
// pixel), placed at its screen position.
#include <stdexcept>
#include <string>

#include "gfx/image.h"

namespace screen_check {

struct Capture {
  gfx::Image image;
  gfx::Point origin;  // screen position of the image's top-left pixel
};

class CaptureError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

Capture LoadCapture(const std::string& path);
// The dump format alone, from its text.
Capture ParsePixelDump(const std::string& text);

}  // namespace screen_check
