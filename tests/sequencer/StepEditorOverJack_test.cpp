// The step editor and the functions window in the whole program against the simulated
// instrument: received notes enter steps, and every chord and function reaches the instrument.
#if __has_include("Ver2Simulator.h") && __has_include("support/JackServer.h")

#include "GatedJackFixture.h"

#include "core/app/Gate_Module.h"
#include "core/app/Seq_Module.h"
#include "sequencer/SeqEdit.h"
#include "sequencer/SeqGFun.h"

#include <QListWidget>
#include <QSlider>

using StepEditorOverJack = GatedJackFixture;

namespace {

QByteArray noteBytes(int status, int note, int velocity)
{
    QByteArray b;
    b += char(status);
    b += char(note);
    b += char(velocity);
    return b;
}

} // namespace

TEST_F(StepEditorOverJack, ReceivedNotesEnterStepsOnlyWhileTheEditorIsOpen)
{
    SeqCON *panel = openFromMenu(Layer::A);
    ASSERT_NE(panel, nullptr);
    click(panel->But_E(1), QPoint(20, 8));
    SeqEdit *editor = SeqEdit::existing();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->SeqN, 1);

    // Note-on 60 on channel 5: step 1 of track 2 takes 120, on the instrument too.
    sim.sendRaw(noteBytes(0x94, 60, 100));
    ASSERT_TRUE(QTest::qWaitFor([&] { return edit().byteAt(156) == 120; }, PatienceMs));
    EXPECT_TRUE(instrumentHas(156, 120));
    EXPECT_EQ(editor->Cur_Pos, 1);
    EXPECT_EQ(panel->SeqC(1)->mValue[0], 120) << "the open gated window follows";

    // A note-off and a note-on of velocity 0 change nothing; the next real note shows they came.
    sim.sendRaw(noteBytes(0x84, 62, 0));
    sim.sendRaw(noteBytes(0x94, 63, 0));
    sim.sendRaw(noteBytes(0x90, 30, 90));
    ASSERT_TRUE(QTest::qWaitFor([&] { return edit().byteAt(157) == 60; }, PatienceMs));
    EXPECT_EQ(editor->Cur_Pos, 2);
    EXPECT_EQ(edit().byteAt(158), 0);

    // Step 16 wraps to step 1.
    editor->ChangeStepNo(15);
    sim.sendRaw(noteBytes(0x90, 50, 64));
    ASSERT_TRUE(QTest::qWaitFor([&] { return edit().byteAt(171) == 100; }, PatienceMs));
    EXPECT_EQ(editor->Cur_Pos, 0);
    EXPECT_TRUE(instrumentHas(171, 100));

    // Closed, the editor takes no notes: a step turned on the instrument afterwards arrives, the
    // note before it changed nothing.
    editor->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(Gate_Module::SeqEdit_Win());
    sim.sendRaw(noteBytes(0x90, 40, 64));
    sim.turnParameter(192 + 16 + 5, 44);
    ASSERT_TRUE(QTest::qWaitFor([&] { return edit().byteAt(161) == 44; }, PatienceMs));
    EXPECT_EQ(edit().byteAt(156), 120);
    EXPECT_EQ(SeqEdit::existing(), nullptr);
}

TEST_F(StepEditorOverJack, EveryChordAndFunctionReachesTheInstrument)
{
    SeqCON *panel = openFromMenu(Layer::B);
    ASSERT_NE(panel, nullptr);
    // A fixed track 3 of layer B.
    for (int s = 0; s < 16; ++s)
        Declaration_Module::EVL_GATE()->Send_SeqStep(Layer::B, 32 + s, 6 * s + 9);
    ASSERT_TRUE(instrumentHas(1196 + 15, 99));
    click(panel->But_F(2), QPoint(20, 8));
    SeqGFun *functions = SeqGFun::existing();
    ASSERT_NE(functions, nullptr);
    functions->Event_Activate();
    EXPECT_EQ(Seq_Module::SeqGFunSeq(), 2);
    for (auto [from, to] : {std::pair{0, 15}, std::pair{4, 11}}) {
        functions->qSv(1)->setValue(to);
        functions->qSv(0)->setValue(from);
        for (int row = 0; row < 9; ++row) {
            SCOPED_TRACE(QStringLiteral("chord %1 over %2-%3").arg(row).arg(from + 1).arg(to + 1).toStdString());
            functions->List1_CellClick(row);
            ASSERT_TRUE(QTest::qWaitFor([&] { return sim.editBuffer().mid(1164, 64) == edit().image().mid(1164, 64); }, PatienceMs));
        }
        for (int code : {0, 1, 2, 3, 4, 5, 6, 7, 8, 101, 102}) {
            SCOPED_TRACE(QStringLiteral("function %1 over %2-%3").arg(code).arg(from + 1).arg(to + 1).toStdString());
            functions->ApplyFunction(code);
            ASSERT_TRUE(QTest::qWaitFor([&] { return sim.editBuffer().mid(1164, 64) == edit().image().mid(1164, 64); }, PatienceMs));
        }
    }
    // Undo takes every action back, to the first values.
    while (!Seq_Module::SeqGFunUndo().isEmpty())
        functions->PushU_Action();
    for (int s = 0; s < 16; ++s)
        EXPECT_EQ(edit().byteAt(1196 + s), 6 * s + 9) << s;
    ASSERT_TRUE(QTest::qWaitFor([&] { return sim.editBuffer().mid(1164, 64) == edit().image().mid(1164, 64); }, PatienceMs));
}

#endif
