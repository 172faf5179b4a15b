#pragma once

#include <QString>
#include <QtGlobal>

#include <array>

namespace Prefer_Module {

struct Options
{
    // Editor-control options, entries 0 to 20. Entry 0 is the mouse-wheel step (1: scroll down
    // increases, -1: scroll up increases), entry 1 the knob motion (0 circular, 1 vertical,
    // 2 vertical and horizontal); the other entries are only carried through the settings file.
    // The wheel step starts at 1 so the wheel works when no settings file gives a value.
    std::array<qint64, 21> Pref_Control = {1};
    // Texts carried in the first six lines of the editor preferences file; nothing reads them.
    std::array<QString, 21> PrefColor;
};

// The running session's (session().editorOptions).
std::array<qint64, 21> &Pref_Control();
std::array<QString, 21> &PrefColor();

} // namespace Prefer_Module
