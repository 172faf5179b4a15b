#pragma once

#include "app/core/Bank_Module.h"
#include "midi/MIDI_Module_Receive.h"
#include "model/LayerState.h"

// The running state of the MIDI session: what the receive path is assembling, each layer's
// sequencer (switched on, play position) and the exchange of two bank programs in flight. The
// application makes one at start and drops it at quit; a test makes its own (SessionScope).
struct Session
{
    MIDI_Module::ReceiveState receive;
    LayerStates layers;
    Bank_Module::Exchange exchange;
};

// The session in use. The receive path is entered from the MIDI ports and the exchange from the
// bank lists, neither of which is handed the session: they reach it here. Only a SessionScope
// sets it; there is always one while the program or a test program runs.
Session &session();

// Makes the session in use for as long as it lives and puts the one before it back after.
class SessionScope
{
public:
    SessionScope();
    ~SessionScope();
    SessionScope(const SessionScope &) = delete;
    SessionScope &operator=(const SessionScope &) = delete;

    Session &get() { return m_session; }

private:
    Session m_session;
    Session *m_before;
};
