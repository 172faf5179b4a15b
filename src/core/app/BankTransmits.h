#pragma once

#include "core/model/V2_program.h"

#include <utility>
#include <vector>

// The bank transmissions of the Transmit window, for the windows that keep banks of their own
// (the phantom banks, the '08 importer): each goes through a new staging bank and the Transmit
// window, whose timers are the implementation's. The application implements them and installs
// them at start-up (session().bankTransmits); while none are installed each does nothing.
namespace BankTransmits {

class Transmits
{
public:
    virtual ~Transmits() = default;

    // The phantom bank on display into instrument bank `bank` (0-7), without a question: each
    // slot (0-127) listed with a program that has an image gets that program.
    virtual void PhantomBank(int bank, const std::vector<std::pair<int, V2_program>> &programs) = 0;
    // Programs into instrument bank `bank` (0-7): each slot (0-127) listed gets its program,
    // and the bank counts as loaded when any slot is listed.
    virtual void Programs(int bank, const std::vector<std::pair<int, V2_program>> &programs) = 0;
};

// The installed transmissions; nullptr while none are.
Transmits *transmits();
// Installs them (nullptr: none) and returns the ones installed before.
Transmits *install(Transmits *transmits);

} // namespace BankTransmits
