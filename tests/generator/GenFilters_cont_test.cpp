// The parameter exclusion panel: opening, group boxes, single ticks, "Reset All", restoring a
// loaded choice and resizing, with one Changed for each action of the user.
#include "core/app/Declarations.h"
#include "controls/LedCheckBox.h"
#include "controls/LscrollClass.h"
#include "controls/QlbBut.h"
#include "generator/GenFilters_cont.h"
#include "core/model/Ver_2_Module.h"

#include <QSignalSpy>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

// The fixture loads the parameter table once per suite, only if it is not loaded yet, and opens a
// fresh panel for each test.
class Panel : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        if (!Ver_2_Module::ParV[0])
            Ver_2_Module::Load_X6_Parameters();
    }
    void SetUp() override
    {
        // The spies are attached before Event_Open, so the OpenMe from the first open is counted
        // and Changed starts at 0.
        opened = std::make_unique<QSignalSpy>(&panel, &GenFilters_cont::OpenMe);
        changed = std::make_unique<QSignalSpy>(&panel, &GenFilters_cont::Changed);
        panel.Event_Open();
    }

    // The user clicks a box: it flips, then raises Clicked.
    static void click(GF_CheckClass *box)
    {
        box->Value = !box->Value;
        emit box->Clicked();
    }
    // Returns the numbers of the rows whose tick is set, in row order.
    QList<int> ticked() const
    {
        QList<int> rows;
        for (int i = 0; i < panel.PPGrid()->rowCount(); ++i)
            if (panel.isTicked(i))
                rows << i;
        return rows;
    }
    int filter(int i) const { return panel.GEN_OBJ()->GF_FILTER.at(i); }

    GenFilters_cont panel;
    std::unique_ptr<QSignalSpy> opened;
    std::unique_ptr<QSignalSpy> changed;
};

} // namespace

// A second Event_Open raises no OpenMe. The rows are numbered with three digits, and group boxes
// exist only for the ids that have a group.
TEST_F(Panel, FreshPanel)
{
    EXPECT_EQ(opened->count(), 1);
    panel.Event_Open();
    EXPECT_EQ(opened->count(), 1) << "opens once";
    EXPECT_EQ(panel.PPGrid()->rowCount(), 158);
    EXPECT_EQ(panel.PPGrid()->item(0, 0)->text(), "000");
    EXPECT_EQ(panel.PPGrid()->item(157, 0)->text(), "157");
    EXPECT_TRUE(ticked().isEmpty());
    EXPECT_TRUE(panel.INCLAY(0)->Value);
    EXPECT_TRUE(panel.INCLAY(1)->Value);
    EXPECT_TRUE(panel.GEN_OBJ()->LAY_F[0]);
    EXPECT_TRUE(panel.GEN_OBJ()->LAY_F[1]);
    for (int i : {1, 2, 15, 100, 111, 112})
        ASSERT_NE(panel.EXCLF(i), nullptr) << i;
    for (int i : {0, 16, 99, 113})
        EXPECT_EQ(panel.EXCLF(i), nullptr) << i;
    EXPECT_EQ(panel.EXCLF(12)->height(), 12);
    EXPECT_EQ(panel.INCLAY(0)->height(), 13);
    EXPECT_EQ(panel.ResetBut()->Caption, "Reset All");
    EXPECT_EQ(changed->count(), 0);
}

// A group box ticks or unticks all its rows, sets its GF_BUTSET entry and raises one Changed per
// click. Unticking ARPEGGIATOR clears 136 even though the AB MODE box stays on, which leaves only
// 137 ticked. PROGRAM NAME ticks 20 rows, up to 157. Six clicks give six Changed.
TEST_F(Panel, GroupBoxes)
{
    click(panel.EXCLF(1)); // "OSCILLATOR 1"
    EXPECT_EQ(ticked(), (QList<int>{0, 2, 5, 6, 7, 11, 12}));
    EXPECT_EQ(filter(5), 1);
    EXPECT_EQ(panel.GEN_OBJ()->GF_BUTSET.at(1), 1);
    EXPECT_EQ(changed->count(), 1);
    click(panel.EXCLF(1));
    EXPECT_TRUE(ticked().isEmpty());

    // "ARPEGGIATOR" also switches "A B Mode" (136), which "AB MODE" switches too.
    click(panel.EXCLF(10)); // AB MODE: 136, 137
    click(panel.EXCLF(12)); // ARPEGGIATOR
    EXPECT_EQ(ticked(), (QList<int>{131, 132, 133, 134, 135, 136, 137}));
    click(panel.EXCLF(12));
    EXPECT_EQ(ticked(), QList<int>{137});
    EXPECT_TRUE(panel.EXCLF(10)->Value);

    click(panel.EXCLF(100)); // PROGRAM NAME
    EXPECT_EQ(ticked().size(), 1 + 20);
    EXPECT_EQ(filter(157), 1);
    EXPECT_EQ(panel.GEN_OBJ()->GF_BUTSET.at(100), 1);
    EXPECT_EQ(changed->count(), 6);
}

TEST_F(Panel, TicksClicksAndReset)
{
    // A tick set in the grid writes the filter and raises Changed. Under ApplyingScope, neither
    // happens.
    panel.PPGrid()->item(10, 1)->setCheckState(Qt::Checked);
    EXPECT_EQ(filter(10), 1);
    EXPECT_EQ(changed->count(), 1);
    {
        const Declarations::ApplyingScope applying;
        panel.PPGrid()->item(11, 1)->setCheckState(Qt::Checked);
    }
    EXPECT_EQ(filter(11), 0);
    EXPECT_EQ(changed->count(), 1);

    // A click on a row's name toggles the entry, once per click.
    panel.PPGrid_CellClick(40, 2);
    EXPECT_EQ(filter(40), 1);
    EXPECT_TRUE(panel.isTicked(40));
    panel.PPGrid_CellClick(40, 0);
    EXPECT_EQ(filter(40), 0);
    EXPECT_FALSE(panel.isTicked(40));
    // A click at row -1 is ignored, so only the two name clicks count.
    panel.PPGrid_CellClick(-1, 2);
    EXPECT_EQ(changed->count(), 3);

    // A layer box.
    click(panel.INCLAY(1));
    EXPECT_FALSE(panel.GEN_OBJ()->LAY_F[1]);
    EXPECT_EQ(changed->count(), 4);

    click(panel.EXCLF(2));
    // Reset All clears ticks, group boxes and GF_BUTSET and turns off GONOT, raising one Changed
    // on top of the EXCLF(2) click.
    panel.ResetBut_Changed();
    EXPECT_TRUE(ticked().isEmpty());
    EXPECT_FALSE(panel.EXCLF(2)->Value);
    EXPECT_EQ(panel.GEN_OBJ()->GF_BUTSET.at(2), 0);
    EXPECT_FALSE(panel.INCLAY(1)->Value) << "Reset All leaves the layers";
    EXPECT_FALSE(Declarations::GONOT());
    EXPECT_EQ(changed->count(), 6);
}

// Any nonzero filter byte, such as the 7 at 150, shows as ticked. Restoring raises no Changed.
TEST_F(Panel, LoadPrefShowsTheBytesWithoutRaising)
{
    panel.GEN_OBJ()->GF_FILTER[3] = 1;
    panel.GEN_OBJ()->GF_FILTER[150] = 7;
    panel.GEN_OBJ()->GF_BUTSET[111] = 1;
    panel.LoadPref();
    EXPECT_EQ(ticked(), (QList<int>{3, 150}));
    EXPECT_TRUE(panel.EXCLF(111)->Value);
    EXPECT_FALSE(panel.EXCLF(1)->Value);
    EXPECT_EQ(changed->count(), 0);
}

TEST_F(Panel, ResizeMe)
{
    struct Case {
        int height;
        int panelHeight;
        int listHeight;
    };
    // Each case pins the panel and list heights for a requested height. 100 and 112 are taken as
    // given, with lists of 288 and 297, while a request of 9 yields a 555-high panel.
    for (const Case c : {Case{9, 555, 288}, Case{100, 100, 288}, Case{400, 400, 297}, Case{112, 112, 297}}) {
        panel.ResizeMe(c.height);
        EXPECT_EQ(panel.height(), c.panelHeight) << c.height;
        EXPECT_EQ(panel.PPGrid()->height(), c.listHeight) << c.height;
    }
    // The scroll bar is kept as tall as the list.
    EXPECT_EQ(panel.LS()->height(), panel.PPGrid()->height());
}
