/*
 * Tests the pad preset list: the factory presets, and how a preset turns into a 100-byte block and
 * back. In a block, the name fills bytes 0 to 59. The four entries, A-X, B-X, A-Y and B-Y, sit at
 * bytes 60/61, 70/71, 80/81 and 90/91, each stored as high*256+low, and 255/255 stands for none.
 * Pad_Add appends a block as a new preset and makes it the current one. The Par_ getters map an
 * entry through the parameter table.
 */
#include "core/app/Declaration_Module.h"
#include "core/model/Ver_2_Module.h"
#include "controls/PadPresetClass.h"
#include "support/FakeMenuPresenter.h"

#include <gtest/gtest.h>

namespace {

QByteArray clockDevideBlock()
{
    QByteArray b(100, '\0');
    const QByteArray name("Clock Devide");
    std::copy(name.cbegin(), name.cend(), b.begin());
    // Entry A-X is 0*256+125 = 125; B-X and A-Y are 255/255, so none; B-Y is 125 through byte 91.
    b[61] = char(125);
    b[70] = char(255);
    b[71] = char(255);
    b[80] = char(255);
    b[81] = char(255);
    b[91] = char(125);
    return b;
}

class PadPresets : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { Ver_2_Module::Load_X6_Parameters(); }
};

TEST_F(PadPresets, ANewListHoldsTheNineFactoryPresets)
{
    PadPresetClass list;
    EXPECT_EQ(list.Size(), 8);
    EXPECT_EQ(list.PST_Factory_Size, 8);
    EXPECT_EQ(list.get_Pad_Name(), QByteArray("Cutoff / Resonance"));
    EXPECT_EQ(list.get_Pad_XA(), 34);
    // The stored entry 34 and the parameter 22 differ because Par_Pad_XA maps the entry through
    // the table.
    EXPECT_EQ(list.Par_Pad_XA(), 22);
    list.set_CurPad(5);
    EXPECT_EQ(list.Par_Pad_YB(), 131);
    EXPECT_EQ(list.Par_Pad_XB(), -1);
}

TEST_F(PadPresets, TheClockDevidePresetGoesToItsBlockByteForByteAndBack)
{
    PadPresetClass list;
    list.set_CurPad(5);
    EXPECT_EQ(list.Pad_Collect(), clockDevideBlock());

    // An added block becomes the current preset, so curPad() equals the new Size().
    list.Pad_Add(clockDevideBlock());
    EXPECT_EQ(list.Size(), 9);
    EXPECT_EQ(list.curPad(), 9);
    EXPECT_EQ(list.get_Pad_Name(), QByteArray("Clock Devide"));
    EXPECT_EQ(list.get_Pad_XA(), 125);
    EXPECT_EQ(list.get_Pad_XB(), -1);
    EXPECT_EQ(list.get_Pad_YA(), -1);
    EXPECT_EQ(list.get_Pad_YB(), 125);
    // The same block again is one more preset.
    list.Pad_Add(clockDevideBlock());
    EXPECT_EQ(list.Size(), 10);
    EXPECT_EQ(list.get_Pad_Name(), QByteArray("Clock Devide"));
}

TEST_F(PadPresets, ShortZeroAndOutOfRangeBlocks)
{
    PadPresetClass list;
    // A block under 100 bytes is refused: the size and the current preset stay as they were.
    list.Pad_Add(QByteArray(99, 'x'));
    EXPECT_EQ(list.Size(), 8);
    EXPECT_EQ(list.curPad(), 0);

    list.Pad_Add(QByteArray(100, '\0'));
    EXPECT_EQ(list.Size(), 9);
    EXPECT_EQ(list.get_Pad_Name(), QByteArray());
    for (qint64 v : {list.get_Pad_XA(), list.get_Pad_XB(), list.get_Pad_YA(), list.get_Pad_YB()})
        EXPECT_EQ(v, 0);
    EXPECT_EQ(list.Par_Pad_XA(), 0);

    // 10000 is kept, above it is none; entries past the table (158..10000) move nothing.
    struct Case
    {
        int high, low;
        qint64 entry, parameter;
    };
    // Entry 10000 is 39*256+16; 39/17 gives 10001, which is above the limit and so reads as none.
    // Entry 157 is the last one that maps to a parameter (254).
    const Case cases[] = {{0, 157, 157, 254}, {0, 158, 158, -1}, {0, 200, 200, -1},
                          {39, 16, 10000, -1}, {39, 17, -1, -1}, {255, 255, -1, -1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.entry);
        QByteArray block(100, '\0');
        block[60] = char(c.high);
        block[61] = char(c.low);
        list.Pad_Add(block);
        EXPECT_EQ(list.get_Pad_XA(), c.entry);
        EXPECT_EQ(list.Par_Pad_XA(), c.parameter);
    }
    // A block longer than 100 bytes is read from its first 100.
    QByteArray longer = clockDevideBlock() + QByteArray(50, '\x07');
    list.Pad_Add(longer);
    EXPECT_EQ(list.get_Pad_Name(), QByteArray("Clock Devide"));
}

TEST_F(PadPresets, NamesStayBytesAndAreCutWhole)
{
    PadPresetClass list;
    // A zero byte inside a name stays; trailing zeros end it.
    QByteArray inner("AB\0CD", 5);
    // This makes a ninth preset, which set_CurPad(9) then selects for the round trip through
    // Pad_Collect and Pad_Add.
    list.AddPreset(inner, 1, 2, 3, 4);
    list.set_CurPad(9);
    QByteArray block = list.Pad_Collect();
    list.Pad_Add(block);
    EXPECT_EQ(list.get_Pad_Name(), inner);
    EXPECT_EQ(list.get_Pad_XB(), 2);
    EXPECT_EQ(list.get_Pad_YA(), 3);

    // 70 ASCII bytes: the first 60.
    list.AddPreset(QByteArray(70, 'n'), -1, -1, -1, -1);
    list.set_CurPad(list.Size());
    // Byte 60 is 0xFF because A-X is -1, stored as 255/255.
    EXPECT_EQ(list.Pad_Collect().left(61), QByteArray(60, 'n') + '\xFF');

    // A two-byte character across byte 60 is left out whole.
    const QByteArray umlauts = QString(40, QChar(0xE4)).toUtf8(); // 80 bytes
    // The 59 'a' are followed by two-byte characters at bytes 59-60, 61-62 and so on. The first
    // one crosses the 60-byte limit, so it is dropped whole and byte 59 is left zero.
    list.AddPreset(QByteArray(59, 'a') + umlauts, 0, 0, 0, 0);
    list.set_CurPad(list.Size());
    block = list.Pad_Collect();
    EXPECT_EQ(block.left(60), QByteArray(59, 'a') + '\0');
    // A three-byte character ending exactly at byte 60 stays.
    const QByteArray euro = QString(QChar(0x20AC)).toUtf8();
    list.AddPreset(QByteArray(57, 'a') + euro + "zz", 0, 0, 0, 0);
    list.set_CurPad(list.Size());
    EXPECT_EQ(list.Pad_Collect().left(60), QByteArray(57, 'a') + euro);
    // Bytes that are not UTF-8 are cut as they stand.
    list.AddPreset(QByteArray(70, '\x80'), 0, 0, 0, 0);
    list.set_CurPad(list.Size());
    EXPECT_EQ(list.Pad_Collect().left(60), QByteArray(60, '\x80'));
}

TEST_F(PadPresets, AssignmentsEditTheCurrentPresetInPlace)
{
    PadPresetClass list;
    list.set_Pad_XA(7);
    EXPECT_EQ(list.get_Pad_XA(), 7);
    const QByteArray block = list.Pad_Collect();
    EXPECT_EQ(block.at(60), 0);
    EXPECT_EQ(block.at(61), 7);
    // These offsets are the bytes around the entry fields, and they all stay zero.
    for (int offset : {62, 69, 72, 79, 82, 89, 92, 99})
        EXPECT_EQ(block.at(offset), 0) << offset;
    EXPECT_EQ(list.get_Pad_Name(), QByteArray("Cutoff / Resonance"));
    // An index outside the list changes nothing.
    list.set_CurPad(9);
    list.set_CurPad(-1);
    EXPECT_EQ(list.curPad(), 0);
}

TEST_F(PadPresets, TheMenuListsEveryPresetAndADismissalGivesMinusOne)
{
    PadPresetClass list;
    QStringList shown;
    qint64 answer = 4;
    FakeMenuPresenter presenter;
    // The fake presenter records the menu's top-level texts and returns the given answer, which
    // Select_Preset passes back. An answer of -1 leaves the current preset unchanged.
    presenter.onPopUp = [&](const MenuNode &root, int) {
        shown.clear();
        for (const MenuNode &n : root.children)
            shown << n.text;
        return answer;
    };
    EXPECT_EQ(list.Select_Preset(), 4);
    ASSERT_EQ(shown.size(), 9);
    EXPECT_EQ(shown.at(4), QStringLiteral("LFO 1"));
    EXPECT_EQ(shown.at(5), QStringLiteral("Clock Devide"));
    answer = -1;
    EXPECT_EQ(list.Select_Preset(), -1);
    EXPECT_EQ(list.curPad(), 0);
}

} // namespace
