#pragma once
// What a canvas needs of the world outside its image: the text engine that measures and
// draws its text, and the system colours its pens, brushes and fonts resolve to. The
// application installs one made of its platform for the program's life; a tool that draws
// without a window system installs one of its own, and where none is installed a canvas
// draws no text and resolves system colours by the classic scheme.
//
//   platform::fake::FakeTextEngine text;
//   tk::GraphicsContext context(text);
//   tk::GraphicsContext::Install installed(context);
//   bitmap.Canvas().TextOut(2, 2, "Start");
#include <optional>

#include "gfx/color.h"
#include "platform/system_color.h"

namespace platform {
class Platform;
class TextEngine;
}  // namespace platform

namespace tk {

class GraphicsContext {
 public:
  // No text engine, the classic colours.
  GraphicsContext() = default;
  // Text in `text`, the classic colours.
  explicit GraphicsContext(platform::TextEngine& text) : text_(&text) {}
  // The text engine and the system colours of `platform`.
  explicit GraphicsContext(platform::Platform& platform);

  platform::TextEngine* Text() const { return text_; }
  // The colour the system shows for `c`; nothing where no system is asked.
  std::optional<gfx::Color> SystemColor(platform::SystemColor c) const;

  // The context canvases draw with now: the innermost installed, or the empty one.
  static const GraphicsContext& Current();
  // Makes a context the current one for its own life, then puts back the one before.
  class Install {
   public:
    explicit Install(const GraphicsContext& context);
    ~Install();
    Install(const Install&) = delete;
    Install& operator=(const Install&) = delete;

   private:
    const GraphicsContext* previous_;
  };

 private:
  platform::TextEngine* text_ = nullptr;
  platform::Platform* system_ = nullptr;
};

}  // namespace tk
