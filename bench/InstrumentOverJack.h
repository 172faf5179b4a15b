#pragma once

// The set-up the benchmarks against the instrument share: a private JACK server, the simulated
// instrument on it (on a link paced like a MIDI cable when asked: the transfers), and the
// program's port layer opened on the instrument's ports through the real JACK backend.
// Everything is undone when the object goes.
#include "core/app/Session.h"
#include "support/JackServer.h"
#include "support/MidiGlobalsGuard.h"
#include "support/MidiShutDown.h"
#include "support/TempFolders.h"
#include "Ver2Simulator.h"

#include "core/midi/MIDI_Module_Ports.h"
#include "core/midi/MIDI_OSX_Module.h"
#include "core/midi/MidiService.h"

#include <QString>
#include <QStringList>

class InstrumentOverJack
{
public:
    // Starts everything; error() tells what failed, empty when all is ready.
    explicit InstrumentOverJack(bool wirePaced = false)
    {
        sim.setWirePaced(wirePaced);
        if (!server.isRunning()) {
            m_error = QStringLiteral("no JACK server: ") + server.error();
            return;
        }
        MidiService::setChoice(MidiService::Choice::JackOnly);
        if (!sim.start(&m_error)) {
            if (m_error.isEmpty())
                m_error = QStringLiteral("the simulated instrument did not start");
            return;
        }
        m_simStarted = true;
        MIDI_OSX_Module::Initialize_MIDI_OSX();
        session().ports.MIDI_IN_NUMBER = instrumentPort(session().ports.MIDIPORT_IN_NAME, session().ports.MIDIPORT_IN_COUNT);
        session().ports.MIDI_OUT_NUMBER = instrumentPort(session().ports.MIDIPORT_OUT_NAME, session().ports.MIDIPORT_OUT_COUNT);
        MIDI_OSX_Module::MIDI_IN_OSX_ACTIVATE();
        MIDI_OSX_Module::MIDI_OUT_OSX_ACTIVATE();
        if (!MIDI_OSX_Module::MIDIOSXPortIN() || session().ports.MIDI_OUT_NUMBER < 0)
            m_error = QStringLiteral("the instrument's ports were not found");
    }

    ~InstrumentOverJack()
    {
        MidiShutDown::saveAndClose();
        if (m_simStarted)
            sim.stop();
        MidiService::setChoice(MidiService::Choice::AlsaThenJack);
    }

    InstrumentOverJack(const InstrumentOverJack &) = delete;
    InstrumentOverJack &operator=(const InstrumentOverJack &) = delete;

    const QString &error() const { return m_error; }

    TempFolders folders;
    MidiGlobalsGuard globals;
    JackServer server;
    Ver2Simulator sim;

private:
    static qint64 instrumentPort(const QStringList &names, qint64 count)
    {
        for (qint64 n = 0; n < count; ++n)
            if (MIDI_OSX_Module::IsInstrumentPort(names.at(n + 1)))
                return n;
        return -1;
    }

    QString m_error;
    bool m_simStarted = false;
};
