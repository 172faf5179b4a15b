/*
 * Reaches the kids state through the session in use.
 */
#include "app/core/Declaration_Module_MW_Kid.h"

#include "app/core/Session.h"

namespace Declaration_Module {

Kids &MW_Kid() { return session().kids; }

} // namespace Declaration_Module
