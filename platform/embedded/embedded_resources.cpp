#include "platform/embedded/embedded_resources.h"

#include <cstring>

namespace platform {
namespace {

// Resource names compare without regard to ASCII case, as the Windows lookup does.
bool SameName(const char* a, std::string_view b) {
  if (std::strlen(a) != b.size()) return false;
  for (std::size_t i = 0; i < b.size(); ++i) {
    auto up = [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; };
    if (up(a[i]) != up(b[i])) return false;
  }
  return true;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> FindResource(ResourceKind kind, std::string_view name) {
  for (std::size_t i = 0; i < kEmbeddedResourceCount; ++i) {
    const EmbeddedResource& r = kEmbeddedResources[i];
    if (r.kind == kind && SameName(r.name, name)) {
      return std::vector<std::uint8_t>(r.data, r.data + r.size);
    }
  }
  return std::nullopt;
}

}  // namespace platform
