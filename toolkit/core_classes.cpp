#include "toolkit/core_classes.h"

#include "toolkit/forms.h"
#include "toolkit/timer.h"

namespace tk {

void RegisterToolkitCoreClasses(ClassRegistry& registry) {
  registry.Register("TForm", &TForm::StaticClass);
  registry.Register("TTimer", &TTimer::StaticClass);
}

}  // namespace tk
