#pragma once

#include <QString>

// Display names of MIDI ports: "client:port", the same form on ALSA and JACK.
namespace MidiPortNames {

// ALSA port names come as "client:port C:P" with the numeric address appended; JACK port
// names are already "client:port". The address is dropped so a saved name survives a
// reconnection that gives the device another client number.
QString displayName(const QString &servicePortName, bool alsa);

// True for the ports of our own client. JACK gives every further client of one name a
// suffix "-NN", so each of our connections shows up as "Corvanel", "Corvanel-01", ...
bool isOwnPort(const QString &displayName, const QString &clientName);

// The instrument's own ports: the display name, lower-cased, begins with "ver2" (ALSA
// appends numbers to the port name and JACK a suffix to a second client of one name).
bool isInstrumentPort(const QString &displayName);

} // namespace MidiPortNames
