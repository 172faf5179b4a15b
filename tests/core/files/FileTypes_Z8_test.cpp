// The eight Zarezev '08 file types.
#include <gtest/gtest.h>

#include "core/files/FileTypes_Z8.h"

// Checks that the file type list holds eight types in a fixed order, each with its name,
// extensions and creator code, and that dialog numbers map to the right type.
TEST(FileTypesZ8, TheEightTypesInOrder)
{
    // One row per type: the accessor returning the shared object, then the text it must report and
    // the dialog number that must lead back to it.
    struct Case
    {
        const FileType &(*accessor)();
        const char *name;
        const char *extensions;
        const char *creator;
        // Zero means the type has no dialog number, so the lookup check is skipped for that row.
        int dialogNumber;
    };
    const Case cases[] = {
        {FileTypes_Z8::ApplicationZuzP_p, "Zarezev Program", ".p_p;.syx", "", 10},
        {FileTypes_Z8::ApplicationZuzP_m, "Zarezev Main Settings", ".p_m", "", 0},
        {FileTypes_Z8::ApplicationZuzP_b, "Zarezev Program Bank", ".p_b;.syx", "", 7},
        {FileTypes_Z8::ApplicationZuzP_l, "Zarezev Program Library", ".p_l", "PE00", 8},
        {FileTypes_Z8::ApplicationZuzP_s, "Sequence Templates", ".p_s", "PE01", 12},
        {FileTypes_Z8::ApplicationZuzZ08, "Zarezev All Banks Data", ".z08", "PE01", 11},
        {FileTypes_Z8::ApplicationZuzSyx, "Raw Sysex Data", ".syx", "PE01", 15},
        {FileTypes_Z8::ZarezevProgramsP_P, "Zarezev Programs", ".p_l;.p_b;.p_p;.syx", "", 9},
    };
    // Sets up the types before the list is taken, so the list holds eight entries rather than
    // being empty.
    FileTypes_Z8::_Initialize();
    const QList<const FileType *> all = FileTypes_Z8::pAllFileTypes();
    ASSERT_EQ(all.size(), 8);
    for (int i = 0; i < 8; ++i) {
        const Case &c = cases[i];
        SCOPED_TRACE(c.name);
        // Position i of the list must be the very object the accessor returns, which checks both
        // identity and order.
        EXPECT_EQ(all.at(i), &c.accessor());
        // Two calls must give the same address; each accessor hands out one lasting object, not a
        // fresh copy.
        EXPECT_EQ(&c.accessor(), &c.accessor());
        EXPECT_EQ(c.accessor().Name(), QString::fromLatin1(c.name));
        EXPECT_EQ(c.accessor().Extensions(), QString::fromLatin1(c.extensions));
        EXPECT_EQ(c.accessor().MacCreator(), QString::fromLatin1(c.creator));
        if (c.dialogNumber) {
            EXPECT_EQ(FileTypes_Z8::forDialogNumber(static_cast<Z8FileKind>(c.dialogNumber)), &c.accessor());
        }
    }
    // These numbers fall between or beside the used ones (0, 1, 6, 13, 14 and 16), and each must
    // give null, not some nearby type.
    for (int number : {0, 1, 6, 13, 14, 16})
        EXPECT_EQ(FileTypes_Z8::forDialogNumber(static_cast<Z8FileKind>(number)), nullptr) << number;
}

// The raw sysex type here must report the same name, extensions and creator as the one in
// V2_FileTypes. The two are compared field by field, not by address.
TEST(FileTypesZ8, RawSysexEqualsTheVer2One)
{
    const FileType &z8 = FileTypes_Z8::ApplicationZuzSyx();
    const FileType &v2 = V2_FileTypes::RawSysex();
    EXPECT_EQ(z8.Name(), v2.Name());
    EXPECT_EQ(z8.Extensions(), v2.Extensions());
    EXPECT_EQ(z8.MacCreator(), v2.MacCreator());
}
