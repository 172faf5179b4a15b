#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

// The port state of MIDI_Module: the lists of MIDI sources and destinations, and the
// ports chosen for the instrument's output, the instrument's input and a controller keyboard.
namespace MIDI_Module {

// The lists hold at most this many ports per direction (positions 1 to 128).
inline constexpr int MaxListedPorts = 128;

struct PortState
{
    // Number of destinations / sources at the last refresh (at most MaxListedPorts).
    qint64 MIDIPORT_OUT_COUNT = 0;
    qint64 MIDIPORT_IN_COUNT = 0;
    // Display names: port n stands at position n + 1; position 0 holds no port. 129 entries.
    QStringList MIDIPORT_OUT_NAME = QStringList(MaxListedPorts + 1);
    QStringList MIDIPORT_IN_NAME = QStringList(MaxListedPorts + 1);

    // The chosen ports as numbers from 0 in the lists; -1 for none.
    qint64 MIDI_OUT_NUMBER = 0;
    qint64 MIDI_IN_NUMBER = 0;
    qint64 MIDI_KBD_NUMBER = 0;
    // Display names of the chosen ports; saved in the MIDI settings file and looked for at start.
    QString MIDI_OUT_STRING;
    QString MIDI_IN_STRING;
    QString MIDI_KBD_STRING;
};

} // namespace MIDI_Module
