#include "core/app/Declaration_Module.h"
#include "core/app/Key_Piano_Module.h"
#include "core/app/Key_Play_Module.h"
#include "core/midi/MidiSenders.h"
#include "core/midi/PacedSendQueue.h"
#include "core/midi/RecordingMidiOutput.h"
#include "core/model/Ver_2_Module.h"
#include "core/model/newUpdateModule.h"
#include "support/FakeCommandKey.h"
#include "support/FakeParameterDisplays.h"
#include "support/SwitchCases.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace SwitchCases;

namespace {

// The edit buffer, the undo store and a recording output; the Command key as the test sets it;
// the arpeggiator switches' displays written into a log.
class KeyboardShortcuts : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        if (!Ver_2_Module::ParV[0])
            Ver_2_Module::Load_X6_Parameters();
    }

    void SetUp() override
    {
        MIDI_Module::pacedQueue().clear();
        MIDI_Module::setOutput(&out);
        Key_Piano_Module::MIDI_CH() = 0;
        Key_Piano_Module::octave() = 48;
        Key_Piano_Module::MIDIVolume() = 100;
        Key_Play_Module::NOTE_KEY().fill(false);
        Declaration_Module::EVL_EDIT().INITIALIZE();
        newUpdateModule::UNDO_PARAM() = UndoClass();
        newUpdateModule::UNDO_PARAM().Constructor();
        commandKey.onHeld = [this] { return command; };
        displays.onGroupSetValue = [this](Layer, qint64, qint64 index, qint64 value) {
            if (index == Ver_2_Module::ArpByteA || index == Ver_2_Module::ArpByteB)
                shown << QStringLiteral("%1 = %2").arg(index).arg(value);
        };
    }

    void TearDown() override
    {
        Key_Play_Module::NOTE_KEY().fill(false);
        MIDI_Module::pacedQueue().clear();
        MIDI_Module::setOutput(nullptr);
        newUpdateModule::UNDO_PARAM() = UndoClass();
        newUpdateModule::UNDO_PARAM().Constructor();
    }

    // Two recorded edits of byte 22 (values 10 -> 20 -> 30); one undone, so one undo and one redo
    // step remain.
    void twoEditsOneUndone()
    {
        V2_program &edit = Declaration_Module::EVL_EDIT();
        edit.setByteAt(22, 10);
        newUpdateModule::UNDO_PARAM().Add_Data(QStringLiteral("A"));
        edit.setByteAt(22, 20);
        newUpdateModule::UNDO_PARAM().Add_Data(QStringLiteral("B"));
        edit.setByteAt(22, 30);
        newUpdateModule::UNDO_PARAM().Function_Undo();
        ASSERT_EQ(edit.byteAt(22), 20);
        out.clear();
    }

    bool command = false;
    FakeCommandKey commandKey;
    RecordingMidiOutput out;
    QStringList shown;
    FakeParameterDisplays displays;
};

// The digit keys act from every starting state, in windows with and without the Command-key
// shortcuts and whether or not Command is held; none records an undo step.
TEST_F(KeyboardShortcuts, DigitKeysSwitchArpeggiatorsAndSequencers)
{
    for (const Case &c : cases()) {
        for (const bool allowCmd : {true, false}) {
            for (const bool held : {false, true}) {
                SCOPED_TRACE(::testing::PrintToString(c) + (allowCmd ? " allowCmd" : "") + (held ? " Command" : ""));
                setState(c.before);
                out.clear();
                command = held;
                EXPECT_TRUE(Key_Piano_Module::isShortcut(QString(QChar(c.key)), allowCmd));
                EXPECT_EQ(sentNrpns(out), c.sent);
                EXPECT_EQ(currentState(), c.after);
                EXPECT_EQ(newUpdateModule::UNDO_PARAM().undoCount(), 0);
            }
        }
    }
}

TEST_F(KeyboardShortcuts, TheArpeggiatorSwitchIsShownOnItsControl)
{
    setState({0, 3, 0, 0});
    Key_Piano_Module::isShortcut(QStringLiteral("6"), false);
    Key_Piano_Module::isShortcut(QStringLiteral("7"), false);
    EXPECT_EQ(shown, QStringList({"136 = 1", "1160 = 0"}));
}

// Only the first byte of a digit key counts.
TEST_F(KeyboardShortcuts, ADigitKeyIsReadByItsFirstByte)
{
    setState({0, 0, 0, 0});
    EXPECT_TRUE(Key_Piano_Module::Shortcut_MAC(QStringLiteral("6x"), false));
    EXPECT_EQ(sentNrpns(out), QList<Nrpn>({{172, 1}}));
}

TEST_F(KeyboardShortcuts, UndoAndRedoNeedTheCommandKeyAndAWindowThatAllowsThem)
{
    struct Row {
        const char *key;
        bool allowCmd;
        bool command;
        bool used;
        int byteAfter; // byte 22: 20 as it was, 10 undone, 30 redone
    };
    const Row rows[] = {
        {"z", true, true, true, 10},    {"Z", true, true, true, 10},   {"y", true, true, true, 30},
        {"Y", true, true, true, 30},    {"y", false, true, false, 20}, {"z", false, true, false, 20},
        {"Z", true, false, false, 20},  {"y", true, false, false, 20}, {"zz", true, true, false, 20},
        {"", true, true, false, 20},    {"5", true, true, false, 20},  {"5", false, false, false, 20},
        {"", false, false, false, 20},  {"q", true, false, false, 20}, {"\x1a", true, true, false, 20},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(::testing::Message() << "key \"" << r.key << "\" allowCmd " << r.allowCmd << " Command "
                                          << r.command);
        twoEditsOneUndone();
        command = r.command;
        EXPECT_EQ(Key_Piano_Module::isShortcut(QString::fromLatin1(r.key), r.allowCmd), r.used);
        EXPECT_EQ(Declaration_Module::EVL_EDIT().byteAt(22), r.byteAfter);
        // With Command held no key plays: Command+z undoes or does nothing, never sounds.
        for (const QByteArray &packet : out.packets())
            EXPECT_NE(quint8(packet.at(0)) & 0xF0, 0x90) << packet.toHex().constData();
        newUpdateModule::UNDO_PARAM().ResetTotal();
    }
}

TEST_F(KeyboardShortcuts, PlayingKeysComeBeforeTheShortcutTable)
{
    // Without Command, z is a note even where undo is allowed: nothing is undone.
    twoEditsOneUndone();
    EXPECT_TRUE(Key_Piano_Module::isShortcut(QStringLiteral("z"), true));
    EXPECT_EQ(Declaration_Module::EVL_EDIT().byteAt(22), 20);
    EXPECT_EQ(out.packets(), QList<QByteArray>({QByteArray::fromHex("903064")}));
    // Space silences; o steps the octave.
    out.clear();
    EXPECT_TRUE(Key_Piano_Module::isShortcut(QStringLiteral(" "), false));
    EXPECT_EQ(out.packets().size(), 16);
    EXPECT_TRUE(Key_Piano_Module::isShortcut(QStringLiteral("o"), false));
    EXPECT_EQ(Key_Piano_Module::octave(), 36);
}

} // namespace
