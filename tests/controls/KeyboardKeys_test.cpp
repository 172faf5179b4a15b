// Key releases and window deactivations are caught once for the whole application: whichever
// window has the keyboard, a held playing key lets go.
#include "controls/KeyboardKeys.h"

#include "core/app/Key_Piano_Module.h"
#include "core/app/Key_Play_Module.h"
#include "core/midi/MidiSenders.h"
#include "core/midi/PacedSendQueue.h"
#include "core/midi/RecordingMidiOutput.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

QByteArray msg(int status, int data1, int data2)
{
    QByteArray m;
    m.append(char(status)).append(char(data1)).append(char(data2));
    return m;
}

class ApplicationWideReleases : public ::testing::Test
{
protected:
    void SetUp() override
    {
        MIDI_Module::pacedQueue().clear();
        MIDI_Module::setOutput(&out);
        Key_Piano_Module::MIDI_CH() = 0;
        Key_Piano_Module::octave() = 48;
        Key_Piano_Module::MIDIVolume() = 100;
        Key_Piano_Module::VPiano_Win() = false;
        Key_Play_Module::NOTE_KEY().fill(false);
        KeyboardKeys::install();
        KeyboardKeys::install(); // a second install watches no twice
        // A window of no interest in keys, with a child that has the focus.
        window.resize(100, 60);
        child = new QLineEdit(&window);
        window.show();
    }

    void TearDown() override
    {
        Key_Play_Module::NOTE_KEY().fill(false);
        MIDI_Module::pacedQueue().clear();
        MIDI_Module::setOutput(nullptr);
        // The keyboard's channel, octave and volume as the program starts with them: a test
        // here changes the channel, and every message sent later goes out on it.
        Key_Piano_Module::MIDI_CH() = 0;
        Key_Piano_Module::octave() = 0;
        Key_Piano_Module::MIDIVolume() = 0;
    }

    static void release(QWidget *to, int key, bool autoRepeat)
    {
        QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, QString(), autoRepeat);
        QApplication::sendEvent(to, &up);
    }

    RecordingMidiOutput out;
    QWidget window;
    QLineEdit *child = nullptr;
};

TEST_F(ApplicationWideReleases, AReleaseReachingAnyWidgetEndsItsNoteOnce)
{
    Key_Play_Module::PlayNoteON(QStringLiteral("z"));
    Key_Play_Module::PlayNoteON(QStringLiteral("c"));
    out.clear();
    // Auto-repeat releases keep the note.
    release(child, Qt::Key_Z, true);
    EXPECT_TRUE(out.packets().isEmpty());
    // The release goes to the child and on to its window: one note off.
    release(child, Qt::Key_Z, false);
    release(&window, Qt::Key_Z, false);
    EXPECT_EQ(out.packets(), QList<QByteArray>({msg(0x80, 48, 100)}));
    EXPECT_TRUE(Key_Play_Module::NOTE_KEY()[8]);
}

TEST_F(ApplicationWideReleases, AnyWindowLosingActivationLetsEveryHeldKeyGo)
{
    Key_Play_Module::PlayNoteON(QStringLiteral("z"));
    Key_Play_Module::PlayNoteON(QStringLiteral("o"));
    out.clear();
    // Sent to a child alone it is no window's deactivation.
    QEvent deactivate(QEvent::WindowDeactivate);
    QApplication::sendEvent(child, &deactivate);
    EXPECT_TRUE(out.packets().isEmpty());
    QApplication::sendEvent(&window, &deactivate);
    EXPECT_EQ(out.packets(), QList<QByteArray>({msg(0x80, 48, 100)}));
    EXPECT_FALSE(Key_Play_Module::NOTE_KEY()[6]);
    EXPECT_FALSE(Key_Play_Module::NOTE_KEY()[31]);
    // The release that comes later sends nothing more.
    release(&window, Qt::Key_Z, false);
    EXPECT_EQ(out.packets().size(), 1);
}

TEST_F(ApplicationWideReleases, ZHeldThroughAnOctaveAndChannelChangeEndsNote48)
{
    Key_Play_Module::PlayNoteON(QStringLiteral("z"));
    Key_Play_Module::PlayNoteON(QStringLiteral("p"));
    release(&window, Qt::Key_P, false);
    Key_Piano_Module::MIDI_CH() = 5;
    release(&window, Qt::Key_Z, false);
    EXPECT_EQ(out.packets(), QList<QByteArray>({msg(0x90, 48, 100), msg(0x80, 48, 100)}));
}

} // namespace
