#include "app/AppSysexRoutes.h"

#include "editor/Global_Module_Panel.h"
#include "editor/MIDI_IO.h"

#include <QLabel>

void AppSysexRoutes::Main_Dump(const QByteArray &message) { Global_Module::Main_Dump(message); }

void AppSysexRoutes::SetOnLine()
{
    // The router calls this only while the window is open (Win_MIDI_IO is true).
    if (MIDI_IO *window = MIDI_IO::existing())
        window->SetOnLine();
}

void AppSysexRoutes::ShowDeviceText(const QString &text) { MIDI_IO::instance()->StatC()->setText(text); }
