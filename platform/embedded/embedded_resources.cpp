#include "platform/embedded/embedded_resources.h"

#include "base/ascii.h"

namespace platform {

std::optional<std::vector<std::uint8_t>> FindResource(ResourceKind kind, std::string_view name) {
  for (std::size_t i = 0; i < kEmbeddedResourceCount; ++i) {
    const EmbeddedResource& r = kEmbeddedResources[i];
    // Resource names compare without regard to ASCII case, as the Windows lookup does.
    if (r.kind == kind && base::EqualsIgnoringAsciiCase(r.name, name)) {
      return std::vector<std::uint8_t>(r.data, r.data + r.size);
    }
  }
  return std::nullopt;
}

}  // namespace platform
