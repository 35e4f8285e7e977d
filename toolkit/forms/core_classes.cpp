#include "toolkit/forms/core_classes.h"

#include "toolkit/forms/forms.h"
#include "toolkit/forms/timer.h"

namespace tk {

void RegisterToolkitCoreClasses(ClassRegistry& registry) {
  registry.Register("TForm", &TForm::StaticClass);
  registry.Register("TTimer", &TTimer::StaticClass);
}

}  // namespace tk
