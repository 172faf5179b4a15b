#pragma once

#include "core/midi/ZUZ_MIDI_Module_Requesters.h"
#include "support/InstalledFake.h"

#include <functional>

// Edit-buffer targets for tests, installed while the object lives (InstalledFake): each entry
// runs its on... function when one is set, else passes on to the targets installed before
// (unless passOn is false).
class FakeEditBufferTargets final
    : public InstalledFake<ZUZ_MIDI_Module::EditBufferTargets, ZUZ_MIDI_Module::EditBufferTargetsInstallation,
                           UnsetEntries::PassOn>
{
public:
    std::function<void(const QByteArray &image, qint64 category)> onAddToLibrary;
    std::function<bool(const QByteArray &name, qint64 category, bool ask)> onAddToPhantom;
    std::function<void()> onShowWriteDialog;
    std::function<bool(V2_program &program)> onSaveSingleProgram;
    // False: an entry without its function drops what it is given (or answers false).
    using InstalledFake::passOn;

    void addToLibrary(const QByteArray &image, qint64 category) override
    {
        run(onAddToLibrary, &EditBufferTargets::addToLibrary, image, category);
    }
    bool addToPhantom(const QByteArray &name, qint64 category, bool ask) override
    {
        return run(onAddToPhantom, &EditBufferTargets::addToPhantom, name, category, ask);
    }
    void showWriteDialog() override { run(onShowWriteDialog, &EditBufferTargets::showWriteDialog); }
    bool saveSingleProgram(V2_program &program) override
    {
        return run(onSaveSingleProgram, &EditBufferTargets::saveSingleProgram, program);
    }
};
