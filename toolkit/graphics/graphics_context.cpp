#include "toolkit/graphics/graphics_context.h"

#include "platform/platform.h"

namespace tk {
namespace {

// The one context every canvas of the program draws with; null before and after the
// program's own.
const GraphicsContext* installed = nullptr;

}  // namespace

GraphicsContext::GraphicsContext(platform::Platform& platform)
    : text_(&platform.Text()), system_(&platform) {}

std::optional<gfx::Color> GraphicsContext::SystemColor(platform::SystemColor c) const {
  if (!system_) return std::nullopt;
  return system_->SysColor(c);
}

const GraphicsContext& GraphicsContext::Current() {
  static const GraphicsContext none;
  return installed ? *installed : none;
}

GraphicsContext::Install::Install(const GraphicsContext& context) : previous_(installed) {
  installed = &context;
}

GraphicsContext::Install::~Install() {
  installed = previous_;
}

}  // namespace tk
