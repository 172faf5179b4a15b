#include "app/core/Session.h"

#include "midi/MIDI_Module_Receive.h"
#include "model/V2_program.h"

#include <gtest/gtest.h>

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
