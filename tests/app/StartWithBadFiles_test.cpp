// The real program started with a bad thing in the place of each file it reads at start or
// writes at quit: it starts, names the file and keeps it aside (when it cannot use it), writes
// nothing through a link, stays within its memory, and a SIGTERM ends it. And two starts: the
// refused second copy, ended by a SIGTERM, leaves the first copy's files as they were. And a data
// folder on a full disk, where no lock can be made: the program says so and writes nothing.
#include "support/BadFiles.h"
#include "support/Patience.h"
#include "support/ProgramProcess.h"

#include "core/files/ZUZ_FileL_Module_Frames.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>
#include <map>
#include <memory>

namespace {

// What a start may take at most, in resident memory; a reader that reads without end passes it
// quickly.
constexpr qint64 MemoryLimitKiB = 1536 * 1024;
// The main thread has used no processor time for this long: the start is over, the program
// waits for the user (a box of the start-up, or its main window).
constexpr int RestMs = 1000;
// Programs started at once: each is a sanitized build of the whole program.
constexpr int AtOnce = 10;

enum class Reader {
    Lock,     // the single-instance lock: whatever is no lock of a running copy is taken over
    Settings, // a settings file: kept aside when it cannot be read at all
    Data,     // a data file: kept aside when it cannot be read or is damaged
    Ini,      // corvanel.ini: not read when it is no regular file of sane size, never written then
};

struct FileRow
{
    const char *name;
    bool inConfigFolder; // else in the data folder
    Reader reader;
    QByteArray good;
};

QByteArray bankFrame()
{
    return ZUZ_FileL_Module::AllBanksFrame(QByteArray(ZUZ_FileL_Module::AllBanksBytes, 'p'));
}

std::vector<FileRow> fileRows()
{
    const QByteArray settings = "0\n0\n-1\nver2:ver2 out\n\nver2:ver2 in\noff\non\noff\noff\n";
    return {
        {"corvanel.lock", false, Reader::Lock, "4194000\ncorvanel\nsomewhere\n"},
        {"qlbzuzv2.ini", false, Reader::Settings, settings},
        {"ver2pro.ini", false, Reader::Settings, QByteArray("\n\n0\n0\n-1\n").repeated(9)},
        {"ver2rf.ini", false, Reader::Settings, QByteArray("0\n1\n2\n3\n").repeated(8)},
        {"ver2_user.dat", false, Reader::Data, bankFrame()},
        {"ver2_factory.dat", false, Reader::Data, bankFrame()},
        {"zarezevver2lib.ini", false, Reader::Data, bankFrame()},
        {"ver2phantombanks.dat", true, Reader::Data, bankFrame()},
        {"corvanel.ini", true, Reader::Ini, "[About]\nProductPage=https://example.com/ver2\n"},
    };
}

bool keptAside(Reader reader, BadFiles::Kind kind)
{
    switch (reader) {
    case Reader::Lock:
        return true;
    case Reader::Settings:
        return BadFiles::isUnreadable(kind);
    case Reader::Data:
        return kind != BadFiles::Kind::Empty;
    case Reader::Ini:
        return false;
    }
    return false;
}

// One start of the program in folders of its own.
struct Start
{
    BadFiles::Kind kind;
    QTemporaryDir root;
    ProgramProcess program;
    QString path;
    bool wasLink = false;
    bool wasFolder = false;
    qint64 peakKiB = 0;
    QString failure; // empty while all is well

    QString dataFolder() const { return root.path() + "/data/Corvanel/Corvanel/"; }
    QString configFolder() const { return root.path() + "/config/Corvanel/"; }

    void prepare(const FileRow &row, const BadFiles &bad)
    {
        QDir().mkpath(dataFolder());
        QDir().mkpath(configFolder());
        path = (row.inConfigFolder ? configFolder() : dataFolder()) + row.name;
        QString why;
        if (!bad.make(kind, path, row.good, &why))
            failure = why;
        wasLink = QFileInfo(path).isSymLink();
        wasFolder = QFileInfo(path).isDir();
        program.setEnvironment("XDG_DATA_HOME", root.path() + "/data");
        program.setEnvironment("XDG_CONFIG_HOME", root.path() + "/config");
        // No instrument, no MIDI server: the program starts off-line.
        program.setEnvironment("JACK_DEFAULT_SERVER", "corvanel-none-" + QString::number(QCoreApplication::applicationPid()));
        program.setEnvironment("JACK_NO_START_SERVER", "1");
        program.setEnvironment("ASAN_OPTIONS", "detect_leaks=0");
    }
};

// Starts them all, waits until each rests with its signal handlers in place (or fails), then
// ends them with a SIGTERM each.
void runAll(std::vector<std::unique_ptr<Start>> &starts)
{
    for (auto &s : starts) {
        QString error;
        if (s->failure.isEmpty() && !s->program.start(&error))
            s->failure = "could not start: " + error;
    }
    struct Watch
    {
        qint64 ticks = -1;
        QElapsedTimer quiet;
        bool ready = false;
    };
    std::vector<Watch> watches(starts.size());
    QElapsedTimer patience;
    patience.start();
    for (;;) {
        bool waiting = false;
        for (size_t i = 0; i < starts.size(); ++i) {
            Start &s = *starts[i];
            Watch &w = watches[i];
            if (!s.failure.isEmpty() || w.ready)
                continue;
            if (!s.program.isRunning()) {
                s.failure = "ended during its start";
                continue;
            }
            s.peakKiB = std::max(s.peakKiB, s.program.residentKiB());
            if (s.peakKiB > MemoryLimitKiB) {
                s.failure = QStringLiteral("took %1 KiB").arg(s.peakKiB);
                s.program.sendSignal(SIGKILL);
                continue;
            }
            const qint64 ticks = s.program.mainThreadTicks();
            if (ticks != w.ticks || !w.quiet.isValid()) {
                w.ticks = ticks;
                w.quiet.restart();
            }
            if (w.quiet.elapsed() >= RestMs && s.program.catchesSignal(SIGTERM)) {
                w.ready = true;
                continue;
            }
            if (patience.elapsed() > ProgramPatienceMs) {
                s.failure = s.program.catchesSignal(SIGTERM) ? "never came to rest" : "never took its signals";
                continue;
            }
            waiting = true;
        }
        if (!waiting)
            break;
        QTest::qWait(50);
    }
    // Each gets its SIGTERM at once, so they end side by side, and must end within the time
    // from its own signal.
    QElapsedTimer sinceSignals;
    sinceSignals.start();
    for (auto &s : starts) {
        if (s->failure.isEmpty())
            s->program.sendSignal(SIGTERM);
    }
    for (auto &s : starts) {
        if (!s->failure.isEmpty())
            continue;
        const int left = int(std::max<qint64>(1, EndsWithinMs - sinceSignals.elapsed()));
        if (!s->program.waitForExit(left))
            s->failure = QStringLiteral("a SIGTERM did not end it within %1 ms").arg(EndsWithinMs);
        else if (s->program.output().contains("ERROR: AddressSanitizer"))
            s->failure = "its memory was misused";
    }
}

// Names the row in the test's output.
void PrintTo(const FileRow &row, std::ostream *out)
{
    *out << row.name;
}

class StartWithBadFileTest : public ::testing::TestWithParam<FileRow>
{
protected:
    BadFiles bad;
};

} // namespace

TEST_P(StartWithBadFileTest, StartsNamesKeepsAsideWritesNoLinkAndEndsOnSigterm)
{
    const FileRow &row = GetParam();
    std::vector<BadFiles::Kind> kinds;
    for (BadFiles::Kind kind : BadFiles::All) {
        if (BadFiles::makesSense(kind))
            kinds.push_back(kind);
    }
    for (size_t first = 0; first < kinds.size(); first += AtOnce) {
        std::vector<std::unique_ptr<Start>> starts;
        for (size_t k = first; k < kinds.size() && k < first + AtOnce; ++k) {
            auto s = std::make_unique<Start>();
            s->kind = kinds[k];
            s->prepare(row, bad);
            starts.push_back(std::move(s));
        }
        runAll(starts);
        for (const auto &s : starts) {
            SCOPED_TRACE(BadFiles::name(s->kind));
            const QString output = QString::fromUtf8(s->program.output());
            EXPECT_TRUE(s->failure.isEmpty()) << s->failure.toStdString() << "\n" << output.toStdString();
            if (!s->failure.isEmpty())
                continue;
            EXPECT_TRUE(bad.devicesIntact());
            if (!keptAside(row.reader, s->kind)) {
                EXPECT_FALSE(QFileInfo::exists(s->path + ".bak"));
                if (s->wasLink) {
                    EXPECT_TRUE(QFileInfo(s->path).isSymLink());
                }
                continue;
            }
            // Named, with where it went; there as it was.
            EXPECT_TRUE(output.contains("\"" + s->path + "\"")) << output.toStdString();
            EXPECT_TRUE(output.contains("\"" + s->path + ".bak\"")) << output.toStdString();
            const QFileInfo kept(s->path + ".bak");
            EXPECT_TRUE(kept.exists() || kept.isSymLink());
            EXPECT_EQ(kept.isSymLink(), s->wasLink);
            EXPECT_EQ(kept.isDir(), s->wasFolder);
            if (s->kind == BadFiles::Kind::Sparse2GB) {
                EXPECT_EQ(kept.size(), qint64(2) * 1024 * 1024 * 1024);
            }
            // Whatever is at the path now was written by the program: a regular file.
            const QFileInfo now(s->path);
            EXPECT_FALSE(now.isSymLink());
            EXPECT_TRUE(!now.exists() || now.isFile());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Files, StartWithBadFileTest, ::testing::ValuesIn(fileRows()),
                         [](const ::testing::TestParamInfo<FileRow> &info) {
                             QString name = QString::fromLatin1(info.param.name);
                             name.replace('.', '_');
                             return name.toStdString();
                         });

namespace {

// Every file under the folder, by its path below it, with its bytes.
std::map<QString, QByteArray> filesUnder(const QString &folder)
{
    std::map<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        files[QDir(folder).relativeFilePath(path)] = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("?");
    }
    return files;
}

// Waits until the program's main thread has rested for RestMs (it waits for the user), within
// the patience; false when it ended or never rested.
bool waitForRest(ProgramProcess &program, bool withHandlers)
{
    qint64 ticks = -1;
    QElapsedTimer quiet;
    QElapsedTimer patience;
    patience.start();
    while (program.isRunning() && patience.elapsed() < ProgramPatienceMs) {
        const qint64 now = program.mainThreadTicks();
        if (now != ticks || !quiet.isValid()) {
            ticks = now;
            quiet.restart();
        }
        if (quiet.elapsed() >= RestMs && (!withHandlers || program.catchesSignal(SIGTERM)))
            return true;
        QTest::qWait(50);
    }
    return false;
}

} // namespace

TEST(TwoStartsWithSigtermTest, TheRefusedCopyEndsAndLeavesTheFirstCopysFilesAsTheyWere)
{
    QTemporaryDir root;
    const QString data = root.path() + "/data/Corvanel/Corvanel/";
    ASSERT_TRUE(QDir().mkpath(data));
    ASSERT_TRUE(QDir().mkpath(root.path() + "/config/Corvanel"));
    const std::pair<const char *, QByteArray> settings[] = {
        {"qlbzuzv2.ini", "0\n0\n-1\nver2:ver2 out\nKeys:Keys MIDI 1\nver2:ver2 in\noff\non\noff\noff\n"},
        {"ver2pro.ini", QByteArray("port\n").repeated(49)},
        {"ver2rf.ini", QByteArray("7\n").repeated(34)},
    };
    for (const auto &[name, bytes] : settings) {
        QFile file(data + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    const auto prepare = [&root](ProgramProcess &program) {
        program.setEnvironment("XDG_DATA_HOME", root.path() + "/data");
        program.setEnvironment("XDG_CONFIG_HOME", root.path() + "/config");
        program.setEnvironment("JACK_DEFAULT_SERVER", "corvanel-none-" + QString::number(QCoreApplication::applicationPid()));
        program.setEnvironment("JACK_NO_START_SERVER", "1");
        program.setEnvironment("ASAN_OPTIONS", "detect_leaks=0");
    };

    ProgramProcess first;
    prepare(first);
    QString error;
    ASSERT_TRUE(first.start(&error)) << error.toStdString();
    ASSERT_TRUE(waitForRest(first, true)) << first.output().toStdString();
    const std::map<QString, QByteArray> before = filesUnder(root.path());

    ProgramProcess second;
    prepare(second);
    ASSERT_TRUE(second.start(&error)) << error.toStdString();
    // It tells the user that the program runs, and waits for the box to be answered.
    ASSERT_TRUE(waitForRest(second, false)) << second.output().toStdString();
    ASSERT_TRUE(second.sendSignal(SIGTERM));
    EXPECT_TRUE(second.waitForExit(EndsWithinMs)) << "the refused copy stayed after a SIGTERM";
    const std::map<QString, QByteArray> after = filesUnder(root.path());
    EXPECT_EQ(after.size(), before.size());
    for (const auto &[name, bytes] : before) {
        const auto found = after.find(name);
        ASSERT_NE(found, after.end()) << name.toStdString();
        EXPECT_TRUE(found->second == bytes) << name.toStdString() << " was written: " << found->second.left(80).toStdString();
    }
    EXPECT_TRUE(first.isRunning());

    ASSERT_TRUE(first.sendSignal(SIGTERM));
    EXPECT_TRUE(first.waitForExit(EndsWithinMs));
}

namespace {

// The lines of the output between "<title>:" and "end".
QByteArray section(const QByteArray &output, const QByteArray &title)
{
    const qsizetype from = output.indexOf("\n" + title + ":\n");
    if (from < 0)
        return {};
    const qsizetype start = from + title.size() + 3;
    const qsizetype end = output.indexOf("\nend\n", start - 1);
    return end < 0 ? QByteArray() : output.mid(start, end - start + 1);
}

} // namespace

// The data folder on a small file system that is full: the lock file cannot be written, so the
// program cannot tell whether another copy runs. It says so (on standard error and in a box),
// does not start, and writes nothing; a SIGTERM meanwhile only ends it.
TEST(FullDiskLockTest, NoLockCanBeMadeTheProgramSaysSoAndWritesNothing)
{
    // The small file system is mounted over the data folder in a mount namespace of the
    // program's own (no privileges needed where user namespaces are allowed); the shell that
    // mounts it lists what is there before the program starts and after it has ended.
    if (QStandardPaths::findExecutable(QStringLiteral("unshare")).isEmpty())
        GTEST_SKIP() << "no unshare to give the program a full disk";
    QTemporaryDir root;
    const QString dataHome = root.path() + "/data";
    const QString configHome = root.path() + "/config";
    ASSERT_TRUE(QDir().mkpath(dataHome));
    ASSERT_TRUE(QDir().mkpath(configHome + "/Corvanel"));
    constexpr int CannotMount = 77;
    constexpr int CannotFill = 78;
    const QString script = QStringLiteral(
        "mount -t tmpfs -o size=64k tmpfs \"$1\" || exit %1\n"
        "mkdir -p \"$1/Corvanel/Corvanel\" || exit %2\n"
        "head -c 1048576 /dev/zero > \"$1/fill\" 2>/dev/null\n"
        "if printf x > \"$1/Corvanel/Corvanel/probe\" 2>/dev/null; then exit %2; fi\n"
        "rm -f \"$1/Corvanel/Corvanel/probe\"\n"
        "list() { find \"$1\" -printf '%P %y %s\\n' | LC_ALL=C sort; }\n"
        "printf '\\nbefore:\\n'; list \"$1\"; echo end\n"
        "\"$2\" & echo \"program $!\"\n"
        "wait $!; echo \"exit $?\"\n"
        "printf '\\nafter:\\n'; list \"$1\"; echo end\n")
                               .arg(CannotMount)
                               .arg(CannotFill);
    ProgramProcess program;
    program.setLauncher(QStringLiteral("unshare"), {QStringLiteral("--user"), QStringLiteral("--map-root-user"),
                                                    QStringLiteral("--mount"), QStringLiteral("sh"), QStringLiteral("-c"),
                                                    script, QStringLiteral("sh"), dataHome});
    program.setEnvironment("XDG_DATA_HOME", dataHome);
    program.setEnvironment("XDG_CONFIG_HOME", configHome);
    program.setEnvironment("JACK_DEFAULT_SERVER", "corvanel-none-" + QString::number(QCoreApplication::applicationPid()));
    program.setEnvironment("JACK_NO_START_SERVER", "1");
    program.setEnvironment("ASAN_OPTIONS", "detect_leaks=0");
    QString error;
    ASSERT_TRUE(program.start(&error)) << error.toStdString();

    // The program runs as a child of the shell: while the shell waits for it, its number is its
    // own, and whatever happens below it does not outlive the test.
    qint64 programPid = 0;
    const auto killProgram = qScopeGuard([&] {
        if (programPid > 0 && program.isRunning())
            ::kill(pid_t(programPid), SIGKILL);
    });

    // It tells, then waits for the box to be answered.
    const QString lock = dataHome + "/Corvanel/Corvanel/corvanel.lock";
    const QByteArray told = QStringLiteral("cannot start: its lock file \"%1\" could not be made").arg(lock).toUtf8();
    const bool toldOrEnded =
        QTest::qWaitFor([&] { return program.output().contains(told) || !program.isRunning(); }, ProgramPatienceMs);
    const QRegularExpressionMatch pid = QRegularExpression(QStringLiteral("\\bprogram (\\d+)\\n"))
                                            .match(QString::fromUtf8(program.output()));
    if (pid.hasMatch())
        programPid = pid.captured(1).toLongLong();
    ASSERT_TRUE(toldOrEnded) << program.output().toStdString();
    if (!program.isRunning() && program.exitCode() == CannotMount)
        GTEST_SKIP() << "no small file system could be mounted: " << program.output().toStdString();
    ASSERT_NE(program.exitCode(), CannotFill) << "the small file system could not be filled: " << program.output().toStdString();
    ASSERT_TRUE(program.output().contains(told)) << program.output().toStdString();

    // A SIGTERM to the program (not to the shell) ends it at once: it has no handler yet.
    ASSERT_GT(programPid, 0) << program.output().toStdString();
    ASSERT_EQ(::kill(pid_t(programPid), SIGTERM), 0);
    ASSERT_TRUE(program.waitForExit(EndsWithinMs)) << "the refused copy stayed after a SIGTERM";
    const QByteArray output = program.output();
    EXPECT_TRUE(output.contains("\nexit 143\n")) << output.toStdString(); // ended by the signal, nothing saved

    // Nothing new on the full disk, nothing in the configuration folder.
    const QByteArray before = section(output, "before");
    EXPECT_TRUE(before.contains("\nfill f ")) << output.toStdString();
    EXPECT_EQ(section(output, "after"), before) << output.toStdString();
    EXPECT_TRUE(filesUnder(configHome).empty());
}
