/*
 * Keeps the installed displays in the running session; installed() gives nullptr when there is no
 * session.
 */
#include "core/model/ParameterDisplays.h"

#include "core/app/Session.h"

#include <utility>

namespace ParameterDisplays {

Panels *Panels::installed() { return hasSession() ? session().parameterDisplays : nullptr; }

Panels *Panels::install(Panels *panels) { return std::exchange(session().parameterDisplays, panels); }

} // namespace ParameterDisplays
