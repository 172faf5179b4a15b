#pragma once

#include "core/app/Global_Module_Values.h"

#include <QByteArray>
#include <QtGlobal>

#include <array>
#include <functional>
#include <memory>

class VirMainCont;

// The global settings as the panel shows them, and the two ways a global travels: in with the
// global dump, out as the global's NRPN.
namespace Global_Module {

// The global controls by slot; filled by PGlobals_Module::ConstructMain.
extern std::array<std::unique_ptr<VirMainCont>, TableSize> MprV;

// A received global dump (the whole message, F0 ... F7): stores bytes 4 up to the one before
// the closing F7 as slots 0, 1, ... (at most 101; further bytes are ignored, slots the dump does
// not reach keep their values), takes the editor's MIDI channel from slot 2 and shows it in the
// MIDI setup window's channel box when that window exists, and shows every value on the global
// settings panel. A slot 2 above 16 is no channel: the editor's channel and the box are then
// left as they are. Sends nothing.
void Main_Dump(const QByteArray &message);

// A change made with a global control. Call type 99 first asks the value menu of the
// value-text type (a dismissed menu changes nothing); then the value is shown on the panel and,
// unless received data is being applied or send is off, goes out as the global's NRPN on the
// current channel, after which a change of "MIDI Channel:" moves the editor to that channel.
void SendGlobalChange(qint64 callType, qint64 index, qint64 param, qint64 nrpn, qint64 value, bool send);

} // namespace Global_Module
