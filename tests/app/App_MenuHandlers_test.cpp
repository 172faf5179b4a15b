#include <QAction>
#include <gtest/gtest.h>

#include "app/App_MenuHandlers.h"
#include "app/MenuBarApp.h"
#include "app/core/Declaration_Module.h"
#include "model/ProgramServices.h"
#include "model/newUpdateModule.h"

namespace {

class AppMenuHandlersTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_saved = Declaration_Module::EVL_EDIT;
        Declaration_Module::EVL_EDIT.INITIALIZE();
        newUpdateModule::UNDO_PARAM.ResetTotal();
        // Stands in for the sequencer switch: stores the state as the real one does.
        ProgramServices::setSequencerSwitch([this](int layer, int state, bool send) {
            m_calls.push_back({layer, state, send});
            (layer == 0 ? Declaration_Module::EVL_EDIT.SequencerState_A
                        : Declaration_Module::EVL_EDIT.SequencerState_B) = state;
        });
        App::bindMenuHandlers();
    }
    void TearDown() override
    {
        ProgramServices::setSequencerSwitch({});
        for (const char *name : {"EditUndo", "EditRedo", "ParametersSeqOnOff_A", "ParametersSeqOnOff_B",
                                 "ParametersSequencerABOnOff"})
            MenuBarApp::instance().setHandler(QString::fromLatin1(name), {});
        newUpdateModule::UNDO_PARAM.ResetTotal();
        Declaration_Module::EVL_EDIT = m_saved;
    }
    void trigger(const char *name)
    {
        QAction *a = MenuBarApp::instance().action(QString::fromLatin1(name));
        ASSERT_NE(a, nullptr);
        ASSERT_TRUE(a->isEnabled()) << name;
        a->trigger();
    }

    struct Call
    {
        int layer, state;
        bool send;
        bool operator==(const Call &o) const { return layer == o.layer && state == o.state && send == o.send; }
    };
    std::vector<Call> m_calls;
    V2_program m_saved;
};

TEST_F(AppMenuHandlersTest, UndoAndRedoWorkOnTheEditBuffer)
{
    const int before = Declaration_Module::EVL_EDIT.byteAt(22);
    newUpdateModule::UNDO_PARAM.Add_Data(QStringLiteral("CUTOFF"));
    Declaration_Module::EVL_EDIT.setByteAt(22, before == 99 ? 98 : 99);
    const int after = Declaration_Module::EVL_EDIT.byteAt(22);

    trigger("EditUndo");
    EXPECT_EQ(Declaration_Module::EVL_EDIT.byteAt(22), before);
    trigger("EditRedo");
    EXPECT_EQ(Declaration_Module::EVL_EDIT.byteAt(22), after);
    // The captions of this menu bar stay plain.
    EXPECT_EQ(MenuBarApp::instance().action("EditUndo")->text(), "Undo");
}

TEST_F(AppMenuHandlersTest, SequencerTogglesFollowEachLayersState)
{
    Declaration_Module::EVL_EDIT.SequencerState_A = 1;
    Declaration_Module::EVL_EDIT.SequencerState_B = 0;
    trigger("ParametersSequencerABOnOff");
    EXPECT_EQ(m_calls, (std::vector<Call>{{0, 0, true}, {1, 1, true}}));

    m_calls.clear();
    trigger("ParametersSeqOnOff_A");
    trigger("ParametersSeqOnOff_B");
    EXPECT_EQ(m_calls, (std::vector<Call>{{0, 1, true}, {1, 0, true}}));
}

TEST_F(AppMenuHandlersTest, CommandsOfLaterWindowsStayGreyed)
{
    for (const char *name : {"VoiceOSCCLOCK", "VoiceCONTROLS", "ParametersSequencerA", "ParametersSequencerB",
                             "ParametersArpAOnOff7", "ParametersArpBOnOff8"})
        EXPECT_FALSE(MenuBarApp::instance().action(QString::fromLatin1(name))->isEnabled()) << name;
}

} // namespace
