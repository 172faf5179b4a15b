/*
 * Tests reading and writing the program store's two bank files: the user file fills banks 0..3 and
 * the factory file fills banks 4..7. PreLoad_Banks reads each file only when it is exactly one
 * frame (DataStart, a payload of AllBanksBytes, DataEnd); anything else is moved aside to a .bak
 * name, the user gets one message, and the built-in resource fills those banks. PreSave_App and
 * PreSave_Factory write the files back, but a file that could not be kept aside, or a store
 * holding a partial image, is not written. Each test gets fresh folders, and a MessageCapture
 * collects what the user is told.
 */
#include "core/app/Session.h"
#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

#include "core/app/Declaration_Module.h"
#include "core/files/DamagedFiles.h"
#include "core/files/FactoryData.h"
#include "support/FakeFileServices.h"
#include "core/files/Folders.h"
#include "core/files/ZUZ_FileL_Module_Banks.h"
#include "core/files/ZUZ_FileL_Module_Frames.h"
#include "core/model/ProgramLayout.h"
#include "support/MessageCapture.h"
#include "support/TempFolders.h"
#include "FileTestHelpers.h"

using namespace ZUZ_FileL_Module;
using namespace FileTest;
using Declaration_Module::V2_PROG;

namespace {

// A freshly initialized program; the resource must repeat it in every slot.
QByteArray initialImage()
{
    V2_program p;
    p.INITIALIZE();
    return p.getData();
}

// Four banks whose every program differs from the others and from the initial program.
QByteArray payloadWithSeed(int seed)
{
    // Slot number times 31 sets each program apart, and i % 97 plus the seed varies the bytes
    // inside it; in slot 0, byte i is (i % 97 + seed) % 256, so its first byte equals the seed.
    QByteArray payload(AllBanksBytes, '\0');
    for (qsizetype i = 0; i < payload.size(); ++i)
        payload[i] = char((i / ProgramLayout::ImageSize * 31 + i % 97 + seed) % 256);
    return payload;
}

class BankFilesTest : public ::testing::Test
{
protected:
    TempFolders folders;
    // Collects the messages meant for the user, so the tests can check how many there were and
    // what they said.
    MessageCapture messages;

    QString userPath() const { return app_App_Path() + "ver2_user.dat"; }
    QString factoryPath() const { return app_App_Path() + "ver2_factory.dat"; }

    // True when store banks first..first+3 hold exactly the payload.
    static bool banksHold(int first, const QByteArray &payload)
    {
        // Slot b * 128 + p starts at that slot number times ImageSize; for example, bank first +
        // 1, program 2 is slot 130.
        for (int b = 0; b < 4; ++b) {
            for (int p = 0; p < 128; ++p) {
                if (V2_PROG()[first + b][p].getData() != payload.mid((b * 128 + p) * ProgramLayout::ImageSize, ProgramLayout::ImageSize))
                    return false;
            }
        }
        return true;
    }
    // The payload of the built-in resource, which takes the place of a missing or damaged file.
    static QByteArray resourcePayload() { return AllBanksPayload(FactoryData::resourceText()); }
};

} // namespace

TEST_F(BankFilesTest, TheResourceIsAFrameOfFourBanksOfTheInitialProgram)
{
    const QByteArray text = FactoryData::resourceText();
    ASSERT_EQ(text.size(), AllBanksFrameBytes);
    EXPECT_TRUE(text.startsWith(DataStart));
    EXPECT_TRUE(text.endsWith(DataEnd));
    const QByteArray payload = AllBanksPayload(text);
    ASSERT_EQ(payload.size(), AllBanksBytes);
    const QByteArray initial = initialImage();
    ASSERT_EQ(initial.size(), ProgramLayout::ImageSize);
    // 512 slots are 4 banks of 128 programs.
    for (int slot = 0; slot < 512; ++slot)
        ASSERT_EQ(payload.mid(slot * ProgramLayout::ImageSize, ProgramLayout::ImageSize), initial) << slot;
}

TEST_F(BankFilesTest, StartingWithoutDataFilesAndQuittingWritesTwoCompleteFiles)
{
    // The fresh folders hold no data files, so both halves come from the resource and no message
    // is shown.
    PreLoad_Banks();
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_TRUE(banksHold(0, resourcePayload()));
    EXPECT_TRUE(banksHold(4, resourcePayload()));

    V2_PROG()[1][5].SetNameA("Kept Across Runs");
    ASSERT_TRUE(PreSave_App());
    ASSERT_TRUE(PreSave_Factory());
    EXPECT_EQ(QFileInfo(userPath()).size(), 1048602);
    EXPECT_EQ(QFileInfo(factoryPath()).size(), 1048602);
    // Only the two files are written: no backup or temporary file is left behind.
    EXPECT_EQ(filesIn(app_App_Path()), (QStringList{"ver2_factory.dat", "ver2_user.dat"}));
    EXPECT_EQ(readRaw(userPath()), Save_Synth_All_Banks());
    EXPECT_EQ(readRaw(factoryPath()), Save_Synth_Factory_Banks());

    // Taken after the save; the name changed afterwards shows that reloading replaces the store
    // with the file's contents.
    const QByteArray saved = FormatUser();
    V2_PROG()[1][5].SetNameA("Changed");
    PreLoad_Banks();
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_TRUE(banksHold(0, saved));
    EXPECT_EQ(V2_PROG()[1][5].trimName(), "Kept Across Runs");
}

TEST_F(BankFilesTest, MarkersInsideAreReadAndBytesAroundTheFrameAreNot)
{
    QByteArray user = payloadWithSeed(1);
    // Puts the end marker inside the payload of the last program of the fourth bank; the frame is
    // still read whole, so the marker does not end it early.
    user.replace(3 * BankBytes + 127 * ProgramLayout::ImageSize + 235, DataEnd.size(), DataEnd); // a program named "<VER2____Data"
    const QByteArray factory = payloadWithSeed(2);
    ASSERT_TRUE(writeRaw(userPath(), AllBanksFrame(user)));
    ASSERT_TRUE(writeRaw(factoryPath(), AllBanksFrame(factory)));

    PreLoad_Banks();
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_TRUE(banksHold(0, user));
    EXPECT_TRUE(banksHold(4, factory));
    EXPECT_EQ(filesIn(app_App_Path()), (QStringList{"ver2_factory.dat", "ver2_user.dat"}));

    // A data file is exactly one frame: one with other bytes around it is not ours, and is
    // kept aside unread.
    const QByteArray around = "leading bytes" + AllBanksFrame(user) + "trailing";
    ASSERT_TRUE(writeRaw(userPath(), around));
    PreLoad_Banks();
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts().first().contains(userPath() + ".bak"));
    EXPECT_EQ(readRaw(userPath() + ".bak"), around);
    EXPECT_TRUE(banksHold(0, resourcePayload()));
    EXPECT_TRUE(banksHold(4, factory));
}

namespace {

struct DamageCase
{
    const char *name;
    bool userFile;
    // Each case breaks only one file, in one way, while the other file stays intact.
    QByteArray (*bytes)(); // empty: a folder stands at the file's path
};

QByteArray goodFrame() { return AllBanksFrame(payloadWithSeed(3)); }

const DamageCase damageCases[] = {
    {"TruncatedUserFile", true, [] { return goodFrame().chopped(100); }},
    {"TruncatedFactoryFile", false, [] { return goodFrame().chopped(100); }},
    {"PayloadOneByteShort", true, [] { return AllBanksFrame(payloadWithSeed(3).chopped(1)); }},
    {"EndMarkerDamaged", true, [] { return goodFrame().replace(AllBanksFrameBytes - 3, 1, "x"); }},
    {"ShortGarbage", true, [] { return QByteArray(500, 'g'); }},
    {"Unreadable", true, [] { return QByteArray(); }},
};

class DamagedBankFileTest : public BankFilesTest, public ::testing::WithParamInterface<DamageCase>
{
};

} // namespace

TEST_P(DamagedBankFileTest, IsKeptAsBackupTheUserIsToldOnceAndTheResourceTakesItsPlace)
{
    const DamageCase &c = GetParam();
    // Empty bytes mean a folder, holding a file named "inside", is made at the path instead of a
    // file.
    const QByteArray bytes = c.bytes();
    const QString damaged = c.userFile ? userPath() : factoryPath();
    const QString intact = c.userFile ? factoryPath() : userPath();
    const QByteArray intactPayload = payloadWithSeed(9);
    // The other file holds a valid frame with seed 9, to show that damage to one file does not
    // spread to the other half.
    ASSERT_TRUE(writeRaw(intact, AllBanksFrame(intactPayload)));
    if (bytes.isEmpty()) {
        ASSERT_TRUE(QDir().mkpath(damaged));
        ASSERT_TRUE(writeRaw(damaged + "/inside", "old"));
    } else {
        ASSERT_TRUE(writeRaw(damaged, bytes));
    }

    PreLoad_Banks();
    EXPECT_TRUE(banksHold(c.userFile ? 0 : 4, resourcePayload()));
    EXPECT_TRUE(banksHold(c.userFile ? 4 : 0, intactPayload));
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts().first().contains(damaged + ".bak"));
    // The backup keeps the folder with its contents, or the exact damaged bytes.
    if (bytes.isEmpty())
        EXPECT_EQ(readRaw(damaged + ".bak/inside"), QByteArray("old"));
    else
        EXPECT_EQ(readRaw(damaged + ".bak"), bytes);
    // The damaged path is left free, so the save on quitting can write a new file there.
    EXPECT_FALSE(QFileInfo::exists(damaged));

    // Quitting writes a sound file and leaves the backup alone; the next start says nothing.
    ASSERT_TRUE(PreSave_App());
    ASSERT_TRUE(PreSave_Factory());
    EXPECT_EQ(QFileInfo(damaged).size(), AllBanksFrameBytes);
    if (!bytes.isEmpty()) {
        EXPECT_EQ(readRaw(damaged + ".bak"), bytes);
    }
    // The second start reads the newly written file without telling the user anything.
    messages.clear();
    PreLoad_Banks();
    EXPECT_TRUE(messages.texts().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedBankFileTest, ::testing::ValuesIn(damageCases),
                         [](const ::testing::TestParamInfo<DamageCase> &info) { return std::string(info.param.name); });

TEST_F(BankFilesTest, TwoDamagedFilesGiveOneMessageAndOlderBackupsAreNeverReplaced)
{
    // With .bak already taken, the damaged user file goes to .bak.2; one message names both
    // backups.
    ASSERT_TRUE(writeRaw(userPath() + ".bak", "an older backup"));
    ASSERT_TRUE(writeRaw(userPath(), "damaged user file"));
    ASSERT_TRUE(writeRaw(factoryPath(), QByteArray(5000, 'f')));

    PreLoad_Banks();
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts().first().contains(userPath() + ".bak.2"));
    EXPECT_TRUE(messages.texts().first().contains(factoryPath() + ".bak"));
    EXPECT_EQ(readRaw(userPath() + ".bak"), QByteArray("an older backup"));
    EXPECT_EQ(readRaw(userPath() + ".bak.2"), QByteArray("damaged user file"));
    EXPECT_EQ(readRaw(factoryPath() + ".bak"), QByteArray(5000, 'f'));
    EXPECT_TRUE(banksHold(0, resourcePayload()));
    EXPECT_TRUE(banksHold(4, resourcePayload()));
}

TEST_F(BankFilesTest, ADamagedFileThatCannotBeKeptIsNeverWrittenOver)
{
    ASSERT_TRUE(writeRaw(userPath(), "damaged"));
    ASSERT_TRUE(writeRaw(userPath() + ".bak", "1"));
    // Takes every backup name up to MaxBackups, so the damaged file cannot be moved aside.
    for (int n = 2; n <= DamagedFiles::MaxBackups; ++n)
        ASSERT_TRUE(writeRaw(userPath() + ".bak." + QString::number(n), "n"));

    PreLoad_Banks();
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts().first().contains("will not be saved"));
    EXPECT_TRUE(banksHold(0, resourcePayload()));

    messages.clear();
    // The refusal to save was already reported at start, so the save fails quietly and the damaged
    // bytes stay; the factory side is not affected.
    EXPECT_FALSE(PreSave_App());
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_EQ(readRaw(userPath()), QByteArray("damaged"));
    EXPECT_TRUE(PreSave_Factory());
}

TEST_F(BankFilesTest, AFailedSaveIsReportedAndLeavesTheOldFile)
{
    const QByteArray old = AllBanksFrame(payloadWithSeed(4));
    ASSERT_TRUE(writeRaw(userPath(), old));
    PreLoad_Banks();
    V2_PROG()[0][0].SetNameA("Unsaved");

    bool saved = true;
    {
        // While the limit is alive, writes are capped at 64 KiB, far below a bank file, so the
        // save fails partway through.
        FileSizeLimit limit(64 * 1024);
        ASSERT_TRUE(limit.active());
        saved = PreSave_App();
    }
    EXPECT_FALSE(saved);
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts().first().contains(userPath()));
    EXPECT_EQ(readRaw(userPath()), old);
    // The failed save leaves no temporary or partial file next to the old one.
    EXPECT_EQ(filesIn(app_App_Path()), QStringList{"ver2_user.dat"});

    // The application folder's place taken by a plain file: nothing can be written there.
    TempFolders blocked;
    // A plain file stands where the application folder would be under blocked's data path, so
    // there is no folder to write into.
    ASSERT_TRUE(QDir().mkpath(blocked.dataPath() + "/Corvanel"));
    ASSERT_TRUE(writeRaw(blocked.dataPath() + "/Corvanel/Corvanel", "not a folder"));
    messages.clear();
    EXPECT_FALSE(PreSave_Factory());
    EXPECT_EQ(messages.texts().size(), 1);
    EXPECT_EQ(readRaw(blocked.dataPath() + "/Corvanel/Corvanel"), QByteArray("not a folder"));
}

TEST_F(BankFilesTest, AStoreWithoutWholeImagesIsNeverSaved)
{
    const QByteArray old = AllBanksFrame(payloadWithSeed(5));
    ASSERT_TRUE(writeRaw(userPath(), old));
    PreLoad_Banks();
    // A 100-byte image is not a whole program, so neither save path writes the file.
    V2_PROG()[2][7].SetData(QByteArray(100, 'x'));
    EXPECT_FALSE(PreSave_App());
    EXPECT_FALSE(Save_Synth(userPath()));
    EXPECT_EQ(readRaw(userPath()), old);
    // The quit's save says why the file was not written.
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts().first().startsWith("The user banks were not loaded")) << messages.texts().first().toStdString();
    EXPECT_TRUE(messages.texts().first().contains(userPath()));
}

TEST_F(BankFilesTest, AnAllBanksFileGoesToTheBankLoaderAndLeavesTheStoreAlone)
{
    PreLoad_Banks();
    const QByteArray before = FormatUser();
    int calls = 0;
    QByteArray images;
    QString name;
    int destination = 99;
    FakeFileServices services;
    services.onLoadBanksToBanks = [&](const QByteArray &i, const QString &n, int d) {
        ++calls;
        images = i;
        name = n;
        destination = d;
    };
    // The name the bank loader is expected to receive with the banks.
    session().lastFile.FILEMANFileName = "/some/where/My Banks.ver_2";

    const QByteArray payload = payloadWithSeed(6);
    // Load_Synth_All hands the framed payload to the loader with destination -1, even with a
    // leading byte before the frame, and leaves the store untouched.
    Load_Synth_All("x" + AllBanksFrame(payload));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(images, payload);
    EXPECT_EQ(name, session().lastFile.FILEMANFileName);
    EXPECT_EQ(destination, -1);
    EXPECT_EQ(FormatUser(), before);

    // A payload one byte short, a payload one byte long, empty text, and markers with nothing
    // between them: none of these reaches the loader.
    for (const QByteArray &bad : {AllBanksFrame(payload.left(AllBanksBytes - 1)), AllBanksFrame(payload + "x"),
                                  QByteArray(), DataStart + DataEnd})
        Load_Synth_All(bad);
    EXPECT_EQ(calls, 1);

    // A saved all-banks file holds the user banks in the frame.
    const QString path = app_App_Path() + "all.ver_2";
    // Save_Synth writes the user banks (FormatUser) inside the frame.
    ASSERT_TRUE(Save_Synth(path));
    EXPECT_EQ(AllBanksPayload(readRaw(path)), before);
}

TEST_F(BankFilesTest, LoadingABankRedrawsItsListsAndTakesOnlyWholeBanks)
{
    PreLoad_Banks();
    QList<int> redrawn;
    FakeFileServices services;
    services.onUpdateProgramBanks = [&](int bank) { redrawn.append(bank); };
    const QByteArray bank = payloadWithSeed(7).left(BankBytes);
    // Only bank 6 is accepted: bank 5 gets a short bank, and 8 and -1 lie outside banks 0..7, so
    // only one redraw happens and bank 5 keeps the resource's programs.
    Load_Synth_Bank_Data(6, bank);
    Load_Synth_Bank_Data(5, bank.left(BankBytes - 1));
    Load_Synth_Bank_Data(8, bank);
    Load_Synth_Bank_Data(-1, bank);
    EXPECT_EQ(redrawn, QList<int>{6});
    // The last program of bank 6 is the bank's final ImageSize bytes.
    EXPECT_EQ(V2_PROG()[6][127].getData(), bank.right(ProgramLayout::ImageSize));
    EXPECT_EQ(V2_PROG()[5][0].getData(), resourcePayload().left(ProgramLayout::ImageSize));
}
