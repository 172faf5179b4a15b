/*
 * Routes each shared flag and the preferences line table to the running session's copy, returned
 * by reference so writes last for the session.
 */
#include "core/app/Declarations.h"

#include "core/app/Session.h"

namespace Declarations {

bool &GONOT() { return session().flags.GONOT; }
bool &XP_ON() { return session().flags.XP_ON; }
bool &MACX() { return session().flags.MACX; }
std::array<QString, 101> &ssA() { return session().flags.ssA; }

} // namespace Declarations
