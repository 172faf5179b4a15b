/*
 * Checks the default category names, which are empty outside 0 to 25, and that a new Library_Class
 * starts with all 31 labels set to those defaults.
 */
#include <gtest/gtest.h>

#include "core/files/Library_Class.h"
#include "library/NewLibrary_Module.h"

namespace {

TEST(DefaultCategoryTest, NamesAndOutOfRange)
{
    struct Case
    {
        qint64 category;
        const char *name;
    };
    const Case cases[] = {{0, "- Not Assigned -"}, {1, "Keys"}, {12, "Brass"}, {13, "Instruments"},
                          {24, "Pads"}, {25, "Arpeggiator"}, {26, ""}, {30, ""}, {-1, ""}};
    for (const Case &c : cases)
        EXPECT_EQ(NewLibrary_Module::Default_Category(c.category), QString::fromLatin1(c.name)) << c.category;
}

TEST(LibraryClassTest, CategoryNamesStartAsDefaults)
{
    Library_Class lib;
    // Labels 26 to 30 therefore hold the empty out-of-range name.
    for (qint64 c = 0; c < 31; ++c)
        EXPECT_EQ(lib.Cat_Label[size_t(c)], NewLibrary_Module::Default_Category(c));
}

} // namespace
