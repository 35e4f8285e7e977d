#include "toolkit/forms/random.h"

#include "platform/system_figures.h"

namespace tk {

void TRandom::Randomize(platform::SystemFigures& figures) {
  seed_ = figures.ClockSeed();
}

}  // namespace tk
