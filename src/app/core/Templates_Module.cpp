#include "app/core/Templates_Module.h"

#include "app/core/Session.h"

namespace Templates_Module {

Windows &windows() { return session().templateWindows; }

} // namespace Templates_Module
