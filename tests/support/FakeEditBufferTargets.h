#pragma once

#include "core/midi/ZUZ_MIDI_Module_Requesters.h"

#include <functional>

// Edit-buffer targets for tests, installed for as long as the object lives (the ones before are
// put back after): each entry runs its on... function when one is set, else passes on to the
// targets installed before (nothing, or false, when there were none, or when passOn is false).
class FakeEditBufferTargets final : public ZUZ_MIDI_Module::EditBufferTargets
{
public:
    FakeEditBufferTargets() = default;
    FakeEditBufferTargets(const FakeEditBufferTargets &) = delete;
    FakeEditBufferTargets &operator=(const FakeEditBufferTargets &) = delete;

    std::function<void(const QByteArray &image, qint64 category)> onAddToLibrary;
    std::function<bool(const QByteArray &name, qint64 category, bool ask)> onAddToPhantom;
    std::function<void()> onShowWriteDialog;
    std::function<bool(V2_program &program)> onSaveSingleProgram;
    // False: an entry without its function drops what it is given.
    bool passOn = true;

    void addToLibrary(const QByteArray &image, qint64 category) override
    {
        if (onAddToLibrary)
            onAddToLibrary(image, category);
        else if (EditBufferTargets *before = passedOnTo())
            before->addToLibrary(image, category);
    }
    bool addToPhantom(const QByteArray &name, qint64 category, bool ask) override
    {
        if (onAddToPhantom)
            return onAddToPhantom(name, category, ask);
        EditBufferTargets *before = passedOnTo();
        return before && before->addToPhantom(name, category, ask);
    }
    void showWriteDialog() override
    {
        if (onShowWriteDialog)
            onShowWriteDialog();
        else if (EditBufferTargets *before = passedOnTo())
            before->showWriteDialog();
    }
    bool saveSingleProgram(V2_program &program) override
    {
        if (onSaveSingleProgram)
            return onSaveSingleProgram(program);
        EditBufferTargets *before = passedOnTo();
        return before && before->saveSingleProgram(program);
    }

    // The targets installed before these.
    EditBufferTargets *before() const { return m_installed.before(); }

private:
    EditBufferTargets *passedOnTo() const { return passOn ? m_installed.before() : nullptr; }

    ZUZ_MIDI_Module::EditBufferTargetsInstallation m_installed{this};
};
