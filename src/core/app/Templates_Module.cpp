/*
 * Gives access to the running session's template-window flags and windows.
 */
#include "core/app/Templates_Module.h"

#include "core/app/Session.h"

namespace Templates_Module {

Windows &windows() { return session().templateWindows; }

} // namespace Templates_Module
