// The whole program on a private JACK server, flooded by a client with 10,000 short program
// dumps: one box opens and counts the rest, and SIGTERM still ends the program within a second
// with the banks saved.
#if __has_include("support/JackServer.h")

#include "app/ShellFixture.h"

#include "app/App.h"
#include "editor/EditX.h"
#include "files/Folders.h"
#include "files/ZUZ_FileL_Module_Frames.h"
#include "midi/MIDI_Module_Ports.h"
#include "midi/MIDI_OSX_Module.h"
#include "midi/ReceivedNotices.h"
#include "midi/RtMidiBackend.h"
#include "support/JackServer.h"
#include "support/TempFolders.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QProcess>
#include <QTimer>

#include <csignal>
#include <cstdio>

namespace {

constexpr int Dumps = 10000;

void say(const QByteArray &line)
{
    printf("%s\n", line.constData());
    fflush(stdout);
}

bool waitForLine(QProcess &process, QByteArray &out, const QByteArray &line, int ms = 60000)
{
    QElapsedTimer timer;
    timer.start();
    while (!out.contains(line) && timer.elapsed() < ms) {
        process.waitForReadyRead(100);
        out += process.readAllStandardOutput();
    }
    return out.contains(line);
}

} // namespace

// The program under the flood: opens its input on the flood's port once the window is up, then
// reports how many boxes are open and how many notices the box counted.
TEST(FloodChild, RunsUnderTheFlood)
{
    if (qEnvironmentVariableIsEmpty("CORVANEL_FLOOD_CHILD"))
        GTEST_SKIP() << "runs only as the child of FloodOverJackTest";
    resetShellGlobals();
    RtMidiBackend::setServiceChoice(RtMidiBackend::ServiceChoice::JackOnly);
    auto *watch = new QTimer(QCoreApplication::instance());
    QObject::connect(watch, &QTimer::timeout, [stage = 0, counted = -1]() mutable {
        EditX *window = EditX::existing();
        if (stage == 0) {
            if (!window || !window->isVisible())
                return;
            for (qint64 n = 0; n < MIDI_Module::MIDIPORT_IN_COUNT; ++n) {
                if (MIDI_Module::MIDIPORT_IN_NAME.at(n + 1).contains(QLatin1String("flood")))
                    MIDI_Module::MIDI_IN_NUMBER = n;
            }
            MIDI_OSX_Module::MIDI_IN_OSX_ACTIVATE();
            stage = 1;
            say("ready " + QByteArray::number(MIDI_Module::MIDI_IN_NUMBER));
            return;
        }
        int boxes = 0;
        for (QWidget *w : QApplication::topLevelWidgets())
            boxes += qobject_cast<QMessageBox *>(w) && w->isVisible() ? 1 : 0;
        const int more = ReceivedNotices::more();
        if (more != counted) {
            counted = more;
            say("boxes " + QByteArray::number(boxes) + " counted " + QByteArray::number(more));
        }
    });
    watch->start(50);
    EXPECT_EQ(App::run(*qobject_cast<QApplication *>(QCoreApplication::instance())), 0);
    say("ended");
}

TEST(FloodOverJackTest, TenThousandShortDumpsOpenOneBoxAndSigtermStillEndsTheProgramInASecond)
{
    JackServer server;
    ASSERT_TRUE(server.isRunning()) << qPrintable(server.error());
    TempFolders folders;

    QProcess flood;
    flood.start(QStringLiteral(CORVANEL_TEST_BINARY_DIR "/sim/midiflood"), {QString::number(Dumps), "F0012F02F7"});
    QByteArray floodOut;
    ASSERT_TRUE(waitForLine(flood, floodOut, "listening")) << floodOut.toStdString();

    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("CORVANEL_FLOOD_CHILD", "1");
    program.setProcessEnvironment(env);
    program.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=FloodChild.RunsUnderTheFlood")});
    QByteArray out;
    ASSERT_TRUE(waitForLine(program, out, "ready")) << out.toStdString();
    ASSERT_FALSE(out.contains("ready -1")) << "the flood's port was not listed";

    ASSERT_TRUE(waitForLine(flood, floodOut, "sent " + QByteArray::number(Dumps))) << floodOut.toStdString();
    ASSERT_TRUE(flood.waitForFinished(30000));
    // The program works the flood off; the count stops growing.
    ASSERT_TRUE(waitForLine(program, out, "boxes 1 counted")) << out.toStdString();
    QByteArray before;
    do {
        before = out;
        program.waitForReadyRead(500);
        out += program.readAllStandardOutput();
    } while (out != before);
    EXPECT_FALSE(out.contains("boxes 2")) << out.toStdString();
    EXPECT_TRUE(program.state() == QProcess::Running) << out.toStdString();

    QElapsedTimer timer;
    timer.start();
    ASSERT_EQ(::kill(pid_t(program.processId()), SIGTERM), 0);
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_LT(timer.elapsed(), 1000);
    out += program.readAllStandardOutput();
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_TRUE(out.contains("ended")) << out.toStdString() << program.readAllStandardError().toStdString();
    EXPECT_EQ(QFileInfo(app_App_Path() + "ver2_user.dat").size(), ZUZ_FileL_Module::AllBanksFrameBytes);
    EXPECT_EQ(QFileInfo(app_App_Path() + "ver2_factory.dat").size(), ZUZ_FileL_Module::AllBanksFrameBytes);
    // How much of the flood the box counted (JACK may drop what a full buffer cannot take).
    const qsizetype last = out.lastIndexOf("counted ");
    RecordProperty("counted", out.mid(last + 8, out.indexOf('\n', last) - last - 8).toStdString());
}

#endif
