/*
 * Checks that the menu handlers bound by App::bindMenuHandlers act on the shared edit buffer, undo
 * list and MIDI output. Before each test the fixture saves the edit buffer, clears the undo list
 * and the paced send queue, points MIDI output at a recorder and binds the handlers. Afterwards it
 * clears the queue and output, empties the handlers of the items these tests use, and puts the
 * saved buffer back, so later tests find the state they had.
 */
#include <QAction>
#include <gtest/gtest.h>

#include "app/App_MenuHandlers.h"
#include "controls/MenuBarApp.h"
#include "core/app/CommandDispatch.h"
#include "support/FakeCommandTargets.h"
#include "core/app/Declaration_Module.h"
#include "core/app/Key_Piano_Module.h"
#include "core/midi/MidiSenders.h"
#include "core/midi/PacedSendQueue.h"
#include "core/model/newUpdateModule.h"
#include "support/SwitchCases.h"

namespace {

class AppMenuHandlersTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_saved = Declaration_Module::EVL_EDIT();
        Declaration_Module::EVL_EDIT().INITIALIZE();
        newUpdateModule::UNDO_PARAM().ResetTotal();
        MIDI_Module::pacedQueue().clear();
        MIDI_Module::setOutput(&m_output);
        Key_Piano_Module::MIDI_CH() = 0; // the controllers below go out on channel 1
        App::bindMenuHandlers();
    }
    void TearDown() override
    {
        MIDI_Module::pacedQueue().clear();
        MIDI_Module::setOutput(nullptr);
        // Each item triggered here gets an empty handler again, so no bound handler is left
        // pointing at this fixture's recorder after it is gone.
        for (const char *name : {"EditUndo", "EditRedo", "ParametersSeqOnOff_A", "ParametersSeqOnOff_B",
                                 "ParametersSequencerABOnOff", "ParametersArpAOnOff7", "ParametersArpBOnOff8",
                                 "ParametersSequencerA", "ParametersSequencerB"})
            MenuBarApp::instance().setHandler(QString::fromLatin1(name), {});
        newUpdateModule::UNDO_PARAM().ResetTotal();
        Declaration_Module::EVL_EDIT() = m_saved;
    }
    // A missing or greyed action fails the test without triggering anything; the ASSERT macros
    // return from this helper only, so the calling test goes on.
    void trigger(const char *name)
    {
        QAction *a = MenuBarApp::instance().action(QString::fromLatin1(name));
        ASSERT_NE(a, nullptr);
        ASSERT_TRUE(a->isEnabled()) << name;
        a->trigger();
    }

    RecordingMidiOutput m_output;
    V2_program m_saved;
};

TEST_F(AppMenuHandlersTest, UndoAndRedoWorkOnTheEditBuffer)
{
    const int before = Declaration_Module::EVL_EDIT().byteAt(22);
    // The undo entry is taken before the byte changes, so undo is expected to bring back the value
    // held at that moment.
    newUpdateModule::UNDO_PARAM().Add_Data(QStringLiteral("CUTOFF"));
    // The new value always differs from the old one: 99, or 98 when byte 22 already holds 99, so
    // both undo and redo show a change.
    Declaration_Module::EVL_EDIT().setByteAt(22, before == 99 ? 98 : 99);
    const int after = Declaration_Module::EVL_EDIT().byteAt(22);

    trigger("EditUndo");
    EXPECT_EQ(Declaration_Module::EVL_EDIT().byteAt(22), before);
    trigger("EditRedo");
    EXPECT_EQ(Declaration_Module::EVL_EDIT().byteAt(22), after);
    // The captions of this menu bar stay plain.
    EXPECT_EQ(MenuBarApp::instance().action("EditUndo")->text(), "Undo");
}

// The same commands as the digit keys and the main window's Sequencer menu.
TEST_F(AppMenuHandlersTest, SequencerAndArpeggiatorTogglesFollowEachLayersState)
{
    for (const SwitchCases::Case &c : SwitchCases::cases()) {
        const QString item = SwitchCases::appMenuItem(c.key);
        SCOPED_TRACE(item.toStdString() + " from " + ::testing::PrintToString(c.before));
        SwitchCases::setState(c.before);
        m_output.clear();
        trigger(item.toLatin1().constData());
        EXPECT_EQ(SwitchCases::sentNrpns(m_output), c.sent);
        EXPECT_EQ(SwitchCases::currentState(), c.after);
        // No toggle, in any case, leaves an entry on the undo list.
        EXPECT_EQ(newUpdateModule::UNDO_PARAM().undoCount(), 0);
    }
}

TEST_F(AppMenuHandlersTest, ShowSequencerOpensTheLayersWindowOnceThereIsOne)
{
    // Nothing to open yet: the items are enabled all the same and do nothing.
    trigger("ParametersSequencerA");
    // Layer numbers are collected in call order, so A then B is expected as 0 then 1.
    QList<qint64> shown;
    FakeCommandTargets targets;
    targets.showSequencer = [&shown](Layer layer) { shown << layerNumber(layer); };
    trigger("ParametersSequencerA");
    trigger("ParametersSequencerB");
    EXPECT_EQ(shown, (QList<qint64>{0, 1}));
}

TEST_F(AppMenuHandlersTest, CommandsOfLaterWindowsStayGreyed)
{
    for (const char *name : {"VoiceOSCCLOCK", "VoiceCONTROLS"})
        EXPECT_FALSE(MenuBarApp::instance().action(QString::fromLatin1(name))->isEnabled()) << name;
}

} // namespace
