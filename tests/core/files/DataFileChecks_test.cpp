/*
 * Checks that the start's readers refuse data files that are not plain files of the right length:
 * a 2 GB sparse file, a link to /dev/zero, a FIFO, a folder, and files one byte short or one byte
 * long. Each case builds the bad file in the temporary application folder with make, then runs
 * PreLoad_Banks and PreLoad_SnapShots under a deadline. Where sanitizer hooks are present, they
 * record the largest single allocation during those reads. The test then expects one message, the
 * file moved to a .bak name with its kind unchanged, and whole programs in the banks. Two further
 * tests run the settings readers against FIFOs and check Open_File's size limits directly.
 */
#include "core/app/Session.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include "core/app/Declaration_Module.h"
#include "core/app/Preferences_Module.h"
#include "core/app/Preferences_Module_Editor.h"
#include "core/files/Folders.h"
#include "core/files/QSnapShots.h"
#include "core/files/ZUZ_FileL_Module_Banks.h"
#include "core/files/ZUZ_FileL_Module_Frames.h"
#include "core/files/ZUZ_FileL_Module_Snapshots.h"
#include "core/files/ZZZZZ_Files.h"
#include "core/model/ProgramLayout.h"
#include "support/FinishesWithin.h"
#include "support/MessageCapture.h"
#include "support/TempFolders.h"
#include "FileTestHelpers.h"

#include <sys/stat.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <future>

using namespace FileTest;
using namespace ZUZ_FileL_Module;

// Under the sanitizers every allocation can be watched; elsewhere these are absent and the
// largest-allocation check is left out.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void *, size_t),
                                                         void (*)(const volatile void *)) __attribute__((weak));

namespace {

// Switches the allocation hook on only around the reads under test, so allocations made while
// setting up and checking are not counted.
std::atomic<bool> watching{false};
// Highest size seen by noteAllocation since the test last reset it to 0.
std::atomic<size_t> largestAllocation{0};

// Raises largestAllocation to size without a lock, since the hook can run on any thread that
// allocates.
void noteAllocation(const volatile void *, size_t size)
{
    if (!watching)
        return;
    size_t seen = largestAllocation.load();
    // On failure compare_exchange_weak reloads seen with the current value, so the loop ends once
    // the stored value is at least size or the store succeeds. For example, with 100 stored, a
    // 50-byte allocation stops at once and a 200-byte one stores 200.
    while (size > seen && !largestAllocation.compare_exchange_weak(seen, size)) {
    }
}

// The hook API takes a free callback as well; frees do not matter for a maximum, so this one does
// nothing.
void noteFree(const volatile void *) {}

// The hooks stay for the whole run (they cannot be taken out); `watching` switches them.
bool allocationsWatched()
{
    // The weak symbol is null when no sanitizer runtime is linked. The static makes the install
    // happen at most once per run, and a nonzero return is taken as installed.
    static const bool installed = __sanitizer_install_malloc_and_free_hooks != nullptr
                                  && __sanitizer_install_malloc_and_free_hooks(noteAllocation, noteFree) != 0;
    return installed;
}

// Far more than any data file, far less than the 2 GB that a whole read of the bad ones takes.
constexpr size_t MaxAllocation = 64 * 1024 * 1024;

// The kinds of bad file that make can place at a data file's path.
enum class Thing { Sparse2GB, LinkToDevZero, Fifo, Folder, OneByteShort, OneByteLong };

struct CheckCase
{
    const char *name;
    // A bare file name, appended to app_App_Path() by the test.
    const char *file; // in the application folder
    Thing thing;
};

QByteArray wholeFrame()
{
    return AllBanksFrame(QByteArray(AllBanksBytes, 'p'));
}

QByteArray snapshotFile()
{
    return ProgramListFrame({QByteArray(ProgramLayout::ImageSize, 's'), QByteArray(ProgramLayout::ImageSize, 't')});
}

// Builds the bad file of the given kind at path and reports whether that worked, so the test can
// stop early with ASSERT_TRUE.
bool make(Thing thing, const QString &path)
{
    // The valid content the length cases start from: a path ending in .dat gets an all-banks
    // frame, and any other path gets a two-program snapshot list.
    const QByteArray good = path.endsWith(".dat") ? wholeFrame() : snapshotFile();
    switch (thing) {
    case Thing::Sparse2GB: {
        QFile f(path);
        // resize sets the length to 2 GiB without writing the bytes, so a reader that trusts the
        // size and reads it whole would need a 2 GiB buffer.
        return f.open(QIODevice::WriteOnly) && f.resize(qint64(2) * 1024 * 1024 * 1024);
    }
    case Thing::LinkToDevZero:
        // The link points to an endless device, so a reader that reads until end of file never
        // finishes.
        return QFile::link(QStringLiteral("/dev/zero"), path);
    case Thing::Fifo:
        // Opening a FIFO for reading blocks until a writer opens it, which is what
        // startReadsWithin's deadline guards against.
        return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
    case Thing::Folder:
        // The folder gets a file inside so it is not empty; the test then expects it to be moved
        // aside whole.
        return QDir().mkpath(path) && writeRaw(path + "/inside", "old");
    case Thing::OneByteShort:
        // chopped(1) drops the last byte of the valid content.
        return writeRaw(path, good.chopped(1));
    case Thing::OneByteLong:
        return writeRaw(path, good + 'x');
    }
    // Reached only for a value outside the enum.
    return false;
}

// Each name becomes the test's name through the lambda passed to INSTANTIATE_TEST_SUITE_P, so
// names must be unique and valid identifiers.
const CheckCase checkCases[] = {
    {"UserSparse2GB", "ver2_user.dat", Thing::Sparse2GB},
    {"UserLinkToDevZero", "ver2_user.dat", Thing::LinkToDevZero},
    {"UserFifo", "ver2_user.dat", Thing::Fifo},
    {"UserFolder", "ver2_user.dat", Thing::Folder},
    {"UserOneByteShort", "ver2_user.dat", Thing::OneByteShort},
    {"UserOneByteLong", "ver2_user.dat", Thing::OneByteLong},
    {"FactorySparse2GB", "ver2_factory.dat", Thing::Sparse2GB},
    {"FactoryLinkToDevZero", "ver2_factory.dat", Thing::LinkToDevZero},
    {"FactoryFifo", "ver2_factory.dat", Thing::Fifo},
    {"FactoryOneByteLong", "ver2_factory.dat", Thing::OneByteLong},
    {"SnapshotsSparse2GB", "zv2snap.ini", Thing::Sparse2GB},
    {"SnapshotsLinkToDevZero", "zv2snap.ini", Thing::LinkToDevZero},
    {"SnapshotsFifo", "zv2snap.ini", Thing::Fifo},
    {"SnapshotsFolder", "zv2snap.ini", Thing::Folder},
    {"SnapshotsOneByteShort", "zv2snap.ini", Thing::OneByteShort},
    {"SnapshotsOneByteLong", "zv2snap.ini", Thing::OneByteLong},
};

class DataFileCheckTest : public ::testing::TestWithParam<CheckCase>
{
protected:
    TempFolders folders;
    MessageCapture messages;

    // Resets the snapshot state held in the session, so snapshots preloaded by an earlier case do
    // not make PreLoad_SnapShots skip or keep stale programs.
    void SetUp() override
    {
        session().snapshots.SnapPrg.clear();
        session().snapshots.SnapPrgCount = 0;
        session().snapshots.SnapShots_PreLoaded = false;
        session().snapshots.SnapShots_FileHeld = false;
    }
};

// Runs the start's readers of the data files with a deadline: a reader that blocks on a FIFO
// is released by opening its other end, and the test fails.
bool startReadsWithin(std::chrono::seconds deadline, const QString &fifo)
{
    // Runs both preloads in order, so a case aimed at the snapshots file also passes through the
    // bank reader, and the reverse.
    return finishesWithin(deadline, fifo, [] {
        PreLoad_Banks();
        PreLoad_SnapShots();
    });
}

} // namespace

TEST_P(DataFileCheckTest, IsRefusedUnreadNamedAndKeptAside)
{
    const CheckCase &c = GetParam();
    // app_App_Path() ends with a separator, so the bare file name is appended directly.
    const QString path = app_App_Path() + c.file;
    ASSERT_TRUE(make(c.thing, path));
    // Taken before the start, because afterwards nothing is expected to remain at path.
    const bool wasLink = QFileInfo(path).isSymLink();
    const bool wasFolder = QFileInfo(path).isDir();

    // Installs the hooks on the first call. The maximum is reset just before watching begins, so
    // each case measures only its own reads.
    const bool watched = allocationsWatched();
    largestAllocation = 0;
    watching = true;
    const bool finished = startReadsWithin(std::chrono::seconds(10), path);
    watching = false;

    // A blocked start would leave the remaining checks meaningless, so this stops the test.
    ASSERT_TRUE(finished) << "the start blocked on the file";
    if (watched) {
        EXPECT_LT(largestAllocation.load(), MaxAllocation);
    }
    // Named once, kept aside as it was, and the start goes on with whole programs.
    ASSERT_EQ(messages.texts().size(), 1) << messages.texts().join('\n').toStdString();
    EXPECT_TRUE(messages.texts().first().contains(path + ".bak")) << messages.texts().first().toStdString();
    // QFileInfo::exists follows links and is false for a link whose target is gone, so isSymLink
    // is checked as well to rule out a link left at path.
    EXPECT_FALSE(QFileInfo::exists(path) || QFileInfo(path).isSymLink());
    const QFileInfo kept(path + ".bak");
    EXPECT_TRUE(kept.exists() || kept.isSymLink());
    // The kept file must be the same kind of thing as before: a link is moved as a link, not
    // replaced by a copy of what it points to.
    EXPECT_EQ(kept.isSymLink(), wasLink);
    EXPECT_EQ(kept.isDir(), wasFolder);
    // Only the sparse case has a known size worth comparing; the full 2 GiB shows the file was
    // moved and not truncated or rewritten.
    if (c.thing == Thing::Sparse2GB) {
        EXPECT_EQ(kept.size(), qint64(2) * 1024 * 1024 * 1024);
    }
    // The first program of each of the eight banks must be a whole image, showing that the start
    // went on with usable programs.
    for (int b = 0; b < 8; ++b)
        EXPECT_EQ(Declaration_Module::V2_PROG()[b][0].image().size(), ProgramLayout::ImageSize);
}

// The fourth argument names each instantiated test after its case instead of after its index.
INSTANTIATE_TEST_SUITE_P(Cases, DataFileCheckTest, ::testing::ValuesIn(checkCases),
                         [](const ::testing::TestParamInfo<CheckCase> &info) { return std::string(info.param.name); });

// Creates a FIFO under each settings file name in turn. Each time, all three readers run and must
// return true within the deadline.
TEST(SettingsFileCheckTest, ASettingsFileThatIsNoRegularFileIsNotReadAndTheStartGoesOn)
{
    TempFolders folders;
    for (const QString &name :
         {Preferences_Module::MIDI_File_Name(), Preferences_Module::PREF_File_Name(), Preferences_Module::INI_File_Name()}) {
        SCOPED_TRACE(name.toStdString());
        const QString path = app_App_Path() + name;
        // Fails the test at once if the FIFO cannot be made, since a regular file there would not
        // test the blocking case.
        ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        EXPECT_TRUE(finishesWithin(std::chrono::seconds(10), path, [] {
            EXPECT_TRUE(Preferences_Module::ReadWrite_MIDI(Preferences_Module::Access::Read));
            EXPECT_TRUE(Preferences_Module::ReadWrite_PREF(Preferences_Module::Access::Read));
            EXPECT_TRUE(Preferences_Module::ReadWrite_INI(Preferences_Module::Access::Read));
        }));
        // Removes the FIFO before the next name, so only one settings file at a time is a FIFO.
        QFile::remove(path);
    }
}

// Open_File takes a largest and a smallest allowed size and reads a five-byte file only when 5
// lies within them. Any refusal returns an empty array and sets failed.
TEST(FileReadCheckTest, OnlyARegularFileWithinItsSizeIsRead)
{
    TempFolders folders;
    const QString path = app_App_Path() + "f.dat";
    ASSERT_TRUE(writeRaw(path, "12345"));
    struct Row
    {
        qint64 most;
        qint64 least;
        bool read;
    } rows[] = {{5, 5, true}, {4, 0, false}, {100, 6, false}, {ZZZZZ::MaxReadBytes, 0, true}};
    for (const Row &row : rows) {
        bool failed = false;
        const QByteArray bytes = ZZZZZ::Open_File(path, &failed, row.most, row.least);
        EXPECT_EQ(failed, !row.read) << row.most << " " << row.least;
        EXPECT_EQ(bytes, row.read ? QByteArray("12345") : QByteArray());
    }
    bool failed = false;
    ASSERT_TRUE(QFile::link("/dev/zero", app_App_Path() + "zero"));
    // With the default limits, a link to the endless /dev/zero is refused and no bytes are
    // returned.
    EXPECT_TRUE(ZZZZZ::Open_File(app_App_Path() + "zero", &failed).isEmpty());
    EXPECT_TRUE(failed);
}
