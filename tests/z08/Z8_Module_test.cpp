// The '08 bank, its factory banks, the SysEx split and the tag extraction.
#include <gtest/gtest.h>

#include "core/model/V2_program.h"
#include "core/model/Ver_2_Module.h"
#include "core/model/QlbVirCont.h"
#include "support/FakeImporterLists.h"
#include "z08/Z8_Conversion.h"
#include "z08/Z8_FactoryData.h"
#include "z08/Z8_MIDI_MOdule.h"
#include "z08/Z8_Module.h"

#include <QSet>

namespace {

// Turns a list of byte values into a QByteArray, so cases can use values of 80 and above.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray b;
    for (int v : values)
        b.append(char(v));
    return b;
}

// Counts the refills of the '08 list while it lives.
struct RedrawCounter
{
    int redraws = 0;
    FakeImporterLists lists;
    // Hooks the fake list's redraw callback to the counter for the counter's lifetime.
    RedrawCounter() { lists.onRedrawZ8 = [this] { ++redraws; }; }
};

} // namespace

// A message runs from an F0 to the first F7 after it. A stray leading F7, bytes between messages
// and a trailing F0 with no F7 are all dropped, and a second F0 before the F7 stays inside the
// message. The call returns the message count.
TEST(Z8Split, MessagesRunFromF0ToTheFirstF7)
{
    struct Case
    {
        QByteArray data;
        QList<QByteArray> messages;
    };
    const Case cases[] = {
        {QByteArray(), {}},
        {bytes({0xF0, 0xF7}), {bytes({0xF0, 0xF7})}},
        {bytes({0xF7, 0xF0, 0x01, 0xF7, 0x55}), {bytes({0xF0, 0x01, 0xF7})}},
        {bytes({0xF0, 0x01, 0xF0, 0x02, 0xF7}), {bytes({0xF0, 0x01, 0xF0, 0x02, 0xF7})}},
        {bytes({0xF0, 0x01, 0xF7, 0xF0, 0x02}), {bytes({0xF0, 0x01, 0xF7})}},
        {bytes({0x11, 0xF0, 0x01, 0xF7, 0x22, 0xF0, 0xF7, 0x33}), {bytes({0xF0, 0x01, 0xF7}), bytes({0xF0, 0xF7})}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.data.toHex().constData());
        // The collection is seeded with a stale entry to show that each split replaces it rather
        // than appending.
        Z8_Module::Z8_SysexCol() = {bytes({1})};
        EXPECT_EQ(Z8_Module::Z8_SortSysexFile(c.data), c.messages.size());
        EXPECT_EQ(Z8_Module::Z8_SysexCol(), c.messages);
    }
}

TEST(Z8Split, TagExtraction)
{
    const QByteArray f0 = bytes({0xF0});
    const QByteArray f7 = bytes({0xF7});
    const QByteArray dump = Z8_MIDI_MOdule::Z8_ProgramDump(Z8_FactoryData::initialImage(), 0, 1);
    // The result is the bytes between the F0 and the F7, excluding both: 446 - 2 = 444 bytes from
    // index 1.
    EXPECT_EQ(Z8_Module::Z8_GET_DATA_FROM_FILE(f0, f7, dump), dump.mid(1, 444));
    EXPECT_TRUE(Z8_Module::Z8_GET_DATA_FROM_FILE(f0, f7, QByteArray(40, '\x01')).isEmpty());
    // The only F7 stands before the fifteenth byte.
    QByteArray early(40, '\x01');
    early[0] = char(0xF0);
    early[13] = char(0xF7);
    EXPECT_TRUE(Z8_Module::Z8_GET_DATA_FROM_FILE(f0, f7, early).isEmpty());
    // An F7 at index 14 counts, and one before it is passed over.
    early[14] = char(0xF7);
    // mid(1, 13) covers indexes 1 to 13, so the passed-over F7 at index 13 stays in the returned
    // data.
    EXPECT_EQ(Z8_Module::Z8_GET_DATA_FROM_FILE(f0, f7, early), early.mid(1, 13));
    // An F7 that comes before the F0.
    QByteArray reversed(40, '\x01');
    reversed[20] = char(0xF7);
    reversed[30] = char(0xF0);
    EXPECT_TRUE(Z8_Module::Z8_GET_DATA_FROM_FILE(f0, f7, reversed).isEmpty());
}

// The factory resource splits into 256 program dumps of 446 bytes each, all with the program-dump
// header and no two alike.
TEST(Z8Factory, TwoBanksOf128DistinctDumps)
{
    const QByteArray &resource = Z8_FactoryData::factoryResource();
    EXPECT_EQ(Z8_Module::Z8_SortSysexFile(resource), 256);
    QSet<QByteArray> distinct;
    for (const QByteArray &m : Z8_Module::Z8_SysexCol()) {
        EXPECT_EQ(m.size(), 446);
        EXPECT_EQ(m.left(4), bytes({0xF0, 0x01, 0x23, 0x02}));
        distinct.insert(m);
    }
    EXPECT_EQ(distinct.size(), 256);
}

// Each factory load refills the list once; StartMeUp loads bank A over bank B. Slot 0 has category
// 0 and slot 25 category 25.
TEST(Z8Factory, LoadsFillBankAThenBankB)
{
    RedrawCounter counter;
    Z8_Module::Z8_PreLoad_Factory_B();
    EXPECT_EQ(counter.redraws, 1);
    EXPECT_EQ(Z8_Module::Z8_PROG()[0]->Name(), QByteArray("B 001           "));
    EXPECT_EQ(Z8_Module::Z8_PROG()[127]->Name(), QByteArray("B 128           "));
    Z8_Module::Z8_StartMeUp();
    EXPECT_EQ(counter.redraws, 2);
    for (int i = 0; i < 128; ++i) {
        ASSERT_TRUE(Z8_Module::Z8_PROG()[size_t(i)]->OK()) << i;
        const QByteArray name = "A " + QByteArray::number(i + 1).rightJustified(3, '0');
        EXPECT_EQ(Z8_Module::Z8_PROG()[size_t(i)]->Name().trimmed(), name);
    }
    EXPECT_EQ(Z8_Module::Z8_PROG()[0]->Cat(), 0);
    EXPECT_EQ(Z8_Module::Z8_PROG()[25]->Cat(), 25);
}

TEST(Z8Factory, ProgramsStepThroughTheirFieldsWithinTheVer2Ranges)
{
    // Every factory program (and the initial one), converted onto the initial Ver2 program,
    // holds values inside the ranges of the Ver2 parameters.
    if (!Ver_2_Module::ParV[0])
        Ver_2_Module::Load_X6_Parameters();
    QList<QByteArray> images{Z8_FactoryData::initialImage()};
    for (int i = 0; i < 256; ++i)
        images.append(Z8_FactoryData::factoryImage(i));
    QSet<int> shapes, lfoShapes, keyModes, unisons, sequencers, destinations;
    for (const QByteArray &image : images) {
        Z8_program z;
        z.SetData(image);
        shapes.insert(z.byteAt(2));
        lfoShapes.insert(z.byteAt(38));
        keyModes.insert(z.byteAt(96));
        unisons.insert(z.byteAt(95));
        sequencers.insert(z.byteAt(101));
        destinations.insert(z.byteAt(40));
        V2_program v;
        v.INITIALIZE();
        Z8_Conversion::Convert_Zarezev_08(v, z, false, true, false, true);
        // The 2048 Ver2 bytes are checked against 1024 parameters, so parameter i's range applies
        // at byte i and at byte i + 1024; parameters missing or with no range (Max not above Min)
        // are skipped.
        for (int i = 0; i < 2048; ++i) {
            const QlbVirCont *par = Ver_2_Module::ParV[size_t(i % 1024)].get();
            if (!par || par->Max <= par->Min)
                continue;
            EXPECT_GE(v.byteAt(i), par->Min) << i;
            EXPECT_LE(v.byteAt(i), par->Max) << i;
        }
    }
    // These sets show how much the factory images vary at each byte, so the range checks above
    // cover more than a few values.
    EXPECT_EQ(shapes.size(), 104);
    EXPECT_EQ(lfoShapes, QSet<int>({0, 1, 2, 3, 4}));
    EXPECT_EQ(keyModes, QSet<int>({0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(unisons, QSet<int>({0, 1, 2, 3, 4}));
    EXPECT_EQ(sequencers, QSet<int>({0, 1}));
    EXPECT_GE(destinations.size(), 50);
}

TEST(Z8Factory, InitialProgramResourceIsOneByteAndTheImage)
{
    const QByteArray &resource = Z8_FactoryData::initialProgramResource();
    // 401 bytes: one leading byte, then the 400-byte initial image, which is also what Initialize
    // stores.
    ASSERT_EQ(resource.size(), 401);
    EXPECT_EQ(resource.mid(1), Z8_FactoryData::initialImage());
    Z8_program z;
    z.Initialize();
    EXPECT_EQ(z.Data, resource.mid(1));
}
