#pragma once

#include "core/app/Key_Play_Module.h"
#include "support/InstalledFake.h"

#include <functional>

// Playing hooks for tests, installed while the object lives (InstalledFake): each entry runs its
// on... function (onShowStatus for showStatus) when one is set, else passes on to the hooks
// installed before.
class FakePlayingHooks final
    : public InstalledFake<Key_Play_Module::Hooks, Key_Play_Module::HooksInstallation, UnsetEntries::PassOn>
{
public:
    std::function<void(const QString &)> onShowStatus;
    std::function<void(qint64)> onPianoNoteOn;
    std::function<void(qint64)> onPianoNoteOff;

    void showStatus(const QString &text) override { run(onShowStatus, &Hooks::showStatus, text); }
    void pianoNoteOn(qint64 note) override { run(onPianoNoteOn, &Hooks::pianoNoteOn, note); }
    void pianoNoteOff(qint64 note) override { run(onPianoNoteOff, &Hooks::pianoNoteOff, note); }
};
