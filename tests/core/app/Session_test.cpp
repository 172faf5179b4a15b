#include "core/app/Session.h"

#include "core/app/Additions_Module.h"
#include "core/app/Declaration_Module.h"
#include "core/app/Declarations.h"
#include "core/app/Key_Piano_Module.h"
#include "core/app/Key_Play_Module.h"
#include "core/app/Prefer_Module.h"
#include "core/app/Seq_Module.h"
#include "core/midi/MIDI_Module_Receive.h"
#include "core/model/ModuleNew.h"
#include "core/model/ProgramLayout.h"
#include "core/model/V2_program.h"
#include "core/model/Ver_2_Module_Switches.h"
#include "core/model/newUpdateModule.h"

#include "support/FakeDragTargets.h"
#include "support/FakeParameterDisplays.h"
#include "support/FakePlayingHooks.h"
#include "support/FakeSequencerWindows.h"
#include "support/FakeSwitchHooks.h"

#include <gtest/gtest.h>

#include <optional>

// Each layer has its own runner state, reached by the layer.
TEST(SessionTest, EachLayerHasItsOwnState)
{
    LayerStates layers;
    layers[Layer::B].running = true;
    layers[Layer::B].pos = 7;
    layers[Layer::A].shown = 3;
    EXPECT_FALSE(layers[Layer::A].running);
    EXPECT_EQ(layers[Layer::A].pos, 0);
    EXPECT_EQ(layers[Layer::B].shown, 0);
    EXPECT_TRUE(layers[Layer::B].running);
    EXPECT_EQ(layers[Layer::B].pos, 7);
    EXPECT_EQ(layers[Layer::A].shown, 3);
}

// A scope's session is the one in use while it lives: it starts as the program's does, what is
// done to it stays in it, and the session before it is in use again after it.
TEST(SessionTest, AScopeIsInUseWhileItLivesAndStartsFresh)
{
    Session &outer = session();
    outer.receive.PAR_ON = MIDI_Module::PairsQueued;
    outer.layers[Layer::A].running = true;
    outer.exchange.EXCH_ENA = true;
    {
        SessionScope scope;
        EXPECT_EQ(&session(), &scope.get());
        const Session &inner = session();
        EXPECT_EQ(inner.receive.PAR_MSB, MIDI_Module::NoNumber);
        EXPECT_EQ(inner.receive.PAR_LSB, MIDI_Module::NoNumber);
        EXPECT_EQ(inner.receive.PAR_ON, MIDI_Module::NoWork);
        EXPECT_TRUE(inner.receive.PRMC.isEmpty());
        EXPECT_EQ(inner.receive.parameterTimer, nullptr);
        EXPECT_FALSE(inner.layers[Layer::A].running);
        EXPECT_FALSE(inner.layers[Layer::B].running);
        EXPECT_EQ(inner.exchange.Exch_Bn_A, -1);
        EXPECT_EQ(inner.exchange.Exch_Bn_B, -1);
        EXPECT_FALSE(inner.exchange.EXCH_ENA);
        EXPECT_EQ(inner.exchange.EXCH_PROG_A, nullptr);
        session().receive.PAR_ON = MIDI_Module::SlotChanged;
    }
    EXPECT_EQ(&session(), &outer);
    EXPECT_EQ(outer.receive.PAR_ON, MIDI_Module::PairsQueued);
    EXPECT_TRUE(outer.layers[Layer::A].running);
    EXPECT_TRUE(outer.exchange.EXCH_ENA);
}

// The receive path works on the session in use: a packet received in one session leaves the
// other as it was.
TEST(SessionTest, TheReceivePathWorksOnTheSessionInUse)
{
    Session &outer = session();
    {
        SessionScope scope;
        const char nrpn[] = {char(0xB0), 99, 1, char(0xB0), 98, 2, char(0xB0), 6, 0, char(0xB0), 38, 5};
        MIDI_Module::SepMess(QByteArray(nrpn, sizeof nrpn));
        ASSERT_EQ(scope.get().receive.PRMC.Count(), 1);
        EXPECT_EQ(scope.get().receive.PRMC.A(0), 130);
        EXPECT_EQ(scope.get().receive.PRMC.B(0), 5);
        EXPECT_EQ(scope.get().receive.PAR_ON, MIDI_Module::PairsQueued);
    }
    EXPECT_TRUE(outer.receive.PRMC.isEmpty());
    EXPECT_EQ(outer.receive.PAR_MSB, MIDI_Module::NoNumber);
    EXPECT_EQ(outer.receive.PAR_ON, MIDI_Module::NoWork);
}

// The programs, flags and editor state of a run live in its session: a new scope starts with an
// empty edit buffer and bank store, no undo step and every switch and flag at its start value,
// and what the scope changed is gone once the session before it is in use again.
TEST(SessionTest, TheProgramsAndFlagsOfTheRunStartFreshInEachScope)
{
    const QByteArray image(ProgramLayout::ImageSize, '\x05');
    Declaration_Module::EVL_EDIT().SetData(image);
    Declaration_Module::V2_PROG()[2][7].SetData(image);
    Ver_2_Module::PAR_SYNC() = true;
    ModuleNew::CurParNo(Layer::B) = 9;
    Key_Piano_Module::MIDI_CH() = 5;
    Declarations::GONOT() = true;
    Seq_Module::SeqGFunUndo().append(QByteArray("x"));
    {
        SessionScope scope;
        EXPECT_TRUE(Declaration_Module::EVL_EDIT().image().isNull());
        EXPECT_TRUE(Declaration_Module::V2_PROG()[2][7].image().isNull());
        EXPECT_EQ(newUpdateModule::UNDO_PARAM().undoCount(), 0);
        EXPECT_EQ(Ver_2_Module::Cur_Layer(), Layer::A);
        EXPECT_FALSE(Ver_2_Module::PAR_SYNC());
        EXPECT_FALSE(Ver_2_Module::PadLayer_SYNC());
        EXPECT_EQ(ModuleNew::CurParNo(Layer::B), 0);
        EXPECT_EQ(Key_Piano_Module::MIDI_CH(), 0);
        EXPECT_FALSE(Declarations::GONOT());
        EXPECT_EQ(Prefer_Module::Pref_Control()[0], 1) << "the wheel works before any settings file is read";
        EXPECT_TRUE(Seq_Module::SeqGFunUndo().isEmpty());
        EXPECT_EQ(session().mainView.Display_Type, MainView::None);
        EXPECT_TRUE(session().mainView.Block_Ed);
        EXPECT_FALSE(Additions_Module::QUITED());
        Declaration_Module::EVL_EDIT().SetData(QByteArray(ProgramLayout::ImageSize, '\x01'));
        Key_Piano_Module::MIDI_CH() = 9;
    }
    EXPECT_EQ(Declaration_Module::EVL_EDIT().image(), image);
    EXPECT_EQ(Declaration_Module::V2_PROG()[2][7].image(), image);
    EXPECT_TRUE(Ver_2_Module::PAR_SYNC());
    EXPECT_EQ(ModuleNew::CurParNo(Layer::B), 9);
    EXPECT_EQ(Key_Piano_Module::MIDI_CH(), 5);
    EXPECT_TRUE(Declarations::GONOT());
    EXPECT_EQ(Seq_Module::SeqGFunUndo().size(), 1);
}

// The windows a session's start-up installs are that session's: a new scope starts with none,
// what is installed in it goes with it, and an installation of an earlier session that goes
// while a later one is in use leaves the later one's in place.
TEST(SessionTest, TheInstalledWindowsAreTheSessions)
{
    FakeDragTargets outerTargets;
    FakeSequencerWindows outerWindows;
    FakeParameterDisplays outerDisplays;
    std::optional<FakeDragTargets> earlierTargets;
    std::optional<FakeSequencerWindows> earlierWindows;
    std::optional<FakeParameterDisplays> earlierDisplays;
    {
        SessionScope scope;
        EXPECT_EQ(DragTargets::targets(), nullptr);
        EXPECT_EQ(DragTargets::Library(), nullptr);
        EXPECT_EQ(SequencerWindows::installed(), nullptr);
        EXPECT_EQ(ParameterDisplays::Panels::installed(), nullptr);
        earlierTargets.emplace();
        earlierWindows.emplace();
        earlierDisplays.emplace();
        EXPECT_EQ(DragTargets::targets(), &*earlierTargets);
        EXPECT_EQ(SequencerWindows::installed(), &*earlierWindows);
        EXPECT_EQ(ParameterDisplays::Panels::installed(), &*earlierDisplays);
    }
    EXPECT_EQ(DragTargets::targets(), &outerTargets);
    EXPECT_EQ(SequencerWindows::installed(), &outerWindows);
    EXPECT_EQ(ParameterDisplays::Panels::installed(), &outerDisplays);
    earlierTargets.reset();
    earlierWindows.reset();
    earlierDisplays.reset();
    EXPECT_EQ(DragTargets::targets(), &outerTargets);
    EXPECT_EQ(SequencerWindows::installed(), &outerWindows);
    EXPECT_EQ(ParameterDisplays::Panels::installed(), &outerDisplays);
}

// What the panels and windows installed to follow the switches and keyboard playing is the
// session's: a new scope starts with none of it, and the session before has its own back
// after.
TEST(SessionTest, TheSwitchAndPlayingHooksAreTheSessions)
{
    int shown = 0;
    FakeSwitchHooks switches;
    switches.onStartRunner = [&](Layer) { ++shown; };
    FakePlayingHooks playing;
    playing.onShowStatus = [&](const QString &) { ++shown; };
    {
        SessionScope scope;
        EXPECT_EQ(Ver_2_Module::SwitchHooks::installed(), nullptr);
        EXPECT_EQ(Key_Play_Module::Hooks::installed(), nullptr);
        FakeSwitchHooks innerSwitches;
        FakePlayingHooks innerPlaying;
        EXPECT_EQ(innerSwitches.before(), nullptr);
        EXPECT_EQ(innerPlaying.before(), nullptr);
    }
    ASSERT_EQ(Ver_2_Module::SwitchHooks::installed(), &switches);
    ASSERT_EQ(Key_Play_Module::Hooks::installed(), &playing);
    Ver_2_Module::Set_Sequencer_OnOff(Layer::A, 1, false);
    Key_Play_Module::PlayNoteON(QStringLiteral("p"));
    EXPECT_EQ(shown, 2);
}
