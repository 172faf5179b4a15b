/*
 * Keeps the installed bank transmissions in the running session and swaps them on install.
 */
#include "core/app/BankTransmits.h"

#include "core/app/Session.h"

namespace BankTransmits {

Transmits *transmits() { return session().bankTransmits; }

Transmits *install(Transmits *transmits)
{
    return std::exchange(session().bankTransmits, transmits);
}

} // namespace BankTransmits
