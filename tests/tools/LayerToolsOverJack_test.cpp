// "Copy Layers from other Programs" and "Patch Maker" against the simulated instrument over
// JACK: what reaches the instrument's edit buffer, in how many dumps, and when.
#if __has_include("Ver2Simulator.h") && __has_include("support/JackServer.h")

#include "Ver2Simulator.h"
#include "core/app/Declaration_Module.h"
#include "controls/GroupPrgClass.h"
#include "controls/PatchLayGridCont.h"
#include "controls/QlbBut.h"
#include "core/midi/MIDI_Module_Receive.h"
#include "core/midi/MidiOutput.h"
#include "core/midi/Ver2Sysex.h"
#include "core/model/ProgramLayout.h"
#include "core/model/Ver_2_Module.h"
#include "support/JackServer.h"
#include "support/ManualTimer.h"
#include "support/MidiGlobalsGuard.h"
#include "support/Patience.h"
#include "support/SimulatorConnection.h"
#include "support/TempFolders.h"
#include "tools/Layer_Lib_Win.h"
#include "tools/PatchMaker.h"

#include <QApplication>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace {

// The length compared between the editor's buffer and the instrument's.
constexpr int Travelling = ProgramLayout::ImageSize - 2; // the last two bytes never travel

class LayerToolsOverJack : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        if (!Ver_2_Module::ParV[0])
            Ver_2_Module::Load_X6_Parameters();
    }
    // Stored bytes are 1 + (i*7 + b*13 + p) % 110, from 1 to 110, never the edit buffer's 120. For
    // example bank 5, program 4, byte 0 gives 1 + 69 = 70.
    void SetUp() override
    {
        // Every stored program differs from every other and from the edit buffer.
        for (int b = 0; b < 8; ++b)
            for (int p = 0; p < 128; ++p) {
                QByteArray image(ProgramLayout::ImageSize, 0);
                for (int i = 0; i < Travelling; ++i)
                    image[i] = char(1 + (i * 7 + b * 13 + p) % 110);
                // Names such as "A5-4" and "B5-4", padded with spaces to 20 bytes, tell every
                // source apart.
                image.replace(ProgramLayout::NameA, 20, QStringLiteral("A%1-%2").arg(b).arg(p).toLatin1().leftJustified(20, ' '));
                image.replace(ProgramLayout::NameB, 20, QStringLiteral("B%1-%2").arg(b).arg(p).toLatin1().leftJustified(20, ' '));
                image[ProgramLayout::CategoryByte] = char(3);
                image[ProgramLayout::LayerSize + ProgramLayout::CategoryByte] = char(b + 10); // a valid category
                Declaration_Module::V2_PROG()[size_t(b)][size_t(p)].SetData(image);
            }
        // The edit buffer is 120 throughout except the last two bytes, the category, bytes 231 and
        // 232, and name A, so every byte taken from a source shows.
        QByteArray edit(ProgramLayout::ImageSize, char(120));
        edit[Travelling] = edit[Travelling + 1] = 0;
        edit[ProgramLayout::CategoryByte] = 2;
        edit[231] = 5;
        edit[232] = 6;
        edit.replace(ProgramLayout::NameA, 20, QByteArray("Edit Buffer         "));
        Declaration_Module::EVL_EDIT().SetData(edit);

        MIDI_Module::setOutput(nullptr); // the port layer installs the real output
        MIDI_Module::resetReceiveState();
        ASSERT_NO_FATAL_FAILURE(startSimulatorOnJack(server, sim));
        ASSERT_NO_FATAL_FAILURE(connectToSimulator(sim, PatienceMs));
        // The instrument starts with the same buffer as the editor.
        sim.setEditBuffer(edit);
    }
    void TearDown() override
    {
        // Windows are deleted and deferred deletes flushed before the simulator stops.
        delete Layer_Lib_Win::existing();
        delete PatchMaker::existing();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        stopSimulatorOnJack(sim);
        MIDI_Module::resetReceiveState();
    }

    // A click on row `row` of a list, in its upper (layer A) or lower (layer B) half.
    static void pick(PatchLayGridCont *list, int row, int layer)
    {
        // Rows are 46 px tall; y = row*46 + 10 hits the upper half and + 30 the lower, e.g. row 4,
        // lower half: 214.
        const QPoint at(100, row * 46 + (layer ? 30 : 10));
        QTest::mousePress(list, Qt::LeftButton, {}, at);
        QTest::mouseRelease(list, Qt::LeftButton, {}, at);
    }
    // A press alone toggles the selector, as the second press on GroupPrgA(0) in the name test
    // shows.
    static void tick(GroupPrgClass *s) { QTest::mousePress(s, Qt::LeftButton, {}, QPoint(20, 10)); }
    static void wheel(GroupPrgClass *s, int step)
    {
        // One notch, 120 up or down by the sign of step.
        QWheelEvent e(QPointF(20, 10), s->mapToGlobal(QPointF(20, 10)), QPoint(), QPoint(0, step > 0 ? 120 : -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(s, &e);
    }

    // What reached the instrument since the last look, as edit-buffer dumps and NRPN messages.
    struct Traffic {
        QList<QByteArray> dumps;
        int nrpns = 0;
    };
    // A sysex of more than four bytes whose command is EditBufferDump counts as a dump. Other
    // messages are read in whole three-byte groups, and each control change (status 0xBn) of
    // controller 99 counts as one NRPN: "b0 63 03 b0 62 19" counts 1.
    Traffic traffic()
    {
        Traffic t;
        for (const QByteArray &m : receivedUntilNow(sim, PatienceMs)) {
            if (m.size() > 4 && quint8(m.at(0)) == 0xF0 && Ver2Sysex::command(m) == Ver2Sysex::EditBufferDump)
                t.dumps << m;
            else if (!m.isEmpty() && quint8(m.at(0)) != 0xF0)
                for (qsizetype k = 0; k + 2 < m.size(); k += 3)
                    t.nrpns += (quint8(m.at(k)) & 0xF0) == 0xB0 && quint8(m.at(k + 1)) == 99;
        }
        return t;
    }
    // The instrument's edit buffer once it equals the editor's (the travelling bytes).
    ::testing::AssertionResult instrumentMatches()
    {
        const QByteArray &edit = Declaration_Module::EVL_EDIT().image();
        if (QTest::qWaitFor([&] { return sim.editBuffer().left(Travelling) == edit.left(Travelling); }, PatienceMs))
            return ::testing::AssertionSuccess();
        const QByteArray now = sim.editBuffer();
        for (int k = 0; k < Travelling; ++k) {
            if (now.at(k) != edit.at(k))
                return ::testing::AssertionFailure() << "first difference at " << k << ": instrument " << int(quint8(now.at(k)))
                                                     << ", editor " << int(quint8(edit.at(k)));
        }
        return ::testing::AssertionFailure() << "sizes differ";
    }

    // Built in this order and destroyed in reverse; the clock's timers drive PatchMaker's send
    // wait.
    TempFolders folders;
    MidiGlobalsGuard globals;
    JackServer server;
    Ver2Simulator sim;
    ManualClock clock;
};

TEST_F(LayerToolsOverJack, CopyLayersSendsTheLowerHalfOfF2RowFiveToAInOneDump)
{
    Layer_Lib_Win *window = Layer_Lib_Win::instance();
    window->show();
    const QByteArray own = sim.editBuffer();
    // Bank index 5 with row 4 in its lower half picks layer B of V2_PROG()[5][4].
    window->ButF(5)->Clicked(); // "F - 2"
    pick(window->LayGrid(), 4, 1);
    window->ButSend(0)->Clicked(); // "SEND to A"

    const Traffic sent = traffic();
    ASSERT_EQ(sent.dumps.size(), 1);
    // One dump of 2344 bytes and no NRPN: the whole change travels in one message.
    EXPECT_EQ(sent.dumps.front().size(), 2344);
    EXPECT_EQ(sent.nrpns, 0);
    ASSERT_TRUE(instrumentMatches());
    const QByteArray now = sim.editBuffer();
    const QByteArray &source = Declaration_Module::V2_PROG()[5][4].image();
    // Layer B of the source, bytes 1024 onwards, lands in bytes 0 to 1023, except bytes 231 and
    // 232, which keep the instrument's own values.
    for (int k = 0; k < 1024; ++k) {
        if (k == 231 || k == 232)
            EXPECT_EQ(now.at(k), own.at(k)) << k;
        else
            ASSERT_EQ(now.at(k), source.at(1024 + k)) << k;
    }
    // The edit buffer's own upper half is left as it was.
    EXPECT_EQ(now.mid(1024, Travelling - 1024), own.mid(1024, Travelling - 1024));
}

TEST_F(LayerToolsOverJack, PatchMakerSendsTheTickedItemsInOneDumpAfterTheWait)
{
    // Built on the manual clock's timers, so the send wait passes only through advance().
    PatchMaker *window = PatchMaker::instance(clock.timers());
    window->ShowMe();
    tick(window->GroupPrgA(1));
    tick(window->GroupPrgA(13));
    tick(window->GroupPrgB(0));
    const QByteArray before = sim.editBuffer();
    pick(window->LayGrid(), 6, 1); // the "B:" half of program 7 of U1
    const V2_program &source = Declaration_Module::V2_PROG()[0][6];
    // The expected buffer applies the same group and layer changes to a copy of the instrument's
    // buffer as it was before.
    V2_program expected;
    expected.SetData(before);
    expected.Fun_SetGroup(Layer::A, Layer::B, 1, source);
    expected.Fun_SetGroup(Layer::A, Layer::B, 16, source);
    expected.Fun_SetLayer(Layer::B, Layer::B, source);

    // Nothing at SendDelayMs - 1 ms; the dump leaves with the last millisecond.
    clock.advance(PatchMaker::SendDelayMs - 1);
    Traffic sent = traffic();
    EXPECT_TRUE(sent.dumps.isEmpty()) << "nothing goes out before the wait";
    clock.advance(1);
    sent = traffic();
    ASSERT_EQ(sent.dumps.size(), 1);
    EXPECT_EQ(sent.nrpns, 0);
    ASSERT_TRUE(instrumentMatches());
    EXPECT_EQ(sim.editBuffer().left(Travelling), expected.image().left(Travelling));
    EXPECT_NE(sim.editBuffer().left(1024), before.left(1024));
    // The wait does not repeat: 1000 ms more bring no second dump.
    clock.advance(1000);
    EXPECT_TRUE(traffic().dumps.isEmpty()) << "one dump only";
}

TEST_F(LayerToolsOverJack, PatchMakerWholeLayersKeepOrTakeTheName)
{
    PatchMaker *window = PatchMaker::instance(clock.timers());
    window->ShowMe();
    const QByteArray own = sim.editBuffer();
    tick(window->GroupPrgA(0));
    // With the whole of layer A ticked, row 3 upper half takes layer A of program [0][3] into A,
    // but name A, the category and bytes 231 and 232 stay the instrument's own.
    pick(window->LayGrid(), 3, 0);
    clock.advance(PatchMaker::SendDelayMs);
    ASSERT_EQ(traffic().dumps.size(), 1);
    ASSERT_TRUE(instrumentMatches());
    QByteArray now = sim.editBuffer();
    EXPECT_EQ(now.mid(ProgramLayout::NameA, 20), own.mid(ProgramLayout::NameA, 20));
    EXPECT_EQ(now.at(ProgramLayout::CategoryByte), own.at(ProgramLayout::CategoryByte));
    EXPECT_EQ(now.at(231), own.at(231));
    EXPECT_EQ(now.at(232), own.at(232));
    EXPECT_EQ(now.at(10), Declaration_Module::V2_PROG()[0][3].image().at(10));

    // The second press unticks A; the whole of layer B is then taken from program 5's layer A, and
    // here the name goes along into name B.
    tick(window->GroupPrgA(0));
    tick(window->GroupPrgB(0));
    pick(window->LayGrid(), 5, 0);
    clock.advance(PatchMaker::SendDelayMs);
    ASSERT_EQ(traffic().dumps.size(), 1);
    ASSERT_TRUE(instrumentMatches());
    now = sim.editBuffer();
    EXPECT_EQ(now.mid(ProgramLayout::NameB, 20), Declaration_Module::V2_PROG()[0][5].image().mid(ProgramLayout::NameA, 20));
}

TEST_F(LayerToolsOverJack, PatchMakerWheelStepAndCloseRightAfterAClickBothSend)
{
    PatchMaker *window = PatchMaker::instance(clock.timers());
    window->ShowMe();
    // A wheel step over an unticked selector: its part of the next program, one dump.
    GroupPrgClass *osc = window->GroupPrgA(1);
    ASSERT_FALSE(osc->Selected);
    wheel(osc, 1);
    clock.advance(PatchMaker::SendDelayMs);
    ASSERT_EQ(traffic().dumps.size(), 1);
    ASSERT_TRUE(instrumentMatches());
    EXPECT_EQ(sim.editBuffer().at(0), Declaration_Module::V2_PROG()[0][1].image().at(0));

    // "CLOSE" within the wait sends at once.
    tick(window->GroupPrgA(2));
    pick(window->LayGrid(), 4, 0);
    // The send wait is running when CLOSE is pressed.
    ASSERT_TRUE(window->TimerSend().isActive());
    // CLOSE sends the pending dump at once, without the clock advancing, and the window then
    // deletes itself once deferred deletes are flushed.
    window->ButF(0)->Clicked();
    ASSERT_EQ(traffic().dumps.size(), 1);
    ASSERT_TRUE(instrumentMatches());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(PatchMaker::existing(), nullptr);
}

} // namespace

#endif
