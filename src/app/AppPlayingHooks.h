#pragma once

#include "core/app/Key_Play_Module.h"

#include <QObject>

class TimerService;

// The program's displays of computer-keyboard playing behind Key_Play_Module::Hooks: the status
// popup and the V-Piano window's keys. The start-up installs one, held by the main window.
class AppPlayingHooks final : public QObject, public Key_Play_Module::Hooks
{
public:
    // Made installed; takes itself away when it goes (the ones before are put back). The status
    // popups it makes take their close timers from timers (tests drive them by hand), which
    // outlives it.
    explicit AppPlayingHooks(const TimerService &timers) : m_timers(timers) {}
    AppPlayingHooks(const AppPlayingHooks &) = delete;
    AppPlayingHooks &operator=(const AppPlayingHooks &) = delete;

    // Shows the text on the status popup, made when none is up.
    void showStatus(const QString &text) override;
    // The keys are lit and cleared only on a V-Piano window that exists: these never make it.
    void pianoNoteOn(qint64 note) override;
    void pianoNoteOff(qint64 note) override;

private:
    const TimerService &m_timers;
    Key_Play_Module::HooksInstallation m_installed{this};
};
