// Collections, new banks from files, from the editor's banks and from the genetics top
// offspring, and the export of the bank on display as program dumps.
#include "PhantomFixture.h"

#include "core/app/Declaration_Module.h"
#include "core/app/Declaration_Module_TopKids.h"
#include "core/midi/ZUZ_Zip.h"

#include <QFileInfo>

namespace {

using PhantomBankFile::BankBytes;
// The size of one program dump. 128 of them make 300288 bytes, the size of a whole dump file as
// checked below.
constexpr qsizetype DumpBytes = 2346;

// The program dump of an image for a slot, as the instrument sends it.
QByteArray dumpOf(const QByteArray &image, int bank, int program)
{
    // Builds the dump through V2_program's own formatter, addressed to the given bank and program.
    V2_program p;
    p.SetData(image);
    return p.Format_Program_ROM(bank, program);
}

// What an image keeps through a dump: its last two bytes do not travel.
QByteArray travelled(QByteArray image)
{
    // Bytes 2046 and 2047 are zeroed. Images read back from dumps are compared against this form,
    // not against the full image.
    image[2046] = image[2047] = 0;
    return image;
}

// The store with its lists bound and in phantom mode.
struct Shown
{
    // Holds the store by reference and binds it to the lists in phantom mode, the state the
    // collection commands need in order to act.
    explicit Shown(PhantomClass &s) : store(s)
    {
        s.ACTIVE = true;
        s.populate(lists.bank, lists.prog);
    }
    PhantomClass &store;
    BoundLists lists;
};

} // namespace

// A file adds a bank only when its length is exactly one raw bank or exactly 128 program dumps.
// One byte short, one byte over, or two banks' worth is refused with one message and no bank.
TEST_F(PhantomFixture, BankFilesAddOneBankOnlyWhenTheyHoldExactlyOne)
{
    PhantomClass &s = storeOf(1);
    Shown shown(s);
    const QByteArray raw = bankOf("Raw");
    QByteArray dumps;
    for (int i = 0; i < 128; ++i)
        dumps.append(dumpOf(imageNamed("Dump " + QByteArray::number(i), char(i)), 3, 127 - i));
    const struct
    {
        const char *file;
        QByteArray bytes;
        bool added;
    } cases[] = {
        {"short.syx", raw.left(BankBytes - 1), false},
        {"Pads.syx", raw, true},
        {"long.syx", raw + "x", false},
        {"dumps short.ver2_b", dumps.left(dumps.size() - 1), false},
        {"Reverse.ver2_b", dumps, true},
        {"two banks.syx", dumps + dumps, false},
        {"ab", raw, true},
    };
    ASSERT_EQ(dumps.size(), 300288);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        const QString path = tempFile(QString::fromLatin1(c.file));
        ASSERT_TRUE(writeFile(path, c.bytes));
        dialogs->answer = path;
        messages->clear();
        // uCount is the index of the last bank: a store of one bank starts at 0, and each accepted
        // file adds one.
        const qint64 before = s.uCount;
        s.menu_LoadBankFromFromFile();
        EXPECT_EQ(s.uCount, before + (c.added ? 1 : 0));
        EXPECT_EQ(messages->texts().size(), c.added ? 0 : 1);
        if (c.added) {
            // The newly added bank becomes the bank on display.
            EXPECT_EQ(s.phan_BANK, s.uCount);
        }
    }
    ASSERT_EQ(s.uCount, 3);
    // A bank loaded from a file is named after the file, extension included.
    EXPECT_EQ(s.BANK_NAME[1], "Pads.syx");
    EXPECT_EQ(s.DATA[1], raw);
    EXPECT_EQ(s.BANK_NAME[2], "Reverse.ver2_b");
    for (int i = 0; i < 128; ++i)
        ASSERT_EQ(s.get_prgData(2, i), travelled(imageNamed("Dump " + QByteArray::number(i), char(i)))) << i;
    // The file named "ab" gives the bank at index 3 the name "4" rather than its file name.
    EXPECT_EQ(s.BANK_NAME[3], "4");
    ASSERT_FALSE(dialogs->asked.isEmpty());
    EXPECT_EQ(dialogs->asked[0].title, "Load Zarezev VER2 Program Banks");
    EXPECT_EQ(dialogs->asked[0].filter.name, "VER 2 Banks");
}

TEST_F(PhantomFixture, AnInstrumentBankBecomesANamedPhantomBank)
{
    PhantomClass &s = storeOf(1);
    Shown shown(s);
    for (int p = 0; p < 128; ++p)
        Declaration_Module::V2_PROG()[5][size_t(p)].SetData(imageNamed("F2 " + QByteArray::number(p), char(p)));
    s.menu_LoadFromProgramBank(5);
    ASSERT_EQ(s.uCount, 1);
    EXPECT_EQ(s.BANK_NAME[1], "Zarezev VER2 Bank FACTORY 2");
    // Here the full image arrives, including its last two bytes, unlike the dump path.
    EXPECT_EQ(s.get_prgData(1, 77), imageNamed("F2 77", 77));
    // The instrument slots are reset so later tests see default programs.
    for (auto &slot : Declaration_Module::V2_PROG()[5])
        slot = V2_program();
}

TEST_F(PhantomFixture, TopOffspringFillBanksOf128AndOnlyTheLastIsFilledUp)
{
    V2_program initialProgram;
    initialProgram.INITIALIZE();
    const QByteArray initial = initialProgram.image();
    // Offspring are split into banks of 128. For 300 that is (300 + 127) / 128 = 3 banks, the last
    // holding 44 offspring and 84 initialised programs. Zero offspring still make one bank, wholly
    // initialised.
    for (const int count : {0, 128, 129, 300}) {
        SCOPED_TRACE(count);
        PhantomClass &s = storeOf(1);
        Shown shown(s);
        Declaration_Module::TopKids().assign(size_t(count), V2_program());
        for (int i = 0; i < count; ++i)
            Declaration_Module::TopKids()[size_t(i)].SetData(imageNamed("Kid " + QByteArray::number(i), char(i & 0x7F)));
        Declaration_Module::TopKidsCount() = count;
        s.menu_LoadFromGeneticsTopOffSpring();
        const int banks = count == 0 ? 1 : (count + 127) / 128;
        ASSERT_EQ(s.uCount, banks);
        for (int b = 0; b < banks; ++b) {
            EXPECT_EQ(s.BANK_NAME[size_t(b + 1)], "Top Offspring " + QByteArray::number(b + 1));
            for (int p = 0; p < 128; ++p) {
                const int kid = b * 128 + p;
                const QByteArray expected =
                    kid < count ? imageNamed("Kid " + QByteArray::number(kid), char(kid & 0x7F)) : initial;
                ASSERT_EQ(s.get_prgData(b + 1, p), expected) << b << " " << p;
            }
        }
    }
    // The offspring globals are cleared so they do not carry into other tests.
    Declaration_Module::TopKids().clear();
    Declaration_Module::TopKidsCount() = 0;
}

TEST_F(PhantomFixture, InFactoryModeTheCollectionCommandsDoNothing)
{
    PhantomClass &s = storeOf(2);
    Shown shown(s);
    s.ACTIVE = false;
    s.Change_FactoryList(0);
    const QString path = tempFile("c.ver2_banks");
    // A valid collection file and dialog answer are prepared, so that only factory mode can
    // explain why nothing happens.
    ASSERT_TRUE(writeFile(path, PhantomBankFile::format({bankOf("X")}, {"X"})));
    dialogs->answer = path;
    s.menu_FileSaveBankCollectionFile();
    s.menu_FileLoadBankCollectionFile();
    s.menu_LoadBankFromFromFile();
    s.menu_LoadFromProgramBank(0);
    s.menu_LoadFromGeneticsTopOffSpring();
    s.menu_EditNewCollection();
    // In factory mode every collection command returns without a dialog or a question. The store
    // keeps its two banks (uCount 1) and their names.
    EXPECT_TRUE(dialogs->asked.isEmpty());
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_EQ(s.uCount, 1);
    EXPECT_EQ(s.BANK_NAME[0], "BANK A");
}

TEST_F(PhantomFixture, LoadingACollectionReplacesTheBanksAndTheLists)
{
    PhantomClass &s = storeOf(3);
    Shown shown(s);
    const QString path = tempFile("two.ver2_banks");
    ASSERT_TRUE(writeFile(path, PhantomBankFile::format({bankOf("One"), bankOf("Two")}, {"One", "Two"})));
    dialogs->answer = path;
    s.menu_FileLoadBankCollectionFile();
    // Loading replaces the three banks with the file's two: uCount is 1, the last index.
    EXPECT_EQ(s.uCount, 1);
    ASSERT_EQ(shown.lists.bank->rowCount(), 2);
    EXPECT_EQ(shown.lists.bank->item(1, 1)->text(), "Two");
    EXPECT_EQ(s.phan_BANK, 0);
    // The program list shows the first bank, whose row 3 name is padded to 20 characters.
    EXPECT_EQ(shown.lists.prog->item(3, 1)->text(), QString("One 3").leftJustified(20));
    ASSERT_EQ(dialogs->asked.size(), 1);
    EXPECT_EQ(dialogs->asked[0].title, "Load Program Banks Collection");
    // The store's own file waits for the quit.
    EXPECT_FALSE(QFileInfo::exists(dataFile()));
}

TEST_F(PhantomFixture, NewCollectionAsksWhetherToSaveFirst)
{
    const QString path = tempFile("saved.ver2_banks");
    const struct
    {
        const char *name;
        QMessageBox::StandardButton answer;
        QString dialogAnswer;
        bool renewed;
        bool saved;
    } cases[] = {
        {"Cancel", QMessageBox::Cancel, path, false, false},
        {"No", QMessageBox::No, path, true, false},
        {"Yes, then a cancelled dialog", QMessageBox::Yes, QString(), false, false},
        {"Yes, then a failed save", QMessageBox::Yes, tempFile("no/such/folder/x.ver2_banks"), false, false},
        {"Yes, then saved", QMessageBox::Yes, path, true, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The saved file is removed before each case, so the existence check reflects only that
        // case.
        QFile::remove(path);
        PhantomClass &s = storeOf(3);
        Shown shown(s);
        const QList<QByteArray> banks = s.banks();
        answer = c.answer;
        questions.clear();
        dialogs->answer = c.dialogAnswer;
        s.menu_EditNewCollection();
        EXPECT_EQ(questions, QStringList{"Save Current Collection?"});
        if (c.renewed) {
            // A new collection is one bank, index 0, named INITIAL PROGRAMS and holding the
            // initial bank, and it is put on display.
            EXPECT_EQ(s.uCount, 0);
            EXPECT_EQ(s.BANK_NAME[0], "INITIAL PROGRAMS");
            EXPECT_EQ(s.DATA[0], initialBank());
            EXPECT_EQ(shown.lists.bank->rowCount(), 1);
            EXPECT_EQ(s.phan_BANK, 0);
        } else {
            EXPECT_EQ(s.banks(), banks);
            EXPECT_EQ(shown.lists.bank->rowCount(), 3);
        }
        EXPECT_EQ(QFileInfo::exists(path), c.saved);
        if (c.saved) {
            // The saved file is the earlier collection in collection format with its three names.
            EXPECT_EQ(readFile(path), PhantomBankFile::format(banks, {"BANK A", "BANK B", "BANK C"}));
        }
    }
}

TEST_F(PhantomFixture, ExportWritesProgramDumpsAddressedToTheChosenBank)
{
    PhantomClass &s = storeOf(2);
    Shown shown(s);
    s.BANK_NAME[1] = "Pads.syx";
    // Selecting row 1 in the bank list puts that bank on display.
    shown.lists.bank->selectRow(1);
    ASSERT_EQ(s.phan_BANK, 1);
    const QString path = tempFile("export.syx");
    dialogs->answer = path;
    s.menu_ExportBank(6);
    ASSERT_EQ(dialogs->asked.size(), 1);
    EXPECT_EQ(dialogs->asked[0].title, "Save Zarezev VER2 Program Bank");
    // The suggested name is built from the bank name "Pads.syx" as "Pads syx (F 3)".
    EXPECT_EQ(dialogs->asked[0].suggestedName, "Pads syx (F 3)");
    EXPECT_TRUE(dialogs->asked[0].filter.extensions.contains(".syx"));
    EXPECT_TRUE(dialogs->asked[0].filter.extensions.contains(".ver2_b"));
    const QByteArray file = readFile(path);
    ASSERT_EQ(file.size(), 300288);
    for (int i = 0; i < 128; ++i) {
        // Each of the 128 dumps starts with the same four header bytes. It then carries the bank
        // given to menu_ExportBank (6) and the slot index, and ends with 0xF7, the MIDI
        // end-of-SysEx byte.
        const QByteArray dump = file.mid(i * DumpBytes, DumpBytes);
        ASSERT_EQ(dump.left(4), QByteArray::fromHex("F0012F02")) << i;
        ASSERT_EQ(int(dump[4]), 6) << i;
        ASSERT_EQ(int(dump[5]), i) << i;
        ASSERT_EQ(uchar(dump[DumpBytes - 1]), 0xF7) << i;
    }
    EXPECT_EQ(s.uCount, 1);
    EXPECT_TRUE(messages->texts().isEmpty());

    // Read back as a bank: the programs shown (a category above 25 shows, and goes, as 0) in
    // the same slots.
    const QByteArray exported = s.collectPhantomBank();
    dialogs->answer = path;
    s.menu_LoadBankFromFromFile();
    ASSERT_EQ(s.uCount, 2);
    for (int i = 0; i < 128; ++i) {
        const QByteArray back = s.get_prgData(2, i);
        const QByteArray sent = travelled(exported.mid(i * 2048, 2048));
        qsizetype at = 0;
        // Finds the first differing byte, so a failure reports where the program differs, not just
        // that it does.
        while (at < back.size() && at < sent.size() && back[at] == sent[at])
            ++at;
        ASSERT_EQ(at, 2048) << "program " << i << " differs at byte " << at;
    }
}

TEST_F(PhantomFixture, ExportNamesAndRefusals)
{
    PhantomClass &s = storeOf(1);
    Shown shown(s);
    // No bank in the collection: the model-name form, with the programs still on display.
    s.uCount = -1;
    dialogs->answer = tempFile("e1.syx");
    s.menu_ExportBank(1);
    ASSERT_EQ(dialogs->asked.size(), 1);
    EXPECT_EQ(dialogs->asked[0].suggestedName, "Zarezev VER2 Bank U 2");
    EXPECT_EQ(readFile(tempFile("e1.syx")).size(), 300288);

    // The factory view: the factory bank's label; the dumps carry the menu's bank.
    s.ACTIVE = false;
    s.Change_FactoryList(0);
    dialogs->answer = tempFile("e2.syx");
    s.menu_ExportBank(2);
    EXPECT_EQ(dialogs->asked[1].suggestedName, "Factory Bank F 1");
    // Byte 4 of the first dump is the menu's bank (2), not the factory bank on display.
    EXPECT_EQ(int(readFile(tempFile("e2.syx"))[4]), 2);

    // A program without a whole image: told, no dialog, nothing written.
    s.PHAN_P[40].SetData(QByteArray(100, 'x'));
    s.menu_ExportBank(0);
    EXPECT_EQ(dialogs->asked.size(), 2);
    EXPECT_EQ(messages->texts(), QStringList{"Program Bank not complete!"});
}
