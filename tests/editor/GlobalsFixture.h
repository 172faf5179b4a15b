/*
 * Sets up a gtest fixture for global-settings tests. SetUp rebuilds and zeroes the global
 * parameter table and resets the channel and preference state. It also routes MIDI output into a
 * recorder and answers each popup menu with menuAnswer, counting menus and keeping the last one.
 * sentNrpns turns recorded packets back into channel, number and value triples, and TearDown
 * detaches the output and restores the shared globals.
 */
#pragma once

#include "core/app/Declarations.h"
#include "core/app/Key_Piano_Module.h"
#include "core/app/Prefer_Module.h"
#include "editor/Global_Module_Panel.h"
#include "editor/PGlobals_Module.h"
#include "editor/VirMainCont.h"
#include "core/midi/MidiCc.h"
#include "core/midi/MidiOutput.h"
#include "core/midi/RecordingMidiOutput.h"
#include "core/midi/ZUZ_MIDI_Module_Router.h"
#include "support/FakeMenuPresenter.h"

#include <QList>
#include <gtest/gtest.h>

#include <optional>
#include <tuple>

// One NRPN as it left: channel 0-15, number, value.
using SentNrpn = std::tuple<int, int, int>;

// The NRPNs in the recorded packets (four controllers 99, 98, 6, 38 each).
inline QList<SentNrpn> sentNrpns(const QList<QByteArray> &packets)
{
    QList<SentNrpn> out;
    // Steps over whole groups of four packets, so a trailing partial group is ignored. A group
    // whose controllers are not 99, 98, 6, 38 in that order is skipped whole rather than
    // resynchronised.
    for (qsizetype i = 0; i + 3 < packets.size(); i += 4) {
        const auto byte = [&](qsizetype p, int b) { return int(quint8(packets[i + p].at(b))); };
        if (byte(0, 1) != MidiCc::NrpnNumberMsb || byte(1, 1) != MidiCc::NrpnNumberLsb
            || byte(2, 1) != MidiCc::DataEntryMsb || byte(3, 1) != MidiCc::DataEntryLsb)
            continue;
        // Number and value are rebuilt from their 7-bit halves, e.g. MSB 32 and LSB 1 give
        // 32*128+1 = 4097.
        out << SentNrpn{byte(0, 0) & 0x0F, byte(0, 2) * 128 + byte(1, 2), byte(2, 2) * 128 + byte(3, 2)};
    }
    return out;
}

// A fresh global table, the MIDI output recorded, the value menu answered by the test
// (menuAnswer; -1 dismisses it), channel 1, wheel step 1, circular knobs.
class GlobalsFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        PGlobals_Module::ConstructMain();
        Global_Module::MAIN_PAR().fill(0);
        Key_Piano_Module::MIDI_CH() = 0;
        Declarations::GONOT() = false;
        Prefer_Module::Pref_Control()[0] = 1;
        Prefer_Module::Pref_Control()[1] = 0;
        // Until TearDown clears it, every MIDI send lands in output, which sent() decodes.
        MIDI_Module::setOutput(&output);
        presenter.onPopUp = [this](const MenuNode &root, int) {
            ++menusShown;
            lastMenu = root;
            return menuAnswer;
        };
    }

    void TearDown() override
    {
        MIDI_Module::setOutput(nullptr);
        Declarations::GONOT() = false;
        Key_Piano_Module::MIDI_CH() = 0;
        Prefer_Module::Pref_Control()[1] = 0;
    }

    static VirMainCont &control(int slot) { return *Global_Module::MprV[size_t(slot)]; }

    QList<SentNrpn> sent() const { return sentNrpns(output.packets()); }

    static QByteArray globalDump(const QByteArray &values)
    {
        return QByteArray("\xF0\x01\x2F\x0F", 4) + values + char(0xF7);
    }

    RecordingMidiOutput output;
    FakeMenuPresenter presenter;
    qint64 menuAnswer = -1;
    int menusShown = 0;
    MenuNode lastMenu;
};
