/*
 * Test fixture for the MIDI receive path. SetUp resets the receive state and the session, key
 * piano, gate and declaration flags, then points the fake receive targets and the router's routes
 * at lambdas that count lamp flashes or log each call into events, routed and texts. It installs
 * the manual parameter and on-line timers and the recording output into MIDI_Module and N_o_t_e_s,
 * and TearDown detaches them before the members go away. Tests push packets through synth or
 * keyboard, then read back the queued pairs or the routed messages.
 */
#pragma once

#include "core/app/Bank_Module.h"
#include "core/app/Declarations.h"
#include "core/app/Gate_Module.h"
#include "core/app/Key_Piano_Module.h"
#include "core/app/Session.h"
#include "core/midi/MIDI_Module_Options.h"
#include "core/midi/MIDI_Module_Receive.h"
#include "core/midi/MidiOutput.h"
#include "core/midi/N_o_t_e_s.h"
#include "core/midi/Program_Module.h"
#include "core/midi/RecordingMidiOutput.h"
#include "core/midi/ZUZ_MIDI_Module_Router.h"
#include "support/FakeReceiveTargets.h"
#include "support/ManualTimer.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <initializer_list>

// Each int is cut to its low byte, so bytes({0xF0, 0xF7}) gives a two-byte array F0 F7.
inline QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(static_cast<char>(v));
    return out;
}

// A Ver2 message F0 01 2F <command> <body of the given length> F7.
inline QByteArray ver2Message(int command, int bodyLength, int fill = 0x11)
{
    QByteArray message = bytes({0xF0, 0x01, 0x2F, command});
    for (int i = 0; i < bodyLength; ++i)
        message.append(static_cast<char>((fill + i) & 0x7F));
    message.append(static_cast<char>(0xF7));
    return message;
}

// Puts every global the receive path and the router touch back to its start state, and records
// what they drive: lamps, notes, clock ticks, the routed messages and texts, and the output.
class ReceiveFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        MIDI_Module::resetReceiveState();
        session().midiOptions = {};
        session().layers[Layer::A].running = false;
        session().layers[Layer::B].running = false;
        session().setupWindow.Win_MIDI_IO = false;
        session().slot.Cur_SBn = 0;
        session().slot.Cur_SPr = 0;
        Key_Piano_Module::MIDI_CH() = 0;
        Key_Piano_Module::VPiano_Win() = false;
        Gate_Module::SeqEdit_Win() = false;
        session().exchange.EXCH_ENA = false;
        Declarations::GONOT() = false;
        session().onLine.ON_LINE = false;

        // SetUp also serves as a reset between the rows of a table.
        inLamp = 0;
        kbdLamp = 0;
        events.clear();
        routed.clear();
        texts.clear();
        output.clear();
        parameterTimer.stop();
        onLineTimer.stop();

        // The lamp targets only count, so a test checks how often a lamp was triggered, not when.
        receiveTargets.trigger_IN = [this] { ++inLamp; };
        receiveTargets.trigger_KBD = [this] { ++kbdLamp; };
        receiveTargets.noteON = [this](int n) { events << QStringLiteral("NoteON %1").arg(n); };
        receiveTargets.noteOFF = [this](int n) { events << QStringLiteral("NoteOFF %1").arg(n); };
        receiveTargets.noteON_R = [this](int n) { events << QStringLiteral("NoteON_R %1").arg(n); };
        receiveTargets.noteOFF_R = [this](int n) { events << QStringLiteral("NoteOFF_R %1").arg(n); };
        receiveTargets.changeByKey = [this](int n) { events << QStringLiteral("ChangeByKey %1").arg(n); };
        receiveTargets.runner_RUN_A = [this] { events << QStringLiteral("Runner_RUN_A"); };
        receiveTargets.runner_RUN_B = [this] { events << QStringLiteral("Runner_RUN_B"); };
        // SetOffLine and Dump_Request log ON_LINE as it stands at the moment of the call, which
        // lets a test check whether the receive path changed that flag before or after calling
        // them.
        receiveTargets.setOffLine = [this] { events << QStringLiteral("SetOffLine ON_LINE=%1").arg(session().onLine.ON_LINE ? "true" : "false"); };
        receiveTargets.dump_Request = [this](int type, int bank, int program) {
            events << QStringLiteral("Dump_Request %1 %2 %3 ON_LINE=%4").arg(type).arg(bank).arg(program).arg(session().onLine.ON_LINE ? "true" : "false");
        };

        auto &routes = ZUZ_MIDI_Module::routes();
        // Clearing the routes first leaves every route not set below empty. Each dump route
        // records GONOT as it is when the route runs.
        routes = {};
        routes.Sound_Dump = [this](const QByteArray &m) { routed << Routed{"Sound_Dump", m, Declarations::GONOT()}; };
        routes.Panel_Dump = [this](const QByteArray &m) { routed << Routed{"Panel_Dump", m, Declarations::GONOT()}; };
        routes.Main_Dump = [this](const QByteArray &m) { routed << Routed{"Main_Dump", m, Declarations::GONOT()}; };
        routes.SetOnLine = [this] { routed << Routed{"SetOnLine", {}, Declarations::GONOT()}; };
        routes.ShowDeviceText = [this](const QString &text) { texts << text; };

        // Installed after all resets, so the receive path fires only these manual timers and
        // writes only to this recording output.
        MIDI_Module::setParameterTimer(&parameterTimer);
        N_o_t_e_s::setOnLineTimer(&onLineTimer);
        MIDI_Module::setOutput(&output);
    }

    void TearDown() override
    {
        // Detached first, so no global keeps a pointer to this fixture's output, timers or
        // capturing lambdas once the test object is destroyed.
        MIDI_Module::setOutput(nullptr);
        MIDI_Module::setParameterTimer(nullptr);
        N_o_t_e_s::setOnLineTimer(nullptr);
        ZUZ_MIDI_Module::routes() = {};
        MIDI_Module::resetReceiveState();
    }

    // One receiveSynthPacket call per packet, in list order; keyboard does the same for the
    // keyboard input.
    void synth(const QList<QByteArray> &packets)
    {
        for (const QByteArray &p : packets)
            MIDI_Module::receiveSynthPacket(p);
    }

    void keyboard(const QList<QByteArray> &packets)
    {
        for (const QByteArray &p : packets)
            MIDI_Module::receiveKeyboardPacket(p);
    }

    // Copies the PRMC queue into (A, B) pairs in queue order; an empty queue gives an empty
    // vector.
    std::vector<ColClass::Pair> queuedPairs() const
    {
        std::vector<ColClass::Pair> pairs;
        for (int i = 0; i < session().receive.PRMC.Count(); ++i)
            pairs.push_back({session().receive.PRMC.A(i), session().receive.PRMC.B(i)});
        return pairs;
    }

    QList<QByteArray> routedMessages() const
    {
        QList<QByteArray> out;
        for (const Routed &r : routed)
            out << r.message;
        return out;
    }

    // One entry per route call: the handler's name, the message (empty for SetOnLine) and GONOT at
    // the time of the call.
    struct Routed
    {
        QString handler;
        QByteArray message;
        bool gonot = false;
    };

    FakeReceiveTargets receiveTargets;
    ManualClock clock;
    // Both timers run on the one manual clock, declared before them because they take it by
    // reference; advancing it drives both.
    ManualTimer parameterTimer{clock};
    ManualTimer onLineTimer{clock};
    RecordingMidiOutput output;
    int inLamp = 0;
    int kbdLamp = 0;
    QStringList events;
    QList<Routed> routed;
    QStringList texts;
};
