#pragma once

#include "core/app/Declaration_Module.h"
#include "core/midi/RecordingMidiOutput.h"
#include "core/model/Ver_2_Module_Switches.h"

#include <QList>
#include <QString>
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

// The arpeggiator and sequencer on/off commands, shared by the digit keys 6 7 8 9 0, the main
// window's Sequencer menu and the application menu: one table of starting states, the NRPNs
// each command sends and the state it leaves.
namespace SwitchCases {

struct Nrpn {
    int number;
    int value;
    bool operator==(const Nrpn &) const = default;
};
inline void PrintTo(const Nrpn &n, std::ostream *os) { *os << "NRPN " << n.number << " = " << n.value; }

// The NRPNs in the recorded output: four controller packets each (99, 98, 6, 38). Any other
// packet fails the test.
inline QList<Nrpn> sentNrpns(const RecordingMidiOutput &out)
{
    QList<Nrpn> list;
    const QList<QByteArray> &p = out.packets();
    EXPECT_EQ(p.size() % 4, 0) << "not only NRPNs were sent";
    for (qsizetype k = 0; k + 3 < p.size(); k += 4) {
        const auto at = [&](qsizetype n) { return p[k + n].size() == 3 ? int(quint8(p[k + n].at(2))) : -1; };
        EXPECT_EQ(p[k].left(2), QByteArray::fromHex("b063"));
        EXPECT_EQ(p[k + 3].left(2), QByteArray::fromHex("b026"));
        list.append({at(0) * 128 + at(1), at(2) * 128 + at(3)});
    }
    return list;
}

// Arpeggiator bytes 136 / 1160 and the two sequencer states of the edit buffer.
struct State {
    int arpA, arpB, seqA, seqB;
    bool operator==(const State &) const = default;
};
inline void PrintTo(const State &s, std::ostream *os)
{
    *os << "arp A " << s.arpA << " B " << s.arpB << ", sequencer A " << s.seqA << " B " << s.seqB;
}

inline void setState(const State &s)
{
    V2_program &edit = Declaration_Module::EVL_EDIT();
    edit.setByteAt(Ver_2_Module::ArpByteA, s.arpA);
    edit.setByteAt(Ver_2_Module::ArpByteB, s.arpB);
    edit.SequencerState_A = s.seqA;
    edit.SequencerState_B = s.seqB;
}

inline State currentState()
{
    const V2_program &edit = Declaration_Module::EVL_EDIT();
    return {edit.byteAt(Ver_2_Module::ArpByteA), edit.byteAt(Ver_2_Module::ArpByteB), int(edit.SequencerState_A),
            int(edit.SequencerState_B)};
}

struct Case {
    char key; // the digit key; the menu items below name the same command
    State before;
    QList<Nrpn> sent;
    State after;
};

inline void PrintTo(const Case &c, std::ostream *os)
{
    *os << "key " << c.key << " from ";
    PrintTo(c.before, os);
}

inline const std::vector<Case> &cases()
{
    static const std::vector<Case> table = {
        // Arpeggiators: any byte above 0 is on and goes to 0; the sequencer stays as it is.
        {'6', {0, 0, 0, 0}, {{172, 1}}, {1, 0, 0, 0}},
        {'6', {1, 0, 0, 0}, {{172, 0}}, {0, 0, 0, 0}},
        {'6', {2, 1, 0, 0}, {{172, 0}}, {0, 1, 0, 0}},
        {'6', {0, 0, 1, 0}, {{172, 1}}, {1, 0, 1, 0}},
        {'7', {0, 0, 0, 0}, {{2220, 1}}, {0, 1, 0, 0}},
        {'7', {1, 1, 0, 0}, {{2220, 0}}, {1, 0, 0, 0}},
        {'7', {0, 2, 0, 1}, {{2220, 0}}, {0, 0, 0, 1}},
        // Sequencers: on switches the layer's arpeggiator off without sending it; off leaves it.
        {'8', {1, 1, 0, 0}, {{164, 1}}, {0, 1, 1, 0}},
        {'8', {1, 0, 1, 0}, {{164, 0}}, {1, 0, 0, 0}},
        {'8', {0, 0, 5, 0}, {{164, 0}}, {0, 0, 0, 0}},
        {'9', {1, 2, 0, 0}, {{2212, 1}}, {1, 0, 0, 1}},
        {'9', {0, 1, 0, 1}, {{2212, 0}}, {0, 1, 0, 0}},
        // Both: each layer from its own state, so A on and B off swap.
        {'0', {0, 0, 1, 0}, {{164, 0}, {2212, 1}}, {0, 0, 0, 1}},
        {'0', {1, 1, 0, 0}, {{164, 1}, {2212, 1}}, {0, 0, 1, 1}},
        {'0', {0, 0, 1, 1}, {{164, 0}, {2212, 0}}, {0, 0, 0, 0}},
    };
    return table;
}

// The main window's Sequencer menu item of a key's command.
inline QString mainMenuItem(char key)
{
    switch (key) {
    case '6': return QStringLiteral("ParametersArpAOnOff");
    case '7': return QStringLiteral("ParametersArpBOnOff");
    case '8': return QStringLiteral("ParametersSequencerOnOff_A");
    case '9': return QStringLiteral("ParametersSequencerBOnOff_B");
    default: return QStringLiteral("ParametersSequencerABOnOff");
    }
}

// The application menu bar's item of a key's command.
inline QString appMenuItem(char key)
{
    switch (key) {
    case '6': return QStringLiteral("ParametersArpAOnOff7");
    case '7': return QStringLiteral("ParametersArpBOnOff8");
    case '8': return QStringLiteral("ParametersSeqOnOff_A");
    case '9': return QStringLiteral("ParametersSeqOnOff_B");
    default: return QStringLiteral("ParametersSequencerABOnOff");
    }
}

} // namespace SwitchCases
