#include "core/app/Preferences_Module_Editor.h"

#include "core/app/Declarations.h"
#include "core/app/Key_Piano_Module.h"
#include "core/app/Prefer_Module.h"
#include "core/app/Preferences_Module.h"
#include "core/app/Session.h"
#include "core/files/Folders.h"
#include "core/files/SettingsFile.h"
#include "core/midi/MIDI_Module_Ports.h"

#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <limits>
#include <optional>

namespace Preferences_Module {

EditorPrefs &editorPrefs() { return session().editorPrefs; }

namespace {

// The readers hold at most this many lines; a longer file gives no values.
constexpr int MaxPrefLines = 41;
constexpr int ProLines = int(std::tuple_size_v<std::remove_reference_t<decltype(Declarations::ssA())>>);

constexpr int PrefColorLines = 6;
constexpr int PrefControlFirstLine = 6;
constexpr int PrefEditorFirstLine = 27;
constexpr int ProLineCount = 49;
constexpr int ProMidiChannelLine = 29;
constexpr int ProVelocityLine = 32;
constexpr int ProLastCarriedLine = 48;


// The lines of the file at path; none when it is missing or cannot be read.
std::optional<QStringList> readLines(const QString &path)
{
    bool failed = false;
    const QByteArray text = SettingsFile::read(path, SettingsFile::MaxBytes, &failed);
    if (failed || (text.isEmpty() && !QFileInfo::exists(path)))
        return std::nullopt;
    return SplitLines(text);
}

// The number on the line, or none when the line does not start with one (the empty line and a
// line beyond the end of the file included): the caller then keeps its value.
std::optional<qint64> numberOn(const QStringList &lines, int n)
{
    if (n >= lines.size())
        return std::nullopt;
    const QString line = lines.at(n).trimmed();
    qsizetype at = 0;
    if (at < line.size() && (line.at(at) == QLatin1Char('-') || line.at(at) == QLatin1Char('+')))
        ++at;
    if (at >= line.size() || line.at(at) < QLatin1Char('0') || line.at(at) > QLatin1Char('9'))
        return std::nullopt;
    return LineNumber(line);
}

void take(const QStringList &lines, int n, qint64 &value)
{
    if (const auto number = numberOn(lines, n))
        value = *number;
}

void take(const QStringList &lines, int n, int &value)
{
    if (const auto number = numberOn(lines, n))
        value = int(std::clamp<qint64>(*number, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// A line of its own: a carried text never breaks the line layout of the file.
QString oneLine(QString text)
{
    return text.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
}

QByteArray joinLines(const QStringList &lines)
{
    QByteArray text;
    for (const QString &line : lines)
        text += oneLine(line).toUtf8() + '\n';
    return text;
}

bool writeLines(const QString &path, const QByteArray &text)
{
    if (SettingsFile::write(path, text))
        return true;
    qWarning("Could not write the preferences file %s", qPrintable(path));
    return false;
}

void applyPref(const std::optional<QStringList> &lines)
{
    if (!lines || lines->size() > MaxPrefLines)
        return;
    for (int n = 0; n < PrefColorLines && n < lines->size(); ++n)
        Prefer_Module::PrefColor()[size_t(n)] = lines->at(n);
    for (int i = 0; i < int(Prefer_Module::Pref_Control().size()); ++i) {
        const auto number = numberOn(*lines, PrefControlFirstLine + i);
        // The wheel step moves a value by one, up or down; 0 would freeze every wheel.
        if (number && (i != 0 || *number == 1 || *number == -1))
            Prefer_Module::Pref_Control()[size_t(i)] = *number;
    }
    EditorPrefs &e = editorPrefs();
    int n = PrefEditorFirstLine;
    for (qint64 *value : {&e.ED_TYPE, &e.ED_V_SCALE, &e.ED_H_SCALE})
        take(*lines, n++, *value);
    for (int *pixels : {&e.ED_WIN_L, &e.ED_WIN_T, &e.ED_WIN_W, &e.ED_WIN_H})
        take(*lines, n++, *pixels);
}

QStringList prefLines()
{
    QStringList lines;
    for (int n = 0; n < PrefColorLines; ++n)
        lines << Prefer_Module::PrefColor()[size_t(n)];
    for (qint64 value : Prefer_Module::Pref_Control())
        lines << QString::number(value);
    const EditorPrefs &e = editorPrefs();
    for (qint64 value : {e.ED_TYPE, e.ED_V_SCALE, e.ED_H_SCALE})
        lines << QString::number(value);
    for (int pixels : {e.ED_WIN_L, e.ED_WIN_T, e.ED_WIN_W, e.ED_WIN_H})
        lines << QString::number(pixels);
    return lines;
}

void applyPro(const std::optional<QStringList> &lines)
{
    if (!lines)
        return;
    // The line table keeps the file's first lines even when the file is too long to be read.
    for (int n = 0; n < ProLines && n < lines->size(); ++n)
        Declarations::ssA()[size_t(n)] = lines->at(n);
    if (lines->size() > ProLines)
        return;
    take(*lines, 2, session().ports.MIDI_IN_NUMBER);
    take(*lines, 3, session().ports.MIDI_OUT_NUMBER);
    take(*lines, 4, session().ports.MIDI_KBD_NUMBER);
    if (const auto channel = numberOn(*lines, ProMidiChannelLine))
        Key_Piano_Module::MIDI_CH() = int(std::clamp<qint64>(*channel, 0, 15));
    // A velocity of 0 would make every played note silent (a note-off).
    if (const auto velocity = numberOn(*lines, ProVelocityLine); velocity && *velocity >= 1 && *velocity <= 127)
        Key_Piano_Module::MIDIVolume() = *velocity;
}

QStringList proLines()
{
    QStringList lines;
    lines.reserve(ProLineCount);
    for (int n = 0; n < ProLineCount; ++n)
        lines << QString();
    lines[0] = Declarations::ssA()[0];
    lines[1] = Declarations::ssA()[1];
    lines[2] = QString::number(session().ports.MIDI_IN_NUMBER);
    lines[3] = QString::number(session().ports.MIDI_OUT_NUMBER);
    lines[4] = QString::number(session().ports.MIDI_KBD_NUMBER);
    lines[ProMidiChannelLine] = QString::number(Key_Piano_Module::MIDI_CH());
    lines[ProVelocityLine] = QString::number(Key_Piano_Module::MIDIVolume());
    lines[ProLastCarriedLine] = Declarations::ssA()[ProLastCarriedLine];
    return lines;
}

} // namespace

QString PREF_File_Name()
{
    return QStringLiteral("ver2rf.ini");
}

QString INI_File_Name()
{
    return QStringLiteral("ver2pro.ini");
}

bool ReadWrite_PREF(Access mode)
{
    const QString path = app_App_Path() + PREF_File_Name();
    if (mode == Access::Write)
        return writeLines(path, PrefText());
    applyPref(readLines(path));
    return true;
}

bool ReadWrite_INI(Access mode)
{
    const QString path = app_App_Path() + INI_File_Name();
    if (mode == Access::Write)
        return writeLines(path, IniText());
    applyPro(readLines(path));
    return true;
}

void ParsePrefText(const QByteArray &text)
{
    applyPref(SplitLines(text));
}

QByteArray PrefText()
{
    return joinLines(prefLines());
}

void ParseIniText(const QByteArray &text)
{
    applyPro(SplitLines(text));
}

QByteArray IniText()
{
    return joinLines(proLines());
}

int DefaultEditXWidth(int availableWidth)
{
    // The genetics view's X-Y pad reaches 1058 pixels into the editing area, which the two
    // 33-pixel cheeks frame.
    if (availableWidth >= WholeViewsWidth)
        return WholeViewsWidth;
    return availableWidth > 1024 ? 1074 : 1024;
}

QRect EditXBounds(const QRect &current, const QSize &available)
{
    const int W = available.width();
    const int H = available.height();
    QRect bounds = current;
    if (editorPrefs().ED_WIN_W < 500 || editorPrefs().ED_WIN_H < 500) {
        bounds.setWidth(DefaultEditXWidth(W));
        return bounds;
    }
    if (editorPrefs().ED_WIN_W <= W) {
        bounds.moveLeft((W - editorPrefs().ED_WIN_W) / 2);
        bounds.setWidth(editorPrefs().ED_WIN_W);
    } else {
        bounds.setWidth(DefaultEditXWidth(W));
    }
    if (editorPrefs().ED_WIN_H <= H - 20) {
        bounds.moveTop((H - editorPrefs().ED_WIN_H) / 2);
        bounds.setHeight(editorPrefs().ED_WIN_H);
    }
    return bounds;
}

} // namespace Preferences_Module
