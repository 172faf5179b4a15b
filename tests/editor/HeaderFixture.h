#pragma once

#include "core/app/Bank_Module.h"
#include "core/app/CommandDispatch.h"
#include "core/app/Declarations.h"
#include "core/app/Session.h"
#include "controls/MIDIIndicator.h"
#include "editor/TopFrame.h"
#include "core/midi/MIDI_Module_Options.h"
#include "core/midi/MIDI_Module_Receive.h"
#include "core/midi/MidiSenders.h"
#include "core/midi/N_o_t_e_s.h"
#include "support/FakeCommandTargets.h"
#include "support/FakeReceiveTargets.h"
#include "core/midi/ZUZ_MIDI_Module_Router.h"
#include "core/model/Ver_2_Module_Switches.h"
#include "support/ManualTimer.h"

#include <QCoreApplication>
#include <QStringList>

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

namespace header_test {

inline QByteArray midiBytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(static_cast<char>(v));
    return out;
}

// A Ver2 message F0 01 2F <command> <body> F7.
inline QByteArray ver2Message(int command, int bodyLength)
{
    QByteArray message = midiBytes({0xF0, 0x01, 0x2F, command});
    message.append(QByteArray(bodyLength, '\x11'));
    message.append(static_cast<char>(0xF7));
    return message;
}

} // namespace header_test

using header_test::midiBytes;
using header_test::ver2Message;

// A header strip on a hand-driven clock, with the command dispatcher's window targets recorded.
class HeaderFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The hooks that start-up installed are handed back at the end.
        savedRoutes = ZUZ_MIDI_Module::SysexRoutes::install(nullptr);
        MIDI_Module::resetReceiveState();
        session().midiOptions = {};
        session().exchange.EXCH_ENA = false;
        session().onLine.ON_LINE = false;
        Ver_2_Module::PAR_SYNC() = false;
        Ver_2_Module::PadLayer_SYNC() = false;
        // The receive path lights this strip's lamps, as it does the main window's.
        receiveTargets.trigger_IN = [this] {
            if (strip)
                strip->M_INDI()->Trigger_IN();
        };
        receiveTargets.trigger_KBD = [this] {
            if (strip)
                strip->M_INDI()->Trigger_KBD();
        };
        targets = std::make_unique<FakeCommandTargets>();
        targets->organizeEdit = [this](MainView view) { calls << QStringLiteral("view %1").arg(int(view)); };
        targets->showMidiSetup = [this] { calls << QStringLiteral("midi setup"); };
        strip = std::make_unique<TopFrame>(nullptr, clock.timers());
    }

    void TearDown() override
    {
        strip.reset();
        targets.reset();
        ZUZ_MIDI_Module::SysexRoutes::install(savedRoutes);
        MIDI_Module::resetReceiveState();
        session().onLine.ON_LINE = false;
        Ver_2_Module::PAR_SYNC() = false;
    }

    void showStrip()
    {
        strip->show();
        QCoreApplication::processEvents();
    }

    ZUZ_MIDI_Module::SysexRoutes *savedRoutes = nullptr;
    // No window follows the switches while the strip is tested.
    Ver_2_Module::SwitchHooksInstallation noSwitchHooks{nullptr};
    std::unique_ptr<FakeCommandTargets> targets;
    FakeReceiveTargets receiveTargets;
    ManualClock clock;
    std::unique_ptr<TopFrame> strip;
    QStringList calls;
};
