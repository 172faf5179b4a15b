/*
 * Provides a test fixture that drives a PadControl on hand-driven timers and a hand-moved clock
 * while its MIDI goes to a recording output, plus helpers that turn the recorded packets back into
 * NRPN pairs. SetUp puts all the shared MIDI, undo, edit-buffer and sync state back to a known
 * start before building the pad, because that state outlives each test. The pad owns both timers,
 * and the fixture keeps raw pointers so that tests can fire them. TearDown destroys the pad first,
 * while the output and the time source are still in place.
 */
#pragma once

#include "core/app/Declaration_Module.h"
#include "core/app/Key_Piano_Module.h"
#include "controls/QlbBut.h"
#include "core/midi/MidiOutput.h"
#include "core/midi/MidiSenders.h"
#include "core/midi/PacedSendQueue.h"
#include "core/midi/RecordingMidiOutput.h"
#include "core/midi/WireClock.h"
#include "core/model/Ver_2_Module.h"
#include "core/model/Ver_2_Module_Switches.h"
#include "core/model/newUpdateModule.h"
#include "support/ManualTimer.h"
#include "support/FakeMenuPresenter.h"
#include "controls/PadControl.h"
#include "controls/PadPresetClass.h"

#include <QList>
#include <QPair>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// One NRPN as it left: parameter number and value.
using Nrpn = QPair<int, int>;

// The NRPNs in a stream of recorded packets (four controllers each).
inline QList<Nrpn> nrpnsIn(const QList<QByteArray> &packets)
{
    QList<Nrpn> out;
    // Each NRPN is four packets in a row, and the third byte of each is used: number MSB, number
    // LSB, value MSB, value LSB. For example, bytes 1, 10, 0, 63 give the pair (138, 63). Up to
    // three packets left over at the end are dropped.
    for (qsizetype i = 0; i + 3 < packets.size(); i += 4) {
        const int number = quint8(packets[i].at(2)) * 128 + quint8(packets[i + 1].at(2));
        const int value = quint8(packets[i + 2].at(2)) * 128 + quint8(packets[i + 3].at(2));
        out << Nrpn{number, value};
    }
    return out;
}

inline int nrpnOf(qint64 index)
{
    // The index is not checked; it must lie within ParV.
    return int(Ver_2_Module::ParV[size_t(index)]->NRPN);
}

// A panel on hand-driven timers and a hand-moved wire clock, sending to a recording output.
class PadFixture : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { Ver_2_Module::Load_X6_Parameters(); }

    void SetUp() override
    {
        // Multiplies the manual clock by a million and adds one, so time zero on the manual clock
        // reads as 1 rather than 0.
        MIDI_Module::wireClock().setTimeSource([this] { return clock.now() * 1'000'000 + 1; });
        MIDI_Module::pacedQueue().clear();
        Key_Piano_Module::MIDI_CH() = 0;
        MIDI_Module::setOutput(&out);
        MIDI_Module::wireClock().reset();
        newUpdateModule::UNDO_PARAM().Reset();
        Declaration_Module::EVL_EDIT().SetData(QByteArray(2048, '\0'));
        newUpdateModule::UNDO_PARAM().previous_Desc = -1;
        Ver_2_Module::PadLayer_SYNC() = false;
        Ver_2_Module::PAR_SYNC() = false;
        // Ownership of both timers passes to the pad, so tick and wire are valid only while pad
        // lives.
        tick = new ManualTimer(clock);
        wire = new ManualTimer(clock);
        pad = std::make_unique<PadControl>(nullptr, std::unique_ptr<SingleShotTimer>(tick),
                                           std::unique_ptr<SingleShotTimer>(wire));
    }
    void TearDown() override
    {
        pad.reset();
        MIDI_Module::pacedQueue().clear();
        MIDI_Module::setOutput(nullptr);
        MIDI_Module::wireClock().setTimeSource({});
        MIDI_Module::wireClock().reset();
        Ver_2_Module::PadLayer_SYNC() = false;
    }

    // Picks the chooser entry of that text (in any submenu); "" dismisses.
    void chooseInMenus(const QString &text)
    {
        // Searches the menu depth first and returns the tag of the first tagged entry whose text
        // matches. A miss, or empty text, returns -1, which the chooser takes as a dismissal.
        presenter.onPopUp = [text](const MenuNode &root, int) -> qint64 {
            std::function<qint64(const MenuNode &)> find = [&](const MenuNode &n) -> qint64 {
                for (const MenuNode &c : n.children) {
                    if (c.tag && c.text == text)
                        return *c.tag;
                    if (c.isSubmenu()) {
                        const qint64 t = find(c);
                        // A negative tag counts as not found here, so the search goes on.
                        if (t >= 0)
                            return t;
                    }
                }
                return -1;
            };
            return text.isEmpty() ? -1 : find(root);
        };
    }

    QList<Nrpn> sent() { return nrpnsIn(out.packets()); }

    ManualClock clock;
    ManualTimer *tick = nullptr;
    ManualTimer *wire = nullptr;
    RecordingMidiOutput out;
    FakeMenuPresenter presenter;
    std::unique_ptr<PadControl> pad;
};
