// The library's drag buffer and the copies into the copy buffer from the library: copies that
// stay apart from their sources.
#include <gtest/gtest.h>

#include "support/ProgramImages.h"
#include "core/app/Declaration_Module.h"
#include "core/app/DragTargets.h"
#include "core/files/Library_Class.h"
#include "support/FakeDragTargets.h"

#include <memory>

namespace {

// Wraps an image in a standalone program, so the test can add it without touching any bank slot.
V2_program programOf(const QByteArray &image)
{
    V2_program p;
    p.SetData(image);
    return p;
}

// Pastes the two-entry copy buffer into category 9 twice, then checks that neither the buffer nor
// the bank slot it was copied from changed.
TEST(DragBufferTest, APasteIntoTheLibraryLeavesTheCopyBufferAndTheSlotsAsTheyWere)
{
    V2_program &slot = Declaration_Module::V2_PROG()[0][5];
    slot.SetData(imageNamed("Slot", 's', 30));
    const QByteArray slotBefore = slot.image();
    Library_Class lib;
    // The second argument true starts the copy buffer afresh and false appends to it, which is how
    // COPY_COUNT reaches 2.
    lib.copy_Add_OneProgram(slot, true);
    lib.copy_Add_OneProgram(programOf(imageNamed("Other", 'o', 4)), false);
    // Kept so the pasted library items can later be shown not to share data with the buffer.
    const QByteArray buffered0 = lib.COPY[0].image();
    const QByteArray buffered1 = lib.COPY[1].image();
    for (int paste = 0; paste < 2; ++paste)
        for (qint64 i = 0; i < lib.COPY_COUNT; ++i)
            lib.AddItem(lib.COPY[size_t(i)].image(), 9);
    // Two pastes of two entries give four items in category 9.
    EXPECT_EQ(lib.getCatSize(9), 4);
    // The slot's image was made with 30 as imageNamed's third argument, but the test expects 9,
    // the category pasted into.
    EXPECT_EQ(lib.get_Cat(9, 0), 9);
    EXPECT_EQ(lib.COPY_COUNT, 2);
    EXPECT_EQ(lib.COPY[0].image(), buffered0);
    EXPECT_EQ(lib.COPY[1].image(), buffered1);
    EXPECT_EQ(slot.image(), slotBefore);
}

TEST(DragBufferTest, CopiesFromTheLibrary)
{
    Library_Class lib;
    for (char fill : {'a', 'b', 'c'})
        lib.AddItem(imageNamed(QByteArray(1, fill), fill), 3);
    // Indexes into category 3's three items. Index 7 is past the end, so only the items at 2 and 0
    // ("c" and "a") are copied, in that order.
    lib.copy_Add_ProgramsFromLib({2, 0, 7}, 3, true);
    ASSERT_EQ(lib.COPY_COUNT, 2);
    // Describes a two-entry buffer by its first and last names joined with "and".
    EXPECT_EQ(lib.Copy_RangeString(true), QStringLiteral("c and a"));
    lib.set_Name(3, 2, QStringLiteral("Renamed"));
    // Renaming the library item after the copy must leave the copied program with its old name.
    EXPECT_EQ(lib.COPY[0].trimName(), QStringLiteral("c"));
    lib.copy_Add_ProgramsFromLib({1}, 3, false);
    // Appending "b" gives three entries, which are shown as first "..." last.
    EXPECT_EQ(lib.Copy_RangeString(true), QStringLiteral("c ... b"));
}

TEST(DragBufferTest, DraggedProgramsGoToTheLibraryOrTheTopOffspring)
{
    Library_Class lib;
    const V2_program forty = programOf(imageNamed("Forty", '4', 40));
    const V2_program seven = programOf(imageNamed("Seven", '7', 7));
    // true clears the drag buffer before adding, as it does for the copy buffer.
    lib.drag_Add_Programs({&forty, &seven}, true);
    EXPECT_EQ(lib.DRAG_COUNT, 2);
    // The test expects -1 to give one program in category 0 and one in category 7: Seven's image
    // carries 7, and Forty's carries 40 but ends up in 0. The drag buffer is emptied afterwards.
    lib.drag_ToLib(-1);
    EXPECT_EQ(lib.DRAG_COUNT, 0);
    ASSERT_EQ(lib.getCatSize(0), 1);
    EXPECT_EQ(lib.get_Cat(0, 0), 0);
    ASSERT_EQ(lib.getCatSize(7), 1);
    // Byte 234 holds the category given to imageNamed, and the source must keep its 40.
    EXPECT_EQ(forty.image().at(234), 40); // the source is not changed

    lib.drag_Add_Program(forty, true);
    lib.drag_Add_Program(seven, false);
    // An explicit category puts both dragged programs into category 3.
    lib.drag_ToLib(3);
    EXPECT_EQ(lib.getCatSize(3), 2);
    EXPECT_EQ(lib.get_Cat(3, 1), 3);

    // Many programs: the buffers have no limit.
    QList<const V2_program *> many(12000, &seven);
    lib.drag_Add_Programs(many, true);
    lib.copy_Add_Programs(many, true);
    EXPECT_EQ(lib.DRAG_COUNT, 12000);
    EXPECT_EQ(lib.COPY_COUNT, 12000);

    QStringList kids;
    auto targets = std::make_unique<FakeDragTargets>();
    // Records each program handed to the top offspring, so the test can check their order and
    // names.
    targets->addToTopOf = [&kids](const V2_program &program) {
        kids << program.trimName();
        return true;
    };
    lib.drag_Add_Programs({&seven, &forty}, true);
    lib.drag_ToTopOffsptring();
    // Programs arrive in drag order, Seven before Forty.
    EXPECT_EQ(kids, (QStringList{QStringLiteral("Seven"), QStringLiteral("Forty")}));
    EXPECT_EQ(lib.DRAG_COUNT, 0);
    // Destroys the fake, so no drag target is present for the next drag.
    targets.reset();
    // Without the genetics view the buffer is still emptied.
    lib.drag_Add_Program(seven, true);
    lib.drag_ToTopOffsptring();
    EXPECT_EQ(lib.DRAG_COUNT, 0);
}

} // namespace
