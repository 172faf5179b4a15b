/*
 * Gives callers the running session's offspring array by reference.
 */
#include "core/app/Declaration_Module_MW_Kid.h"

#include "core/app/Session.h"

namespace Declaration_Module {

Kids &MW_Kid() { return session().kids; }

} // namespace Declaration_Module
