// One program per user: a second start tells that the program runs, brings the first window to
// the front and ends without touching the data files; a lock left by a dead program is taken over.
#include "app/ShellFixture.h"

#include "app/App.h"
#include "app/SingleInstance.h"
#include "app/TerminationSignals.h"
#include "editor/EditX.h"
#include "core/files/Folders.h"
#include "core/files/ZUZ_FileL_Module_Frames.h"
#include "core/midi/MIDI_Module_Receive.h"
#include "core/midi/MIDI_OSX_Module.h"
#include "core/midi/Ver2Sysex.h"
#include "core/model/InitialProgram.h"
#include "core/model/ProgramLayout.h"
#include "support/TempFolders.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLockFile>
#include <QMessageBox>
#include <QProcess>
#include <QSysInfo>
#include <QTimer>

#include <csignal>
#include <cstdio>

namespace {

// The program the first copy receives while the second starts.
QByteArray receivedImage()
{
    QByteArray image = InitialProgram::image();
    image.replace(ProgramLayout::NameA, ProgramLayout::NameLength, QByteArray("Received Meanwhile").leftJustified(20, ' '));
    image[2046] = image[2047] = 0;
    return image;
}
constexpr int ReceivedBank = 1;
constexpr int ReceivedProgram = 7;

bool waitFor(const std::function<bool()> &condition, int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

bool isChild()
{
    return !qEnvironmentVariableIsEmpty("CORVANEL_INSTANCE_CHILD");
}

void say(const QByteArray &line)
{
    printf("%s\n", line.constData());
    fflush(stdout);
}

} // namespace

TEST(SingleInstanceTest, ASecondClaimFailsAndBringsTheFirstToTheFront)
{
    TempFolders folders;
    SingleInstance first;
    int raised = 0;
    first.setRaiseHandler([&raised] { ++raised; });
    ASSERT_EQ(first.claim(), SingleInstance::Claim::Held);
    EXPECT_TRUE(QFileInfo::exists(SingleInstance::lockFilePath()));

    SingleInstance second;
    EXPECT_EQ(second.claim(), SingleInstance::Claim::Running);
    EXPECT_TRUE(waitFor([&raised] { return raised == 1; }, 10000));
}

TEST(SingleInstanceTest, ALockLeftByAProgramThatIsGoneIsTakenOver)
{
    TempFolders folders;
    // A process that has ended: its number names no running program.
    QProcess gone;
    gone.start("true", {});
    ASSERT_TRUE(gone.waitForFinished(30000));
    const qint64 deadPid = gone.processId() > 0 ? gone.processId() : 999999;
    {
        QFile lock(SingleInstance::lockFilePath());
        ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
        lock.write(QByteArray::number(deadPid) + "\n" + QCoreApplication::applicationName().toUtf8() + "\n"
                   + QSysInfo::machineHostName().toUtf8() + "\n");
    }
    SingleInstance instance;
    EXPECT_EQ(instance.claim(), SingleInstance::Claim::Held);
    SingleInstance later;
    EXPECT_EQ(later.claim(), SingleInstance::Claim::Running);
}

// No lock can be made (the data folder cannot be made, whoever runs the test): the program
// does not start as a copy that cannot tell whether another runs.
TEST(SingleInstanceTest, WithoutALockTheProgramDoesNotStart)
{
    TempFolders folders;
    const QByteArray oldData = qgetenv("XDG_DATA_HOME");
    const QString blocker = folders.dataPath() + "/file";
    {
        QFile file(blocker);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    qputenv("XDG_DATA_HOME", blocker.toUtf8());
    SingleInstance instance;
    EXPECT_EQ(instance.claim(), SingleInstance::Claim::NoLock);
    EXPECT_TRUE(SingleInstance::noLockText().contains(SingleInstance::lockFilePath()));
    qputenv("XDG_DATA_HOME", oldData);
}

// The first copy: runs the whole program, receives a program dump, goes to the dock and says
// when it is back in front. Skipped unless the next test started this program for it.
TEST(InstanceChild, RunsReceivesAndComesToTheFront)
{
    if (!isChild())
        GTEST_SKIP() << "runs only as a child of TwoStartsTest";
    resetShellGlobals();
    MIDI_OSX_Module::setBackendFactory([] { return std::unique_ptr<MidiBackend>(); });
    // Boxes of the start (no MIDI service here) are answered; once the window is up the dump
    // arrives and the window goes to the dock.
    auto *watch = new QTimer(QCoreApplication::instance());
    QObject::connect(watch, &QTimer::timeout, [watch, stage = 0]() mutable {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            box->accept();
            return;
        }
        EditX *window = EditX::existing();
        if (!window || !window->isVisible())
            return;
        if (stage == 0) {
            MIDI_Module::receiveSynthPacket(Ver2Sysex::programDump(ReceivedBank, ReceivedProgram, receivedImage()));
            window->showMinimized();
            stage = 1;
            say("ready");
        } else if (!(window->windowState() & Qt::WindowMinimized)) {
            watch->stop();
            say("front");
        }
    });
    watch->start(20);
    EXPECT_EQ(App::run(*qobject_cast<QApplication *>(QCoreApplication::instance())), 0);
}

// The second copy: shows what the box says and answers it.
TEST(InstanceChild, StartsSecond)
{
    if (!isChild())
        GTEST_SKIP() << "runs only as a child of TwoStartsTest";
    resetShellGlobals();
    MIDI_OSX_Module::setBackendFactory([] { return std::unique_ptr<MidiBackend>(); });
    auto *watch = new QTimer(QCoreApplication::instance());
    QObject::connect(watch, &QTimer::timeout, [] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            say("box: " + box->text().toUtf8());
            box->accept();
        }
    });
    watch->start(20);
    const int code = App::run(*qobject_cast<QApplication *>(QCoreApplication::instance()));
    delete watch;
    say("exit " + QByteArray::number(code));
    EXPECT_EQ(EditX::existing(), nullptr);
}

TEST(TwoStartsTest, TheSecondSaysSoAndEndsTheFirstKeepsWhatItReceived)
{
    TempFolders folders;
    const auto start = [](QProcess &process, const char *child) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("CORVANEL_INSTANCE_CHILD", "1");
        process.setProcessEnvironment(env);
        process.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=InstanceChild.%1").arg(child)});
    };
    const auto waitForLine = [](QProcess &process, QByteArray &out, const QByteArray &line) {
        while (!out.contains(line + "\n") && process.waitForReadyRead(60000))
            out += process.readAllStandardOutput();
        return out.contains(line + "\n");
    };

    QProcess first;
    start(first, "RunsReceivesAndComesToTheFront");
    QByteArray firstOut;
    ASSERT_TRUE(waitForLine(first, firstOut, "ready")) << firstOut.toStdString();

    // What looks like the temporary file of a save of the first copy's: the second copy must not
    // take it for a leftover (the first may be saving).
    const QString saving = app_App_Path() + "ver2_user.dat.Ab12Cd";
    {
        QFile temporary(saving);
        ASSERT_TRUE(temporary.open(QIODevice::WriteOnly));
    }

    QProcess second;
    start(second, "StartsSecond");
    QByteArray secondOut;
    ASSERT_TRUE(waitForLine(second, secondOut, "exit 0")) << secondOut.toStdString();
    ASSERT_TRUE(second.waitForFinished(60000));
    EXPECT_TRUE(secondOut.contains("box: " + SingleInstance::alreadyRunningText().toUtf8())) << secondOut.toStdString();
    EXPECT_FALSE(QFileInfo::exists(app_App_Path() + "ver2_user.dat")); // the second wrote nothing
    EXPECT_TRUE(QFileInfo::exists(saving)) << "the second copy removed the first's save";
    EXPECT_TRUE(waitForLine(first, firstOut, "front")) << firstOut.toStdString();

    ASSERT_EQ(::kill(pid_t(first.processId()), SIGTERM), 0);
    ASSERT_TRUE(first.waitForFinished(60000));
    EXPECT_EQ(first.exitCode(), 0) << first.readAllStandardError().toStdString();
    QFile banks(app_App_Path() + "ver2_user.dat");
    ASSERT_TRUE(banks.open(QIODevice::ReadOnly));
    const QByteArray frame = banks.readAll();
    ASSERT_EQ(frame.size(), ZUZ_FileL_Module::AllBanksFrameBytes);
    const qsizetype at = ZUZ_FileL_Module::MarkerBytes
                         + (ReceivedBank * ProgramLayout::ProgramsPerBank + ReceivedProgram) * ProgramLayout::ImageSize;
    EXPECT_EQ(frame.mid(at, 2046), receivedImage().left(2046));
    // The lock went with the first copy.
    QLockFile lock(SingleInstance::lockFilePath());
    EXPECT_TRUE(lock.tryLock(0));
}
