// The Split Point strip over the main window against the simulated instrument over JACK: a click
// silences every channel and sets the split point in the instrument and in the editor.
#if __has_include("Ver2Simulator.h") && __has_include("support/JackServer.h")

#include "editor/EditXFixture.h"

#include "Ver2Simulator.h"
#include "controls/KeyboardKeys.h"
#include "core/app/Declarations.h"
#include "core/app/Key_Piano_Module.h"
#include "controls/GrandPiano_Roll.h"
#include "controls/ZoneKeyClass_V.h"
#include "editor/EditACon.h"
#include "editor/Group_Class.h"
#include "core/midi/MIDI_Module_Receive.h"
#include "core/model/ProgramLayout.h"
#include "core/model/QlbVirCont.h"
#include "support/JackServer.h"
#include "support/MidiGlobalsGuard.h"
#include "support/Patience.h"
#include "support/SimulatorConnection.h"
#include "tools/SplitW.h"

#include <QMouseEvent>
#include <QTest>

namespace {

void stripMouseAt(QWidget *w, QEvent::Type type, QPoint at)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
    QMouseEvent e(type, QPointF(at), QPointF(w->mapToGlobal(at)), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

class SplitWOverJack : public EditXFixture
{
protected:
    void SetUp() override
    {
        EditXFixture::SetUp();
        MIDI_Module::setOutput(nullptr); // the port layer installs the real output
        MIDI_Module::resetReceiveState();
        Key_Piano_Module::MIDI_CH() = 0;
        Declarations::GONOT() = false;
        KeyboardKeys::install();
        ASSERT_NO_FATAL_FAILURE(startSimulatorOnJack(server, sim));
        ASSERT_NO_FATAL_FAILURE(connectToSimulator(sim, PatienceMs));
        openWindow();
        // The main window's activation, which the offscreen platform may deliver at any wait,
        // closes the strip as it does for the user; that closing is tested on its own.
        window->closeSplitWindow = {};
    }

    void TearDown() override
    {
        if (SplitW *w = SplitW::existing())
            w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        stopSimulatorOnJack(sim);
        MIDI_Module::resetReceiveState();
        EditXFixture::TearDown();
    }

    void click(qint64 key)
    {
        SplitW *w = SplitW::existing();
        ASSERT_NE(w, nullptr);
        constexpr int Offsets[12] = {0, 6, 9, 15, 18, 27, 33, 36, 42, 45, 51, 54};
        const QPoint at(int(63 * (key / 12) + Offsets[key % 12] + 4), 40); // a white key's lower part
        ASSERT_EQ(w->Piano_C()->PianoZone(at.x(), at.y()), key);
        stripMouseAt(w->Piano_C(), QEvent::MouseButtonPress, at);
        stripMouseAt(w->Piano_C(), QEvent::MouseButtonRelease, at);
    }

    MidiGlobalsGuard globals;
    JackServer server;
    Ver2Simulator sim;
};

TEST_F(SplitWOverJack, AClickSilencesEveryChannelAndSetsTheSplitPoint)
{
    SplitW::showAt(window->x() + (window->width() - SplitW::instance()->width()) / 2, window->y() + 200);
    click(64);
    QList<QByteArray> expected;
    for (int ch = 0; ch < 16; ++ch)
        expected << QByteArray::fromHex(QByteArray::number(0xB0 + ch, 16) + "7b00");
    expected << QByteArray::fromHex("b06301") << QByteArray::fromHex("b0622b") << QByteArray::fromHex("b00600")
             << QByteArray::fromHex("b02640");
    EXPECT_EQ(receivedUntilNow(sim, PatienceMs), expected);
    EXPECT_EQ(quint8(sim.editBuffer().at(ProgramLayout::SplitPoint)), 64);
    // The editor follows: its byte, the split point's value and layer B's key-zone strip.
    EXPECT_EQ(Declaration_Module::EVL_EDIT().byteAt(ProgramLayout::SplitPoint), 64);
    EXPECT_EQ(Ver_2_Module::ParV[ProgramLayout::SplitPoint]->xValue, 64);
    EditACon *layerB = EditACon::forLayer(Layer::B);
    ASSERT_NE(layerB, nullptr);
    ASSERT_TRUE(layerB->ParGroupA(15)->Zones);
    EXPECT_EQ(layerB->ParGroupA(15)->Zones->KeyR, 64);

    // Key 122 sends 120.
    click(120 + 2);
    const QList<QByteArray> second = receivedUntilNow(sim, PatienceMs);
    ASSERT_EQ(second.size(), 20);
    EXPECT_EQ(second.last(), QByteArray::fromHex("b02678"));
    EXPECT_EQ(quint8(sim.editBuffer().at(ProgramLayout::SplitPoint)), 120);
}

} // namespace

#endif
