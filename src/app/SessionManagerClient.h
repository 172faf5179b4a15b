#pragma once

#include <QObject>

#include <functional>

class QEvent;
class QGuiApplication;
class QSessionManager;

namespace App {

// The program as a client of an X session manager (a desktop's logout), as Qt hands its
// messages on:
// - "save yourself" (QGuiApplication::commitDataRequest, also a checkpoint without a logout)
//   saves what the quit saves, without asking, and leaves the instrument's sequencers and the
//   MIDI client as they are: the logout may yet be cancelled. What could not be saved is told
//   where the session manager lets the program interact, in a box whose question fits a
//   checkpoint as well as a logout (goOnAnyway: OK goes on, Cancel cancels the logout), else on
//   standard error; the session manager hears that the save failed unless the user chose to go
//   on.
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

    // What "save yourself" does, the session manager's leave to interact asked for only once a
    // save has failed: true when the session manager is to hear that the save succeeded.
    static bool saveYourself(const std::function<bool()> &mayInteract);

protected:
    bool eventFilter(QObject *object, QEvent *event) override;

private:
    static void commitData(QSessionManager &manager);
};

} // namespace App
