#include "measure/program_classes.h"

#include "components/hemisphere/Hemibtn.h"
#include "components/info/InfoDlg.h"
#include "toolkit/controls/standard_classes.h"

namespace measure {

void RegisterProgramClasses(tk::TApplication& app) {
  // Classes and the menus the forms pop up (the window menu where the frame has none).
  tk::InstallStandardControls(app);
  hemi::RegisterHemisphereClasses(app.Classes());
  info::RegisterInfoClasses(app.Classes());
}

}  // namespace measure
