#pragma once
#include "toolkit/forms/application.h"

namespace measure {

// Everything the program's stored layouts name, made known to the application's reader; the
// unit tests set their application up through the same call.
void RegisterProgramClasses(tk::TApplication& app);

}  // namespace measure
