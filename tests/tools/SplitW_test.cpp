// The Split Point strip offscreen: what a click sets and sends, its hover texts, and when it
// closes.
#include "tools/SplitW.h"

#include "controls/KeyboardKeys.h"
#include "app/AppCommandTargets.h"
#include "core/midi/TimerService.h"
#include "core/app/Declaration_Module.h"
#include "core/app/Declarations.h"
#include "core/app/Key_Piano_Module.h"
#include "controls/Back_Module.h"
#include "controls/GrandPiano_Roll.h"
#include "core/midi/MidiSenders.h"
#include "core/midi/PacedSendQueue.h"
#include "core/midi/RecordingMidiOutput.h"
#include "core/model/ProgramLayout.h"
#include "core/model/Ver_2_Module.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>

#include <gtest/gtest.h>

namespace {

// x of a key low on the strip (its white zone or a black key's middle at y 10).
QPoint keyPoint(qint64 key)
{
    // Offsets give each semitone's x inside the 63 px octave. Key 64 lies in octave 5, semitone 4,
    // so x = 315 + 18 + 4 = 337 at y 40.
    constexpr int Offsets[12] = {0, 6, 9, 15, 18, 27, 33, 36, 42, 45, 51, 54};
    const bool black = (key % 12 == 1 || key % 12 == 3 || key % 12 == 6 || key % 12 == 8 || key % 12 == 10);
    return {int(63 * (key / 12) + Offsets[key % 12] + 4), black ? 10 : 40};
}

void splitMouseAt(QWidget *w, QEvent::Type type, QPoint at)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    // Only a press reports the left button as held; move and release report none.
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress || type == QEvent::MouseMove ? button : Qt::NoButton;
    QMouseEvent e(type, QPointF(at), QPointF(w->mapToGlobal(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

class SplitStrip : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { Back_Module::SetEditBack(); }

    void SetUp() override
    {
        if (!Ver_2_Module::ParV[0])
            Ver_2_Module::Load_X6_Parameters();
        // Each test starts from an initialized edit buffer, channel 0, octave 48, volume 100 and
        // an empty paced queue.
        Declaration_Module::EVL_EDIT().INITIALIZE();
        Declarations::GONOT() = false;
        Key_Piano_Module::MIDI_CH() = 0;
        Key_Piano_Module::octave() = 48;
        Key_Piano_Module::MIDIVolume() = 100;
        MIDI_Module::pacedQueue().clear();
        MIDI_Module::setOutput(&out);
        KeyboardKeys::install();
    }

    void TearDown() override
    {
        if (SplitW *w = SplitW::existing())
            w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        MIDI_Module::pacedQueue().clear();
        MIDI_Module::setOutput(nullptr);
    }

    SplitW *open()
    {
        // The strip is opened through the application's command targets on Qt timers, and the
        // width they report must equal SplitW::Width.
        AppCommandTargets targets(TimerService::qt());
        const qint64 width = targets.SplitWindowWidth();
        EXPECT_EQ(width, SplitW::Width);
        targets.ShowSplitWindow(100, 200);
        return SplitW::existing();
    }

    void click(SplitW *w, qint64 key)
    {
        splitMouseAt(w->Piano_C(), QEvent::MouseButtonPress, keyPoint(key));
        splitMouseAt(w->Piano_C(), QEvent::MouseButtonRelease, keyPoint(key));
    }

    // The NRPNs sent, as (number, value), after All Notes Off on every channel each time.
    QList<QPair<int, int>> splitPointsSent() const
    {
        QList<QPair<int, int>> sent;
        const QList<QByteArray> &p = out.packets();
        int at = 0;
        while (at < p.size()) {
            for (int ch = 0; ch < 16; ++ch, ++at) {
                if (at >= p.size() || p[at] != QByteArray::fromHex(QByteArray::number(0xB0 + ch, 16) + "7b00")) {
                    ADD_FAILURE() << "All Notes Off on channel " << ch << " missing at " << at;
                    return sent;
                }
            }
            // Four packets must remain before they are joined; otherwise the join would read past
            // the list.
            const QByteArray nrpn = p.mid(at, 4).size() == 4 ? p[at] + p[at + 1] + p[at + 2] + p[at + 3] : QByteArray();
            if (nrpn.size() != 12) {
                ADD_FAILURE() << "no NRPN after the silence";
                return sent;
            }
            // The number is byte 2 * 128 + byte 5 and the value is byte 8 * 128 + byte 11. Number
            // bytes 1 and 43 give 171.
            sent << qMakePair(quint8(nrpn[2]) * 128 + quint8(nrpn[5]), quint8(nrpn[8]) * 128 + quint8(nrpn[11]));
            at += 4;
        }
        return sent;
    }

    RecordingMidiOutput out;
};

TEST_F(SplitStrip, AClickSilencesAndSetsTheSplitPointAtMost120)
{
    SplitW *w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->pos(), QPoint(100, 200));
    EXPECT_EQ(w->size(), QSize(696, 48));
    EXPECT_EQ(w->minimumSize(), QSize(696, 48));
    EXPECT_EQ(w->maximumSize(), QSize(696, 48));
    EXPECT_TRUE(w->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(Declaration_Module::Win_split());
    EXPECT_EQ(w->STAT()->text(), QStringLiteral("C#12"));
    click(w, 64);
    // Key 122 is sent as 120, the highest split point.
    click(w, 122);
    EXPECT_EQ(splitPointsSent(), (QList<QPair<int, int>>{{171, 64}, {171, 120}}));
    EXPECT_EQ(Declaration_Module::EVL_EDIT().byteAt(ProgramLayout::SplitPoint), 120);
    EXPECT_TRUE(Declaration_Module::Win_split());
}

TEST_F(SplitStrip, HoverNamesTheKeyOncePerKey)
{
    SplitW *w = open();
    struct Case {
        qint64 key;
        const char *name;
    };
    // The first move over key 0 leaves the opening "C#12". After key 1, a move back over key 0
    // reads "C-2".
    for (const Case &c : {Case{0, "C#12"}, Case{1, "C#-2"}, Case{0, "C-2"}, Case{60, "C3"}, Case{121, "C#8"}, Case{124, "E8"}}) {
        splitMouseAt(w->Piano_C(), QEvent::MouseMove, keyPoint(c.key));
        EXPECT_EQ(w->STAT()->text(), QString::fromLatin1(c.name)) << c.key;
    }
}

TEST_F(SplitStrip, ASecondClickOnTheSameKeyClosesItAndTheNextOpeningIsFresh)
{
    QPointer<SplitW> w = open();
    click(w, 40);
    click(w, 41);
    click(w, 40);
    EXPECT_TRUE(Declaration_Module::Win_split()) << "K, L, K closes nothing";
    // The strip closes only when a click hits the same key as the click before it. Each of the
    // four clicks still sends its split point.
    click(w, 40);
    EXPECT_FALSE(Declaration_Module::Win_split());
    EXPECT_EQ(splitPointsSent().size(), 4);
    // Closed from inside the strip's release: deleted once control is back in the event loop.
    EXPECT_FALSE(w.isNull());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    EXPECT_EQ(SplitW::existing(), nullptr);
    SplitW *fresh = open();
    // A fresh strip starts with mValue 0. A first release on key 0 therefore counts as the same
    // key and closes it, after sending 0.
    EXPECT_EQ(fresh->mValue, 0);
    EXPECT_EQ(fresh->STAT()->text(), QStringLiteral("C#12"));
    EXPECT_TRUE(Declaration_Module::Win_split());
    // In a new strip the first release on key 0 closes it, after sending 0.
    out.clear();
    splitMouseAt(fresh->Piano_C(), QEvent::MouseButtonPress, QPoint(2, 40));
    splitMouseAt(fresh->Piano_C(), QEvent::MouseButtonRelease, QPoint(2, 40));
    EXPECT_EQ(splitPointsSent(), (QList<QPair<int, int>>{{171, 0}}));
    EXPECT_FALSE(Declaration_Module::Win_split());
}

TEST_F(SplitStrip, TheMainWindowsActivationClosesIt)
{
    QPointer<SplitW> w = open();
    // closeStrip closes an open strip, does nothing when none is open, and the next opening builds
    // a new object.
    SplitW::closeStrip();
    EXPECT_FALSE(Declaration_Module::Win_split());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    // With no strip it does nothing.
    SplitW::closeStrip();
    SplitW *fresh = open();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, w.data());
}

TEST_F(SplitStrip, AReleaseOutsideTheStripStillEndsThePress)
{
    SplitW *w = open();
    splitMouseAt(w->Piano_C(), QEvent::MouseButtonPress, keyPoint(30));
    // A release far outside the strip still releases key 30 and keeps 30 as the chosen key.
    splitMouseAt(w->Piano_C(), QEvent::MouseButtonRelease, QPoint(-300, 500));
    EXPECT_FALSE(w->Piano_C()->KON[30]);
    EXPECT_EQ(w->mValue, 30);
}

TEST_F(SplitStrip, KeysAreAllTakenAndPlay)
{
    SplitW *w = open();
    // The strip accepts all three keys. The only notes that come out are one note on and one note
    // off on note 48 (the octave set in SetUp) at velocity 100 (MIDIVolume).
    for (int key : {int(Qt::Key_Z), int(Qt::Key_Q), int(Qt::Key_F5)}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, key == Qt::Key_F5 ? QString() : QString(QChar(key).toLower()));
        press.setAccepted(false);
        QApplication::sendEvent(w, &press);
        EXPECT_TRUE(press.isAccepted()) << key;
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, press.text());
        QApplication::sendEvent(w, &release);
    }
    EXPECT_EQ(out.packets(), QList<QByteArray>({QByteArray::fromHex("903064"), QByteArray::fromHex("803064")}));
}

} // namespace
