#include <QAction>
#include <QMenu>
#include <gtest/gtest.h>

#include "app/AppCategoryNames.h"
#include "controls/MenuTreePopup.h"
#include "controls/PopupMenus.h"
#include "library/Library_Class.h"
#include "library/NewLibrary_Module.h"

namespace {

class AppCategoryNamesTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        MenuTreePopup::setChooser({});
        NewLibrary_Module::PLIB().reset();
    }
};

TEST_F(AppCategoryNamesTest, TheCategoryMenuShowsTheLibrarysCurrentNames)
{
    const AppCategoryNames names;
    EXPECT_EQ(Declaration_Module::installedCategoryNames(), &names);
    NewLibrary_Module::PLIB() = std::make_unique<Library_Class>();
    NewLibrary_Module::PLIB()->Cat_Label[7] = QStringLiteral("Sync Leads");
    QStringList shown;
    MenuTreePopup::setChooser([&](QMenu &menu) -> QAction * {
        for (QAction *a : menu.actions())
            shown << (a->isSeparator() ? QStringLiteral("-") : a->text());
        return nullptr;
    });
    Declaration_Module::PopCatMenu(QStringLiteral("WR"), 0, 0);
    ASSERT_EQ(shown.size(), 26);
    EXPECT_EQ(shown[0], "- Not Assigned -");
    EXPECT_EQ(shown[7], "Sync Leads");
    EXPECT_EQ(shown[25], "Arpeggiator");
}

TEST_F(AppCategoryNamesTest, NoLibraryGivesNoNamesAndGoingUninstalls)
{
    {
        const AppCategoryNames names;
        EXPECT_FALSE(names.categoryNames().has_value());
    }
    EXPECT_EQ(Declaration_Module::installedCategoryNames(), nullptr);
}

} // namespace
