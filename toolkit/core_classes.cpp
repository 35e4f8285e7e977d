#include "toolkit/core_classes.h"

#include "toolkit/forms.h"
#include "toolkit/timer.h"

namespace tk {

void RegisterToolkitCoreClasses(ClassRegistry& registry) {
  registry.Register(TForm::StaticClass());
  registry.Register(TTimer::StaticClass());
}

}  // namespace tk
