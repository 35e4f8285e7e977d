#include "brennik/program_classes.h"

#include "components/hemisphere/Hemibtn.h"
#include "toolkit/controls/standard_classes.h"

namespace brennik {

void RegisterProgramClasses(tk::TApplication& app) {
  tk::RegisterStandardClasses(app.Classes());
  hemi::RegisterHemisphereClasses(app.Classes());
}

}  // namespace brennik
