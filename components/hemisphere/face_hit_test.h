#pragma once
// Which pointer positions count as the round face of a button.
#include "components/hemisphere/hemisphere_bevel.h"

namespace hemi {

// The face is the ellipse inscribed in the width x height rectangle, shrunk on every side by
// the bevel rings present (the border line is not counted). (x, y) in client coordinates.
bool IsOnFace(int x, int y, int width, int height, int bevel_width, THemisphereBevel outer,
              THemisphereBevel inner);

}  // namespace hemi
