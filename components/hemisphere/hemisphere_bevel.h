#pragma once
// The kind of one bevel ring of a round button. The numeric values are the stored ones.

namespace hemi {

enum THemisphereBevel { hbNone = 0, hbLowered = 1, hbRaised = 2 };

}  // namespace hemi
