// The lists registered for redraws and view modes: held by the session they registered in, and
// taken away when their registration goes. The default category names the library starts with.
#include <gtest/gtest.h>

#include "core/app/NewLibrary_Module.h"
#include "core/app/Session.h"
#include "core/files/Library_Class.h"

#include <QList>

#include <memory>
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

// A list that closes another while it redraws (its window's close takes the other's list with
// it): the closed list is not redrawn once it has gone, and the lists after it still are.
TEST(ListRegistrations, AListClosedWhileAnotherRedrawsIsNotRedrawn)
{
    struct List
    {
        QList<int> banks;
        NewLibrary_Module::ListRegistration refresher;
    };
    QList<int> closing;
    QList<int> after;
    auto closed = std::make_unique<List>();
    auto closer = NewLibrary_Module::addBankListRefresher([&](int bank) {
        closing << bank;
        closed.reset();
    });
    closed->refresher =
        NewLibrary_Module::addBankListRefresher([list = closed.get()](int bank) { list->banks << bank; });
    auto last = NewLibrary_Module::addBankListRefresher([&](int bank) { after << bank; });
    NewLibrary_Module::UpdateProgramBanks(1);
    NewLibrary_Module::UpdateProgramBanks(7);
    EXPECT_EQ(closed, nullptr);
    EXPECT_EQ(closing, (QList<int>{1, 7}));
    EXPECT_EQ(after, (QList<int>{1, 7}));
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
