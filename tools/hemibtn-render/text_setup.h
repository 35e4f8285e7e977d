#pragma once
// The tool runs without a window system: the fake backend's bitmap font, installed as the
// canvases' text engine, gives the button's caption the same pixels on every host.
#include "platform/fake/fake_text_engine.h"
#include "toolkit/graphics/graphics_context.h"

namespace hemibtn_render {

class TextSetup {
 public:
  TextSetup() = default;
  TextSetup(const TextSetup&) = delete;
  TextSetup& operator=(const TextSetup&) = delete;

 private:
  platform::fake::FakeTextEngine text_;
  tk::GraphicsContext context_{text_};
  tk::GraphicsContext::Install installed_{context_};
};

}  // namespace hemibtn_render
