#pragma once

#include "app/AppCommandTargets.h"
#include "app/AppReceiveTargets.h"
#include "app/AppSysexRoutes.h"
#include "core/app/Session.h"
#include "core/midi/FakeMidiBackend.h"
#include "support/FakeReceiveTargets.h"
#include "support/FakeSysexRoutes.h"
#include "support/MessageCapture.h"
#include "support/MidiGlobalsGuard.h"
#include "support/TempFolders.h"

#include "core/app/Declarations.h"
#include "core/app/Key_Piano_Module.h"
#include "editor/MIDI_IO.h"
#include "core/midi/MIDI_Module_Options.h"
#include "core/midi/MIDI_Module_Ports.h"
#include "core/midi/MIDI_Module_Receive.h"
#include "core/midi/MIDI_OSX_Module.h"
#include "core/midi/MidiSenders.h"
#include "core/midi/PacedSendQueue.h"
#include "core/midi/RecordingMidiOutput.h"
#include "core/midi/ZUZ_MIDI_Module_Router.h"

#include <QStringList>
#include <gtest/gtest.h>

// The MIDI setup window over a MIDI service in memory, in temporary folders, with its hooks
// installed as the start-up installs them, but for the global panel, which takes no global dump.
// Probes of the instrument are counted.
class MidiSetupFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        MIDI_OSX_Module::setBackendFactory([this] { return std::make_unique<FakeMidiBackend>(service); });
        routes.mainDump = [](const QByteArray &) {};
        receiveTargets.dump_Request = [this](int type, int, int) {
            if (type == 14)
                ++probes;
        };
        Declarations::GONOT() = false;
        Declarations::MACX() = true; // as the start-up sets it
        Key_Piano_Module::MIDI_CH() = 0;
        session().setupWindow.Win_MIDI_IO = false;
    }

    void TearDown() override
    {
        delete MIDI_IO::existing();
        session().setupWindow.Win_MIDI_IO = false;
        MIDI_Module::pacedQueue().clear();
        MIDI_Module::setOutput(nullptr);
        Key_Piano_Module::MIDI_CH() = 0;
        Declarations::GONOT() = false;
        Declarations::MACX() = false;
    }

    // Opens the port layer on the service's present ports (nothing saved to reconnect).
    void startPorts()
    {
        MIDI_OSX_Module::Initialize_MIDI_OSX();
    }

    // Connects a port the way a choice in the window does, by its number.
    static void connectIn(qint64 n)
    {
        session().ports.MIDI_IN_NUMBER = n;
        MIDI_OSX_Module::MIDI_IN_OSX_ACTIVATE();
    }
    static void connectOut(qint64 n)
    {
        session().ports.MIDI_OUT_NUMBER = n;
        MIDI_OSX_Module::MIDI_OUT_OSX_ACTIVATE();
    }
    static void connectKbd(qint64 n)
    {
        session().ports.MIDI_KBD_NUMBER = n;
        MIDI_OSX_Module::MIDI_KBD_OSX_ACTIVATE();
    }

    static QList<MidiBackend::Endpoint> endpoints(const QString &prefix, int count)
    {
        QList<MidiBackend::Endpoint> list;
        for (int i = 0; i < count; ++i)
            list.append({QStringLiteral("%1%2").arg(prefix).arg(i), QStringLiteral("Dev%1:%2 port").arg(i).arg(prefix)});
        return list;
    }

    TempFolders folders;
    MessageCapture messages;
    MidiGlobalsGuard globals;
    std::shared_ptr<FakeMidiService> service = std::make_shared<FakeMidiService>();
    int probes = 0;
    // What the receive path drives, as the start-up installs it, the poll's requests counted.
    AppReceiveTargets programTargets;
    FakeReceiveTargets receiveTargets;
    // The routes of received SysEx to the MIDI setup window, as the start-up installs them.
    AppSysexRoutes windowRoutes;
    FakeSysexRoutes routes;
    // The window targets that show the MIDI setup window, as the start-up installs them.
    AppCommandTargets windowTargets{TimerService::qt()};
};
