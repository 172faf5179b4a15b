/*
 * Gives each poly sequencer test a fresh world and tears it down again. SetUp routes MIDI to a
 * recording output, clears the globals and the undo list, and loads a 2048-byte zero image into
 * the edit buffer. It also makes both sequencer objects anew and counts display callbacks. The
 * static helpers turn a layer, track and step into byte offsets so tests can write notes and read
 * them back. sentNrpns and changed then turn the recorded packets and the images into NRPN pairs
 * and differing byte indexes.
 */
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QList>

#include "core/app/Declaration_Module.h"
#include "core/app/Declarations.h"
#include "core/app/Key_Piano_Module.h"
#include "core/app/Seqen_Module.h"
#include "core/midi/MidiSenders.h"
#include "core/midi/RecordingMidiOutput.h"
#include "core/model/V2_program.h"
#include "core/model/Ver_2_Module.h"
#include "core/model/Ver_2_Module_Switches.h"
#include "core/model/newUpdateModule.h"
#include "sequencer/PolySeqClass.h"
#include "sequencer/SeqPolyClass.h"
#include "sequencer/Sequen_Module.h"

// The edit buffer over an empty image, the parameter table, the two poly sequencer objects as
// the start-up makes them and a recording MIDI output.
class PolyFixture : public ::testing::Test
{
protected:
    // Every packet sent through MIDI_Module during a test is captured here; SetUp installs it and
    // TearDown detaches it.
    RecordingMidiOutput output;
    // Counts the calls of the display handler that SetUp registers.
    int displayed = 0;
    // Keeps the display handler registered for the whole test; TearDown resets it before anything
    // else.
    Registration displayer;

    struct Nrpn
    {
        int number;
        int value;
        bool operator==(const Nrpn &) const = default;
        friend void PrintTo(const Nrpn &n, std::ostream *os) { *os << n.number << '=' << n.value; }
    };

    // Loads the parameter table once for the suite, taking a zero ParV[0] as the sign that it is
    // not loaded yet.
    static void SetUpTestSuite()
    {
        if (!Ver_2_Module::ParV[0])
            Ver_2_Module::Load_X6_Parameters();
    }

    void SetUp() override
    {
        MIDI_Module::setOutput(&output);
        resetGlobals();
        newUpdateModule::UNDO_PARAM() = UndoClass();
        Declaration_Module::EVL_EDIT() = V2_program();
        // The zero image has 2048 bytes, so every offset the helpers compute lies inside it; the
        // largest is layer B, track 5, step 63's velocity at 2047.
        Declaration_Module::EVL_EDIT().SetData(QByteArray(2048, '\0'));
        SeqX_Module::SEQ_EDIT = std::make_unique<PolySeqClass>();
        Declaration_Module::EVL_SEQ = std::make_unique<SeqPolyClass>();
        displayer = V2_program::addDisplayHandler([this](V2_program &) { ++displayed; });
    }

    // Undoes SetUp: it drops the handler and detaches the output first, then replaces the
    // sequencer objects, the undo list and the edit buffer.
    void TearDown() override
    {
        displayer.reset();
        MIDI_Module::setOutput(nullptr);
        Declaration_Module::EVL_SEQ.reset();
        SeqX_Module::SEQ_EDIT.reset();
        newUpdateModule::UNDO_PARAM() = UndoClass();
        Declaration_Module::EVL_EDIT() = V2_program();
        resetGlobals();
    }

    // Runs both before and after each test, so one test's flags, current track, selected steps or
    // MIDI channel never reach the next.
    static void resetGlobals()
    {
        Declarations::GONOT() = false;
        Ver_2_Module::PAR_SYNC() = false;
        Ver_2_Module::PadLayer_SYNC() = false;
        Seqen_Module::SeqWin_P_ON() = false;
        Seqen_Module::SeqWin_G_ON() = false;
        Sequen_Module::Cur_Track() = 0;
        Sequen_Module::step_Selected().fill(false);
        Key_Piano_Module::MIDI_CH() = 0;
    }

    static SeqPolyClass &seq() { return *Declaration_Module::EVL_SEQ; }
    static PolySeqClass &model() { return *SeqX_Module::SEQ_EDIT; }
    static V2_program &edit() { return Declaration_Module::EVL_EDIT(); }
    static int byte(int index) { return edit().byteAt(index); }

    // Layer A's steps start at byte 256 and layer B's at 1280, with one 128-byte block per track:
    // 64 note bytes, then 64 velocity bytes. For example, layer B, track 2, step 5 is at 1280 +
    // 256 + 5 = 1541, and its velocity is at 1605.
    static int noteAt(Layer layer, int track, int step) { return (layer == Layer::B ? 1280 : 256) + 128 * track + step; }
    static int velAt(Layer layer, int track, int step) { return noteAt(layer, track, step) + 64; }

    // Raw bytes of one step.
    static void put(Layer layer, int track, int step, int noteByte, int velByte)
    {
        edit().setByteAt(noteAt(layer, track, step), noteByte);
        edit().setByteAt(velAt(layer, track, step), velByte);
    }
    // A note: velocity with the length bit, the tie bit as asked.
    static void note(Layer layer, int track, int step, int n, int velocity = 100, bool tie = false)
    {
        // Bit 7 of the note byte is the tie bit and bit 7 of the velocity byte is the length bit,
        // so note 60 tied at velocity 100 writes 188 and 228.
        put(layer, track, step, n + (tie ? 128 : 0), velocity + 128);
    }
    // Length bits on track 1's steps 0..length-1 and off after, velocities kept.
    static void setLength(Layer layer, int length)
    {
        // Touches only track index 0: it sets bit 7 on steps below length, clears it from there on
        // and keeps the low seven bits.
        for (int s = 0; s < 64; ++s) {
            const int i = velAt(layer, 0, s);
            edit().setByteAt(i, (byte(i) & 0x7F) | (s < length ? 0x80 : 0));
        }
    }

    // The NRPNs in the recorded output (four controller packets each: 99, 98, 6, 38).
    QList<Nrpn> sentNrpns() const
    {
        QList<Nrpn> list;
        const QList<QByteArray> &p = output.packets();
        EXPECT_EQ(p.size() % 4, 0) << "not only NRPNs were sent";
        // Reads four packets per NRPN. Byte 2 of packets 0 and 1 gives the number as MSB*128+LSB,
        // and that of packets 2 and 3 gives the value, so 1, 5, 0, 100 becomes 133=100.
        for (qsizetype k = 0; k + 3 < p.size(); k += 4) {
            auto at = [&](qsizetype n) { return int(quint8(p[k + n].at(2))); };
            EXPECT_EQ(quint8(p[k].at(1)), 99);
            EXPECT_EQ(quint8(p[k + 3].at(1)), 38);
            list.append({at(0) * 128 + at(1), at(2) * 128 + at(3)});
        }
        return list;
    }

    // The indexes where two images differ.
    static QList<int> changed(const QByteArray &before, const QByteArray &after)
    {
        QList<int> list;
        // Compares only the common length, so bytes past the end of the shorter image are never
        // reported.
        for (int i = 0; i < qMin(before.size(), after.size()); ++i) {
            if (before.at(i) != after.at(i))
                list.append(i);
        }
        return list;
    }
};
