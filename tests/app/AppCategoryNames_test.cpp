/*
 * Tests AppCategoryNames: while one lives it is the installed source of category names, reading
 * them from the library held in NewLibrary_Module::PLIB(). With no library it gives no list, and
 * destroying it uninstalls it.
 */
#include <gtest/gtest.h>

#include "app/AppCategoryNames.h"
#include "controls/PopupMenus.h"
#include "core/files/Library_Class.h"
#include "library/NewLibrary_Module.h"

namespace {

class AppCategoryNamesTest : public ::testing::Test
{
protected:
    // Clears PLIB after each test so a library made in one test never supplies names to the next,
    // whose no-library case depends on PLIB being empty.
    void TearDown() override { NewLibrary_Module::PLIB().reset(); }
};

TEST_F(AppCategoryNamesTest, GivesTheLibrarysCurrentNamesInstalledForTheCategoryMenu)
{
    const AppCategoryNames names;
    EXPECT_EQ(Declaration_Module::installedCategoryNames(), &names);
    NewLibrary_Module::PLIB() = std::make_unique<Library_Class>();
    NewLibrary_Module::PLIB()->Cat_Label[7] = QStringLiteral("Sync Leads");
    const std::optional<QStringList> shown = names.categoryNames();
    ASSERT_TRUE(shown.has_value());
    // Only entry 7 is set above; entries 0 and 25 are expected at these texts without being set,
    // so the list is the library's full 26 names and not just the changed ones.
    ASSERT_EQ(shown->size(), 26);
    EXPECT_EQ(shown->at(0), "- Not Assigned -");
    EXPECT_EQ(shown->at(7), "Sync Leads");
    EXPECT_EQ(shown->at(25), "Arpeggiator");
}

TEST_F(AppCategoryNamesTest, NoLibraryGivesNoNamesAndGoingUninstalls)
{
    {
        const AppCategoryNames names;
        EXPECT_FALSE(names.categoryNames().has_value());
    }
    // Leaving the scope destroys names, and the installed pointer must return to null rather than
    // point at the gone object.
    EXPECT_EQ(Declaration_Module::installedCategoryNames(), nullptr);
}

} // namespace
