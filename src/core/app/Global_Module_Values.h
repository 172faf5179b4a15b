#pragma once

#include <QString>
#include <QtGlobal>

#include <array>

// The instrument's global settings as values: the slots of the global dump, the values of the
// last dump, and their texts.
namespace Global_Module {

inline constexpr int TableSize = 101;   // slots 0-100; 25 of them are the instrument's globals
inline constexpr int ChannelIndex = 2;  // "MIDI Channel:" (0 all channels, 1-16)
inline constexpr int HighestChannel = 16;

struct GlobalDump
{
    // The values of the last global dump, by slot; all 0 until the first dump. Only the dump
    // writes them (a change made on the panel does not).
    std::array<qint64, TableSize> MAIN_PAR{};
};
// The running session's (session().globalDump).
std::array<qint64, TableSize> &MAIN_PAR();

// The text of a value of a value-text type; empty when the type or the value has none.
QString MainValDes(qint64 type, qint64 value);
// The name of alternative tuning 0-16; empty for any other value.
QString MasterScale(qint64 value);

// Pops up at the mouse a menu of the texts of a value-text type, from value 0 up to the last
// value before the first one without a text (at most 0-101), each tagged with its value. The
// chosen value, or -1 when nothing was chosen.
qint64 Main_Menu_Parameter(qint64 param);

} // namespace Global_Module
