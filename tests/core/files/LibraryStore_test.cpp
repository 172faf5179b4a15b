// The library store: records by category and index, names, and what a bad category or index
// does (nothing).
#include <gtest/gtest.h>

#include "support/ProgramImages.h"
#include "core/files/Library_Class.h"
#include "core/app/NewLibrary_Module.h"

namespace {

// Offset of the 20-byte name field inside a 2048-byte record; the tests below slice names out of
// records at this point.
constexpr int NameAt = ProgramLayout::NameA;

// Cuts the raw name bytes out of a record without the cleaning that get_Name applies, so a test
// can compare exactly what is stored.
QByteArray nameOf(const QByteArray &record)
{
    return record.mid(NameAt, ProgramLayout::NameLength);
}

TEST(LibraryStoreTest, ANewStoreIsEmptyWithTheDefaultNames)
{
    // A fresh store has every category empty and each label equal to the default for its index;
    // the default for index 26 is empty.
    Library_Class lib;
    for (int c = 0; c < Library_Class::Categories; ++c) {
        EXPECT_EQ(lib.getCatSize(c), 0);
        EXPECT_EQ(lib.Cat_Label[size_t(c)], NewLibrary_Module::Default_Category(c));
    }
    EXPECT_EQ(lib.Cat_Label[0], QStringLiteral("- Not Assigned -"));
    EXPECT_EQ(lib.Cat_Label[25], QStringLiteral("Arpeggiator"));
    EXPECT_TRUE(lib.Cat_Label[26].isEmpty());
    EXPECT_EQ(lib.Current_Cat, 0);
    EXPECT_EQ(lib.COPY_COUNT, 0);
    EXPECT_EQ(lib.DRAG_COUNT, 0);
    EXPECT_FALSE(lib.hasData());
}

TEST(LibraryStoreTest, AddItemFilesACopyAndLeavesTheCallersRecord)
{
    Library_Class lib;
    const QByteArray first = imageNamed("First", 'a', 7);
    // AddItem appends a copy and writes the category number into byte 234, so a record built for
    // category 7 is stored as category 3, as the at(234) check below shows.
    lib.AddItem(first, 3);
    const QByteArray caller = imageNamed("Second", 'b', 7);
    lib.AddItem(caller, 3);
    EXPECT_EQ(caller, imageNamed("Second", 'b', 7));
    ASSERT_EQ(lib.getCatSize(3), 2);
    // Records sit back to back in one byte array per category: two records of 2048 bytes give
    // 4096.
    EXPECT_EQ(lib.DATAS[3].size(), 2 * 2048);
    const QByteArray stored = lib.getItem(1, 3);
    EXPECT_EQ(stored.at(234), 3);
    EXPECT_EQ(nameOf(stored), QByteArray("Second              "));
    // get_Cat reads the category byte of the stored record, here the 3 that AddItem wrote.
    EXPECT_EQ(lib.get_Cat(3, 1), 3);
    // Changing what getItem gave does not reach the store.
    QByteArray copy = lib.getItem(0, 3);
    copy[0] = 'z';
    EXPECT_EQ(lib.getItem(0, 3).at(0), 'a');
    // Records of categories 26-30 do not count as data.
    Library_Class hidden;
    hidden.AddItem(first, 28);
    EXPECT_EQ(hidden.getCatSize(28), 1);
    EXPECT_FALSE(hidden.hasData());
    EXPECT_TRUE(lib.hasData());
}

TEST(LibraryStoreTest, BadCategoriesAndIndexesChangeNothing)
{
    Library_Class lib;
    lib.AddItem(imageNamed("Kept", 'k'), 4);
    const auto before = lib.DATAS;
    // Valid categories run from 0 to 30; -1, 31 and 1000 fall outside, so writers must change
    // nothing and readers must return empty or zero.
    for (qint64 category : {-1LL, 31LL, 1000LL}) {
        lib.AddItem(imageNamed("X", 'x'), category);
        lib.DeleteItem(0, category);
        lib.DeleteItemS({0}, category);
        lib.set_Name(category, 0, QStringLiteral("X"));
        lib.ReplaceItem(category, 0, imageNamed("X", 'x'));
        lib.ClearCat(category);
        EXPECT_TRUE(lib.getItem(0, category).isEmpty());
        EXPECT_TRUE(lib.get_Name(category, 0).isEmpty());
        EXPECT_EQ(lib.get_Cat(category, 0), 0);
        EXPECT_EQ(lib.getCatSize(category), 0);
    }
    // With one record in category 4, only index 0 exists, so -1, 1 and 99 are all rejected.
    for (qint64 index : {-1LL, 1LL, 99LL}) {
        lib.DeleteItem(index, 4);
        lib.set_Name(4, index, QStringLiteral("X"));
        lib.ReplaceItem(4, index, imageNamed("X", 'x'));
        EXPECT_TRUE(lib.getItem(index, 4).isEmpty());
        EXPECT_TRUE(lib.get_Name(4, index).isEmpty());
    }
    // A record that is not a whole program is not taken.
    lib.AddItem(QByteArray(100, 'x'), 4);
    lib.ReplaceItem(4, 0, QByteArray(100, 'x'));
    // Comparing against the DATAS copy taken before the loops shows that none of the calls above
    // wrote anything.
    EXPECT_EQ(lib.DATAS, before);
}

TEST(LibraryStoreTest, DeletingKeepsTheOrderOfTheOthers)
{
    Library_Class lib;
    for (char fill : {'0', '1', '2', '3'})
        lib.AddItem(imageNamed("R", fill), 6);
    // Indexes name positions as they were before any removal, and duplicates and out-of-range
    // values are dropped: from '0','1','2','3', removing 2 and 0 leaves '1','3'.
    lib.DeleteItemS({2, 0, 2, 99, -4}, 6);
    ASSERT_EQ(lib.getCatSize(6), 2);
    EXPECT_EQ(lib.getItem(0, 6).at(0), '1');
    EXPECT_EQ(lib.getItem(1, 6).at(0), '3');
    // Index 2 no longer exists after the two removals, so nothing happens.
    lib.DeleteItem(2, 6);
    EXPECT_EQ(lib.getCatSize(6), 2);
    lib.DeleteItem(0, 6);
    ASSERT_EQ(lib.getCatSize(6), 1);
    EXPECT_EQ(lib.getItem(0, 6).at(0), '3');
    // ClearAll empties the records but keeps the labels, so category 6 still reads its default.
    lib.ClearAll();
    EXPECT_EQ(lib.getCatSize(6), 0);
    EXPECT_EQ(lib.Cat_Label[6], QStringLiteral("Res Lead"));
}

TEST(LibraryStoreTest, NamesAreReadWithoutWritingBack)
{
    Library_Class lib;
    QByteArray record = imageNamed("ab", 'x');
    // Puts a zero byte and the control bytes 19, 20 and 31 into the name to see how get_Name shows
    // them.
    record[NameAt + 2] = '\0';
    record[NameAt + 3] = char(19);
    record[NameAt + 4] = char(20);
    record[NameAt + 5] = char(31);
    lib.AddItem(record, 1);
    const QByteArray name = lib.get_Name(1, 0);
    EXPECT_EQ(name.size(), 20);
    // get_Name turns the zero byte and byte 19 into spaces, passes 20 and 31 through, and still
    // returns all 20 bytes.
    EXPECT_EQ(name.left(6), QByteArray("ab  \x14\x1f"));
    // The stored bytes stay as they were.
    EXPECT_EQ(lib.getItem(0, 1).mid(NameAt, 6), QByteArray("ab\0\x13\x14\x1f", 6));
}

TEST(LibraryStoreTest, SetNameFitsTheTextIntoTwentyBytes)
{
    struct Case
    {
        QString text;
        QByteArray stored;
    };
    // set_Name writes the text as UTF-8, cut at 20 bytes and padded with spaces; 18 ASCII bytes
    // plus the two-byte "é" fill exactly 20, so that one is kept whole.
    const QList<Case> cases{
        {QStringLiteral("Pads"), QByteArray("Pads                ")},
        {QStringLiteral("A name of twenty-five b"), QByteArray("A name of twenty-fiv")},
        // "é" takes two bytes: the 20th byte would split it, so it is left out whole.
        {QStringLiteral("1234567890123456789\u00e9"), QByteArray("1234567890123456789 ")},
        {QStringLiteral("123456789012345678\u00e9"), QByteArray("123456789012345678\xc3\xa9")},
        {QString(), QByteArray(20, ' ')},
    };
    for (const Case &c : cases) {
        Library_Class lib;
        const QByteArray record = imageNamed("Old", 'q', 9);
        lib.AddItem(record, 9);
        lib.set_Name(9, 0, c.text);
        const QByteArray stored = lib.getItem(0, 9);
        EXPECT_EQ(nameOf(stored), c.stored) << c.text.toStdString();
        // Nothing else of the record changes.
        EXPECT_EQ(stored.left(NameAt), record.left(NameAt));
        EXPECT_EQ(stored.mid(NameAt + 20), record.mid(NameAt + 20));
    }
}

TEST(LibraryStoreTest, ReplaceItemTakesTheWholeRecord)
{
    Library_Class lib;
    lib.AddItem(imageNamed("A", 'a'), 2);
    lib.AddItem(imageNamed("B", 'b'), 2);
    // other is 2058 bytes long and built as category 17; ReplaceItem stores only its first 2048
    // bytes and, unlike AddItem, keeps the record's own category byte.
    const QByteArray other = imageNamed("C", 'c', 17) + QByteArray(10, 'z');
    lib.ReplaceItem(2, 1, other);
    EXPECT_EQ(lib.getItem(1, 2), other.left(2048));
    EXPECT_EQ(lib.get_Cat(2, 1), 17);
    // The neighbouring record is untouched and equals an image built for category 2, which is what
    // AddItem made of it.
    EXPECT_EQ(lib.getItem(0, 2), imageNamed("A", 'a', 2));
}

TEST(LibraryStoreTest, BankNames)
{
    using namespace NewLibrary_Module;
    // Banks 0-3 are user banks and 4-7 factory banks, each numbered from 1 within its group;
    // programs are numbered from 1 as well.
    EXPECT_EQ(Bank_Name_Short(0), QStringLiteral("U 1"));
    EXPECT_EQ(Bank_Name_Short(3), QStringLiteral("U 4"));
    EXPECT_EQ(Bank_Name_Short(4), QStringLiteral("F 1"));
    EXPECT_EQ(Bank_Name_Short(7), QStringLiteral("F 4"));
    EXPECT_EQ(Bank_Name_Long(1), QStringLiteral("User 2"));
    EXPECT_EQ(Bank_Name_Long(5), QStringLiteral("Factory 2"));
    EXPECT_EQ(Format_BankProg(0, 0), QStringLiteral("U 1 P 1"));
    EXPECT_EQ(SYNTH_NAME, QStringLiteral("Zarezev VER2"));
}

} // namespace
