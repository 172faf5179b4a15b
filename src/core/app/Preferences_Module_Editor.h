#pragma once

#include <QRect>
#include <QSize>
#include <QString>
#include <QtGlobal>

#include "core/app/Preferences_Access.h"

// The editor preferences files in the application folder: "ver2rf.ini" (editor options and the
// main window's bounds) and "ver2pro.ini" (MIDI port numbers, channel and note velocity).
// Plain text, one value a line, no keys. Read once at start, written once at quit.
namespace Preferences_Module {

// The editor's values carried through "ver2rf.ini".
struct EditorPrefs
{
    // Nothing else uses these three.
    qint64 ED_TYPE = 0;
    qint64 ED_V_SCALE = 0;
    qint64 ED_H_SCALE = 0;
    // The main window's bounds at the last quit, in pixels; width and height size it at the next
    // start. A number in the file beyond the range of int is read as the nearest int.
    int ED_WIN_L = 0;
    int ED_WIN_T = 0;
    int ED_WIN_W = 0;
    int ED_WIN_H = 0;
};
// The running session's (session().editorPrefs); `editorPrefs() = {}` puts them back to their
// start values.
EditorPrefs &editorPrefs();

QString PREF_File_Name(); // "ver2rf.ini"
QString INI_File_Name();  // "ver2pro.ini"

// Read takes the file into the globals, Write writes the globals into it (atomically: a
// failed write leaves the previous file as it was).
// A missing or unreadable file, or a missing or unreadable line, leaves the value as it was.
// Returns false only when a write failed.
[[nodiscard]] bool ReadWrite_PREF(Access mode);
[[nodiscard]] bool ReadWrite_INI(Access mode);

// What the two files' readers and writers do with their bytes, without the files.
void ParsePrefText(const QByteArray &text);
QByteArray PrefText();
void ParseIniText(const QByteArray &text);
QByteArray IniText();

// The main window's bounds at start from the stored size, on a main screen whose free area
// (less menu bar and dock) is `available`. `current` is what the window's layout gives.
QRect EditXBounds(const QRect &current, const QSize &available);
// The main window's width without a usable stored one: wide enough for every view to show whole
// (WholeViewsWidth) where the free width allows, else 1074 on a screen wider than 1024, else 1024.
inline constexpr int WholeViewsWidth = 1124;
int DefaultEditXWidth(int availableWidth);

} // namespace Preferences_Module
