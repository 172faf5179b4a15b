// The program's bank list targets: installed while they live, the program search opened through
// them, and drags that wait for the drag manager.
#include "app/AppBankListHooks.h"

#include "app/HookList.h"
#include "controls/Miscellinous.h"
#include "controls/YesNoBox.h"
#include "controls/drag_Class_Prg.h"
#include "core/app/DragList.h"
#include "library/ProgSearch.h"

#include <QDrag>
#include <QMimeData>

#include <gtest/gtest.h>

namespace {

// A list of three rows, with at most one selected.
class ThreeRows final : public DragList
{
public:
    // RowAt always answers row 0, and setListindex records the row it is given in `selected`; a
    // value of -2 there shows that no hook selected a row.
    int ListCount() const override { return 3; }
    bool isSelectedRow(int row) const override { return row == selectedRow; }
    int RowAt(const QPoint &) const override { return 0; }
    void setListindex(int row) override { selected = row; }
    int selectedRow = -1;
    int selected = -2;
};

TEST(AppBankListHooks, InstalledWhileTheyLive)
{
    const char *entries[] = {"BankListHooks::ProgBankMenu", "BankListHooks::drag_row_PRG", "BankListHooks::Source_B",
                             "BankListHooks::drop_toBanks", "BankListHooks::ShowProgSearch"};
    // The test needs a start with no targets installed, which requires that no earlier test leave
    // an AppBankListHooks alive.
    ASSERT_EQ(BankListHooks::targets(), nullptr);
    {
        // The targets and all five hook entries are installed only inside this scope; leaving it
        // must remove all of them.
        AppBankListHooks hooks;
        EXPECT_EQ(BankListHooks::targets(), &hooks);
        for (const char *entry : entries)
            EXPECT_TRUE(HookList::isInstalled(QString::fromLatin1(entry))) << entry;
    }
    EXPECT_EQ(BankListHooks::targets(), nullptr);
    for (const char *entry : entries)
        EXPECT_FALSE(HookList::isInstalled(QString::fromLatin1(entry))) << entry;
    // Without targets the search opens nothing.
    BankListHooks::ShowProgSearch();
    EXPECT_EQ(ProgSearch::existing(), nullptr);
}

TEST(AppBankListHooks, TheSearchOpensOnceThroughThem)
{
    AppBankListHooks hooks;
    // The first call opens the search window; the second one, below, must return the same window
    // instead of making another.
    BankListHooks::ShowProgSearch();
    ProgSearch *search = ProgSearch::existing();
    ASSERT_NE(search, nullptr);
    EXPECT_TRUE(search->isVisible());
    BankListHooks::ShowProgSearch();
    EXPECT_EQ(ProgSearch::existing(), search);
    // The window this test opened is deleted here.
    delete search;
}

TEST(AppBankListHooks, WithoutTheDragManagerNoRowDragStartsAndNothingIsDropped)
{
    // The drag manager must be absent at the start for the first half of this test.
    ASSERT_EQ(Miscellinous::DRAG_P(), nullptr);
    AppBankListHooks hooks;
    ThreeRows list;
    QObject source;
    QDrag drag(&source);
    drag.setMimeData(new QMimeData);
    // Without the drag manager the drag does not start, and no picture is set on it.
    EXPECT_FALSE(hooks.drag_row_PRG(list, drag, QStringLiteral("drag any other"), 2, 1));
    EXPECT_TRUE(drag.pixmap().isNull());
    // Neither Source_B nor drop_toBanks selects a row without the manager, which the check that
    // `selected` is still -2 confirms.
    hooks.Source_B(list, 2, 1);
    QMimeData dropped;
    hooks.drop_toBanks(list, dropped, 2, QStringLiteral("drag any other"));
    EXPECT_EQ(list.selected, -2);

    // With it, the selected row's drag starts and carries its picture.
    Miscellinous::makeDragManager(App::askYesNo);
    list.selectedRow = 1;
    EXPECT_TRUE(hooks.drag_row_PRG(list, drag, QStringLiteral("drag any other"), 2, 1));
    EXPECT_FALSE(drag.pixmap().isNull());
    // Dropping the manager lets later tests start without one, as the check at the top of this
    // test requires.
    Miscellinous::DRAG_P().reset();
}

} // namespace
