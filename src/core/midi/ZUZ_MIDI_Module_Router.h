#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

// The router of complete received SysEx messages and the handlers it calls.
namespace ZUZ_MIDI_Module {

// The handlers the router hands messages to. Each is filled in by the part of the program that
// owns it; an empty slot means the message is not handled (the on-line flag is still set).
struct SysexRoutes
{
    // Program dump (command 02) as received, F0 to F7.
    std::function<void(const QByteArray &message)> Sound_Dump;
    // Edit-buffer dump (command 03).
    std::function<void(const QByteArray &message)> Panel_Dump;
    // Global parameter dump (command 0F).
    std::function<void(const QByteArray &message)> Main_Dump;
    // The MIDI setup window shows that the instrument is on line; called for a global dump
    // while that window is open.
    std::function<void()> SetOnLine;
    // The MIDI setup window's status label takes this text (identity reply).
    std::function<void(const QString &text)> ShowDeviceText;
};

SysexRoutes &routes();

// Routes one complete message (F0 first, F7 last). Only messages that begin F0 01 2F reach the
// dump handlers; the universal identity reply (F0 7E .. 06) is the one exception. Anything else,
// or a message too short to carry its command byte, is ignored.
void MIDIExclRec(const QByteArray &message);

} // namespace ZUZ_MIDI_Module

namespace MIDI_Module {
struct SetupWindowState
{
    // True while the MIDI setup window is open; set by that window.
    bool Win_MIDI_IO = false;
};
} // namespace MIDI_Module
