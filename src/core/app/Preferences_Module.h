#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include "core/app/Preferences_Access.h"

// The settings files in the application folder: plain text, one value a line, no keys.
namespace Preferences_Module {

// "qlbzuzv2.ini": the MIDI settings file.
QString MIDI_File_Name();

// Read takes the MIDI settings file into the MIDI globals, Write writes them into it. A missing
// or unreadable file leaves the globals as they are. Returns false when a write failed (the
// previous file then stays as it was).
[[nodiscard]] bool ReadWrite_MIDI(Access mode);

// What the MIDI settings file's reader and writer do with its bytes: the text is taken into
// the MIDI globals (a text of more than 41 lines gives no values), and the globals given as the
// text the file is written with.
void ParseMidiText(const QByteArray &text);
QByteArray MidiText();

// Helpers of the settings files' readers.
// Lines of a text file: CR, LF and CR LF end a line; an empty file gives one empty line.
QStringList SplitLines(const QByteArray &text);
// The decimal number at the start of a line, with its sign, cut toward zero; 0 when the line
// starts with no number. Leading blanks are skipped; values beyond 64 bits are clamped.
qint64 LineNumber(const QString &line);

} // namespace Preferences_Module
