/*
 * Checks the settings files that File_Load_Instance and File_Save_Instance read and write for
 * kinds 77 and 88. A file holds entry flags from byte 0, panel switches from byte 1000 and a
 * 100-byte pad block from byte 2000, and may carry a 100-byte parent slot after that. The slot's
 * getters and setters work on fixed offsets in GF_MOMDAD.
 */
#include "GeneratorFixture.h"

#include "core/app/App_PreferenceFiles.h"
#include "support/TempFolders.h"

#include <QFile>

class SettingsFiles : public GeneratorTest
{
protected:
    TempFolders folders;

    static QString pathOf(qint64 kind)
    {
        return App::path_Preferences() + GeneratParClass::settingsFileName(kind);
    }
    // Writes through the application's own preference saver, so the file lands where loading looks
    // for it.
    static void writeFile(qint64 kind, const QByteArray &bytes)
    {
        ASSERT_TRUE(App::Preference_File_Save_Bin(GeneratParClass::settingsFileName(kind), bytes));
    }
    static QByteArray readFile(qint64 kind)
    {
        QFile f(pathOf(kind));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // A file as we write it, with recognisable flags, switches and pad block.
    static QByteArray writtenFile()
    {
        // 2100 bytes is the smallest size loading accepts: flags, switches and pad block, with no
        // parent slot.
        QByteArray bytes(2100, '\0');
        bytes[0] = 1;
        bytes[59] = 1;
        bytes[157] = 1;
        bytes[1000 + 1] = 1;
        bytes[1000 + 112] = 1;
        for (int m = 0; m < 100; ++m)
            bytes[2000 + m] = char(m + 1);
        return bytes;
    }
};

TEST_F(SettingsFiles, AWrittenFileIsReadAndWrittenBackByteEqual)
{
    for (qint64 kind : {77, 88}) {
        SCOPED_TRACE(kind);
        writeFile(kind, writtenFile());
        GeneratParClass g;
        // Sets a slot value first, so the test can show that a file without a slot leaves it as it
        // was.
        g.set_MOMDAD_fun(1, 9);
        const QByteArray momdad = g.GF_MOMDAD;
        ASSERT_TRUE(g.File_Load_Instance(kind));
        EXPECT_EQ(g.GF_FILTER.at(59), 1);
        EXPECT_EQ(g.GF_BUTSET.at(112), 1);
        EXPECT_EQ(g.GF_PADSET, writtenFile().mid(2000));
        EXPECT_EQ(g.GF_MOMDAD, momdad); // no parent slot in the file: kept
        // Saving writes back exactly the 2100 bytes that were read; no slot is added.
        ASSERT_TRUE(g.File_Save_Instance(kind));
        EXPECT_EQ(readFile(kind), writtenFile());
    }
    // The two kinds are saved under these two names.
    EXPECT_TRUE(QFile::exists(App::path_Preferences() + "soundGen.prfn"));
    EXPECT_TRUE(QFile::exists(App::path_Preferences() + "soundMorph.prfn"));
}

TEST_F(SettingsFiles, TwoHundredMoreBytesFillTheParentSlotAndUnreadBytesHaveNoEffect)
{
    QByteArray bytes = writtenFile();
    // These bytes lie past what loading reads for flags and switches, so GF_FILTER and GF_BUTSET
    // stay zero there.
    bytes[500] = 1;        // past the table's flags
    bytes[1000 + 500] = 1; // past the panel's switches
    QByteArray momdad(100, '\0');
    // Slot layout as the getters read it: name in bytes 0 to 59, first parent's bank and program
    // at 60 and 61, second parent's program at 71, function at 80, percentage at 90.
    momdad.replace(0, 5, "Hello");
    momdad[60] = 3;
    momdad[61] = 77;
    momdad[71] = 12;
    momdad[80] = 2;
    momdad[90] = 50;
    bytes += momdad;
    // Bytes after the slot are ignored.
    bytes += QByteArray(40, '\x7f');
    writeFile(77, bytes);

    ASSERT_TRUE(gen.File_Load_Instance(77));
    EXPECT_EQ(gen.GF_MOMDAD, momdad);
    EXPECT_EQ(gen.GF_FILTER.at(500), 0);
    EXPECT_EQ(gen.GF_BUTSET.at(500), 0);
    EXPECT_EQ(gen.get_MOMDAD_name(), QStringLiteral("Hello"));
    EXPECT_EQ(gen.get_MOMDAD_BN_mom(), 3);
    EXPECT_EQ(gen.get_MOMDAD_PR_mom(), 77);
    EXPECT_EQ(gen.get_MOMDAD_PR_dad(), 12);
    EXPECT_EQ(gen.get_MOMDAD_fun(), 2);
    EXPECT_EQ(gen.get_MOMDAD_perc(), 50);
}

TEST_F(SettingsFiles, ShortMissingOrUnknownFilesChangeNothing)
{
    gen.set_ParFilter(3, true);
    gen.set_ButFilter(5, true);
    // A copy of the whole generator, to compare against after each refused load.
    const GeneratParClass before = gen;
    // Every size below 2100 is refused, whatever the bytes hold.
    for (int size : {0, 999, 1500, 2099}) {
        SCOPED_TRACE(size);
        writeFile(88, QByteArray(size, '\x01'));
        EXPECT_FALSE(gen.File_Load_Instance(88));
        EXPECT_EQ(gen.GF_FILTER, before.GF_FILTER);
        EXPECT_EQ(gen.GF_BUTSET, before.GF_BUTSET);
        EXPECT_EQ(gen.GF_PADSET, before.GF_PADSET);
        EXPECT_EQ(gen.GF_MOMDAD, before.GF_MOMDAD);
    }
    QFile::remove(pathOf(88));
    EXPECT_FALSE(gen.File_Load_Instance(88));
    // Kind 5 has no file, so both load and save fail.
    EXPECT_FALSE(gen.File_Load_Instance(5));
    EXPECT_FALSE(gen.File_Save_Instance(5));
    EXPECT_EQ(gen.GF_FILTER, before.GF_FILTER);
}

TEST_F(SettingsFiles, ParentSlotSetters)
{
    // A zero first argument leaves the slot all zero; with 1 the value is stored and byte 99 holds
    // that 1.
    gen.set_MOMDAD_fun(0, 5);
    EXPECT_EQ(gen.GF_MOMDAD, QByteArray(100, '\0'));
    gen.set_MOMDAD_fun(1, 5);
    EXPECT_EQ(gen.get_MOMDAD_fun(), 5);
    EXPECT_EQ(gen.GF_MOMDAD.at(99), 1);

    // Names are cut to 60 characters, and a shorter name zero-fills the rest of the field.
    gen.set_MOMDAD_name(2, QString(75, QLatin1Char('n')));
    EXPECT_EQ(gen.get_MOMDAD_name(), QString(60, QLatin1Char('n')));
    gen.set_MOMDAD_name(2, QStringLiteral("ten chars!"));
    EXPECT_EQ(gen.get_MOMDAD_name(), QStringLiteral("ten chars!"));
    EXPECT_EQ(gen.GF_MOMDAD.mid(10, 50), QByteArray(50, '\0'));
    gen.set_MOMDAD_name(2, QString());
    EXPECT_EQ(gen.get_MOMDAD_name(), QString());

    // set_MOMDAD fills every field at once and puts its first argument in byte 99, as the
    // single-field setters do.
    gen.set_MOMDAD(7, QStringLiteral("Slot"), 1, 2, 3, 4, 5, 6);
    EXPECT_EQ(gen.get_MOMDAD_name(), QStringLiteral("Slot"));
    EXPECT_EQ(gen.get_MOMDAD_BN_mom(), 1);
    EXPECT_EQ(gen.get_MOMDAD_PR_mom(), 2);
    EXPECT_EQ(gen.get_MOMDAD_BN_dad(), 3);
    EXPECT_EQ(gen.get_MOMDAD_PR_dad(), 4);
    EXPECT_EQ(gen.get_MOMDAD_fun(), 5);
    EXPECT_EQ(gen.get_MOMDAD_perc(), 6);
    EXPECT_EQ(gen.GF_MOMDAD.at(99), 7);
    gen.set_MOMDAD_mom(8, 9, 10);
    gen.set_MOMDAD_dad(8, 11, 12);
    gen.set_MOMDAD_perc(8, 99);
    EXPECT_EQ(gen.get_MOMDAD_BN_mom(), 9);
    EXPECT_EQ(gen.get_MOMDAD_PR_dad(), 12);
    EXPECT_EQ(gen.get_MOMDAD_perc(), 99);
}
