#pragma once

#include "app/core/Bank_Module.h"
#include "files/Files_Module.h"
#include "files/QSnapShots.h"
#include "files/ZUZ_FileL_Module_Banks.h"
#include "files/ZUZ_FileL_Module_Sysex.h"
#include "midi/MIDI_Module_Options.h"
#include "midi/MIDI_Module_Ports.h"
#include "midi/MIDI_Module_Receive.h"
#include "midi/MidiSenders.h"
#include "midi/MidiService.h"
#include "midi/N_o_t_e_s.h"
#include "midi/Program_Module.h"
#include "midi/Program_Module_Dumps.h"
#include "midi/RequestState.h"
#include "midi/ZUZ_Format.h"
#include "midi/ZUZ_MIDI_Module_Router.h"
#include "model/LayerState.h"

// The running state of the MIDI session: what the receive path is assembling, each layer's
// sequencer (switched on, play position) and the exchange of two bank programs in flight. The
// application makes one at start and drops it at quit; a test makes its own (SessionScope).
struct Session
{
    MIDI_Module::ReceiveState receive;
    LayerStates layers;
    Bank_Module::Exchange exchange;
    MIDI_Module::Options midiOptions;
    MIDI_Module::PortState ports;
    Program_Module::CurrentSlot slot;
    Program_Module::BankReceive bankReceive;
    ZUZ_MIDI_Module::RequestState requests;
    N_o_t_e_s::OnLineState onLine;
    MIDI_Module::SetupWindowState setupWindow;
    ZUZ_Format::BankDumps bankDumps;
    MIDI_Module::OsUpdateFile osUpdate;
    Files_Module::LastFile lastFile;
    QSnapShots::Snapshots snapshots;
    ZUZ_FileL_Module::BankFilesHeld bankFiles;
    ZUZ_FileL_Module::SysexFile sysexFile;
    MidiService::Choice midiService = MidiService::Choice::AlsaThenJack;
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
