// The program's receive targets: installed by the start-up, gone with the main window, and what
// received MIDI drives reaches the windows that are there (the header strip, the V-Piano window,
// the MIDI setup window), the sequencer runners and the instrument, and makes no window.
#include "ShellFixture.h"
#include "app/HookList.h"
#include "controls/GrandPiano_Class.h"
#include "controls/MIDIIndicator.h"
#include "core/app/Gate_Module.h"
#include "core/app/Key_Piano_Module.h"
#include "core/app/Session.h"
#include "core/midi/MIDI_Module_Receive.h"
#include "core/midi/N_o_t_e_s.h"
#include "core/midi/Ver2Sysex.h"
#include "editor/EditX.h"
#include "editor/MIDI_IO.h"
#include "editor/TopFrame.h"
#include "sequencer/SeqEdit.h"
#include "tools/VPiano.h"

#include <QLabel>
#include <QTest>

namespace {

using AppReceiveTargetsTest = ShellFixture;

TEST_F(AppReceiveTargetsTest, TheStartUpInstallsThemAndTheMainWindowTakesThemAlong)
{
    ASSERT_EQ(MIDI_Module::ReceiveTargets::installed(), nullptr);
    startApp();
    EXPECT_NE(MIDI_Module::ReceiveTargets::installed(), nullptr);
    EXPECT_TRUE(HookList::isInstalled(QStringLiteral("MIDI_Module::ReceiveTargets")));
    window.reset();
    EXPECT_EQ(MIDI_Module::ReceiveTargets::installed(), nullptr);
    EXPECT_FALSE(HookList::isInstalled(QStringLiteral("MIDI_Module::ReceiveTargets")));
}

TEST_F(AppReceiveTargetsTest, ReceivedMidiReachesTheWindowsThatAreThereAndMakesNone)
{
    startApp();
    auto *main = qobject_cast<EditX *>(window.get());
    ASSERT_NE(main, nullptr);
    auto *strip = qobject_cast<TopFrame *>(main->DSPL());
    ASSERT_NE(strip, nullptr);
    // Notes below are on the on-screen keyboard's channel, the first.
    Key_Piano_Module::MIDI_CH() = 0;

    {
        SCOPED_TRACE("the lamps are the main window's header strip's");
        MIDI_Module::receiveSynthPacket(QByteArray::fromHex("d000"));
        EXPECT_TRUE(strip->M_INDI()->M_IN);
        MIDI_Module::receiveKeyboardPacket(QByteArray::fromHex("d000"));
        EXPECT_TRUE(strip->M_INDI()->M_KBD);
    }
    {
        SCOPED_TRACE("notes make neither the V-Piano window nor the step editor");
        ASSERT_EQ(VPiano::existing(), nullptr);
        ASSERT_EQ(SeqEdit::existing(), nullptr);
        Key_Piano_Module::VPiano_Win() = true;
        Gate_Module::SeqEdit_Win() = true;
        MIDI_Module::receiveSynthPacket(QByteArray::fromHex("903c64"));
        MIDI_Module::receiveKeyboardPacket(QByteArray::fromHex("903d64"));
        Key_Piano_Module::VPiano_Win() = false;
        Gate_Module::SeqEdit_Win() = false;
        EXPECT_EQ(VPiano::existing(), nullptr);
        EXPECT_EQ(SeqEdit::existing(), nullptr);
    }
    {
        SCOPED_TRACE("notes from either input light and clear the V-Piano window's keys");
        VPiano *piano = VPiano::instance();
        ASSERT_TRUE(Key_Piano_Module::VPiano_Win());
        const struct
        {
            void (*receive)(const QByteArray &);
            int note;
            const char *on;
            const char *off;
        } inputs[] = {{MIDI_Module::receiveSynthPacket, 60, "903c64", "803c00"},
                      {MIDI_Module::receiveKeyboardPacket, 62, "903e64", "803e00"}};
        for (const auto &input : inputs) {
            SCOPED_TRACE(input.note);
            const auto key = std::size_t(input.note - piano->Transp);
            input.receive(QByteArray::fromHex(input.on));
            EXPECT_TRUE(piano->GrandP()->KON[key]);
            input.receive(QByteArray::fromHex(input.off));
            EXPECT_FALSE(piano->GrandP()->KON[key]);
        }
        delete piano;
        Key_Piano_Module::VPiano_Win() = false;
    }
    {
        SCOPED_TRACE("a clock moves each running layer on");
        for (Layer layer : BothLayers) {
            SCOPED_TRACE(layerNumber(layer));
            LayerState &state = session().layers[layer];
            state.running = true;
            state.pos = 0;
            MIDI_Module::receiveSynthPacket(QByteArray::fromHex("f8"));
            EXPECT_EQ(state.pos, 1);
            state.running = false;
        }
    }
    {
        SCOPED_TRACE("the poll shows \"Not Connected\" and asks the instrument for its globals");
        session().onLine.ON_LINE = true;
        recorded.clear();
        MIDI_Module::Poll();
        MIDI_IO *setup = MIDI_IO::existing();
        ASSERT_NE(setup, nullptr);
        EXPECT_EQ(setup->StatC()->text(), QStringLiteral("Not Connected"));
        EXPECT_FALSE(session().onLine.ON_LINE);
        EXPECT_TRUE(QTest::qWaitFor([this] { return recorded.packets().contains(Ver2Sysex::globalRequest()); }, 5000))
            << recorded.packets().size() << " packets";
    }
    {
        SCOPED_TRACE("on line again, the MIDI setup window's status line says so");
        N_o_t_e_s::setOnLine(true);
        EXPECT_TRUE(MIDI_IO::existing()->StatC()->text().endsWith(QStringLiteral("ON-LINE")));
        session().onLine.ON_LINE = false;
    }
}

} // namespace
