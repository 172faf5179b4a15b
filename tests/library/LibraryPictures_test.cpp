// The pictures of the library's records: the picture a drag of programs shows.
#include <gtest/gtest.h>

#include "support/ProgramImages.h"
#include "core/files/Library_Class.h"
#include "library/LibraryPictures.h"

namespace {

TEST(LibraryPicturesTest, TheDragPicture)
{
    Library_Class lib;
    EXPECT_EQ(LibraryPictures::get_DragPicture(lib, 0, 160, 32).size(), QSize(160, 32));
    V2_program one;
    one.SetData(imageNamed("One", 'o', 1));
    V2_program two;
    two.SetData(imageNamed("Two", 't', 2));
    lib.drag_Add_Program(one, true);
    EXPECT_EQ(LibraryPictures::get_DragPicture(lib, 4, 160, 32).size(), QSize(160, 32));
    lib.drag_Add_Program(two, false);
    const QImage several = LibraryPictures::get_DragPicture(lib, 4, 160, 32);
    EXPECT_EQ(several.size(), QSize(160, 48));
    // Text is drawn in the LCD's yellow on both lines.
    const auto yellow = [&several](int top, int bottom) {
        int lit = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < 160; ++x) {
                const QRgb p = several.pixel(x, y);
                lit += qRed(p) > 0xB0 && qGreen(p) > 0x80 && qBlue(p) < 0x60 ? 1 : 0;
            }
        return lit;
    };
    EXPECT_GT(yellow(2, 18), 10);
    EXPECT_GT(yellow(19, 35), 10);
}

} // namespace
