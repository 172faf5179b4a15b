#pragma once

#include "core/app/Key_Play_Module.h"

#include <functional>

// Playing hooks for tests, installed for as long as the object lives (the ones before are put
// back after): each entry runs its on... function (onShowStatus for showStatus) when one is set,
// else passes on to the hooks installed before (nothing when there were none).
class FakePlayingHooks final : public Key_Play_Module::Hooks
{
public:
    FakePlayingHooks() = default;
    FakePlayingHooks(const FakePlayingHooks &) = delete;
    FakePlayingHooks &operator=(const FakePlayingHooks &) = delete;

    std::function<void(const QString &)> onShowStatus;
    std::function<void(qint64)> onPianoNoteOn;
    std::function<void(qint64)> onPianoNoteOff;

    void showStatus(const QString &text) override { run(onShowStatus, &Hooks::showStatus, text); }
    void pianoNoteOn(qint64 note) override { run(onPianoNoteOn, &Hooks::pianoNoteOn, note); }
    void pianoNoteOff(qint64 note) override { run(onPianoNoteOff, &Hooks::pianoNoteOff, note); }

    // The hooks installed before these.
    Hooks *before() const { return m_installed.before(); }

private:
    template <typename F, typename Entry, typename... Args>
    void run(const F &work, Entry entry, const Args &...args)
    {
        if (work)
            work(args...);
        else if (Hooks *before = m_installed.before())
            (before->*entry)(args...);
    }

    Key_Play_Module::HooksInstallation m_installed{this};
};
