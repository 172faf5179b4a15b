// The category view of the banks view, in the main window: its controls' places, the fills by
// category and by bank with their status texts, selecting a row (what goes to the instrument
// and what happens to the bank lists), the painting of the rows in the three row styles, and
// the category rename's reach to a button.
#include "BanksFixture.h"
#include "core/app/Session.h"

#include "editor/EditXFixture.h"

#include "app/Screenshots.h"
#include "banks/BankLista_cont.h"
#include "banks/CatBankCont.h"
#include "banks/PRBK_cont.h"
#include "controls/Program_Module_Selection.h"
#include "controls/QlbBut.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTest>
#include <QTimer>

namespace {

// These are category indices. Index 1 carries the caption "Keys", and 25 is the last of the 26
// category buttons, captioned "Arpeggiator".
constexpr int Keys = 1;
constexpr int Arpeggiator = 25;

// Every slot is set to category 0 except the three Keys slots. Category names come from the
// fixture's own library. The window is sized to 1024x600 and the banks view is switched to its
// category view. Finally the output is cleared, so bytes sent during setup never count.
class CategoryView : public EditXFixture
{
protected:
    void SetUp() override
    {
        EditXFixture::SetUp();
        NewLibrary_Module::PLIB() = std::make_unique<Library_Class>();
        // Names are read from PLIB's Cat_Label by index on each call. A label changed in the
        // library therefore shows at the next fill.
        V2_program::setCategoryNameProvider([](qint64 c) { return NewLibrary_Module::PLIB()->Cat_Label[size_t(c)]; });
        // Every slot in category 0, but for three "Keys" programs in two banks.
        for (int b = 0; b < 8; ++b)
            for (int p = 0; p < 128; ++p)
                Declaration_Module::V2_PROG()[size_t(b)][size_t(p)].SetData(imageNamed(slotName(b, p), 0, 0));
        for (const auto &[b, p] : keysSlots())
            Declaration_Module::V2_PROG()[size_t(b)][size_t(p)].SetCat(Keys);
        Key_Piano_Module::MIDI_CH() = 0;
        Declarations::GONOT() = false;
        session().slot.Cur_SBn = 0;
        session().slot.Cur_SPr = 0;
        NewLibrary_Module::RowsHeight() = NewLibrary_Module::ExpandedRowsHeight;
        openWindow();
        resizeArea(1024, 600);
        V2_FunctionsModule::OrganizeEdit(MainView::Banks);
        prbk()->BUT_CT()->Clicked();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        ASSERT_TRUE(view()->isVisible());
        output.clear();
    }

    void TearDown() override
    {
        // The row style goes back to mode 0 while the window still exists. The provider and
        // library are removed only after the base teardown.
        NewLibrary_Module::Change_List_View_Mode(0);
        EditXFixture::TearDown();
        V2_program::setCategoryNameProvider({});
        NewLibrary_Module::PLIB().reset();
        Declarations::GONOT() = false;
        Key_Piano_Module::MIDI_CH() = 0;
    }

    // In the order the list shows them: bank first, then program.
    static QList<QPair<int, int>> keysSlots() { return {{1, 5}, {1, 127}, {6, 3}}; }

    CatBankCont *view() const { return prbk()->CatBank(); }
    List_Box_Class *list() const { return view()->PrCat(); }
    QString status() const { return view()->Stat()->text(); }

    // Lists the bank/program pair each row stands for, top to bottom, through get_BankNo and
    // get_ProgNo.
    QList<QPair<int, int>> rows() const
    {
        QList<QPair<int, int>> r;
        for (int i = 0; i < list()->ListCount(); ++i)
            r << QPair<int, int>(list()->get_BankNo(i), list()->get_ProgNo(i));
        return r;
    }

    QList<int> bankListSelection() const
    {
        QList<int> rows;
        for (int i = 0; i < 8; ++i)
            rows << prbk()->BankHolder()->PgGrid(i)->ListIndex();
        return rows;
    }

    // A click in the middle of a row of the category list.
    void clickRow(int row)
    {
        // Scrolling first keeps the row's centre inside the viewport, so the click hits that row.
        const QModelIndex index = list()->model()->index(row, 0);
        list()->scrollTo(index);
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, list()->visualRect(index).center());
    }

    // The colour the list shows at (x, y) of a row.
    QColor rowPixel(int row, int x, int y) const
    {
        // The grab is in device pixels, so logical coordinates are scaled. With a ratio of 2, a
        // cell at (0, 40) and a point (2, 2), the pixel read is (4, 84).
        const QImage shown = list()->viewport()->grab().toImage();
        const QRect cell = list()->visualRect(list()->model()->index(row, 0));
        const qreal ratio = shown.devicePixelRatio();
        return shown.pixelColor(int((cell.x() + x) * ratio), int((cell.y() + y) * ratio));
    }

    // The channel is fixed at 0 because this fixture keeps MIDI_CH at 0.
    static QByteArray selectionMessages(int bank, int program)
    {
        const char bytes[] = {char(0xB0), 32, char(bank), char(0xC0), char(program),
                              char(0xF0), 1,  0x2F,       5,          char(bank), char(program), char(0xF7)};
        return QByteArray(bytes, sizeof bytes);
    }
};

TEST_F(CategoryView, TheControlsStandWhereTheLayoutPutsThem)
{
    for (int i = 0; i < CatBankCont::CategoryButtons; ++i) {
        // The buttons form three columns at x 288, 389 and 490, with rows 29 pixels apart from y
        // 123. The ninth row holds buttons 24 and 25 and sits at 356, not 123 + 29 × 8 = 355. For
        // example, button 7 is in row 2, column 1, at (389, 181).
        const int row = i / 3;
        const QRect expected(QList<int>{288, 389, 490}[i % 3], row < 8 ? 123 + 29 * row : 356, 90, 17);
        EXPECT_EQ(view()->ButC(i)->geometry(), expected) << "category button " << i;
        EXPECT_EQ(view()->ButC(i)->Index, i);
        EXPECT_EQ(view()->ButC(i)->Style, 203);
    }
    EXPECT_EQ(view()->ButC(24)->y(), 356);
    EXPECT_EQ(view()->ButC(25)->y(), 356);
    for (int i = 0; i < CatBankCont::BankButtons; ++i) {
        // The bank buttons sit four to a row, 76 pixels apart, with rows at y 22 and 66. For
        // example, button 5 is at (364, 66).
        EXPECT_EQ(view()->ButB(i)->geometry(), QRect(288 + 76 * (i % 4), i < 4 ? 22 : 66, 64, 18)) << "bank button " << i;
        EXPECT_EQ(view()->ButB(i)->Style, 202);
    }
    // Indices past either end give nullptr, not a button.
    EXPECT_EQ(view()->ButC(26), nullptr);
    EXPECT_EQ(view()->ButB(-1), nullptr);
    EXPECT_EQ(view()->Stat()->geometry(), QRect(25, 3, 245, 16));
    EXPECT_EQ(view()->PrCat()->geometry().topLeft(), QPoint(25, 22));
    EXPECT_EQ(view()->PrCat()->width(), 238);
    EXPECT_EQ(view()->pos(), QPoint(0, 26));
    // A resize moves nothing; the list ends 6 pixels above the view's bottom edge.
    for (int height : {300, 534, 410}) {
        view()->resize(view()->width(), height);
        EXPECT_EQ(list()->geometry(), QRect(25, 22, 238, height - 22 - 6)) << height;
        EXPECT_EQ(view()->ButC(0)->geometry(), QRect(288, 123, 90, 17)) << height;
    }
    // The banks view's resize reaches the list through the view.
    resizeArea(1024, 700);
    EXPECT_EQ(list()->height(), view()->height() - 22 - 6);
}

TEST_F(CategoryView, TheButtonsAreCaptionedAndClickWithoutACommand)
{
    // The captions are the library's category names, starting from index 0.
    const QStringList categories = {"- Not Assigned -", "Keys", "Organs", "Strings"};
    for (int i = 0; i < categories.size(); ++i)
        EXPECT_EQ(view()->ButC(i)->Caption, categories[i]);
    EXPECT_EQ(view()->ButC(25)->Caption, QStringLiteral("Arpeggiator"));
    const QStringList banks = {"U - 1", "U - 2", "U - 3", "U - 4", "F - 1", "F - 2", "F - 3", "F - 4"};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(view()->ButB(i)->Caption, banks[i]);
    for (int i = 0; i < CatBankCont::CategoryButtons; ++i)
        EXPECT_EQ(view()->ButC(i)->CommandFlag, QlbBut::NoCommand);
    for (int i = 0; i < CatBankCont::BankButtons; ++i)
        EXPECT_EQ(view()->ButB(i)->CommandFlag, QlbBut::NoCommand);
    // Before any button is clicked, the status is "-" and the list is empty.
    EXPECT_EQ(status(), QStringLiteral("-"));
    EXPECT_EQ(list()->ListCount(), 0);
}

TEST_F(CategoryView, ACategoryClickListsItsSlotsBankFirstAndSendsNothing)
{
    // A real mouse click inside the 90x17 button fills the list with the three Keys slots. No row
    // is selected and nothing is sent.
    QTest::mouseClick(view()->ButC(Keys), Qt::LeftButton, {}, QPoint(20, 8));
    EXPECT_EQ(rows(), keysSlots());
    EXPECT_EQ(status(), QStringLiteral("Caregory: Keys   (3)"));
    EXPECT_EQ(list()->ListIndex(), -1);
    EXPECT_TRUE(output.bytes().isEmpty());
    // A category every slot belongs to: 1024 rows, U1's programs first, F4's last.
    view()->ButC(0)->Clicked();
    EXPECT_EQ(list()->ListCount(), 1024 - 3);
    EXPECT_EQ(rows().first(), (QPair<int, int>(0, 0)));
    EXPECT_EQ(rows().last(), (QPair<int, int>(7, 127)));
    EXPECT_EQ(status(), QStringLiteral("Caregory: - Not Assigned -   (1021)"));
    // With the Keys slots moved back to category 0, all 1024 slots are listed.
    for (const auto &[b, p] : keysSlots())
        Declaration_Module::V2_PROG()[size_t(b)][size_t(p)].SetCat(0);
    view()->ButC(0)->Clicked();
    EXPECT_EQ(list()->ListCount(), 1024);
    EXPECT_TRUE(output.bytes().isEmpty());
}

TEST_F(CategoryView, AFillHandlesNoOtherEventBeforeItEnds)
{
    // What waits in the event loop (a second click, say) runs only after the list is full
    // and the status written.
    QString statusSeen;
    int rowsSeen = -1;
    // The zero-delay timer is queued before the fill starts. The fill runs entirely inside
    // Clicked(), so the lambda cannot run until QTRY_COMPARE spins the event loop, and by then it
    // sees the finished list and status.
    QTimer::singleShot(0, view(), [&] {
        statusSeen = status();
        rowsSeen = list()->ListCount();
    });
    view()->ButC(0)->Clicked();
    EXPECT_EQ(rowsSeen, -1);
    QTRY_COMPARE(rowsSeen, 1021);
    EXPECT_EQ(statusSeen, QStringLiteral("Caregory: - Not Assigned -   (1021)"));
}

TEST_F(CategoryView, AnEmptyCategoryGivesAnEmptyBlackList)
{
    // Filling Keys first shows that an empty category also clears the rows already listed.
    view()->ButC(Keys)->Clicked();
    ASSERT_EQ(list()->ListCount(), 3);
    view()->ButC(Arpeggiator)->Clicked();
    EXPECT_EQ(list()->ListCount(), 0);
    EXPECT_EQ(status(), QStringLiteral("Caregory: Arpeggiator   (0)"));
    const QImage shown = list()->viewport()->grab().toImage();
    ASSERT_FALSE(shown.isNull());
    // Counts pixels that are not pure black. An empty list must paint none.
    int other = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            other += shown.pixel(x, y) != qRgb(0, 0, 0);
    EXPECT_EQ(other, 0);
}

TEST_F(CategoryView, ABankClickListsItsProgramsInOrder)
{
    struct Case
    {
        int button;
        const char *status;
    };
    // The buttons are taken out of order to show that each fill replaces the last one. Row 77
    // checks the middle of the list.
    for (const Case c : {Case{5, "Bank: F - 2   (128)"}, Case{0, "Bank: U - 1   (128)"}, Case{7, "Bank: F - 4   (128)"}}) {
        view()->ButB(c.button)->Clicked();
        ASSERT_EQ(list()->ListCount(), 128) << c.status;
        EXPECT_EQ(rows().first(), (QPair<int, int>(c.button, 0))) << c.status;
        EXPECT_EQ(rows().at(77), (QPair<int, int>(c.button, 77))) << c.status;
        EXPECT_EQ(rows().last(), (QPair<int, int>(c.button, 127))) << c.status;
        EXPECT_EQ(status(), QString::fromLatin1(c.status));
        EXPECT_EQ(list()->ListIndex(), -1) << c.status;
    }
    EXPECT_TRUE(output.bytes().isEmpty());
}

TEST_F(CategoryView, SelectingARowCallsItsProgramUpOnce)
{
    // Selecting from code marks row 40 of bank list 0. Clicking a category row must later move
    // that mark to the row's own bank list.
    Program_Module::SelectBankProgram(0, 40);
    ASSERT_EQ(bankListSelection(), (QList<int>{40, -1, -1, -1, -1, -1, -1, -1}));
    view()->ButC(Keys)->Clicked();
    output.clear();
    clickRow(2); // F1, program 4
    EXPECT_EQ(list()->ListIndex(), 2);
    EXPECT_EQ(output.bytes(), selectionMessages(6, 3));
    EXPECT_EQ(session().slot.Cur_SBn, 6);
    EXPECT_EQ(session().slot.Cur_SPr, 3);
    EXPECT_EQ(bankListSelection(), (QList<int>{-1, -1, -1, -1, -1, -1, 3, -1}));
    // The selected row again: nothing more.
    output.clear();
    clickRow(2);
    EXPECT_TRUE(output.bytes().isEmpty());
    // Another row: once more, once.
    clickRow(0);
    EXPECT_EQ(output.bytes(), selectionMessages(1, 5));
    EXPECT_EQ(bankListSelection(), (QList<int>{-1, 5, -1, -1, -1, -1, -1, -1}));
    // While received data is applied the selection moves but nothing is sent.
    output.clear();
    // Under GONOT, the click still moves the current slot and the bank-list selection to 1/127.
    Declarations::GONOT() = true;
    clickRow(1);
    EXPECT_TRUE(output.bytes().isEmpty());
    EXPECT_EQ(session().slot.Cur_SBn, 1);
    EXPECT_EQ(session().slot.Cur_SPr, 127);
    EXPECT_EQ(bankListSelection(), (QList<int>{-1, 127, -1, -1, -1, -1, -1, -1}));
    // The status tells the click, not the selection.
    EXPECT_EQ(status(), QStringLiteral("Caregory: Keys   (3)"));
}

TEST_F(CategoryView, RowsFollowTheViewModeAndASelectedRowIsDrawnInItsStyle)
{
    // Bank 2 is listed and row 1 is selected from code, so every mode below draws the same
    // selected row.
    view()->ButB(2)->Clicked();
    list()->setListindex(1);
    struct Case
    {
        int mode;
        int height;
        QRgb selected;
    };
    // Mode 1 draws 20-pixel rows with a black selection. Modes 2 and 0 draw 32- and 48-pixel rows
    // with a 0x0078D7 selection. Masking with 0xFFFFFF drops the alpha byte.
    for (const Case c : {Case{1, 20, 0x000000}, Case{2, 32, 0x0078D7}, Case{0, 48, 0x0078D7}}) {
        NewLibrary_Module::Change_List_View_Mode(c.mode);
        EXPECT_EQ(list()->RowHeight(), c.height) << c.mode;
        EXPECT_EQ(list()->visualRect(list()->model()->index(1, 0)).height(), c.height) << c.mode;
        EXPECT_EQ(rowPixel(1, 2, 2).rgb() & 0xFFFFFF, c.selected) << c.mode;
        // Unselected rows lie on the row picture, not on the selection's colour.
        EXPECT_NE(rowPixel(0, 2, 2).rgb() & 0xFFFFFF, c.selected) << c.mode;
        // Every row ends with its grey line.
        EXPECT_EQ(rowPixel(0, 150, c.height - 1).rgb() & 0xFFFFFF, 0x8F8F8Fu) << c.mode;
    }
}

TEST_F(CategoryView, ARowShowsItsSlotAsItIsNowWithoutJoiningOrLeavingTheList)
{
    view()->ButC(Keys)->Clicked();
    // A program leaves the category after the click: it stays listed until the next click.
    Declaration_Module::V2_PROG()[1][5].SetCat(4);
    list()->RefreshMe();
    EXPECT_EQ(rows(), keysSlots());
    view()->ButC(Keys)->Clicked();
    EXPECT_EQ(rows(), (QList<QPair<int, int>>{{1, 127}, {6, 3}}));
    EXPECT_EQ(status(), QStringLiteral("Caregory: Keys   (2)"));
}

TEST_F(CategoryView, ARenamedCategoryRecaptionsItsButtonAndTheStatusFollowsAtTheNextClick)
{
    view()->ButC(Keys)->Clicked();
    // Both the library label and the button caption change. The status keeps "Keys" because it is
    // written only when a fill runs.
    NewLibrary_Module::PLIB()->Cat_Label[Keys] = QStringLiteral("Pianos");
    view()->ButC(Keys)->SetCaption(QStringLiteral("Pianos"));
    EXPECT_EQ(view()->ButC(Keys)->Caption, QStringLiteral("Pianos"));
    EXPECT_EQ(status(), QStringLiteral("Caregory: Keys   (3)"));
    view()->ButC(Keys)->Clicked();
    EXPECT_EQ(status(), QStringLiteral("Caregory: Pianos   (3)"));
}

TEST_F(CategoryView, ARenameReachesEveryCategoryViewThatExists)
{
    // RenameCategoryButton is static and must reach every live CatBankCont. A view destroyed
    // before the call is not among those reached. The final rename restores the window's own
    // caption.
    auto other = std::make_unique<CatBankCont>();
    auto gone = std::make_unique<CatBankCont>();
    gone.reset();
    CatBankCont::RenameCategoryButton(Keys, QStringLiteral("Pianos"));
    EXPECT_EQ(view()->ButC(Keys)->Caption, QStringLiteral("Pianos"));
    EXPECT_EQ(other->ButC(Keys)->Caption, QStringLiteral("Pianos"));
    EXPECT_NE(other->ButC(Arpeggiator)->Caption, QStringLiteral("Pianos"));
    other.reset();
    CatBankCont::RenameCategoryButton(Keys, QStringLiteral("Keys"));
    EXPECT_EQ(view()->ButC(Keys)->Caption, QStringLiteral("Keys"));
}

TEST_F(CategoryView, TheListKeepsItsRowsAndSelectionWhileHidden)
{
    // Bank U - 4 is listed and row 9 is clicked. Switching to USER and back to CATEGORY must leave
    // the rows, the selection and the status as they were.
    view()->ButB(3)->Clicked();
    clickRow(9);
    prbk()->BUT_UB()->Clicked();
    EXPECT_FALSE(view()->isVisible());
    prbk()->BUT_CT()->Clicked();
    EXPECT_EQ(list()->ListCount(), 128);
    EXPECT_EQ(list()->ListIndex(), 9);
    EXPECT_EQ(status(), QStringLiteral("Bank: U - 4   (128)"));
}

// Pictures of the view in the three row styles, under the test build folder.
TEST_F(CategoryView, ScreenshotsInTheThreeRowStyles)
{
    const QList<QByteArray> names = {"Grand Piano", "EP Tines", "Clav Funk", "Wurli Soft", "Dark Keys"};
    // Forty Keys programs are spread to bank p % 8 and program p × 3 % 128, which gives 40
    // distinct slots; p = 9, for example, lands on 1/27. With the three fixture slots, the Keys
    // list has 43 rows. Each image's second name is overwritten with "Layer B <p>", padded to
    // NameLength.
    for (int p = 0; p < 40; ++p) {
        QByteArray image = imageNamed(names[p % names.size()] + " " + QByteArray::number(p), char(0), Keys);
        image.replace(ProgramLayout::NameB, ProgramLayout::NameLength,
                      QByteArray("Layer B ").append(QByteArray::number(p)).leftJustified(ProgramLayout::NameLength, ' '));
        Declaration_Module::V2_PROG()[size_t(p % 8)][size_t(p * 3 % 128)].SetData(image);
    }
    for (const auto &[b, p] : keysSlots()) {
        Declaration_Module::V2_PROG()[size_t(b)][size_t(p)].SetNameA(QByteArray("Stage Keys ") + QByteArray::number(p));
        Declaration_Module::V2_PROG()[size_t(b)][size_t(p)].SetNameB("Strings Pad");
    }
    view()->ButC(Keys)->Clicked();
    // A selected row makes each picture show the selection colour of its row style.
    clickRow(2);
    struct Shot
    {
        int mode;
        const char *name;
    };
    for (const Shot s : {Shot{0, "category_view_expanded"}, Shot{1, "category_view_names"},
                         Shot{2, "category_view_categories"}}) {
        NewLibrary_Module::Change_List_View_Mode(s.mode);
        EXPECT_TRUE(saveScreenshot(*window, QString::fromLatin1(s.name)));
    }
}

} // namespace
