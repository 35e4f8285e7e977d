#pragma once
// The resource table of a program built without a resource compiler. tools/embed generates a
// source per program defining these two (kest_resources in cmake/Resources.cmake); a program
// without one links an empty table.
#include <cstddef>
#include <cstdint>

#include "platform/resources.h"

namespace platform {

struct EmbeddedResource {
  ResourceKind kind;
  const char* name;  // upper case, as resource compilers store names ("TFORM1", "100")
  const std::uint8_t* data;
  std::size_t size;
};

extern const EmbeddedResource kEmbeddedResources[];
extern const std::size_t kEmbeddedResourceCount;

}  // namespace platform
