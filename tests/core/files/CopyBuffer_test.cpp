// The program copy buffer: what it names, and copies that stay apart from their sources.
#include "core/app/Session.h"
#include <gtest/gtest.h>

#include "core/files/QSnapShots.h"
#include "core/files/ZUZ_FileL_Module_Snapshots.h"
#include "core/files/Library_Class.h"
#include "core/model/ProgramLayout.h"

namespace {

// An image with every byte zero except the name field at NameA, which holds the name padded with
// spaces or cut to 20 characters.
V2_program named(const QByteArray &name)
{
    V2_program p;
    QByteArray image(ProgramLayout::ImageSize, '\0');
    image.replace(ProgramLayout::NameA, 20, name.leftJustified(20, ' ', true));
    p.SetData(image);
    return p;
}

TEST(CopyBufferTest, RangeStringNamesTheBuffer)
{
    struct Case
    {
        QList<QByteArray> names;
        const char *full;
        const char *first;
    };
    // An empty buffer gives empty text, one program gives its name, two are joined with "and"
    // after their padding is trimmed, and five give first "..." last; false gives only the first
    // name.
    const QList<Case> cases{
        {{}, "", ""},
        {{"Warm Pad"}, "Warm Pad", "Warm Pad"},
        {{"A", "  B  "}, "A and B", "A"},
        {{"A", "B", "C", "D", "E"}, "A ... E", "A"},
    };
    for (const Case &c : cases) {
        Library_Class lib;
        for (const QByteArray &name : c.names)
            lib.copy_Add_OneProgram(named(name), false);
        EXPECT_EQ(lib.Copy_RangeString(true), QString::fromLatin1(c.full));
        EXPECT_EQ(lib.Copy_RangeString(false), QString::fromLatin1(c.first));
    }
}

TEST(CopyBufferTest, SnapshotsCopiedAndPastedStayApart)
{
    // Snapshots live in the shared session, so they are reset here; PreLoaded keeps any snapshot
    // file from being read.
    session().snapshots.SnapPrg.clear();
    session().snapshots.SnapPrgCount = 0;
    session().snapshots.SnapShots_PreLoaded = true; // no snapshot file in this run
    QSnapShots::AddSnapShot(named("One"));
    QSnapShots::AddSnapShot(named("Two"));

    Library_Class lib;
    lib.copy_Add_OneProgram(named("Old"), true);
    // Replaces "Old" with snapshot 1 only, so the count is 1.
    lib.copy_Add_ProgramsFromSnap({1, 7, -1}); // rows that name no snapshot are passed over
    ASSERT_EQ(lib.COPY_COUNT, 1);
    // Renaming the snapshot afterwards leaves the copy as "Two", showing the copy does not follow
    // its source.
    session().snapshots.SnapPrg[1].SetNameA("Renamed");
    EXPECT_EQ(lib.Copy_RangeString(true), QStringLiteral("Two"));

    // Each paste appends the buffer without using it up: 2 snapshots + 1 + 1 = 4.
    lib.copy_PasteToSnaps();
    lib.copy_PasteToSnaps();
    EXPECT_EQ(session().snapshots.SnapPrgCount, 4);
    EXPECT_EQ(lib.COPY_COUNT, 1);
    // Changing the second pasted copy changes neither the first pasted copy nor the buffer.
    session().snapshots.SnapPrg[3].SetNameA("Changed");
    EXPECT_EQ(session().snapshots.SnapPrg[2].trimName(), QStringLiteral("Two"));
    EXPECT_EQ(lib.COPY[0].trimName(), QStringLiteral("Two"));

    // An empty list empties the buffer.
    lib.copy_Add_ProgramsFromSnap({});
    EXPECT_EQ(lib.COPY_COUNT, 0);
    EXPECT_EQ(lib.Copy_RangeString(true), QString());

    // Resets the shared snapshots, so later tests find none.
    session().snapshots.SnapPrg.clear();
    session().snapshots.SnapPrgCount = 0;
    session().snapshots.SnapShots_PreLoaded = false;
    session().snapshots.SnapShots_Modified = false;
}

} // namespace
