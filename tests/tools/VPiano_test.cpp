// The V-Piano window offscreen, against a recording output: what its keys, wheels, labels and
// slider send and show, and that no note outlives its key.
#include "VPianoFixture.h"

#include "app/AppCommandTargets.h"
#include "core/midi/TimerService.h"
#include "core/app/Declaration_Module.h"
#include "core/midi/MidiSenders.h"
#include "core/midi/PacedSendQueue.h"
#include "core/midi/RecordingMidiOutput.h"

#include <QKeyEvent>
#include <QTest>

namespace {

QByteArray msg(int status, int data1, int data2)
{
    QByteArray m;
    m.append(char(status)).append(char(data1)).append(char(data2));
    return m;
}

class VPianoWindow : public VPianoFixture
{
protected:
    void SetUp() override
    {
        MIDI_Module::pacedQueue().clear();
        MIDI_Module::setOutput(&out);
        VPianoFixture::SetUp();
        out.clear();
    }

    void TearDown() override
    {
        VPianoFixture::TearDown();
        MIDI_Module::pacedQueue().clear();
        MIDI_Module::setOutput(nullptr);
    }

    RecordingMidiOutput out;
};

TEST_F(VPianoWindow, OpensOnceWithItsLaidOutTextsAndSendsNothing)
{
    EXPECT_TRUE(Key_Piano_Module::VPiano_Win());
    EXPECT_EQ(VPiano::instance(), piano);
    EXPECT_EQ(piano->windowTitle(), QStringLiteral("V-Piano"));
    EXPECT_EQ(piano->GrandP()->geometry(), QRect(70, 11, 810, 92));
    EXPECT_TRUE(piano->GrandP()->DragMe);
    EXPECT_EQ(piano->WheelC11()->Value, 64);
    EXPECT_EQ(piano->ModC11()->Value, 0);
    EXPECT_EQ(piano->ModC11()->shownValue(), -99);
    EXPECT_EQ(piano->LabOct()->text(), QStringLiteral(" Oct + 3"));
    EXPECT_EQ(piano->MIDIbox()->toolTip(), QStringLiteral("MIDI Channel"));
    EXPECT_EQ(piano->LabVol()->toolTip(), QStringLiteral("Piano Note Velocity"));
    EXPECT_EQ(piano->minimumWidth(), 200);
    EXPECT_EQ(piano->maximumWidth(), 1480);
    EXPECT_EQ(piano->minimumHeight(), 120);
    EXPECT_EQ(piano->maximumHeight(), 120);
    // The activation fills the channel and velocity labels.
    Key_Piano_Module::MIDI_CH() = 15;
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(piano, &activate);
    EXPECT_EQ(piano->MIDIbox()->text(), QStringLiteral("Chn. 16"));
    EXPECT_EQ(piano->LabVol()->text(), QStringLiteral("Vel.100"));
    EXPECT_TRUE(out.packets().isEmpty());
    // The Options menu's command shows the one window again.
    AppCommandTargets targets(TimerService::qt());
    piano->hide();
    targets.ShowPiano();
    EXPECT_TRUE(piano->isVisible());
    EXPECT_EQ(VPiano::instance(), piano);
    // Its close box only hides it.
    piano->close();
    EXPECT_FALSE(piano->isVisible());
    EXPECT_EQ(VPiano::existing(), piano);
}

TEST_F(VPianoWindow, AKeyPlaysItsNoteAndTheStatusNamesIt)
{
    mouseAt(piano->GrandP(), QEvent::MouseButtonPress, whiteKeyAt(0));
    EXPECT_EQ(piano->Stat()->text(), QStringLiteral("Play Chn: 1 Key: C3 Vel: 100"));
    mouseAt(piano->GrandP(), QEvent::MouseButtonRelease, whiteKeyAt(0));
    EXPECT_EQ(out.packets(), QList<QByteArray>({msg(0x90, 36, 100), msg(0x80, 36, 0)}));
    // The release leaves the status text.
    EXPECT_EQ(piano->Stat()->text(), QStringLiteral("Play Chn: 1 Key: C3 Vel: 100"));
}

TEST_F(VPianoWindow, AtOctaveSixKeys56AndUpSendNothing)
{
    piano->Label_MouseUp(3);
    piano->Slid()->setValue(6);
    EXPECT_EQ(piano->Transp, 72);
    EXPECT_EQ(piano->LabOct()->text(), QStringLiteral(" Oct + 6"));
    piano->Stat()->setText(QStringLiteral("-"));
    for (qint64 key : {56, 57, 60, 71, 76}) {
        piano->GrandP_Key_ON(key);
        piano->GrandP_Key_OFF(key);
    }
    EXPECT_TRUE(out.packets().isEmpty());
    EXPECT_EQ(piano->Stat()->text(), QStringLiteral("-"));
    piano->GrandP_Key_ON(55);
    piano->GrandP_Key_OFF(55);
    EXPECT_EQ(out.packets(), QList<QByteArray>({msg(0x90, 127, 100), msg(0x80, 127, 0)}));
    // At octave 0 key k plays note k.
    out.clear();
    piano->Slid()->setValue(0);
    piano->GrandP_Key_ON(5);
    piano->GrandP_Key_OFF(5);
    EXPECT_EQ(out.packets(), QList<QByteArray>({msg(0x90, 5, 100), msg(0x80, 5, 0)}));
}

TEST_F(VPianoWindow, TheLabelsOpenTheSliderInTheirModes)
{
    struct Case {
        QLabel *label;
        qint64 mode;
        int maximum;
        int value; // set with the slider
        QString shown;
    };
    const Case cases[] = {
        {piano->MIDIbox(), 1, 15, 15, QStringLiteral("Chn. 16")},
        {piano->LabVol(), 2, 127, 0, QStringLiteral("Vel.0")},
        {piano->LabOct(), 3, 6, 2, QStringLiteral(" Oct + 2")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mode);
        mouseAt(c.label, QEvent::MouseButtonPress, QPoint(2, 2));
        mouseAt(c.label, QEvent::MouseButtonRelease, QPoint(2, 2));
        EXPECT_EQ(piano->Adj, c.mode);
        EXPECT_TRUE(piano->Slid()->isVisible());
        EXPECT_EQ(piano->Slid()->maximum(), c.maximum);
        piano->Slid()->setValue(c.value);
        EXPECT_EQ(c.label->text(), c.shown);
    }
    EXPECT_EQ(Key_Piano_Module::MIDI_CH(), 15);
    EXPECT_EQ(Key_Piano_Module::MIDIVolume(), 0);
    EXPECT_EQ(piano->Transp, 24);
    // Nothing is sent at a change; the next note uses the new values.
    EXPECT_TRUE(out.packets().isEmpty());
    piano->GrandP_Key_ON(0);
    EXPECT_EQ(out.packets(), QList<QByteArray>({msg(0x9F, 24, 0)}));
    piano->GrandP_Key_OFF(0);
    // The pointer leaving the slider hides it.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(piano->Slid(), &leave);
    EXPECT_FALSE(piano->Slid()->isVisible());
    Key_Piano_Module::MIDIVolume() = 100;
}

TEST_F(VPianoWindow, ADragStrikesEachKeyOnceAndTheReleaseEndsEveryNoteItStruck)
{
    // C D E D C: back onto keys still sounding strikes nothing more.
    dragOverKeys(piano->GrandP(), {0, 2, 4, 2, 0});
    EXPECT_EQ(out.packets(), QList<QByteArray>({msg(0x90, 36, 100), msg(0x90, 38, 100), msg(0x90, 40, 100),
                                                 msg(0x80, 36, 0), msg(0x80, 38, 0), msg(0x80, 40, 0)}));
    // A channel change while keys are held: each note ends on the channel it went out on.
    out.clear();
    mouseAt(piano->GrandP(), QEvent::MouseButtonPress, whiteKeyAt(7));
    Key_Piano_Module::MIDI_CH() = 4;
    piano->Transp = 48;
    mouseAt(piano->GrandP(), QEvent::MouseButtonRelease, whiteKeyAt(7));
    EXPECT_EQ(out.packets(), QList<QByteArray>({msg(0x90, 43, 100), msg(0x80, 43, 0)}));
}

TEST_F(VPianoWindow, KeysLitByOutsideNotesGetNoNoteOffAndCanBePlayed)
{
    piano->NoteON(60); // key 24
    piano->NoteON(20); // below the transposition: nothing
    EXPECT_TRUE(piano->GrandP()->KON[24]);
    EXPECT_EQ(piano->GrandP()->LastN, 24);
    // A press on the key the incoming note lit plays it.
    mouseAt(piano->GrandP(), QEvent::MouseButtonPress, whiteKeyAt(24));
    mouseAt(piano->GrandP(), QEvent::MouseButtonRelease, whiteKeyAt(24));
    EXPECT_EQ(out.packets(), QList<QByteArray>({msg(0x90, 60, 100), msg(0x80, 60, 0)}));
    // A release with only outside notes lit sends nothing.
    out.clear();
    piano->NoteON(62);
    mouseAt(piano->GrandP(), QEvent::MouseButtonPress, QPoint(900, 80)); // beside the keys
    piano->GrandP()->Event_MouseUp();
    EXPECT_TRUE(out.packets().isEmpty());
}

TEST_F(VPianoWindow, AnOutsideNoteClearsTheKeyItLitAlsoAfterAnOctaveChange)
{
    piano->NoteON(50); // key 14 at octave 3
    piano->Label_MouseUp(3);
    piano->Slid()->setValue(2);
    piano->NoteOFF(50);
    EXPECT_FALSE(piano->GrandP()->KON[14]);
    EXPECT_FALSE(piano->GrandP()->KON[26]);
    // Through the receive path, a note-on of velocity 0 clears it too.
    Key_Piano_Module::MIDI_CH() = 2;
    MIDI_Module::SysexFilter(QByteArray::fromHex("924064"));
    EXPECT_TRUE(piano->GrandP()->KON[64 - 24]);
    MIDI_Module::SysexFilter(QByteArray::fromHex("924000"));
    EXPECT_FALSE(piano->GrandP()->KON[64 - 24]);
    // A key the mouse holds stays down when the outside note on it ends.
    mouseAt(piano->GrandP(), QEvent::MouseButtonPress, whiteKeyAt(0));
    piano->NoteON(24);
    piano->NoteOFF(24);
    EXPECT_TRUE(piano->GrandP()->KON[0]);
    mouseAt(piano->GrandP(), QEvent::MouseButtonRelease, whiteKeyAt(0));
    EXPECT_EQ(out.packets(), QList<QByteArray>({msg(0x92, 24, 100), msg(0x82, 24, 0)}));
}

TEST_F(VPianoWindow, HidingOrDeactivatingEndsItsNotesAndCentresThePitchWheel)
{
    for (const QEvent::Type how : {QEvent::Hide, QEvent::WindowDeactivate}) {
        SCOPED_TRACE(int(how));
        piano->show();
        out.clear();
        mouseAt(piano->GrandP(), QEvent::MouseButtonPress, whiteKeyAt(2));
        piano->WheelC11()->Event_MouseDrag(0, 20);
        const int bent = int(piano->WheelC11()->Value);
        ASSERT_NE(bent, 64);
        if (how == QEvent::Hide) {
            piano->hide();
        } else {
            QEvent e(how);
            QApplication::sendEvent(piano, &e);
        }
        EXPECT_EQ(piano->WheelC11()->Value, 64);
        EXPECT_FALSE(piano->GrandP()->KON[2]);
        // The release, when it still comes, sends nothing more.
        mouseAt(piano->GrandP(), QEvent::MouseButtonRelease, whiteKeyAt(2));
        const QList<QByteArray> expected{msg(0x90, 38, 100), msg(0xE0, 0, bent), msg(0x80, 38, 0), msg(0xE0, 0, 64)};
        EXPECT_EQ(out.packets(), expected);
    }
    // A centred wheel is left alone.
    out.clear();
    piano->hide();
    EXPECT_TRUE(out.packets().isEmpty());
}

TEST_F(VPianoWindow, ThePitchWheelSendsItsValueAndReturnsToTheCentreOnRelease)
{
    ParameterP *wheel = piano->WheelC11();
    mouseAt(wheel, QEvent::MouseButtonPress, QPoint(5, 40));
    mouseAt(wheel, QEvent::MouseMove, QPoint(5, 5));
    EXPECT_EQ(piano->Stat()->text(), QStringLiteral("Pitch: 127"));
    mouseAt(wheel, QEvent::MouseMove, QPoint(5, 200));
    mouseAt(wheel, QEvent::MouseButtonRelease, QPoint(5, 200));
    EXPECT_EQ(out.packets(), QList<QByteArray>({msg(0xE0, 0, 127), msg(0xE0, 0, 0), msg(0xE0, 0, 64)}));
    EXPECT_EQ(piano->Stat()->text(), QStringLiteral("Pitch: 0"));
    EXPECT_EQ(wheel->Value, 64);
    // A click without movement still centres it.
    out.clear();
    mouseAt(wheel, QEvent::MouseButtonPress, QPoint(5, 40));
    mouseAt(wheel, QEvent::MouseButtonRelease, QPoint(5, 40));
    EXPECT_EQ(out.packets(), QList<QByteArray>({msg(0xE0, 0, 64)}));
}

TEST_F(VPianoWindow, TheModulationWheelStaysWhereItIsLeft)
{
    ParameterP *wheel = piano->ModC11();
    mouseAt(wheel, QEvent::MouseButtonPress, QPoint(5, 40));
    mouseAt(wheel, QEvent::MouseMove, QPoint(5, 300)); // the first drag counts, even at 0
    mouseAt(wheel, QEvent::MouseMove, QPoint(5, 0));
    mouseAt(wheel, QEvent::MouseButtonRelease, QPoint(5, 0));
    EXPECT_EQ(out.packets(), QList<QByteArray>({msg(0xB0, 1, 0), msg(0xB0, 1, 127)}));
    EXPECT_EQ(piano->Stat()->text(), QStringLiteral("Modul: 127"));
    EXPECT_EQ(wheel->Value, 127);
}

TEST_F(VPianoWindow, EveryKeyIsTakenAndPlayingKeysPlay)
{
    Key_Piano_Module::MIDI_CH() = 1;
    for (int key : {int(Qt::Key_Z), int(Qt::Key_Q), int(Qt::Key_F5)}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, key == Qt::Key_F5 ? QString() : QString(QChar(key).toLower()));
        press.setAccepted(false);
        QApplication::sendEvent(piano, &press);
        EXPECT_TRUE(press.isAccepted()) << key;
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, press.text());
        QApplication::sendEvent(piano, &release);
    }
    EXPECT_EQ(out.packets(), QList<QByteArray>({msg(0x91, 48, 100), msg(0x81, 48, 100)}));
    // The computer keyboard's note lit and cleared its key (48 - 36).
    EXPECT_FALSE(piano->GrandP()->KON[12]);
}

TEST_F(VPianoWindow, ResizingFollowsTheWidth)
{
    piano->resize(1000, VPiano::Height);
    EXPECT_EQ(piano->GrandP()->width(), 1000 - 146);
    EXPECT_EQ(piano->MIDIbox()->x(), 1000 - 70);
    EXPECT_EQ(piano->LabVol()->x(), 1000 - 70);
    EXPECT_EQ(piano->LabOct()->x(), 1000 - 70);
    EXPECT_EQ(piano->Slid()->x(), 1000 - 70 + 48);
    // The piano's picture follows its size.
    piano->GrandP()->PaintKeyALL();
    EXPECT_EQ(piano->GrandP()->BUFF.size(), piano->GrandP()->size());
    // A resized window keeps following its width: the tests after this one get a new window
    // with the laid-out places of a first opening.
    delete piano;
    piano = VPiano::instance();
}

} // namespace
