#pragma once

#include "core/midi/MIDI_Module_Receive.h"

#include <QObject>

// What the receive path drives, behind MIDI_Module::ReceiveTargets: the main window's header
// strip, the V-Piano window, the step editor, the layers' sequencer runners, the MIDI setup
// window and the instrument's requests. The start-up installs one, held by the main window.
class AppReceiveTargets final : public QObject, public MIDI_Module::ReceiveTargets
{
public:
    // Made installed; takes itself away when it goes (the ones before are put back).
    AppReceiveTargets() = default;
    AppReceiveTargets(const AppReceiveTargets &) = delete;
    AppReceiveTargets &operator=(const AppReceiveTargets &) = delete;

    // The lamps of the main window's header strip; nothing while there is none.
    void Trigger_IN() override;
    void Trigger_KBD() override;
    // The V-Piano window's keys; nothing while it does not exist (these never make it).
    void NoteON(int note) override;
    void NoteOFF(int note) override;
    void NoteON_R(int note) override;
    void NoteOFF_R(int note) override;
    // The open step editor; nothing while it is not open.
    void ChangeByKey(int note) override;
    void Runner_RUN_A() override;
    void Runner_RUN_B() override;
    // The MIDI setup window's status line, the window made when none exists.
    void SetOffLine() override;
    // Sent to the instrument; a request that did not leave has been reported by the sender.
    void Dump_Request(int type, int bank, int program) override;
    // The header strip's indicator and the large displays of the main window, the MIDI setup
    // window's status line.
    void ShowOnLine() override;

private:
    MIDI_Module::ReceiveTargetsInstallation m_installed{this};
};
