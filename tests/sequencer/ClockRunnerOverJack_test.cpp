// The play position of the poly sequencer window against the simulated instrument, which sends
// MIDI clock at a tempo: the cursor follows the clock at the layer's divide, wraps with the
// sequence, and a divide changed while running restarts the instrument's sequencer.
#if __has_include("Ver2Simulator.h") && __has_include("support/JackServer.h")

#include "PolyJackFixture.h"

#include "core/app/Session.h"
#include "core/model/Ver_2_Module_Switches.h"
#include "sequencer/SqS_Hor_Control.h"
#include "support/FakeReceiveTargets.h"

#include <memory>

namespace {

constexpr double Tempo = 300; // beats per minute: a clock every 8.3 ms

// What one clock left behind on layer A.
struct Seen
{
    qint64 pos;   // the position after the clock
    bool cursor;  // the poly window shows a cursor
    qint64 step;  // the step under the cursor
};

} // namespace

class ClockRunnerOverJack : public PolyJackFixture
{
protected:
    void SetUp() override
    {
        PolyJackFixture::SetUp();
        if (HasFatalFailure())
            return;
        // Every clock layer A counts is looked at right after it counted.
        MIDI_Module::ReceiveTargets *program = MIDI_Module::ReceiveTargets::installed();
        ASSERT_NE(program, nullptr);
        looking = std::make_unique<FakeReceiveTargets>();
        looking->runner_RUN_A = [this, program] {
            program->Runner_RUN_A();
            Seen s{session().layers[Layer::A].pos, false, -1};
            if (seqPOLY *w = seqPOLY::existing()) {
                SqS_Hor_Control *header = w->SeqPE()->SHC();
                s.cursor = header->cursorShown();
                s.step = header->run_mLeft / 30 + header->pLeft;
            }
            seen.append(s);
        };
    }

    // Layer A's clock divide code and last step, in the editor and on the instrument.
    void setLayerA(int divideCode, int lastStep)
    {
        const int nrpn = int(Ver_2_Module::ParV[ProgramLayout::ClockDivide]->NRPN);
        edit().setByteAt(ProgramLayout::ClockDivide, divideCode);
        (void)MIDI_Module::Send_NRPN(nrpn, divideCode);
        Declaration_Module::EVL_SEQ->Send_Sequencer_Length(Layer::A, lastStep);
        ASSERT_TRUE(instrumentHas(ProgramLayout::ClockDivide, divideCode));
        (void)received();
    }

    // Sends count clocks at the tempo and waits until layer A has counted them all.
    void clocks(int count)
    {
        const qsizetype want = seen.size() + count;
        sim.sendClocks(count, Tempo);
        ASSERT_TRUE(QTest::qWaitFor([&] { return seen.size() >= want; }, PatienceMs)) << seen.size() << " of " << want;
    }

    // The sequencer switch NRPNs (164 / 2212) among what reached the instrument since the last look.
    QList<std::pair<int, int>> switchNrpns()
    {
        QList<std::pair<int, int>> list;
        int number = 0;
        int msb = 0;
        for (const QByteArray &m : received()) {
            for (qsizetype k = 0; k + 2 < m.size(); k += 3) {
                if ((quint8(m.at(k)) & 0xF0) != 0xB0)
                    break;
                const int cc = quint8(m.at(k + 1));
                const int value = quint8(m.at(k + 2));
                if (cc == 99)
                    number = value * 128;
                else if (cc == 98)
                    number += value;
                else if (cc == 6)
                    msb = value;
                else if (cc == 38 && (number == 164 || number == 2212))
                    list.append({number, msb * 128 + value});
            }
        }
        return list;
    }

    void TearDown() override
    {
        // Taken away before the program's targets go with the main window.
        looking.reset();
        PolyJackFixture::TearDown();
    }

    QList<Seen> seen;
    std::unique_ptr<FakeReceiveTargets> looking;
};

TEST_F(ClockRunnerOverJack, OneClockAStepWrapsAfterTheLastStepAndAStartRestartsNothing)
{
    ASSERT_NO_FATAL_FAILURE(setLayerA(12, 7));
    ASSERT_NE(openPoly(Layer::A), nullptr);
    Ver_2_Module::Set_Sequencer_OnOff(Layer::A, 1, true);
    ASSERT_TRUE(session().layers[Layer::A].running);
    ASSERT_NO_FATAL_FAILURE(clocks(20));
    for (int k = 0; k < 20; ++k) {
        SCOPED_TRACE(k);
        EXPECT_TRUE(seen[k].cursor);
        EXPECT_EQ(seen[k].step, k % 8);
    }
    // The start went out, and nothing restarted the instrument's sequencer.
    EXPECT_EQ(switchNrpns(), (QList<std::pair<int, int>>{{164, 1}}));

    // Switched off, the cursor goes.
    Ver_2_Module::Set_Sequencer_OnOff(Layer::A, 0, true);
    EXPECT_FALSE(seqPOLY::existing()->SeqPE()->SHC()->cursorShown());
    EXPECT_EQ(session().layers[Layer::A].pos, 0);
}

TEST_F(ClockRunnerOverJack, SixClocksAStepWrapAtNinetySixAndADivideChangeRestartsTheInstrument)
{
    ASSERT_NO_FATAL_FAILURE(setLayerA(6, 15));
    ASSERT_NE(openPoly(Layer::A), nullptr);
    Ver_2_Module::Set_Sequencer_OnOff(Layer::A, 1, true);
    ASSERT_NO_FATAL_FAILURE(clocks(100));
    for (int k = 0; k < 100; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(seen[k].step, (k % 96) / 6);
        EXPECT_EQ(seen[k].pos, k % 96 + 1);
    }
    EXPECT_EQ(switchNrpns(), (QList<std::pair<int, int>>{{164, 1}}));

    // The divide turned to 2 on the instrument: the next clock restarts its sequencer and the
    // count, and a step then lasts 12 clocks.
    const int nrpn = int(Ver_2_Module::ParV[ProgramLayout::ClockDivide]->NRPN);
    sim.turnParameter(nrpn, 2);
    ASSERT_TRUE(QTest::qWaitFor([] { return edit().byteAt(ProgramLayout::ClockDivide) == 2; }, PatienceMs));
    seen.clear();
    ASSERT_NO_FATAL_FAILURE(clocks(25));
    EXPECT_EQ(switchNrpns(), (QList<std::pair<int, int>>{{164, 0}, {164, 1}}));
    for (int k = 0; k < 25; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(seen[k].pos, k + 1);
        EXPECT_EQ(seen[k].step, k / 12);
    }
}

TEST_F(ClockRunnerOverJack, AWindowOnLayerBShowsNoCursorAndStartStopBytesChangeNothing)
{
    ASSERT_NO_FATAL_FAILURE(setLayerA(6, 15));
    seqPOLY *w = openPoly(Layer::B);
    ASSERT_NE(w, nullptr);
    Ver_2_Module::Set_Sequencer_OnOff(Layer::A, 1, true);
    ASSERT_NO_FATAL_FAILURE(clocks(13));
    for (const Seen &s : seen)
        EXPECT_FALSE(s.cursor);
    EXPECT_EQ(session().layers[Layer::A].pos, 13);
    EXPECT_EQ(session().layers[Layer::A].shown, 2);

    // Start and stop from the instrument are passed over: only the clock after them counts.
    sim.sendRaw(QByteArray(1, char(0xFA)));
    sim.sendRaw(QByteArray(1, char(0xFC)));
    ASSERT_NO_FATAL_FAILURE(clocks(1));
    EXPECT_EQ(session().layers[Layer::A].pos, 14);
    EXPECT_TRUE(session().layers[Layer::A].running);
    EXPECT_FALSE(w->SeqPE()->SHC()->cursorShown());
    EXPECT_EQ(switchNrpns(), (QList<std::pair<int, int>>{{164, 1}}));
}

TEST_F(ClockRunnerOverJack, ClosedWindowCountsOnAndTheReopenedCursorShowsTheInstrumentsStep)
{
    ASSERT_NO_FATAL_FAILURE(setLayerA(6, 15));
    seqPOLY *w = openPoly(Layer::A);
    ASSERT_NE(w, nullptr);
    Ver_2_Module::Set_Sequencer_OnOff(Layer::A, 1, true);
    ASSERT_NO_FATAL_FAILURE(clocks(10));
    EXPECT_EQ(seen.last().step, 1);
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(seqPOLY::existing(), nullptr);
    ASSERT_NO_FATAL_FAILURE(clocks(25));
    EXPECT_EQ(session().layers[Layer::A].pos, 35);

    ASSERT_NE(openPoly(Layer::A), nullptr);
    EXPECT_FALSE(seqPOLY::existing()->SeqPE()->SHC()->cursorShown());
    seen.clear();
    ASSERT_NO_FATAL_FAILURE(clocks(8));
    // The instrument's step at clock n (counted from 1) is (n - 1) / 6: the first cursor shown
    // after reopening is on it.
    const auto first = std::find_if(seen.cbegin(), seen.cend(), [](const Seen &s) { return s.cursor; });
    ASSERT_NE(first, seen.cend());
    EXPECT_EQ(first->step, (first->pos - 1) / 6);
    EXPECT_EQ(first->step, 6);
}

#endif
