// The lists registered for redraws and view modes: held by the session they registered in, and
// taken away when their registration goes. The default category names the library starts with.
#include <gtest/gtest.h>

#include "core/app/NewLibrary_Module.h"
#include "core/app/Session.h"
#include "core/files/Library_Class.h"

#include <QList>

#include <optional>

namespace {

TEST(ListRegistrations, ARegisteredListIsToldUntilItsRegistrationGoes)
{
    QList<int> banks;
    QList<int> modes;
    {
        auto refresher = NewLibrary_Module::addBankListRefresher([&](int bank) { banks << bank; });
        auto listener = NewLibrary_Module::addViewModeListener([&](int mode) { modes << mode; });
        NewLibrary_Module::UpdateProgramBanks(3);
        NewLibrary_Module::Change_List_View_Mode(1);
        // Moved, the registration still stands; reset, it is gone at once.
        NewLibrary_Module::ListRegistration moved = std::move(refresher);
        NewLibrary_Module::UpdateProgramBanks(4);
        listener.reset();
        NewLibrary_Module::Change_List_View_Mode(2);
    }
    NewLibrary_Module::UpdateProgramBanks(5);
    EXPECT_EQ(banks, (QList<int>{3, 4}));
    EXPECT_EQ(modes, QList<int>{1});
    EXPECT_EQ(NewLibrary_Module::RowsHeight(), NewLibrary_Module::CategoriesRowsHeight);
}

TEST(ListRegistrations, AListOfAnEarlierSessionIsNeitherToldNorTakesALaterOnesAway)
{
    QList<int> earlierBanks;
    QList<int> laterBanks;
    std::optional<NewLibrary_Module::ListRegistration> earlier;
    {
        SessionScope first;
        earlier = NewLibrary_Module::addBankListRefresher([&](int bank) { earlierBanks << bank; });
    }
    SessionScope second;
    auto later = NewLibrary_Module::addBankListRefresher([&](int bank) { laterBanks << bank; });
    NewLibrary_Module::UpdateProgramBanks(2);
    // The earlier list goes while the later session runs: the later list stays registered.
    earlier.reset();
    NewLibrary_Module::UpdateProgramBanks(6);
    EXPECT_TRUE(earlierBanks.isEmpty());
    EXPECT_EQ(laterBanks, (QList<int>{2, 6}));
}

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
    for (qint64 c = 0; c < 31; ++c)
        EXPECT_EQ(lib.Cat_Label[size_t(c)], NewLibrary_Module::Default_Category(c));
}

} // namespace
