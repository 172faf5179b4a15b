// The banks view: its buttons and bank scroll bar slide the banks panel, its resize fits the
// scroll bar and both views, and VIEW chooses the row style of the program lists.
#include "BanksFixture.h"

#include "banks/BankLista_cont.h"
#include "banks/CatBankCont.h"
#include "banks/PRBK_cont.h"
#include "controls/HorScrollClass.h"
#include "controls/QlbBut.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// The fixture builds a PRBK_cont on its own, outside the main window, using the manual clock's
// timers. It is shown at 958x720 before each test.
class BanksView : public BanksFixture
{
protected:
    void SetUp() override
    {
        BanksFixture::SetUp();
        view = std::make_unique<PRBK_cont>(nullptr, clock.timers());
        view->setBounds(0, 0, 958, 720);
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    }

    void TearDown() override
    {
        view.reset();
        BanksFixture::TearDown();
    }

    int panelLeft() const { return view->BankHolder()->x(); }

    ManualClock clock;
    std::unique_ptr<PRBK_cont> view;
};

TEST_F(BanksView, TheButtonsReadTheirCaptionsInTheSkinnedStyle)
{
    // The buttons are listed in their on-screen order. Each x must be greater than the previous
    // button's.
    const QList<std::pair<QlbBut *, QString>> buttons = {
        {view->BUT_VIEW(), "VIEW"},     {view->BUT_UB(), "USER"},       {view->BUT_FB(), "FACTORY"},
        {view->BUT_CT(), "CATEGORY"},   {view->BUT_LB(), "LIBRARIAN"},  {view->BUT_PH(), "PHANTOM"},
        {view->BUT_SEARCH(), "SEARCH"},
    };
    int left = -1;
    for (const auto &[button, caption] : buttons) {
        EXPECT_EQ(button->Caption, caption);
        EXPECT_EQ(button->CommandFlag, QlbBut::NoCommand);
        EXPECT_EQ(button->Style, 202);
        EXPECT_GT(button->x(), left) << qPrintable(caption);
        left = button->x();
    }
}

TEST_F(BanksView, ScrollBarAndButtonsBringABankListToTheLeftEdge)
{
    struct Case
    {
        const char *name;
        std::function<void()> act;
        int left;
    };
    // Each bank step moves the panel 240 pixels left, so position 4 and FACTORY both give -960,
    // and position 7 gives -1680. The first case moves to 1 first, so that moving to 0 is a
    // change.
    const QList<Case> cases = {
        {"scroll bar 0", [this] { view->BankScr()->SetPosition(1, true), view->BankScr()->SetPosition(0, true); }, 0},
        {"FACTORY", [this] { view->BUT_FB()->Clicked(); }, -960},
        {"scroll bar 4", [this] { view->BankScr()->SetPosition(4, true); }, -960},
        {"USER", [this] { view->BUT_UB()->Clicked(); }, 0},
        {"scroll bar 7", [this] { view->BankScr()->SetPosition(7, true); }, -1680},
    };
    for (const Case &c : cases) {
        c.act();
        EXPECT_EQ(panelLeft(), c.left) << c.name;
        EXPECT_EQ(view->BankHolder()->y(), 26) << c.name;
        EXPECT_TRUE(view->BankHolder()->isVisible()) << c.name;
        EXPECT_FALSE(view->CatBank()->isVisible()) << c.name;
    }
}

TEST_F(BanksView, AfterFactoryTheRightArrowShowsTheSecondUserBank)
{
    // After FACTORY puts the panel at -960, one click on the bar's right arrow is expected to give
    // Value 1 and a panel at -240. This means the bar stayed at 0 through FACTORY.
    view->BankScr()->SetPosition(0, false);
    view->BUT_FB()->Clicked();
    ASSERT_EQ(panelLeft(), -960);
    HorScrollClass *bar = view->BankScr();
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() - 4, bar->height() / 2));
    EXPECT_EQ(bar->Value, 1);
    EXPECT_EQ(panelLeft(), -240);
}

TEST_F(BanksView, CategoryShowsTheCategoryViewAndTheScrollBarBringsThePanelBack)
{
    view->BankScr()->SetPosition(3, false);
    // A second CATEGORY click keeps the category view shown rather than toggling it. The bar keeps
    // its value 3.
    view->BUT_CT()->Clicked();
    view->BUT_CT()->Clicked();
    EXPECT_FALSE(view->BankHolder()->isVisible());
    EXPECT_TRUE(view->CatBank()->isVisible());
    EXPECT_EQ(view->CatBank()->pos(), QPoint(0, 26));
    EXPECT_EQ(view->BankScr()->Value, 3);
    // Moving the bar to 2 brings the panel back in place of the category view, at 2 × -240.
    view->BankScr()->SetPosition(2, true);
    EXPECT_TRUE(view->BankHolder()->isVisible());
    EXPECT_FALSE(view->CatBank()->isVisible());
    EXPECT_EQ(panelLeft(), -480);
}

TEST_F(BanksView, AResizeFitsTheScrollBarAndBothViews)
{
    struct Case
    {
        int width;
        bool barShown;
        int barWidth;
    };
    const int before = view->BankScr()->width();
    // The bar is shown only from a width of 640 upward, with a width of 620 less than the view's.
    // A hidden bar keeps its last width: 20 after 640, 280 after 900.
    for (const Case c : {Case{640, true, 20}, Case{639, false, 20}, Case{900, true, 280}, Case{500, false, 280}}) {
        view->setBounds(0, 0, c.width, 400);
        EXPECT_EQ(view->BankScr()->isVisible(), c.barShown) << c.width;
        EXPECT_EQ(view->BankScr()->width(), c.barWidth) << c.width;
    }
    (void)before;
    // The panel keeps its width; both views end 2 pixels above the view's bottom, measured
    // from the panel's top (25 until a button or the scroll bar moved it, 26 afterwards).
    view->setBounds(0, 0, 900, 500);
    EXPECT_EQ(view->BankHolder()->height(), 500 - 27);
    EXPECT_EQ(view->CatBank()->height(), 500 - 27);
    view->BUT_UB()->Clicked();
    view->setBounds(0, 0, 900, 600);
    // After USER, the panel stands at y 26 and keeps its 2609-pixel width. Each bank list is 24
    // pixels shorter than the panel.
    EXPECT_EQ(view->BankHolder()->geometry(), QRect(0, 26, 2609, 600 - 28));
    EXPECT_EQ(view->CatBank()->height(), 600 - 28);
    EXPECT_EQ(view->BankHolder()->PgGrid(0)->height(), 600 - 28 - 24);
}

TEST_F(BanksView, SetBoundsWithTheCurrentValuesRaisesNoResize)
{
    view->setBounds(10, 20, 800, 500);
    int resizes = 0;
    struct Counter : QObject
    {
        int *n;
        explicit Counter(int *n) : n(n) {}
        bool eventFilter(QObject *, QEvent *e) override
        {
            *n += e->type() == QEvent::Resize;
            return false;
        }
    } counter(&resizes);
    view->installEventFilter(&counter);
    // Repeating the same size is expected to raise no Resize event, even when the position moves.
    // Growing the width by one pixel raises exactly one.
    view->setBounds(10, 20, 800, 500);
    view->setBounds(30, 40, 800, 500);
    EXPECT_EQ(resizes, 0);
    EXPECT_EQ(view->pos(), QPoint(30, 40));
    view->setBounds(30, 40, 801, 500);
    EXPECT_EQ(resizes, 1);
    view->removeEventFilter(&counter);
}

TEST_F(BanksView, ViewChoosesTheRowStyleOfEveryBankList)
{
    // The first menu item's text ends with a space.
    EXPECT_EQ(PRBK_cont::ViewItems.first(), QStringLiteral("Names only "));
    struct Case
    {
        qint64 item; // the item chosen, -1 none
        int height;
    };
    // Items 0, 1 and 2 set the rows of every bank list to 20, 32 and 48 pixels. When the pop-up is
    // closed without a choice, the 48 of the previous case stays.
    for (const Case c : {Case{0, 20}, Case{1, 32}, Case{2, 48}, Case{-1, 48}}) {
        pick = c.item < 0 ? -1 : c.item + 1; // the pop-up tags its items from 1
        view->BUT_VIEW()->Clicked();
        EXPECT_EQ(NewLibrary_Module::RowsHeight(), c.height) << c.item;
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(view->BankHolder()->PgGrid(i)->RowHeight(), c.height) << c.item;
    }
}

} // namespace
