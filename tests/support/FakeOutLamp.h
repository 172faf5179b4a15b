#pragma once

#include "core/midi/MIDI_OSX_Module.h"
#include "support/InstalledFake.h"

// An OUT lamp for tests that counts its flashes, installed for as long as it lives (the one
// before is put back after).
class FakeOutLamp final
    : public InstalledFake<MIDI_OSX_Module::OutLamp, MIDI_OSX_Module::OutLampInstallation, UnsetEntries::AnswerEmpty>
{
public:
    void Trigger_OUT() override { ++flashes; }

    int flashes = 0;
};
