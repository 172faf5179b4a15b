/*
 * Drives the Ver_2_Module switches against a zeroed edit buffer, a recording MIDI output, fake
 * switch hooks and fake parameter displays. The switches covered are sequencer on/off,
 * arpeggiator, edit layer and the two sync flags. Every hook and display call appends a line to
 * events, so each test checks what was asked of the runner, button, selector, sync boxes and
 * panels, and in what order. It also checks the edit buffer bytes and the NRPN packets sent. SetUp
 * and TearDown reset the channel, current layer, sync flags and paced queue so no test sees
 * another's state.
 */
#include "core/app/Declaration_Module.h"
#include "core/app/Session.h"
#include "core/app/Key_Piano_Module.h"
#include "core/midi/MidiSenders.h"
#include "core/midi/PacedSendQueue.h"
#include "core/midi/RecordingMidiOutput.h"
#include "core/model/ProgramLayout.h"
#include "core/model/Ver_2_Module.h"
#include "core/model/Ver_2_Module_Switches.h"
#include "support/FakeParameterDisplays.h"
#include "support/FakeSwitchHooks.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <functional>
#include <optional>

using namespace Ver_2_Module;
using Declaration_Module::EVL_EDIT;

namespace {

// Builds the four control changes of one NRPN on status 0xB0 + channel: 0x63 with the number's
// first hex byte, 0x62 with its second, then 0x06 and 0x26 with the value's two bytes; nrpn(0,
// "0124", "0001") gives B0 63 01, B0 62 24, B0 06 00, B0 26 01.
QList<QByteArray> nrpn(int channel, const char *msbLsb, const char *valueHex)
{
    const QByteArray status(1, char(0xB0 + channel));
    const QByteArray number = QByteArray::fromHex(msbLsb);
    const QByteArray value = QByteArray::fromHex(valueHex);
    return {status + char(0x63) + number.left(1), status + char(0x62) + number.mid(1, 1),
            status + char(0x06) + value.left(1), status + char(0x26) + value.mid(1, 1)};
}

// Records what the switches ask of the windows and the sequencer clock, and every MIDI packet.
class SwitchesTest : public ::testing::Test {
protected:
    // The parameter change finds the arpeggiator switch's panel in the table.
    static void SetUpTestSuite()
    {
        // Loading only when the first entry is empty keeps a table that another suite already
        // loaded.
        if (!ParV[0])
            Load_X6_Parameters();
    }
    void SetUp() override
    {
        MIDI_Module::pacedQueue().clear();
        Key_Piano_Module::MIDI_CH() = 0;
        MIDI_Module::setOutput(&out);
        // An all-zero image puts both arpeggiator bytes, 136 for A and 1160 for B, at 0 unless a
        // test sets them.
        EVL_EDIT().SetData(QByteArray(ProgramLayout::ImageSize, '\0'));
        EVL_EDIT().SequencerState_A = EVL_EDIT().SequencerState_B = 0;
        Cur_Layer() = Layer::A;
        PAR_SYNC() = PadLayer_SYNC() = false;

        // Each hook appends one line to events, so the tests compare both what was asked and the
        // order it was asked in.
        hooks.onShowCurrentLayer = [this](Layer layer) { events << QStringLiteral("selector %1").arg(layerNumber(layer)); };
        hooks.onShowSequencerButton = [this](Layer layer, qint64 state) {
            events << QStringLiteral("button %1 %2").arg(layerNumber(layer)).arg(state);
        };
        hooks.onStartRunner = [this](Layer layer) { events << QStringLiteral("start %1").arg(layerNumber(layer)); };
        hooks.onStopRunner = [this](Layer layer) { events << QStringLiteral("stop %1").arg(layerNumber(layer)); };
        syncBoxes = addSyncBoxes([this] {
            events << QStringLiteral("boxes par %1 pad %2").arg(PAR_SYNC()).arg(PadLayer_SYNC());
        });
        // The parameter change shows the value on the switch's panel of its layer.
        displays->onGroupSetValue = [this](Layer layer, qint64 group, qint64 index, qint64 value) {
            events << QStringLiteral("param %1 %2 (layer %3 panel %4)").arg(index).arg(value).arg(layerNumber(layer)).arg(group);
        };
    }
    void TearDown() override
    {
        syncBoxes.reset();
        MIDI_Module::pacedQueue().clear();
        MIDI_Module::setOutput(nullptr);
        Key_Piano_Module::MIDI_CH() = 0;
        Cur_Layer() = Layer::A;
        PAR_SYNC() = PadLayer_SYNC() = false;
    }

    RecordingMidiOutput out;
    FakeSwitchHooks hooks;
    QStringList events;
    Registration syncBoxes;
    // Optional so that a test can destroy the fake displays and run with no panel.
    std::optional<FakeParameterDisplays> displays{std::in_place};
};

TEST_F(SwitchesTest, SequencerOnSwitchesTheArpeggiatorOffAndSends)
{
    EVL_EDIT().setByteAt(136, 1);
    Set_Sequencer_OnOff(Layer::A, 1, true);
    EXPECT_EQ(EVL_EDIT().SequencerState_A, 1);
    EXPECT_EQ(EVL_EDIT().SequencerState_B, 0);
    EXPECT_EQ(EVL_EDIT().byteAt(136), 0);
    // The arpeggiator is switched off through the parameter change between the runner start and
    // the button update, yet that change adds no packet.
    EXPECT_EQ(events, QStringList({"start 0", "param 136 0 (layer 0 panel 13)", "button 0 1"}));
    EXPECT_EQ(out.packets(), nrpn(0, "0124", "0001")) << "only the sequencer switch is sent";
}

TEST_F(SwitchesTest, SequencerOffLeavesTheArpeggiatorAndSendsNothingWhenAsked)
{
    EVL_EDIT().SequencerState_B = 1;
    EVL_EDIT().setByteAt(1160, 1);
    // Switching off with sending off stops the runner and updates the button but leaves layer B's
    // arpeggiator byte at 1.
    Set_Sequencer_OnOff(Layer::B, 0, false);
    EXPECT_EQ(EVL_EDIT().SequencerState_B, 0);
    EXPECT_EQ(EVL_EDIT().byteAt(1160), 1);
    EXPECT_EQ(events, QStringList({"stop 1", "button 1 0"}));
    EXPECT_TRUE(out.packets().isEmpty());
}

// A received sequencer switch is applied with sending off.
TEST_F(SwitchesTest, ReceivedLayerBSequencerSwitch)
{
    EVL_EDIT().setByteAt(136, 1);
    EVL_EDIT().setByteAt(1160, 1);
    // Switching layer B's sequencer on clears only byte 1160, which is layer B's counterpart of
    // byte 136.
    Set_Sequencer_OnOff(Layer::B, 1, false);
    EXPECT_EQ(EVL_EDIT().SequencerState_B, 1);
    EXPECT_EQ(EVL_EDIT().byteAt(1160), 0);
    EXPECT_EQ(EVL_EDIT().byteAt(136), 1) << "layer A's arpeggiator stays";
    EXPECT_EQ(events, QStringList({"start 1", "param 1160 0 (layer 1 panel 13)", "button 1 1"}));
    EXPECT_TRUE(out.packets().isEmpty());
}

struct NrpnCase {
    const char *name;
    std::function<void()> run;
    int channel;
    QList<QByteArray> expected;
};

TEST_F(SwitchesTest, NrpnBytes)
{
    // Sequencer switches go as NRPN 0x01 0x24 for A and 0x11 0x24 for B, with the state as the
    // value; 600 and 2^40 both go as 0. The edit layer goes as 0x20 0x5E with 0 for A and 1 for B.
    const NrpnCase cases[] = {
        {"sequencer A on", [] { Set_Sequencer_OnOff(Layer::A, 1, true); }, 0, nrpn(0, "0124", "0001")},
        {"sequencer A off", [] { Set_Sequencer_OnOff(Layer::A, 0, true); }, 0, nrpn(0, "0124", "0000")},
        {"sequencer B on", [] { Set_Sequencer_OnOff(Layer::B, 1, true); }, 0, nrpn(0, "1124", "0001")},
        {"sequencer B off", [] { Set_Sequencer_OnOff(Layer::B, 0, true); }, 0, nrpn(0, "1124", "0000")},
        {"layer numbered 1 is B", [] { Set_Sequencer_OnOff(layerFromNumber(1).value(), 1, true); }, 0, nrpn(0, "1124", "0001")},
        {"state as given", [] { Set_Sequencer_OnOff(Layer::A, 2, true); }, 0, nrpn(0, "0124", "0002")},
        {"state beyond 511 goes as 0", [] { Set_Sequencer_OnOff(Layer::A, 600, true); }, 0, nrpn(0, "0124", "0000")},
        {"huge state goes as 0", [] { Set_Sequencer_OnOff(Layer::B, qint64(1) << 40, true); }, 0, nrpn(0, "1124", "0000")},
        {"edit layer A", [] { Set_Current_Layer(Layer::A, true); }, 0, nrpn(0, "205e", "0000")},
        {"edit layer B", [] { Set_Current_Layer(Layer::B, true); }, 0, nrpn(0, "205e", "0001")},
        {"edit layer B on channel 10", [] { Set_Current_Layer(Layer::B, true); }, 9, nrpn(9, "205e", "0001")},
        {"sequencer on channel 16", [] { Set_Sequencer_OnOff(Layer::A, 1, true); }, 15, nrpn(15, "0124", "0001")},
        {"arpeggiator alone sends nothing", [] { Set_Arp_OnOff(Layer::A, 0); }, 0, {}},
        {"sync flags send nothing", [] { set_PAR_SYNC(true); set_PAD_SYNC(true); }, 0, {}},
    };
    for (const NrpnCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared per case so each expectation sees only the packets of its own run.
        out.clear();
        // The status byte's low nibble follows MIDI_CH: 9 gives 0xB9 (channel 10), 15 gives 0xBF.
        Key_Piano_Module::MIDI_CH() = c.channel;
        c.run();
        EXPECT_EQ(out.packets(), c.expected);
    }
}

TEST_F(SwitchesTest, CurrentLayerWithoutSending)
{
    // Without sending, the selection sets both Cur_Layer and the edit buffer's EditB_ON and shows
    // the selector once.
    Set_Current_Layer(Layer::B, false);
    EXPECT_EQ(Cur_Layer(), Layer::B);
    EXPECT_EQ(EVL_EDIT().EditB_ON, Layer::B);
    EXPECT_EQ(events, QStringList({"selector 1"}));
    EXPECT_TRUE(out.packets().isEmpty());

    Set_Current_Layer(Layer::A, false);
    EXPECT_EQ(Cur_Layer(), Layer::A);
    EXPECT_EQ(EVL_EDIT().EditB_ON, Layer::A);
}

// Selecting the layer already selected still shows it and stores it; the layer later picks a
// window. (A received layer number other than 0 or 1 never gets here: see ReceivedParameters.)
TEST_F(SwitchesTest, SelectingTheSameLayerAgainShowsItAgain)
{
    // B twice, then A twice: each call, whether it changes the layer or not, adds one selector
    // line, four in all.
    for (Layer layer : {Layer::B, Layer::B, Layer::A, Layer::A}) {
        Set_Current_Layer(layer, false);
        EXPECT_EQ(Cur_Layer(), layer);
        EXPECT_EQ(EVL_EDIT().EditB_ON, layer);
        EXPECT_EQ(events.last(), QStringLiteral("selector %1").arg(layerNumber(layer)));
    }
    EXPECT_EQ(events.size(), 4);
    EXPECT_TRUE(out.packets().isEmpty());
}

TEST_F(SwitchesTest, LayerNames)
{
    EXPECT_EQ(LayerName(Layer::A), "Layer A");
    EXPECT_EQ(LayerName(Layer::B), "Layer B");
}

TEST_F(SwitchesTest, AtMostOneSyncFlag)
{
    // Setting one flag clears the other, and clearing one leaves both false. Each call refreshes
    // the boxes once, after both flags hold their final values, as the recorded flag pairs show.
    set_PAR_SYNC(true);
    EXPECT_TRUE(PAR_SYNC());
    EXPECT_FALSE(PadLayer_SYNC());
    set_PAD_SYNC(true);
    EXPECT_FALSE(PAR_SYNC());
    EXPECT_TRUE(PadLayer_SYNC());
    set_PAR_SYNC(false);
    EXPECT_FALSE(PAR_SYNC());
    EXPECT_FALSE(PadLayer_SYNC());
    // The boxes are refreshed after both flags are set.
    EXPECT_EQ(events, QStringList({"boxes par 1 pad 0", "boxes par 0 pad 1", "boxes par 0 pad 0"}));
}

// Every sync box refresh registered runs, in the order they registered, until its registration
// goes; one registered in an earlier session (a panel of an earlier test, the program's windows as
// its session goes at quit) is not run in a later one, and going then takes nothing from it.
TEST_F(SwitchesTest, EverySyncBoxRegisteredIsRefreshedUntilItsRegistrationGoes)
{
    std::optional<Registration> earlier;
    {
        SessionScope first;
        // Registered inside a session that ends when the block closes, so it belongs to an earlier
        // session than the checks below.
        earlier = addSyncBoxes([this] { events << QStringLiteral("earlier"); });
    }
    {
        Registration second = addSyncBoxes([this] { events << QStringLiteral("second"); });
        // After the move the refresh keeps running, and it is gone once this block closes.
        Registration moved = std::move(second);
        set_PAR_SYNC(true);
        // The fixture's refresh registered in SetUp runs first, then second; the earlier session's
        // refresh does not run.
        EXPECT_EQ(events, QStringList({"boxes par 1 pad 0", "second"}));
        events.clear();
        // Dropping the earlier session's registration leaves this session's refreshes registered.
        earlier.reset();
        EXPECT_TRUE(hasSyncBoxes());
        set_PAD_SYNC(true);
        EXPECT_EQ(events, QStringList({"boxes par 0 pad 1", "second"}));
        events.clear();
    }
    syncBoxes.reset();
    EXPECT_FALSE(hasSyncBoxes());
    // With every registration gone, a flag change runs no refresh.
    set_PAR_SYNC(false);
    EXPECT_TRUE(events.isEmpty());
}

// The arpeggiator switch writes 0 or 1, then hands the value as given to the parameter change.
TEST_F(SwitchesTest, SetArpHandsTheGivenValueOn)
{
    // With 5 given, byte 1160 reads 5 afterwards and the display gets 5 for index 1160 on layer
    // 1's panel 13.
    EVL_EDIT().SetArp(Layer::B, 5);
    EXPECT_EQ(events, QStringList({"param 1160 5 (layer 1 panel 13)"}));
    EXPECT_EQ(EVL_EDIT().byteAt(1160), 5);

    events.clear();
    EVL_EDIT().SetArp(Layer::A, 0);
    EXPECT_EQ(events, QStringList({"param 136 0 (layer 0 panel 13)"}));

    // One layer picks both the byte and the parameter change.
    events.clear();
    EVL_EDIT().SetArp(Layer::B, 0);
    EXPECT_EQ(events, QStringList({"param 1160 0 (layer 1 panel 13)"}));
}

TEST_F(SwitchesTest, SetArpWithNoPanelToShowItStoresTheValue)
{
    // Destroying the fake displays leaves no panel to show the arpeggiator on.
    displays.reset();
    EVL_EDIT().SetArp(Layer::B, 5);
    EXPECT_EQ(EVL_EDIT().byteAt(1160), 5);
    EVL_EDIT().SetArp(Layer::A, 0);
    EXPECT_EQ(EVL_EDIT().byteAt(136), 0);
}

TEST_F(SwitchesTest, NoHooksInstalledStillSwitches)
{
    // With null hooks installed for this scope and the fixture's sync boxes gone, the switches
    // still change the state, and no callback records an event.
    SwitchHooksInstallation none{nullptr};
    syncBoxes.reset();
    Set_Sequencer_OnOff(Layer::A, 1, false);
    Set_Current_Layer(Layer::B, false);
    set_PAD_SYNC(true);
    EXPECT_EQ(EVL_EDIT().SequencerState_A, 1);
    EXPECT_EQ(Cur_Layer(), Layer::B);
    EXPECT_TRUE(PadLayer_SYNC());
}

} // namespace
