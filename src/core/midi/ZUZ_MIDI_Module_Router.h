#pragma once

#include "core/app/Installed.h"

#include <QByteArray>
#include <QString>

// The router of complete received SysEx messages and the handlers it calls.
namespace ZUZ_MIDI_Module {

// The windows the router hands messages to, beside the program and edit-buffer dumps, which go to
// Program_Module. The start-up installs the program's windows once; while none are installed
// these messages are not handled (the on-line flag is still set).
class SysexRoutes
{
public:
    virtual ~SysexRoutes() = default;

    // Global parameter dump (command 0F).
    virtual void Main_Dump(const QByteArray &message) = 0;
    // The MIDI setup window shows that the instrument is on line; called for a global dump
    // while that window is open.
    virtual void SetOnLine() = 0;
    // The MIDI setup window's status label takes this text (identity reply).
    virtual void ShowDeviceText(const QString &text) = 0;

    // The installed routes, the running connection's (session().midiConnection.wiring.routes), or
    // nullptr.
    static SysexRoutes *installed();
    // Installs routes (nullptr: none) and returns the ones installed before.
    static SysexRoutes *install(SysexRoutes *routes);
};

// Routes installed for as long as it lives (the ones before are put back after).
using SysexRoutesInstallation = Installed<SysexRoutes, &SysexRoutes::install, &SysexRoutes::installed>;

// Routes one complete message (F0 first, F7 last). Only messages that begin F0 01 2F reach the
// dump handlers (Program_Module::Sound_Dump and Panel_Dump, the routes' Main_Dump); the universal
// identity reply (F0 7E .. 06) is the one exception. Anything else, or a message too short to
// carry its command byte, is ignored.
void MIDIExclRec(const QByteArray &message);

} // namespace ZUZ_MIDI_Module

namespace MIDI_Module {
struct SetupWindowState
{
    // True while the MIDI setup window is open; set by that window.
    bool Win_MIDI_IO = false;
};
} // namespace MIDI_Module
