#pragma once

#include "controls/OLEDvirClass.h"
#include "controls/OnLineClass.h"
#include "editor/EditX.h"
#include "editor/Group_Class.h"
#include "editor/MIDI_IO.h"
#include "editor/TopFrame.h"

#include <QLabel>
#include <QStringList>

// What each display of the connection shows, as "ON-LINE" or "OFF-LINE": the header strip's
// indicator, layer A's large display and the MIDI setup window's status line (which blinks "Not
// Connected" while off line), when that window exists.
inline QStringList connectionShown(EditX *editor)
{
    QStringList shown;
    if (auto *strip = qobject_cast<TopFrame *>(editor->DSPL()))
        shown << strip->STAT_OnLine()->ShownText();
    for (int g = 1; g <= 15; ++g) {
        const Group_Class *panel = editor->edpA()->ParGroupA(g);
        if (panel && panel->O_LED && !panel->O_LED->oType)
            shown << (panel->O_LED->ONLINE_V ? QStringLiteral("ON-LINE") : QStringLiteral("OFF-LINE"));
    }
    if (MIDI_IO *setup = MIDI_IO::existing())
        shown << (setup->StatC()->text() == QStringLiteral("Not Connected") ? QStringLiteral("OFF-LINE")
                                                                           : QStringLiteral("ON-LINE"));
    return shown;
}
