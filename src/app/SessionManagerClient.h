#pragma once

#include <QObject>

class QEvent;
class QGuiApplication;
class QSessionManager;

namespace App {

// The program as a client of an X session manager (a desktop's logout), as Qt hands its
// messages on:
// - "save yourself" (QGuiApplication::commitDataRequest, also a checkpoint without a logout)
//   saves what the quit saves, without asking, and leaves the instrument's sequencers and the
//   MIDI client as they are: the logout may yet be cancelled. What could not be saved is told
//   as the quit tells it where the session manager lets the program interact (Cancel cancels
//   the logout), else on standard error; the session manager then hears that the save failed.
// - "die" (a Quit event to the application, which would close every window and ask its
//   question): the end that asks nothing, whatever box is open. A Quit after the program's own
//   quit has saved (the main window's close) goes on as before; one while the quit's box that
//   tells of a failed save waits ends the program too.
// - a session manager that goes away: libICE's default ends the process at once, without the
//   save; the program goes on running without it instead.
class SessionManagerClient final : public QObject
{
public:
    // Installed on the application, which owns it.
    explicit SessionManagerClient(QGuiApplication &app);

protected:
    bool eventFilter(QObject *object, QEvent *event) override;

private:
    static void commitData(QSessionManager &manager);
};

} // namespace App
