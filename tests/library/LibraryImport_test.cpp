// Files imported into the library: library files, single programs, SysEx files of program
// dumps, through Import, Load and a drop, with the question's three answers.
#include <gtest/gtest.h>

#include "core/files/ScriptedDialogs.h"
#include "support/MessageCapture.h"
#include "support/ProgramImages.h"
#include "support/TempFolders.h"
#include "controls/MesQ.h"
#include "core/app/Declaration_Module.h"
#include "app/AppFileServices.h"
#include "core/files/Files_Module.h"
#include "core/files/Library_Class.h"
#include "library/LibraryImport.h"
#include "library/NewLibrary_Module.h"
#include "core/midi/Ver2Sysex.h"
#include "core/midi/ZUZ_Zip.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>

namespace {

using namespace LibraryImport;

// What a program image becomes after a trip through a dump (bytes 2046 and 2047 are not all
// carried).
QByteArray carried(const QByteArray &image)
{
    // Packs the image into a program dump for bank 0, program 0 and unpacks it again. Tests
    // compare stored items with this, not with the raw image.
    return ZUZ_Zip::UnPackData(Ver2Sysex::programDump(0, 0, image));
}

// Concatenates count program dumps. Dump i goes to bank i/128 mod 8 and program i mod 128, is
// named "P<i>", takes one of 20 fill letters, and gets category (firstCategory+i) mod 30. For
// example, firstCategory 20 and i=6 give category 26.
QByteArray dumps(int count, int firstCategory = 0)
{
    QByteArray file;
    for (int i = 0; i < count; ++i)
        file += Ver2Sysex::programDump(i / 128 % 8, i % 128, imageNamed("P" + QByteArray::number(i), 'a' + i % 20,
                                                                      (firstCategory + i) % 30));
    return file;
}

class LibraryImportTest : public ::testing::Test
{
protected:
    TempFolders folders;
    MessageCapture messages;
    ScriptedDialogs dialogs;
    Library_Class lib;
    Owner owner;
    QStringList events;
    // The hook below clicks the button of this index, so no dialog waits for a user.
    int answer = 1; // the question's answer: 0 Cancel, 1 OK, 2 NO
    QStringList questions;

    void SetUp() override
    {
        owner.ChangeCategory = [this] { events << QStringLiteral("ChangeCategory"); };
        owner.DISPLAY_CATS = [this] { events << QStringLiteral("DISPLAY_CATS"); };
        owner.DISPLAY_BANK = [this] { events << QStringLiteral("DISPLAY_BANK"); };
        // Records each question's label text and answers it at once.
        ZZZZZ::setMOKBoxHook([this](MesQ &box) {
            questions << box.label()->text();
            box.cmdOK(answer)->click();
        });
    }
    // Removes the hook so later tests get an unanswered box again.
    void TearDown() override { ZZZZZ::setMOKBoxHook({}); }

    // Every call writes the same path, truncating it, so each case replaces the previous file's
    // bytes.
    QString fileWith(const QByteArray &bytes)
    {
        const QString path = folders.dataPath() + QStringLiteral("/import.bin");
        QFile file(path);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(bytes);
        return path;
    }
    // Sums categories 0 to 30, all 31 of them.
    qint64 total() const
    {
        qint64 n = 0;
        for (int c = 0; c < 31; ++c)
            n += lib.getCatSize(c);
        return n;
    }
};

// Category 40 is out of range, so the program goes to category 0 and the current category follows
// it. Only the bytes from 235 on are compared, since byte 234 holds the category the item is
// stored under.
TEST_F(LibraryImportTest, ARawProgramOfABadCategoryGoesToCategoryZero)
{
    lib.Current_Cat = 9;
    const QByteArray raw = imageNamed("Raw", 'r', 40);
    EXPECT_TRUE(Import_Data(lib, raw, owner));
    ASSERT_EQ(lib.getCatSize(0), 1);
    EXPECT_EQ(lib.get_Cat(0, 0), 0);
    EXPECT_EQ(lib.getItem(0, 0).mid(235), raw.mid(235));
    EXPECT_EQ(lib.Current_Cat, 0);
    EXPECT_EQ(events, QStringList{QStringLiteral("ChangeCategory")});
    EXPECT_TRUE(questions.isEmpty());
}

TEST_F(LibraryImportTest, SingleDumpsByImportAndByLoad)
{
    const QByteArray image = imageNamed("Single", 's', 12);
    struct Case
    {
        const char *what;
        QByteArray file;
        bool byLoad;
        int answer;
        int asked;
        // Counts of questions asked and of programs added for that case.
        qint64 added;
    };
    const QList<Case> cases{
        {"edit dump, Import", Ver2Sysex::editBufferDump(image), false, 1, 0, 1},
        {"program dump, Import", Ver2Sysex::programDump(3, 9, image), false, 1, 0, 1},
        {"edit dump, Load", Ver2Sysex::editBufferDump(image), true, 1, 0, 1},
        {"program dump, Load, OK", Ver2Sysex::programDump(3, 9, image), true, 1, 1, 1},
        {"program dump, Load, NO", Ver2Sysex::programDump(3, 9, image), true, 2, 1, 1},
        {"program dump, Load, Cancel", Ver2Sysex::programDump(3, 9, image), true, 0, 1, 0},
    };
    for (const Case &c : cases) {
        lib.ClearAll();
        lib.Current_Cat = 4;
        questions.clear();
        messages.clear();
        answer = c.answer;
        dialogs.answer = fileWith(c.file);
        if (c.byLoad)
            Load_LibraryPrg_As(lib, owner);
        else
            Load_LibraryPrg_Import_As(lib, owner);
        EXPECT_EQ(questions.size(), c.asked) << c.what;
        EXPECT_EQ(total(), c.added) << c.what;
        // Answer NO keeps the current category 4; OK uses the program's own category 12. Cancel
        // adds nothing, so the value goes unused there.
        const qint64 category = c.answer == 2 ? 4 : 12;
        if (c.added == 1) {
            ASSERT_EQ(lib.getCatSize(category), 1) << c.what;
            QByteArray expected = carried(image);
            // Byte 234 is rewritten to the category the item was filed under.
            expected[234] = char(category);
            EXPECT_EQ(lib.getItem(0, category), expected) << c.what;
        }
        EXPECT_TRUE(messages.texts().isEmpty()) << c.what;
    }
}

TEST_F(LibraryImportTest, ABankFileAnsweredOkNoAndCancel)
{
    const QByteArray bank = dumps(128, 20); // categories 20-29, 0-19, ...
    // 128 dumps of 2346 bytes each.
    ASSERT_EQ(bank.size(), 300288);
    // Order is OK, NO, Cancel. The library is cleared before each answer.
    for (int a : {1, 2, 0}) {
        lib.ClearAll();
        lib.Current_Cat = 7;
        questions.clear();
        events.clear();
        answer = a;
        const bool result = Import_Data(lib, bank, owner);
        ASSERT_EQ(questions, QStringList{QStringLiteral("Sort bank programs into corresponding library categories?")});
        // Cancel makes Import_Data return false, adds nothing and calls no owner callback.
        if (a == 0) {
            EXPECT_FALSE(result);
            EXPECT_EQ(total(), 0);
            EXPECT_TRUE(events.isEmpty());
            continue;
        }
        EXPECT_TRUE(result);
        EXPECT_EQ(total(), 128);
        EXPECT_EQ(events, (QStringList{QStringLiteral("ChangeCategory"), QStringLiteral("DISPLAY_CATS")}));
        // NO puts all 128 into the current category 7 in file order.
        if (a == 2) {
            ASSERT_EQ(lib.getCatSize(7), 128);
            for (qint64 k = 0; k < 128; ++k)
                EXPECT_EQ(lib.get_Name(7, k).trimmed(), "P" + QByteArray::number(k));
            continue;
        }
        // OK: each under its own category; 26-29 count as 0, so none is hidden.
        for (int c = 26; c < 31; ++c)
            EXPECT_EQ(lib.getCatSize(c), 0);
        EXPECT_EQ(lib.get_Name(20, 0).trimmed(), QByteArray("P0"));
        // Dump 6 has category 26, the first of those counted as 0, ahead of dump 10 (category 0).
        EXPECT_EQ(lib.get_Name(0, 0).trimmed(), QByteArray("P6")); // category 26
        // Category 0 gathers i with category 0 (4 dumps), 26 (5), 27 (5), 28 (4) and 29 (4), which
        // totals 22.
        EXPECT_EQ(lib.getCatSize(0), 22);
    }
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(LibraryImportTest, ManyDumpsJunkAndCutDumps)
{
    // 1200 dumps, all kept.
    EXPECT_TRUE(Import_Data(lib, dumps(1200), owner));
    // With 1200 dumps, the bank number wraps at 8 as dumps() builds them, and none is dropped.
    EXPECT_EQ(total(), 1200);

    // Junk between dumps is skipped; a dump cut short runs into the next one and both are lost.
    lib.ClearAll();
    // All four use category 1, so the kept ones land in one list in file order.
    const QByteArray a = Ver2Sysex::programDump(0, 0, imageNamed("A", 'a', 1));
    const QByteArray b = Ver2Sysex::programDump(0, 1, imageNamed("B", 'b', 1));
    const QByteArray c = Ver2Sysex::programDump(0, 2, imageNamed("C", 'c', 1));
    const QByteArray d = Ver2Sysex::programDump(0, 3, imageNamed("D", 'd', 1));
    // Layout: junk, A, three junk bytes, B, the first 1000 bytes of C, D, A. Only A, B and the
    // final A survive, because C is cut and swallows D.
    const QByteArray file = QByteArray("junk") + a + QByteArray("\x01\x02\x03") + b + c.left(1000) + d + a;
    EXPECT_TRUE(Import_Data(lib, file, owner));
    ASSERT_EQ(lib.getCatSize(1), 3);
    EXPECT_EQ(lib.get_Name(1, 0).trimmed(), QByteArray("A"));
    EXPECT_EQ(lib.get_Name(1, 1).trimmed(), QByteArray("B"));
    EXPECT_EQ(lib.get_Name(1, 2).trimmed(), QByteArray("A"));
}

// Each file yields one "no programs" message, no question, a false result and an empty library.
TEST_F(LibraryImportTest, FilesThatGiveNothingAreTold)
{
    const QByteArray edit = Ver2Sysex::editBufferDump(imageNamed("E", 'e'));
    struct Case
    {
        const char *what;
        QByteArray file;
    };
    const QList<Case> cases{
        {"2049 bytes", imageNamed("Long", 'l') + 'x'},
        {"edit dumps only", edit + edit},
        {"junk", QByteArray(5000, 'j')},
        {"a cut dump", Ver2Sysex::programDump(0, 0, imageNamed("Cut", 'c')).left(2000) + QByteArray(1, char(0xF7))},
        {"a 2346-byte file that is not one dump", QByteArray(2346, 'x')},
    };
    for (const Case &c : cases) {
        messages.clear();
        questions.clear();
        EXPECT_FALSE(Import_Data(lib, c.file, owner)) << c.what;
        EXPECT_EQ(messages.texts(), QStringList{noProgramsText()}) << c.what;
        EXPECT_TRUE(questions.isEmpty()) << c.what;
        EXPECT_EQ(total(), 0) << c.what;
    }
}

TEST_F(LibraryImportTest, LibraryFilesByLoadImportAndDrop)
{
    Library_Class source;
    source.AddItem(imageNamed("One", '1'), 1);
    source.AddItem(imageNamed("Two", '2'), 2);
    source.Cat_Label[2] = QStringLiteral("Organ Room");
    const QByteArray file = source.file_Collect();

    dialogs.answer = fileWith(file);
    // Load replaces the library: the data and labels equal the source's, and the categories are
    // redrawn before the bank.
    EXPECT_TRUE(Load_LibraryPrg_As(lib, owner));
    EXPECT_EQ(lib.DATAS, source.DATAS);
    EXPECT_EQ(lib.Cat_Label[2], QStringLiteral("Organ Room"));
    EXPECT_EQ(events, (QStringList{QStringLiteral("DISPLAY_CATS"), QStringLiteral("DISPLAY_BANK")}));
    EXPECT_EQ(dialogs.asked.last().title, QStringLiteral("Load Zarezev VER2 Programs"));
    // The Load dialog offers only .ver2_l, while the Import dialog below offers four extensions.
    EXPECT_EQ(dialogs.asked.last().filter.extensions, QStringList{QStringLiteral(".ver2_l")});

    // Import adds to what is there, so category 1 now holds "One" twice.
    EXPECT_TRUE(Load_LibraryPrg_Import_As(lib, owner));
    EXPECT_EQ(lib.getCatSize(1), 2);
    EXPECT_EQ(dialogs.asked.last().filter.extensions.size(), 4);

    // A drop also adds, so category 2 reaches 3.
    Drop_File_toLib(lib, fileWith(file), owner);
    EXPECT_EQ(lib.getCatSize(2), 3);
    // A damaged library file is told, with the number of programs taken.
    messages.clear();
    // This cut keeps one whole program and part of the next, so category 1 gets one more item and
    // a message gives the count.
    Drop_File_toLib(lib, fileWith(file.left(13 + 2048 + 700)), owner);
    EXPECT_EQ(lib.getCatSize(1), 4);
    EXPECT_EQ(messages.texts(),
              QStringList{QStringLiteral("The library file is damaged: 1 programs were taken from it.")});
    // No file and a cancelled dialog do nothing.
    messages.clear();
    Drop_File_toLib(lib, QString(), owner);
    dialogs.answer.clear();
    EXPECT_TRUE(Load_LibraryPrg_Import_As(lib, owner));
    EXPECT_TRUE(messages.texts().isEmpty());
    // Count so far: 2 loaded, 2 imported, 2 dropped and 1 from the damaged file.
    EXPECT_EQ(total(), 7);
}

// A file too short for anything the library takes, by Load, Import or a drop: the user is told
// it is no library file, as every load tells a wrong file, and the library stays as it was. At
// the shortest length Load and Import take, the file is read (and found to hold no program).
TEST_F(LibraryImportTest, ShortFilesAreToldAndChangeNothing)
{
    enum class Way { Load, Import, Drop };
    struct Case
    {
        const char *what;
        Way way;
        qsizetype bytes;
        bool tooShort;
    };
    // For Load and Import, 999 bytes is told as a wrong file and 1000 bytes is read but holds no
    // program. A drop is still too short at 2047 bytes.
    const QList<Case> cases{
        {"Load, empty", Way::Load, 0, true},
        {"Load, 1 byte", Way::Load, 1, true},
        {"Load, 999 bytes", Way::Load, 999, true},
        {"Load, 1000 bytes", Way::Load, 1000, false},
        {"Import, empty", Way::Import, 0, true},
        {"Import, 1 byte", Way::Import, 1, true},
        {"Import, 999 bytes", Way::Import, 999, true},
        {"Import, 1000 bytes", Way::Import, 1000, false},
        {"drop, empty", Way::Drop, 0, true},
        {"drop, 1 byte", Way::Drop, 1, true},
        {"drop, 999 bytes", Way::Drop, 999, true},
        {"drop, 2047 bytes", Way::Drop, 2047, true},
    };
    lib.AddItem(imageNamed("Kept", 'k'), 3);
    lib.Cat_Label[3] = QStringLiteral("Kept Here");
    // Snapshot used to check that no case changes the library.
    const auto datas = lib.DATAS;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        messages.clear();
        questions.clear();
        events.clear();
        const QString path = fileWith(QByteArray(c.bytes, 'x'));
        switch (c.way) {
        case Way::Load:
            dialogs.answer = path;
            EXPECT_FALSE(Load_LibraryPrg_As(lib, owner));
            break;
        case Way::Import:
            dialogs.answer = path;
            EXPECT_FALSE(Load_LibraryPrg_Import_As(lib, owner));
            break;
        case Way::Drop:
            Drop_File_toLib(lib, path, owner);
            break;
        }
        // The message shows the path with native separators.
        const QString expected =
            c.tooShort ? QStringLiteral("The file \"%1\" is not a VER 2 Program Library file. Nothing was loaded.")
                             .arg(QDir::toNativeSeparators(path))
                       : noProgramsText();
        EXPECT_EQ(messages.texts(), QStringList{expected}) << "told: " << messages.texts().join('|').toStdString();
        EXPECT_TRUE(lib.DATAS == datas);
        EXPECT_EQ(lib.Cat_Label[3], QStringLiteral("Kept Here"));
        EXPECT_TRUE(events.isEmpty());
        EXPECT_TRUE(questions.isEmpty());
    }
}

TEST_F(LibraryImportTest, TheFileMenusSysExLoadReachesTheLibrary)
{
    // The start-up's file services: the library takes what a file menu loads for it.
    AppFileServices services;
    // The library must exist before the file menu can load into it. It is reset at the end so
    // other tests start without one.
    NewLibrary_Module::makeLibrary();
    dialogs.answer = fileWith(Ver2Sysex::editBufferDump(imageNamed("Menu", 'm', 3)));
    Files_Module::F_LOAD(FileKind::RawSysex, SysexTarget::Library);
    // The edit dump's program, of category 3, arrives in the library's category 3.
    EXPECT_EQ(NewLibrary_Module::PLIB()->getCatSize(3), 1);
    NewLibrary_Module::PLIB().reset();
}

} // namespace
