// The main window's controls, views and layout.
#include "EditXFixture.h"
#include "app/AppCommandTargets.h"
#include "app/HookList.h"
#include "core/midi/TimerService.h"
#include "banks/BankLista_cont.h"
#include "banks/PRBK_cont.h"
#include "controls/HorScrollClass.h"
#include "controls/QlbBut.h"
#include "editor/EditACon.h"
#include "editor/Group_Class.h"
#include "editor/ParBar.h"
#include "editor/TopFrame.h"

#include "core/midi/Ver2Sysex.h"
#include "core/model/Ver_2_Par_Module.h"

#include <QDir>
#include <QImage>
#include <QTest>

namespace {

// Pairs a control's object name with the geometry it must have inside the window's area for one
// window size.
struct Bounds
{
    const char *control;
    QRect rect;
};

// Looks up each named control and compares its geometry; the where text (such as "1024x746")
// labels every failure. A missing control stops only this helper through ASSERT_NE, so the entries
// after it go unchecked while the calling test carries on.
void expectBounds(EditX *w, const std::vector<Bounds> &expected, const char *where)
{
    for (const auto &b : expected) {
        // Only direct children of the area are searched, so a deeper widget with the same name is
        // not found and fails the check.
        QWidget *c = w->area()->findChild<QWidget *>(QString::fromLatin1(b.control), Qt::FindDirectChildrenOnly);
        ASSERT_NE(c, nullptr) << b.control;
        EXPECT_EQ(c->geometry(), b.rect) << where << ": " << b.control;
    }
}

} // namespace

using EditXLayout = EditXFixture;

// Checks the freshly opened window: its title, size limits, the voice view as the start view and
// the views that wait off screen.
TEST_F(EditXLayout, OpensWithItsSettingsTheVoiceViewAndTheOtherViewsParked)
{
    openWindow();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Corvanel"));
    EXPECT_EQ(window->menuBar(), window->menu());
    EXPECT_EQ(window->area()->minimumSize(), QSize(380, 300));
    EXPECT_EQ(window->area()->maximumSize(), QSize(32000, 1050));
    EXPECT_TRUE(window->BlockEd);
    EXPECT_EQ(V2_FunctionsModule::Display_Type(), MainView::Voice);
    EXPECT_FALSE(V2_FunctionsModule::Block_Ed());

    for (QWidget *shown : {window->EdP_A(), window->EdP_B(), window->DSPL(), window->WoodL(), window->WoodR()})
        EXPECT_FALSE(shown->isHidden()) << qPrintable(shown->objectName());
    for (QWidget *parked : {window->PRBK(), window->SndMut(), window->Morpher()}) {
        EXPECT_TRUE(parked->isHidden()) << qPrintable(parked->objectName());
        // Parked panels are both hidden and moved far above the area, at y -10100.
        EXPECT_EQ(parked->y(), -10100) << qPrintable(parked->objectName());
    }
    EXPECT_TRUE(window->GlbC()->isHidden());
    EXPECT_EQ(window->GlbC()->geometry(), QRect(-47, -12100, 30, 82)); // keeps left, width, height
    EXPECT_EQ(window->PRBK()->geometry(), QRect(-47, -10100, 678, 628));
    EXPECT_TRUE(window->IntroPanel()->isHidden());
    EXPECT_EQ(window->woodType(window->WoodL()), 0);
    EXPECT_EQ(window->woodType(window->WoodR()), 1);

    // Only the intro timer runs: 200 ms.
    EXPECT_TRUE(timer(window->TimerIntr()).isActive());
    EXPECT_EQ(timer(window->TimerIntr()).dueAt(), 200);
    // The other three single-shot timers stay idle until something starts them.
    for (SingleShotTimer *t : {&window->Timer1(), &window->TimerExpectCopy(), &window->TimerED()})
        EXPECT_FALSE(t->isActive());
    // The window in front shows no other window's bar: the accessor returns the same window.
    EXPECT_EQ(EditX::instance(), window);
}

// For each area size, checks the voice view's bounds and the edit area, then checks that each
// full-area view fills that edit area.
TEST_F(EditXLayout, TheLayoutFollowsTheSizeInEveryView)
{
    // area is the size given to the window's area; voice holds the expected bounds in the voice
    // view; fullArea is the expected edit area.
    struct Case
    {
        QSize area;
        std::vector<Bounds> voice;
        QRect fullArea;
    };
    // Worked for 1024x746: two 33-pixel cheeks leave 1024 - 66 = 958 of width and the 26-pixel
    // header leaves 746 - 26 = 720 rows. The right cheek starts at 1024 - 33 = 991, and layer B
    // starts at 26 + 332 = 358. At 380x300 the panels keep their 332-pixel height, although they
    // then reach past the bottom edge.
    const std::vector<Case> cases = {
        {{1024, 746},
         {{"DSPL", {33, 0, 958, 26}},
          {"EdP_A", {33, 26, 958, 332}},
          {"EdP_B", {33, 358, 958, 332}},
          {"WoodL", {0, 0, 33, 746}},
          {"WoodR", {991, 0, 33, 746}}},
         {33, 26, 958, 720}},
        {{380, 300},
         {{"DSPL", {33, 0, 314, 26}},
          {"EdP_A", {33, 26, 314, 332}},
          {"EdP_B", {33, 358, 314, 332}},
          {"WoodL", {0, 0, 33, 300}},
          {"WoodR", {347, 0, 33, 300}}},
         {33, 26, 314, 274}},
        {{1200, 1050},
         {{"DSPL", {33, 0, 1134, 26}},
          {"EdP_A", {33, 26, 1134, 332}},
          {"EdP_B", {33, 358, 1134, 332}},
          {"WoodL", {0, 0, 33, 1050}},
          {"WoodR", {1167, 0, 33, 1050}}},
         {33, 26, 1134, 1024}},
    };
    openWindow();
    for (const auto &c : cases) {
        const QByteArray where = QStringLiteral("%1x%2").arg(c.area.width()).arg(c.area.height()).toLatin1();
        // The inner loop ends in the Globals view, so the voice view is chosen again before each
        // size is checked.
        V2_FunctionsModule::OrganizeEdit(MainView::Voice);
        // The window's area must take exactly the requested size, or none of the expected numbers
        // hold.
        resizeArea(c.area.width(), c.area.height());
        ASSERT_EQ(window->area()->size(), c.area);
        EXPECT_EQ(V2_FunctionsModule::Edit_Left(), c.fullArea.left()) << where.data();
        EXPECT_EQ(V2_FunctionsModule::Edit_Top(), c.fullArea.top()) << where.data();
        EXPECT_EQ(V2_FunctionsModule::Edit_Width(), c.fullArea.width()) << where.data();
        EXPECT_EQ(V2_FunctionsModule::Edit_Height(), c.fullArea.height()) << where.data();
        expectBounds(window, c.voice, where.data());

        // Each full-area view fills the edit area; the layer panels stay parked with their width.
        for (MainView view : {MainView::Banks, MainView::Morpher, MainView::Genetics, MainView::Globals}) {
            V2_FunctionsModule::OrganizeEdit(view);
            // The same size is applied again after each switch, so the check also covers the
            // layout done on a resize within that view.
            resizeArea(c.area.width(), c.area.height());
            // Genetics is shown by SndMut and Globals by GlbC, so the names do not match the views
            // one to one.
            QWidget *shown = view == MainView::Banks     ? window->PRBK()
                             : view == MainView::Morpher ? window->Morpher()
                             : view == MainView::Genetics ? window->SndMut()
                                                          : window->GlbC();
            EXPECT_EQ(shown->geometry(), c.fullArea) << where.data() << " view " << int(view);
            // Layer A keeps the edit area's left and width and its 332 height while it waits at y
            // -10100.
            EXPECT_EQ(window->EdP_A()->geometry(), QRect(33, -10100, c.fullArea.width(), 332)) << where.data();
            EXPECT_TRUE(window->EdP_A()->isHidden());
        }
    }
}

// Only the banks panel, the header and the cheeks follow a resize in the banks view. The parked
// panels keep the geometry they had before.
TEST_F(EditXLayout, ResizingTheBanksViewMovesOnlyTheBanksPanelTheHeaderAndTheCheeks)
{
    openWindow();
    resizeArea(1024, 746);
    V2_FunctionsModule::OrganizeEdit(MainView::Banks);
    // The parked geometries are taken at 1024x746 so that the resize to 800x500 can be shown to
    // leave them alone.
    const QRect parkedA = window->EdP_A()->geometry();
    const QRect parkedGlobal = window->GlbC()->geometry();
    resizeArea(800, 500);
    // The banks panel fills the edit area: 800 - 66 = 734 wide and 500 - 26 = 474 high.
    EXPECT_EQ(window->PRBK()->geometry(), QRect(33, 26, 734, 474));
    EXPECT_EQ(window->DSPL()->geometry(), QRect(33, 0, 734, 26));
    // The right cheek moves to 800 - 33 = 767 and takes the full 500 rows.
    EXPECT_EQ(window->WoodR()->geometry(), QRect(767, 0, 33, 500));
    EXPECT_EQ(window->EdP_A()->geometry(), parkedA);
    EXPECT_EQ(window->GlbC()->geometry(), parkedGlobal);
}

// The intro panel is shown over the whole area by hand, and then any resize must hide it.
TEST_F(EditXLayout, ResizingHidesTheIntroPanel)
{
    openWindow();
    resizeArea(1024, 746);
    window->IntroPanel()->setGeometry(0, 0, 1024, 746);
    window->IntroPanel()->setVisible(true);
    resizeArea(900, 700);
    EXPECT_TRUE(window->IntroPanel()->isHidden());
    // On a resize the intro panel is also moved off screen and shrunk to 10x10.
    EXPECT_EQ(window->IntroPanel()->geometry(), QRect(-100, -1000, 10, 10));
}

TEST_F(EditXLayout, ThePaintFillsTheWholeWindowWithTheBackgroundColour)
{
    openWindow();
    resizeArea(1024, 746);
    V2_FunctionsModule::OrganizeEdit(MainView::None); // no view: only header and cheeks remain
    // Grabs the bottom 46 rows (y 700 to 745) and samples x 500, area row 720, where no header or
    // cheek lies.
    const QImage image = window->area()->grab(QRect(0, 700, 1024, 46)).toImage();
    EXPECT_EQ(image.pixelColor(500, 20), QColor(0x20, 0x21, 0x24));
}

// In full screen the window can be taller than the area allows, and the rows below the area must
// still be painted in the background colour.
TEST_F(EditXLayout, FullScreenPaintsItsWholeAreaInTheBackgroundColour)
{
    openWindow();
    window->menu()->item(QStringLiteral("DisplayFullScreen"))->trigger();
    ASSERT_TRUE(window->isFullScreen());
    // A 1600 x 1200 screen: taller than the content area grows (1050 rows).
    window->setGeometry(0, 0, 1600, 1200);
    QTRY_COMPARE(window->size(), QSize(1600, 1200));
    V2_FunctionsModule::OrganizeEdit(MainView::None); // no view: only header and cheeks remain
    const QImage image = window->grab().toImage();
    ASSERT_EQ(image.size(), QSize(1600, 1200));
    const QColor background(0x20, 0x21, 0x24);
    int wrong = 0;
    // The rows from 1050 down are outside the area, whose maximum height is 1050; every seventh
    // column is sampled.
    for (int y = 1050; y < 1200; ++y) {
        for (int x = 0; x < 1600; x += 7)
            wrong += image.pixelColor(x, y) != background;
    }
    EXPECT_EQ(wrong, 0);
    // Bottom corners, the bottom middle and a point on the right edge below the area are checked
    // pixel by pixel.
    for (const QPoint corner : {QPoint(0, 1199), QPoint(1599, 1199), QPoint(800, 1199), QPoint(1599, 1100)})
        EXPECT_EQ(image.pixelColor(corner), background) << corner.x() << "," << corner.y();
    // Leaves full screen again once the checks are done.
    window->showNormal();
}

// Switches views through the command routes and checks which panels show, which requests are sent
// and when the globals hint appears.
TEST_F(EditXLayout, SwitchingViews)
{
    AppCommandTargets targets(TimerService::qt()); // the views are switched through them
    openWindow();
    output.clear();
    // The view that shows: nothing happens, nothing is requested.
    V2_FunctionsModule::OrganizeEdit(MainView::Voice);
    EXPECT_TRUE(output.packets().isEmpty());

    int hints = 0;
    // Counts each time the hint is shown instead of showing it.
    V2_FunctionsModule::GlbWarning = [&hints] { ++hints; };
    // Entering the global settings view asks once for the globals; again asks nothing.
    ModPop::EditorsListMenu(QStringLiteral("Global"));
    EXPECT_FALSE(window->GlbC()->isHidden());
    EXPECT_TRUE(window->EdP_A()->isHidden());
    // Exactly one packet is sent, the request for the global settings.
    EXPECT_EQ(output.packets(), QList<QByteArray>{Ver2Sysex::globalRequest()});
    ModPop::EditorsListMenu(QStringLiteral("Global"));
    // Entering the global view while it already shows sends no second request.
    EXPECT_EQ(output.packets().size(), 1);
    EXPECT_EQ(hints, 0);

    // Leaving it shows the hint, until the user asked not to see it again.
    ModPop::AccessPRO(LibrarianCode::Morpher);
    EXPECT_EQ(hints, 1);
    EXPECT_FALSE(window->Morpher()->isHidden());
    EXPECT_TRUE(window->GlbC()->isHidden());
    // The global panel goes back to its own parking height, -12100, rather than -10100.
    EXPECT_EQ(window->GlbC()->y(), -12100);
    ModPop::AccessPRO(LibrarianCode::Genetics); // morpher to genetics: no hint
    EXPECT_EQ(hints, 1);
    EXPECT_TRUE(window->Morpher()->isHidden());
    EXPECT_FALSE(window->SndMut()->isHidden());
    ModPop::EditorsListMenu(QStringLiteral("Global"));
    // With the hint turned off while the global view shows, leaving for the banks adds no hint,
    // and the count stays 1.
    V2_FunctionsModule::GlbNoShow() = true;
    ModPop::EditorsListMenu(QStringLiteral("Banks"));
    EXPECT_EQ(hints, 1);
    EXPECT_FALSE(window->PRBK()->isHidden());

    // No view leaves only the header and the cheeks.
    V2_FunctionsModule::OrganizeEdit(MainView::None);
    for (QWidget *view : {window->PRBK(), window->EdP_A(), window->EdP_B(), window->GlbC(), window->SndMut(), window->Morpher()})
        EXPECT_TRUE(view->isHidden()) << qPrintable(view->objectName());
    EXPECT_FALSE(window->DSPL()->isHidden());

    // The voice command shows the voice view.
    ModuleNew::SendCommandMessage(CommandCode::Voice);
    EXPECT_EQ(V2_FunctionsModule::Display_Type(), MainView::Voice);
    EXPECT_FALSE(window->EdP_B()->isHidden());
    // Layer B is back at 26 + 332 = 358, below layer A.
    EXPECT_EQ(window->EdP_B()->y(), 358);
}

TEST_F(EditXLayout, APageChosenInAnotherViewShowsTheVoiceViewFirst)
{
    AppCommandTargets targets(TimerService::qt()); // the views are switched through them
    openWindow();
    V2_FunctionsModule::OrganizeEdit(MainView::Banks);
    // A page chosen while the banks show switches to the voice view before it lays out the page.
    window->Group_Select(5);
    EXPECT_EQ(V2_FunctionsModule::Display_Type(), MainView::Voice);
    EXPECT_FALSE(window->EdP_A()->isHidden());
    EXPECT_TRUE(window->PRBK()->isHidden());
    // Page 5: the fixed column and CONTROLS; every other column out of view.
    EXPECT_EQ(Ver_2_Module::GrpLeft()[15], 0);
    // On page 5, column 14 starts right after the width of the fixed column 15.
    EXPECT_EQ(Ver_2_Module::GrpLeft()[14], Ver_2_Module::GrpWidth[15]);
    // Columns that are not on the page are moved to x -1000.
    EXPECT_EQ(Ver_2_Module::GrpLeft()[1], -1000);
    window->Group_Select(0);
    // Page 0 brings column 1 back from -1000.
    EXPECT_NE(Ver_2_Module::GrpLeft()[1], -1000);
}

TEST_F(EditXLayout, TheHeaderStripsPageButtonsAndSectionButtonsDriveTheWindow)
{
    AppCommandTargets targets(TimerService::qt()); // the views are switched through them
    openWindow();
    // qobject_cast gives null when the header is not a TopFrame, and the ASSERT then stops the
    // test before the strip is used.
    auto *strip = qobject_cast<TopFrame *>(window->DSPL());
    ASSERT_NE(strip, nullptr);

    // Banks view first: a page button brings the voice view back and lays out its page.
    ModuleNew::SendCommandMessage(CommandCode::Banks);
    EXPECT_EQ(V2_FunctionsModule::Display_Type(), MainView::Banks);
    // (40, 7) is a point inside the page button, so the click lands on it.
    QTest::mouseClick(strip->BUTB(5), Qt::LeftButton, {}, QPoint(40, 7));
    EXPECT_EQ(V2_FunctionsModule::Display_Type(), MainView::Voice);
    EXPECT_EQ(Ver_2_Module::GrpLeft()[14], Ver_2_Module::GrpWidth[15]);
    EXPECT_EQ(Ver_2_Module::GrpLeft()[1], -1000);
    QTest::mouseClick(strip->BUTB(0), Qt::LeftButton, {}, QPoint(40, 7));
    // On page 0, column 1 starts at x 280, just right of the fixed column.
    EXPECT_EQ(Ver_2_Module::GrpLeft()[1], 280);

    // The section buttons go through the dispatcher to the views.
    const struct {
        QlbBut *button;
        MainView view;
    } sections[] = {{strip->ParamBar()->BUTB(), MainView::Banks}, {strip->ParamBar()->BUT(0), MainView::Voice},
                    {strip->ParamBar()->BUT(5), MainView::Globals}, {strip->ParamBar()->BUT(0), MainView::Voice}};
    for (const auto &s : sections) {
        ASSERT_NE(s.button, nullptr);
        QTest::mouseClick(s.button, Qt::LeftButton, {}, QPoint(10, 7));
        // The button's caption names the failing row.
        EXPECT_EQ(V2_FunctionsModule::Display_Type(), s.view) << qPrintable(s.button->Caption);
    }
}

// The command hooks exist only while the window exists; after the window is deleted, the commands
// find no window and make none.
TEST_F(EditXLayout, TheMainWindowTargetsAreInstalledWhileTheWindowLives)
{
    AppCommandTargets targets(TimerService::qt());
    openWindow();
    EXPECT_TRUE(HookList::isInstalled(QStringLiteral("CommandTargets::OrganizeEdit")));
    EXPECT_TRUE(HookList::isInstalled(QStringLiteral("CommandTargets::ShowMainWindow")));
    window->hide();
    ModPop::EditorsListMenu(QStringLiteral("Layer A"));
    // The ShowMainWindow hook shows the hidden window again when a layer is chosen from the menu.
    EXPECT_TRUE(window->isVisible());
    delete window;
    // The pointer is cleared after the delete so that it no longer points at the freed window.
    window = nullptr;
    EXPECT_FALSE(HookList::isInstalled(QStringLiteral("CommandTargets::OrganizeEdit")));
    EXPECT_FALSE(HookList::isInstalled(QStringLiteral("CommandTargets::ShowMainWindow")));
    EXPECT_EQ(EditX::existing(), nullptr);
    // No window: nothing happens, and none is made.
    ModuleNew::SendCommandMessage(CommandCode::Voice);
    ModPop::EditorsListMenu(QStringLiteral("Layer A"));
    EXPECT_EQ(EditX::existing(), nullptr);
}

TEST_F(EditXLayout, PictureOfTheWholeWindow)
{
    openWindow();
    resizeArea(1024, 746);
    // The screenshots folder lies under the build's test binary directory, joined to it at compile
    // time.
    const QString dir = QStringLiteral(CORVANEL_TEST_BINARY_DIR "/screenshots");
    // mkpath creates any missing parent folders and succeeds when the folder already exists.
    QDir().mkpath(dir);
    const QImage picture = window->grab().toImage();
    EXPECT_EQ(picture.width(), 1024);
    // save picks the PNG format from the suffix and returns false when the file cannot be written.
    EXPECT_TRUE(picture.save(dir + QStringLiteral("/EditX.png")));
}

// For each page and width, lists the panels shown right of the fixed ones in both layers, then
// checks that a resize alone changes that list.
TEST_F(EditXLayout, APageShowsOnlyPanelsThatShowWholeBesideItsOwnColumn)
{
    // Per page and content width: the panels shown right of the fixed ones. The page's own
    // column always shows; a later panel shows only when the right edge leaves it whole.
    struct Case
    {
        const char *item;
        int areaWidth;
        // Panel numbers in ascending order, as the loop below collects them.
        std::vector<int> shown;
    };
    const std::vector<Case> cases = {
        {"ParametersOSCCLOCK", 1024, {1, 11, 12, 13}},     // its own column, though the edge cuts it
        {"ParametersOSCCLOCK", 1124, {1, 11, 12, 13}},
        {"ParametersOSCCLOCK", 1600, {1, 11, 12, 13}},     // 4 and 2 would end at 1732
        {"ParametersEFFECTAUX", 1124, {3, 5, 8}},          // LFO would end at 1434
        {"ParametersEFFECTAUX", 1600, {3, 5, 6, 8}},
        {"ParametersLFO", 1124, {6}},                       // MODULATION would end at 1300
        {"ParametersLFO", 1600, {6, 7}},                    // CONTROLS would end at 1680
        {"ParametersMODULATION", 1124, {7}},
        {"ParametersMODULATION", 1280, {7, 14}},
        {"ParametersCONTROLS", 1124, {14}},
    };
    openWindow();
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.item << " at " << c.areaWidth);
        resizeArea(c.areaWidth, 746);
        window->menu()->item(QString::fromLatin1(c.item))->trigger();
        for (QWidget *panelOfLayer : {window->EdP_A(), window->EdP_B()}) {
            auto *layer = qobject_cast<EditACon *>(panelOfLayer);
            ASSERT_NE(layer, nullptr);
            std::vector<int> shown;
            // Panels 1 to 14 count when they are visible within the layer and start at x 280 or
            // further right. Panel 10 is never counted.
            for (int g = 1; g <= 14; ++g) {
                const Group_Class *panel = layer->ParGroupA(g);
                if (panel->isVisibleTo(layer) && panel->x() >= 280 && g != 10)
                    shown.push_back(g);
            }
            // Both layer panels must show the same set.
            EXPECT_EQ(shown, c.shown);
        }
    }
    // Widening the window shows a panel without choosing the page again, narrowing hides it.
    window->menu()->item(QStringLiteral("ParametersLFO"))->trigger();
    // Widening to 1600 must show panel 7 and narrowing to 1124 must hide it again, with no new
    // page choice.
    for (const auto &[width, modulationShown] : {std::pair{1600, true}, std::pair{1124, false}}) {
        resizeArea(width, 746);
        auto *layer = qobject_cast<EditACon *>(window->EdP_A());
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->ParGroupA(7)->isVisibleTo(layer), modulationShown) << width;
    }
}

// In the banks view, a bank list whose right part would be cut off is hidden. The scroll bar
// decides which bank sits at the left edge.
TEST_F(EditXLayout, TheBanksViewLeavesOutABankListItsEdgeWouldCut)
{
    openWindow();
    V2_FunctionsModule::OrganizeEdit(MainView::Banks);
    auto *panel = qobject_cast<PRBK_cont *>(window->PRBK());
    ASSERT_NE(panel, nullptr);
    BankLista_cont *holder = panel->BankHolder();
    struct Case
    {
        int areaWidth;
        // The scroll bar value, which is the bank placed at the left edge.
        int firstBank; // the bank at the left edge
        std::vector<int> shown;
    };
    const std::vector<Case> cases = {
        {1124, 0, {0, 1, 2, 3}},      // the fifth list would be cut at the right edge
        {1600, 0, {0, 1, 2, 3, 4, 5}},
        {1280, 0, {0, 1, 2, 3, 4}},
        {1124, 3, {3, 4, 5, 6}},      // slid on: the lists that show whole now
        {1600, 4, {4, 5, 6, 7}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.areaWidth << " from bank " << c.firstBank);
        resizeArea(c.areaWidth, 746);
        // The scroll bar brings any bank to the left edge.
        panel->BankScr()->Value = c.firstBank;
        panel->BankScr_Changed();
        std::vector<int> shown;
        for (int bank = 0; bank < BankLista_cont::ListCount; ++bank) {
            QWidget *list = holder->PgGrid(bank);
            // A list's left edge in panel coordinates is the holder's x plus the list's x.
            const int left = holder->x() + list->x();
            // A list counts when its left edge lies inside the panel and it is not hidden; only
            // the hiding tells a whole list from a cut one.
            if (left >= 0 && left < panel->width() && !list->isHidden())
                shown.push_back(bank);
        }
        // For example, at 1124 from bank 3 the lists 3 to 6 show, four as from bank 0.
        EXPECT_EQ(shown, c.shown);
    }
}
