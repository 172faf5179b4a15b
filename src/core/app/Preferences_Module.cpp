/*
 * Reads and writes the MIDI settings file: ten lines in a fixed order, which are three port
 * numbers, three port names and then four on/off flags. ReadWrite_MIDI joins the application
 * folder with the file name. It then either parses the file's text through SplitLines and
 * LineNumber, or builds the text with MidiText and writes it. The parsing and the text building
 * work on bytes alone, so the same conversion can run without a file.
 */
#include "core/app/Preferences_Module.h"

#include "core/app/Declarations.h"
#include "core/app/Session.h"
#include "core/files/Folders.h"
#include "core/files/SettingsFile.h"
#include "core/midi/MIDI_Module_Options.h"
#include "core/midi/MIDI_Module_Ports.h"

#include <QFileInfo>

#include <limits>

namespace Preferences_Module {

namespace {

// The reader of the settings files holds lines 0 to 40; a longer file gives no values.
constexpr int MaxSettingsLines = 41;

QString onOff(bool value)
{
    return value ? QStringLiteral("on") : QStringLiteral("off");
}

bool isText(const QString &line, const char *text)
{
    return line.compare(QLatin1String(text), Qt::CaseInsensitive) == 0;
}

void readMidi(const QString &path)
{
    // A failed read, or an empty result for a file that does not exist, leaves every value as it
    // was; an existing empty file is still parsed.
    bool failed = false;
    const QByteArray text = SettingsFile::read(path, SettingsFile::MaxBytes, &failed);
    // A missing file leaves the values as they are.
    if (failed || (text.isEmpty() && !QFileInfo::exists(path)))
        return;
    ParseMidiText(text);
}

bool writeMidi(const QString &path)
{
    return SettingsFile::write(path, MidiText());
}

} // namespace

void ParseMidiText(const QByteArray &text)
{
    const QStringList lines = SplitLines(text);
    // A text of more than 41 lines is ignored as a whole, not only its tail.
    if (lines.size() > MaxSettingsLines)
        return;
    // Lines past the end read as empty: a six-line file sets the ports and names, then leaves
    // ClockOn unchanged, turns RealTmCnt on and turns VsysexOn and XP_ON off.
    auto line = [&lines](int n) { return n < lines.size() ? lines.at(n) : QString(); };

    session().ports.MIDI_IN_NUMBER = LineNumber(line(0));
    session().ports.MIDI_OUT_NUMBER = LineNumber(line(1));
    session().ports.MIDI_KBD_NUMBER = LineNumber(line(2));
    session().ports.MIDI_IN_STRING = line(3);
    session().ports.MIDI_KBD_STRING = line(4);
    session().ports.MIDI_OUT_STRING = line(5);
    // ClockOn is only ever turned on here; RealTmCnt is on unless its line says off, and the last
    // two flags are on only when their line says on.
    if (isText(line(6), "on"))
        session().midiOptions.ClockOn = true;
    session().midiOptions.RealTmCnt = !isText(line(7), "off");
    session().midiOptions.VsysexOn = isText(line(8), "on");
    Declarations::XP_ON() = isText(line(9), "on");
}

QByteArray MidiText()
{
    const QStringList lines = {
        QString::number(session().ports.MIDI_IN_NUMBER),
        QString::number(session().ports.MIDI_OUT_NUMBER),
        QString::number(session().ports.MIDI_KBD_NUMBER),
        session().ports.MIDI_IN_STRING,
        session().ports.MIDI_KBD_STRING,
        session().ports.MIDI_OUT_STRING,
        onOff(session().midiOptions.ClockOn),
        onOff(session().midiOptions.RealTmCnt),
        onOff(session().midiOptions.VsysexOn),
        onOff(Declarations::XP_ON()),
    };
    QByteArray text;
    for (QString line : lines) {
        // A name stays on its line: a line break inside it would shift every later value.
        line.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        // Each line is written as UTF-8 ending in LF, the form SplitLines reads back.
        text += line.toUtf8() + '\n';
    }
    return text;
}

QString MIDI_File_Name()
{
    return QStringLiteral("qlbzuzv2.ini");
}

bool ReadWrite_MIDI(Access mode)
{
    const QString path = app_App_Path() + MIDI_File_Name();
    if (mode == Access::Read) {
        readMidi(path);
        // Reading always reports success; a missing or unreadable file is not treated as an error.
        return true;
    }
    if (writeMidi(path))
        return true;
    qWarning("Could not write the MIDI settings file %s", qPrintable(path));
    return false;
}

QStringList SplitLines(const QByteArray &text)
{
    QStringList lines;
    qsizetype start = 0;
    qsizetype at = 0;
    // For "a\r\nb" the CR LF pair ends line "a" in one step of two bytes and the tail gives "b"; a
    // final LF adds no empty last line, while an empty text still gives one empty line.
    while (at < text.size()) {
        const char c = text.at(at);
        if (c != '\n' && c != '\r') {
            ++at;
            continue;
        }
        lines.append(QString::fromUtf8(text.mid(start, at - start)));
        at += (c == '\r' && at + 1 < text.size() && text.at(at + 1) == '\n') ? 2 : 1;
        start = at;
    }
    if (start < text.size() || lines.isEmpty())
        lines.append(QString::fromUtf8(text.mid(start)));
    return lines;
}

qint64 LineNumber(const QString &line)
{
    qsizetype at = 0;
    // Only spaces and tabs are skipped: "  -12x" gives -12, while "x12" and a lone "-" give 0.
    while (at < line.size() && (line.at(at) == QLatin1Char(' ') || line.at(at) == QLatin1Char('\t')))
        ++at;
    bool negative = false;
    if (at < line.size() && (line.at(at) == QLatin1Char('-') || line.at(at) == QLatin1Char('+'))) {
        negative = line.at(at) == QLatin1Char('-');
        ++at;
    }
    constexpr qint64 max = std::numeric_limits<qint64>::max();
    qint64 value = 0;
    for (; at < line.size() && line.at(at) >= QLatin1Char('0') && line.at(at) <= QLatin1Char('9'); ++at) {
        const int digit = line.at(at).unicode() - '0';
        // Stops before value * 10 + digit would pass the qint64 maximum; the value is then clamped
        // to the maximum and the remaining digits are ignored, so a minus sign gives -max rather
        // than the minimum.
        if (value > (max - digit) / 10) {
            value = max;
            break;
        }
        value = value * 10 + digit;
    }
    return negative ? -value : value;
}

} // namespace Preferences_Module
