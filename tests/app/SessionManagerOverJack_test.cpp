// A desktop's logout through an X session manager while the real program talks to the
// instrument: the program on a private X server, a client of a small session manager of the
// test's own, and on a private JACK server with the simulated instrument connected.
#if __has_include("Ver2Simulator.h")

#include "ProgramRun.h"

#include "core/files/Folders.h"
#include "support/JackGraphProbe.h"
#include "support/JackServer.h"
#include "support/Patience.h"
#include "support/ProgramProcess.h"
#include "support/TempFolders.h"
#include "support/TestSessionManager.h"
#include "support/XServer.h"
#include "Ver2Simulator.h"
#include "ProgramWithTheInstrument.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <X11/SM/SM.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <optional>
#include <string>
#include <utility>

namespace {

// The controller messages among those the instrument received: the sequencers' switches, as
// the quit sends them (four NRPN controllers each); the program sends none while it idles.
qsizetype controllerMessages(const QList<QByteArray> &received)
{
    return std::count_if(received.begin(), received.end(),
                         [](const QByteArray &m) { return !m.isEmpty() && (quint8(m.at(0)) & 0xF0) == 0xB0; });
}

class SessionManagedProgramOverJack : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (QFileInfo::exists(QStringLiteral("/dev/snd/seq")))
            GTEST_SKIP() << "the ALSA sequencer is there: the program would take it instead of JACK";
        if (XServer::serverProgram().isEmpty())
            GTEST_SKIP() << "Xvfb is not installed";
        ASSERT_TRUE(jack.isRunning()) << qPrintable(jack.error());
        QString error;
        ASSERT_TRUE(sim.start(&error)) << qPrintable(error);
        ASSERT_TRUE(display.start(&error)) << error.toStdString();
        ASSERT_TRUE(manager.start(&error)) << error.toStdString();
        program.setEnvironment(display.environment());
        program.setEnvironment(QStringLiteral("SESSION_MANAGER"), manager.address());
    }

    void TearDown() override
    {
        ProgramWithTheInstrument::endAsAUserWould(program, sim);
    }

    // Starts the program with the instrument's ports saved in its MIDI settings, and waits until
    // it talks to the instrument, is the session's client and has come to rest.
    void startInSessionWithTheInstrument()
    {
        ASSERT_NO_FATAL_FAILURE(ProgramWithTheInstrument::saveTheInstrumentsPorts());
        ASSERT_NO_FATAL_FAILURE(ProgramWithTheInstrument::startAndWaitForItsFirstRequest(program, sim));
        ASSERT_TRUE(manager.waitForClient(ProgramPatienceMs)) << "the program never became the session's client\n"
                                                              << program.output().toStdString();
        ASSERT_TRUE(program.waitForMainThreadRest(1000, ProgramPatienceMs)) << "the program's main thread never came to rest";
    }

    TempFolders folders;
    JackServer jack;
    Ver2Simulator sim;
    XServer display;
    TestSessionManager manager;
    ProgramProcess program;
};

} // namespace

// "save yourself" leaves MIDI as it is, at a checkpoint and at a logout's save before "die" (the
// logout may yet be cancelled): once the program has answered and come to rest, its JACK client
// is still there, connected to the instrument's ports as before, and the instrument has received
// no switch of its sequencers. The session's end then ends the program as a quit does: the
// sequencers switched off through that same client, status 0.
TEST_F(SessionManagedProgramOverJack, SaveYourselfLeavesTheMidiClientAndTheSequencersAsTheyAre)
{
    ASSERT_NO_FATAL_FAILURE(startInSessionWithTheInstrument());
    // What the instrument's input and output ports are connected to.
    const auto connections = [&] {
        return std::pair{JackGraphProbe::connectionsOf(sim.inputPortName()).join(QLatin1Char(',')).toStdString(),
                         JackGraphProbe::connectionsOf(sim.outputPortName()).join(QLatin1Char(',')).toStdString()};
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return !connections().first.empty() && !connections().second.empty(); },
                                ProgramPatienceMs))
        << "the program never connected both of the instrument's ports\n"
        << program.output().toStdString();
    const auto connected = connections();
    sim.clearReceived();

    struct SaveCase
    {
        const char *name;
        bool shutdown;
    };
    for (const SaveCase c : {SaveCase{"a checkpoint", false}, SaveCase{"a logout", true}}) {
        SCOPED_TRACE(c.name);
        manager.saveYourself(SmSaveBoth, c.shutdown, SmInteractStyleNone);
        const std::optional<bool> saved = manager.waitForSaveDone(ProgramPatienceMs);
        ASSERT_TRUE(saved.has_value()) << "the program never answered \"save yourself\"\n" << program.output().toStdString();
        EXPECT_TRUE(*saved) << program.output().toStdString();
        // Whatever the save sent has long reached the instrument (the server's cycles are 5 ms),
        // and a close has ended, once the program has idled for a second.
        ASSERT_TRUE(program.waitForMainThreadRest(1000, ProgramPatienceMs)) << "the program never came to rest";
        EXPECT_EQ(controllerMessages(sim.received()), 0) << "the save switched the instrument's sequencers";
        EXPECT_EQ(connections(), connected) << "the save closed the MIDI client or dropped its connections\n"
                                            << program.output().toStdString();
        ASSERT_TRUE(program.isRunning()) << program.output().toStdString();
    }

    manager.die();
    const bool ended = program.waitForExit(ProgramPatienceMs);
    const QByteArray output = program.output();
    ASSERT_TRUE(ended) << "the program went on after the session's end\n" << output.toStdString();
    EXPECT_TRUE(program.exitedNormally()) << output.toStdString();
    EXPECT_EQ(program.exitCode(), 0) << output.toStdString();
    EXPECT_FALSE(ProgramRun::hasSanitizerReport(output)) << output.toStdString();
    // Both sequencer switches as NRPN: four controller messages each; the instrument may take
    // the last of them a moment after the program has ended.
    constexpr qsizetype SequencersOff = 8;
    EXPECT_TRUE(QTest::qWaitFor([&] { return controllerMessages(sim.received()) >= SequencersOff; }, PatienceMs))
        << "the session's end did not switch the sequencers off through the program's client";
    EXPECT_EQ(controllerMessages(sim.received()), SequencersOff);
}

#endif
