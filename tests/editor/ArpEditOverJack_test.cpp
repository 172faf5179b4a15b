// The arpeggiator editor against the simulated instrument over JACK: the grid, the lane and a
// chord change the instrument's pattern, and nothing else of its poly sequence.
#if __has_include("Ver2Simulator.h") && __has_include("support/JackServer.h")

#include "editor/ArpEdit.h"

#include "app/AppParameterDisplays.h"

#include "Ver2Simulator.h"
#include "core/app/Declaration_Module.h"
#include "core/app/Declarations.h"
#include "core/app/Key_Piano_Module.h"
#include "controls/ArpSurf.h"
#include "controls/ArpVel.h"
#include "controls/Back_Module.h"
#include "controls/QlbVirContPainter.h"
#include "core/model/Ver_2_Module.h"
#include "support/JackServer.h"
#include "support/MidiGlobalsGuard.h"
#include "support/Patience.h"
#include "support/SimulatorConnection.h"

#include <QListWidget>
#include <QMouseEvent>
#include <QTest>

namespace {

// Sends a left-button press and then a release at the same point synchronously. The release
// carries NoButton because no button is still held afterwards.
void click(QWidget *w, QPoint at)
{
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), QPointF(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), QPointF(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

class ArpEditOverJack : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Back_Module::SetEditBack();
        QlbVirContPainter::install();
        // Records are loaded only when entry 0 is still empty, so later tests reuse them.
        if (!Ver_2_Module::ParV[0])
            Ver_2_Module::Load_X6_Parameters();
        Key_Piano_Module::MIDI_CH() = 0;
        Declarations::GONOT() = false;
        // Bytes 281 to 369 get i % 100, so each can be told from its neighbours; for example, 338
        // starts at 38. The 32 pattern steps at 306 to 337 are then set to 60.
        QByteArray image(2048, '\0');
        for (int i = 281; i < 370; ++i)
            image[i] = char(i % 100);
        for (int s = 0; s < 32; ++s)
            image[306 + s] = char(60);
        // The program's edit buffer and the simulator start from the same image.
        Declaration_Module::EVL_EDIT().SetData(image);
        ASSERT_NO_FATAL_FAILURE(startSimulatorOnJack(server, sim));
        sim.setEditBuffer(image);
        ASSERT_NO_FATAL_FAILURE(connectToSimulator(sim, PatienceMs));
        ArpEdit::instance()->ShowMe();
        ArpEdit::existing()->SetArpeggioA();
        // The simulator's buffer after the editor opened, used to prove that untouched bytes keep
        // their values.
        before = sim.editBuffer();
    }

    void TearDown() override
    {
        if (ArpEdit *w = ArpEdit::existing())
            w->close();
        // Objects queued for deferred deletion are destroyed here, before the simulator stops.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        stopSimulatorOnJack(sim);
    }

    // Read as unsigned, 0 to 255.
    int instrumentByte(int index) { return quint8(sim.editBuffer().at(index)); }

    // Declared before the server and the simulator, so it is destroyed after both of them.
    MidiGlobalsGuard globals;
    JackServer server;
    Ver2Simulator sim;
    QByteArray before;
    // The parameter changes show on the open editor, as the start-up installs it.
    AppParameterDisplays displays;
};

TEST_F(ArpEditOverJack, GridLaneAndChordReachTheInstrumentsPattern)
{
    ArpEdit *w = ArpEdit::existing();
    ASSERT_NE(w, nullptr);
    w->SetOffset(36);
    w->Arp_Surf()->PaintMe();
    click(w->Arp_Surf(), QPoint(5, 4));
    click(w->Arp_Vel(), QPoint(5, 27));
    (void)receivedUntilNow(sim, PatienceMs);
    EXPECT_EQ(instrumentByte(306), 71);
    EXPECT_EQ(instrumentByte(338), 100);

    // "Major" on root 60 (step 0 set back first).
    w->Arp_Surf()->SetValue(0, 60, true);
    (void)receivedUntilNow(sim, PatienceMs);
    QListWidget *list = w->List1();
    // visualItemRect is given in viewport coordinates, so the click goes to the viewport.
    const QRect row = list->visualItemRect(list->item(1));
    click(list->viewport(), row.center());
    const QList<QByteArray> sent = receivedUntilNow(sim, PatienceMs);
    // The chord change sends 128 messages, 4 for each of the 32 steps.
    EXPECT_EQ(sent.size(), 32 * 4);
    for (int s = 0; s < 32; ++s) {
        // Steps 0 to 20 cycle through 60, 64 and 67, so step 4 gives 4 % 3 = 1 and expects 64.
        // Steps 21 to 31 keep 60.
        const int expected = s > 20 ? 60 : (s % 3 == 0 ? 60 : s % 3 == 1 ? 64 : 67);
        EXPECT_EQ(instrumentByte(306 + s), expected) << s;
    }
    // The bytes below the pattern, 281 to 305, must be unchanged.
    for (int i = 281; i < 306; ++i)
        EXPECT_EQ(instrumentByte(i), quint8(before.at(i))) << i;
}

} // namespace

#endif
