#pragma once
// Reading a binary form stream (docs/form-stream.md) into components. The reader is strict:
// every length, count, tag and name is checked, properties must come in their declared
// order, and any fault throws FormStreamError naming what was wrong and its byte offset.
// A stream that fails leaves nothing behind: what was created is freed again.
#include <cstdint>
#include <memory>
#include <span>

#include "toolkit/model/class_info.h"
#include "toolkit/stored/form_loader.h"
#include "toolkit/stored/form_stream.h"

namespace tk {

// Into a root that exists already, as a form reads its layout in its own constructor.
void ReadForm(std::span<const std::uint8_t> data, TComponent& root, const ClassRegistry& registry,
              const ReadOptions& options = {});

// Creates the root from the stream's root class (which must be registered).
std::unique_ptr<TComponent> ReadNewForm(std::span<const std::uint8_t> data,
                                        const ClassRegistry& registry,
                                        const ReadOptions& options = {});

}  // namespace tk
