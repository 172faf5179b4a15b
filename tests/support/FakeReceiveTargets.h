/*
 * Lets a test intercept the MIDI receive targets. Each override hands its note or request
 * arguments to run() with its member and the ReceiveTargets entry it replaces. Unset members keep
 * the behaviour of the targets installed before, for as long as this fake lives.
 */
#pragma once

#include "core/midi/MIDI_Module_Receive.h"
#include "support/InstalledFake.h"

#include <functional>

// Receive targets for tests, installed while the object lives (InstalledFake): each entry runs
// the function of the same name with a lower-case first letter when one is set, else passes on
// to the targets installed before.
class FakeReceiveTargets final
    : public InstalledFake<MIDI_Module::ReceiveTargets, MIDI_Module::ReceiveTargetsInstallation, UnsetEntries::PassOn>
{
public:
    std::function<void()> trigger_IN;
    std::function<void()> trigger_KBD;
    // noteON, noteOFF and their _R pair each get the single int note of their entry.
    std::function<void(int)> noteON;
    std::function<void(int)> noteOFF;
    std::function<void(int)> noteON_R;
    std::function<void(int)> noteOFF_R;
    std::function<void(int)> changeByKey;
    std::function<void()> runner_RUN_A;
    std::function<void()> runner_RUN_B;
    std::function<void()> setOffLine;
    // Gets Dump_Request's type, bank and program, in that order.
    std::function<void(int, int, int)> dump_Request;
    std::function<void()> showOnLine;

    void Trigger_IN() override { run(trigger_IN, &ReceiveTargets::Trigger_IN); }
    void Trigger_KBD() override { run(trigger_KBD, &ReceiveTargets::Trigger_KBD); }
    // The note is passed through unchecked, so a test sees exactly the number the receiver gave.
    void NoteON(int note) override { run(noteON, &ReceiveTargets::NoteON, note); }
    void NoteOFF(int note) override { run(noteOFF, &ReceiveTargets::NoteOFF, note); }
    void NoteON_R(int note) override { run(noteON_R, &ReceiveTargets::NoteON_R, note); }
    void NoteOFF_R(int note) override { run(noteOFF_R, &ReceiveTargets::NoteOFF_R, note); }
    void ChangeByKey(int note) override { run(changeByKey, &ReceiveTargets::ChangeByKey, note); }
    void Runner_RUN_A() override { run(runner_RUN_A, &ReceiveTargets::Runner_RUN_A); }
    void Runner_RUN_B() override { run(runner_RUN_B, &ReceiveTargets::Runner_RUN_B); }
    void SetOffLine() override { run(setOffLine, &ReceiveTargets::SetOffLine); }
    void Dump_Request(int type, int bank, int program) override
    {
        run(dump_Request, &ReceiveTargets::Dump_Request, type, bank, program);
    }
    // Left unset, ShowOnLine reaches whatever targets were installed before this fake.
    void ShowOnLine() override { run(showOnLine, &ReceiveTargets::ShowOnLine); }
};
