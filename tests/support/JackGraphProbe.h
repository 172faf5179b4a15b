#pragma once

#include <QString>
#include <QStringList>

// What the running JACK server's graph holds, read by a short-lived client of the test's own
// (none of the program's state is used): empty lists when no server answers.
namespace JackGraphProbe {

// Full names of every JACK MIDI port.
QStringList allMidiPorts();
// Full names of the ports the named port is connected to.
QStringList connectionsOf(const QString &port);

} // namespace JackGraphProbe
