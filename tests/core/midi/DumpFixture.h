#pragma once

#include "core/app/Declaration_Module.h"
#include "core/app/Declarations.h"
#include "core/app/NewLibrary_Module.h"
#include "core/app/Session.h"
#include "core/midi/MIDI_Module_Receive.h"
#include "core/midi/MidiOutput.h"
#include "core/midi/N_o_t_e_s.h"
#include "core/midi/Program_Module.h"
#include "core/midi/Program_Module_Dumps.h"
#include "core/midi/RecordingMidiOutput.h"
#include "core/midi/Ver2Sysex.h"
#include "core/midi/ZUZ_MIDI_Module_Requesters.h"
#include "core/midi/ZUZ_MIDI_Module_Requests.h"
#include "core/midi/ZUZ_MIDI_Module_Router.h"
#include "core/model/ProgramLayout.h"
#include "core/model/V2_program.h"
#include "support/ManualTimer.h"
#include "support/MessageCapture.h"

#include <QCoreApplication>
#include <QByteArray>
#include <QList>
#include <QStringList>

#include <gtest/gtest.h>

#include <map>

// A 2048-byte image that differs for every seed. Bytes 2046 and 2047 stay 0: they do not travel
// whole in a dump, so a received image compares equal only with them at 0.
inline QByteArray dumpImage(int seed)
{
    QByteArray image(ProgramLayout::ImageSize, '\0');
    for (int i = 0; i < 2046; ++i)
        image[i] = char((i * 13 + seed * 101 + (seed >> 3)) & 0xFF);
    const QByteArray name = QStringLiteral("  Prog %1  ").arg(seed).toLatin1().leftJustified(20, ' ');
    image.replace(ProgramLayout::NameA, 20, name);
    image[ProgramLayout::CategoryByte] = char(seed % 26);
    return image;
}

// The Receive window as a bank receive sees it: each Fire_Req waits its delay, sends the program
// request and starts the 1200 ms reply time-out; the time-out asks again (the user says OK).
class ReceiveWindowStandIn
{
public:
    explicit ReceiveWindowStandIn(ManualClock &clock) : delay(clock), replyTimeout(clock)
    {
        delay.onTimeout = [this] { sendRequest(); };
        replyTimeout.onTimeout = [this] {
            ++askedAgain;
            (void)ZUZ_MIDI_Module::Dump_Request(command, bank, program);
            replyTimeout.start(1200);
        };
    }

    void install()
    {
        auto &w = Program_Module::bankReceiveWindow();
        w.Fire_Req = [this](int c, int b, int p) { Fire_Req(c, b, p); };
        w.setStatus = [this](int bank, int program) { status << Program_Module::receivingText(bank, program); };
        w.setProgress = [this](int value) { progress = value; };
        w.close = [this] { close(); };
    }

    // The start button: the first request of the kind.
    void start(int kind)
    {
        closed = false;
        session().bankReceive.Receive_ON = true;
        session().bankReceive.Receive_TYPE = kind;
        const int first = kind == MIDI_Module::ReceiveAllUser ? 0 : kind == MIDI_Module::ReceiveAllFactory ? 4 : kind - 1;
        Fire_Req(ZUZ_MIDI_Module::RequestProgram, first, 0);
    }

    void Fire_Req(int c, int b, int p)
    {
        command = c;
        bank = b;
        program = p;
        replyTimeout.stop();
        if (delayMs > 0)
            delay.start(delayMs);
        else
            sendRequest();
    }

    void sendRequest()
    {
        replyTimeout.start(1200);
        (void)ZUZ_MIDI_Module::Dump_Request(command, bank, program);
    }

    void close()
    {
        closed = true;
        delay.stop();
        replyTimeout.stop();
        session().bankReceive.Receive_ON = false;
        session().bankReceive.Receive_TYPE = 0;
    }

    ManualTimer delay;
    ManualTimer replyTimeout;
    int delayMs = 1; // 0: the request goes out at once
    int command = 0;
    int bank = -1;
    int program = -1;
    int askedAgain = 0;
    int progress = 0;
    bool closed = false;
    QStringList status;
};

// The globals the dumps touch, back at their start state; the output recorded; the requesters'
// targets, the bank lists' refresh and the display recorded with the applying flag they saw.
class DumpFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        MIDI_Module::resetReceiveState();
        Declarations::GONOT() = false;
        session().onLine.ON_LINE = false;
        session().slot.Cur_SBn = 0;
        session().slot.Cur_SPr = 0;
        session().bankReceive.Receive_ON = false;
        session().bankReceive.Receive_TYPE = 0;
        ZUZ_MIDI_Module::lowerRequestFlags();
        ZUZ_MIDI_Module::clearOutstandingProgramRequest();
        Declaration_Module::MIDIOutXBuffer().clear();
        for (int b = 0; b < 8; ++b)
            for (int p = 0; p < 128; ++p)
                Declaration_Module::V2_PROG()[b][p].SetData(QByteArray(ProgramLayout::ImageSize, '\0'));
        Declaration_Module::EVL_EDIT().SetData(dumpImage(9999));

        ZUZ_MIDI_Module::routes() = {};
        ZUZ_MIDI_Module::installDumpHandlers();
        ZUZ_MIDI_Module::setEditReplyTimer(&editTimer);
        N_o_t_e_s::setOnLineTimer(&onLineTimer);
        MIDI_Module::setOutput(&output);

        auto &t = ZUZ_MIDI_Module::editBufferTargets();
        t.addToLibrary = [this](const QByteArray &image, qint64 category) {
            actions << QStringLiteral("library %1").arg(category);
            libraryImages << image;
            sawApplying << Declarations::GONOT();
        };
        t.addToPhantom = [this](const QByteArray &name, qint64 category, bool ask) {
            actions << QStringLiteral("phantom %1 %2 %3").arg(QString::fromLatin1(name)).arg(category).arg(ask);
            sawApplying << Declarations::GONOT();
            return true;
        };
        t.showWriteDialog = [this] {
            actions << QStringLiteral("write dialog %1").arg(Declaration_Module::EVL_EDIT().trimName());
            sawApplying << Declarations::GONOT();
        };
        t.saveSingleProgram = [this](V2_program &program) {
            actions << QStringLiteral("save %1").arg(program.trimName());
            sawApplying << Declarations::GONOT();
            return true;
        };
        refresher = NewLibrary_Module::addBankListRefresher([this](int bank) { refreshed << bank; });
        displayer = V2_program::addDisplayHandler([this](V2_program &p) { shown << p.trimName(); });
        window.install();
    }

    void TearDown() override
    {
        QCoreApplication::sendPostedEvents();
        displayer.reset();
        refresher.reset();
        ZUZ_MIDI_Module::editBufferTargets() = {};
        Program_Module::bankReceiveWindow() = {};
        ZUZ_MIDI_Module::setEditReplyTimer(nullptr);
        N_o_t_e_s::setOnLineTimer(nullptr);
        MIDI_Module::setOutput(nullptr);
        ZUZ_MIDI_Module::routes() = {};
        session().bankReceive.Receive_ON = false;
        session().bankReceive.Receive_TYPE = 0;
        MIDI_Module::resetReceiveState();
    }

    // One message from the instrument, as the port delivers it; then whatever was queued to run
    // right after the MIDI event.
    void receive(const QByteArray &message)
    {
        MIDI_Module::receiveSynthPacket(message);
        QCoreApplication::sendPostedEvents();
    }

    // The requests the program sent since the output was last cleared, one message each.
    QList<QByteArray> sentMessages() const { return output.packets(); }

    ManualClock clock;
    ManualTimer editTimer{clock};
    ManualTimer onLineTimer{clock};
    RecordingMidiOutput output;
    MessageCapture messages;
    ReceiveWindowStandIn window{clock};
    QStringList actions;
    QList<QByteArray> libraryImages;
    QList<bool> sawApplying;
    QList<int> refreshed;
    QStringList shown;
    NewLibrary_Module::ListRegistration refresher;
    Registration displayer;
};

// An instrument that answers program requests from its own banks, for the runs without ports:
// every request the program sent is answered with the dump of that slot.
class AnsweringInstrument
{
public:
    explicit AnsweringInstrument(RecordingMidiOutput &output) : m_output(output) {}

    QByteArray &slot(int bank, int program) { return m_banks[bank * 128 + program]; }

    // Answers every request sent since the last call; returns how many it answered.
    template <typename Deliver>
    int answer(Deliver deliver)
    {
        const QList<QByteArray> sent = m_output.packets();
        m_output.clear();
        int answered = 0;
        for (const QByteArray &m : sent) {
            if (m.size() == 7 && Ver2Sysex::command(m) == Ver2Sysex::ProgramRequest) {
                const int b = quint8(m[4]);
                const int p = quint8(m[5]);
                ++answered;
                requests << qMakePair(b, p);
                deliver(Ver2Sysex::programDump(b, p, slot(b, p)));
            }
        }
        return answered;
    }

    QList<QPair<int, int>> requests;

private:
    RecordingMidiOutput &m_output;
    std::map<int, QByteArray> m_banks;
};
