// The table of a program that embeds nothing (tests, tools). A program's generated table
// replaces it: the linker takes this object from the library only when nothing else defined
// the names, and the weak definitions give way to strong ones in any case.
#include "platform/embedded/embedded_resources.h"

namespace platform {

[[gnu::weak]] extern const EmbeddedResource kEmbeddedResources[] = {
    {ResourceKind::kFormStream, "", nullptr, 0}};
[[gnu::weak]] extern const std::size_t kEmbeddedResourceCount = 0;

}  // namespace platform
