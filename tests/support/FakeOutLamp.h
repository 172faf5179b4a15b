#pragma once

#include "core/midi/MIDI_OSX_Module.h"

// An OUT lamp for tests that counts its flashes, installed for as long as it lives (the one
// before is put back after).
class FakeOutLamp final : public MIDI_OSX_Module::OutLamp
{
public:
    FakeOutLamp() = default;
    FakeOutLamp(const FakeOutLamp &) = delete;
    FakeOutLamp &operator=(const FakeOutLamp &) = delete;

    void Trigger_OUT() override { ++flashes; }

    int flashes = 0;

private:
    MIDI_OSX_Module::OutLampInstallation m_installed{this};
};
