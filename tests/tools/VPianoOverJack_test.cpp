// The V-Piano and computer-keyboard playing against the simulated instrument over JACK: after
// every gesture nothing sounds and as many notes ended as began.
#if __has_include("Ver2Simulator.h") && __has_include("support/JackServer.h")

#include "VPianoFixture.h"

#include "Ver2Simulator.h"
#include "core/midi/MidiOutput.h"
#include "core/midi/MidiSenders.h"
#include "support/JackServer.h"
#include "support/MidiGlobalsGuard.h"
#include "support/Patience.h"
#include "support/SimulatorConnection.h"

#include <QKeyEvent>
#include <QTest>

namespace {

class VPianoOverJack : public VPianoFixture
{
protected:
    void SetUp() override
    {
        MIDI_Module::setOutput(nullptr); // the port layer installs the real output
        VPianoFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(startSimulatorOnJack(server, sim));
        ASSERT_NO_FATAL_FAILURE(connectToSimulator(sim, PatienceMs));
        sim.clearNotes();
    }

    void TearDown() override
    {
        VPianoFixture::TearDown();
        stopSimulatorOnJack(sim);
    }

    // Everything sent so far has arrived; nothing sounds and every note on had its note off.
    void expectSilence(int noteOns)
    {
        (void)receivedUntilNow(sim, PatienceMs);
        EXPECT_EQ(sim.noteOnsReceived(), noteOns);
        EXPECT_EQ(sim.noteOffsReceived(), sim.noteOnsReceived());
        EXPECT_EQ(sim.soundingNotes(), 0);
        sim.clearNotes();
    }

    void key(QEvent::Type type, int key, const QString &text)
    {
        QKeyEvent e(type, key, Qt::NoModifier, text);
        QApplication::sendEvent(piano, &e);
    }

    MidiGlobalsGuard globals;
    JackServer server;
    Ver2Simulator sim;
};

TEST_F(VPianoOverJack, NoGestureLeavesANoteSounding)
{
    // A drag C-D-E-D-C and its release.
    dragOverKeys(piano->GrandP(), {0, 2, 4, 2, 0});
    expectSilence(3);

    // A press, then the window hidden or deactivated with the button down.
    for (const QEvent::Type how : {QEvent::Hide, QEvent::WindowDeactivate}) {
        SCOPED_TRACE(int(how));
        piano->show();
        mouseAt(piano->GrandP(), QEvent::MouseButtonPress, whiteKeyAt(5));
        if (how == QEvent::Hide) {
            piano->hide();
        } else {
            QEvent e(how);
            QApplication::sendEvent(piano, &e);
        }
        mouseAt(piano->GrandP(), QEvent::MouseButtonRelease, whiteKeyAt(5));
        expectSilence(1);
    }
    piano->show();

    // z held, p, the channel slider moved, z released.
    key(QEvent::KeyPress, Qt::Key_Z, QStringLiteral("z"));
    key(QEvent::KeyPress, Qt::Key_P, QStringLiteral("p"));
    key(QEvent::KeyRelease, Qt::Key_P, QStringLiteral("p"));
    piano->Label_MouseUp(1);
    piano->Slid()->setValue(6);
    key(QEvent::KeyRelease, Qt::Key_Z, QStringLiteral("z"));
    expectSilence(1);
    Key_Piano_Module::MIDI_CH() = 0;

    // z held, the window deactivated.
    key(QEvent::KeyPress, Qt::Key_Z, QStringLiteral("z"));
    QEvent deactivate(QEvent::WindowDeactivate);
    QApplication::sendEvent(piano, &deactivate);
    key(QEvent::KeyRelease, Qt::Key_Z, QStringLiteral("z"));
    expectSilence(1);
}

TEST_F(VPianoOverJack, ThePitchWheelEndsAtTheCentreAndTheModulationWheelSendsNothingOnRelease)
{
    ParameterP *pitch = piano->WheelC11();
    mouseAt(pitch, QEvent::MouseButtonPress, QPoint(5, 40));
    mouseAt(pitch, QEvent::MouseMove, QPoint(5, 5));
    mouseAt(pitch, QEvent::MouseMove, QPoint(5, 70));
    mouseAt(pitch, QEvent::MouseButtonRelease, QPoint(5, 70));
    QList<QByteArray> received = receivedUntilNow(sim, PatienceMs);
    ASSERT_FALSE(received.isEmpty());
    EXPECT_EQ(received.last(), QByteArray::fromHex("E00040"));
    EXPECT_EQ(sim.lastPitchBendMsb(0), 64);

    ParameterP *mod = piano->ModC11();
    mouseAt(mod, QEvent::MouseButtonPress, QPoint(5, 40));
    mouseAt(mod, QEvent::MouseMove, QPoint(5, 30));
    received = receivedUntilNow(sim, PatienceMs);
    ASSERT_EQ(received.size(), 1);
    EXPECT_EQ(received.first(), QByteArray::fromHex("B001") + char(mod->Value));
    mouseAt(mod, QEvent::MouseButtonRelease, QPoint(5, 30));
    EXPECT_TRUE(receivedUntilNow(sim, PatienceMs).isEmpty());
}

} // namespace

#endif
