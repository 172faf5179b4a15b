// The main window's banks, genetics and morpher views: the program's own when the window is made
// with the program's views, a placeholder in each place (and the items waiting for it greyed)
// when it is made without them.
#include "editor/EditXFixture.h"

#include "app/AppMainWindowViews.h"
#include "banks/BankLista_cont.h"
#include "banks/PRBK_cont.h"
#include "controls/Program_Module_Selection.h"
#include "controls/List_Box_Class.h"
#include "editor/PlaceholderPanel.h"
#include "generator/MorpherCont.h"
#include "generator/SndMutCont.h"

#include <QAction>

namespace {

using MainWindowViewsTest = EditXFixture;

TEST_F(MainWindowViewsTest, TheProgramsViewsOrPlaceholders)
{
    const QStringList names = {QStringLiteral("PRBK"), QStringLiteral("SndMut"), QStringLiteral("Morpher")};
    const auto viewOf = [this](const QString &name) {
        return name == QLatin1String("PRBK") ? window->PRBK()
               : name == QLatin1String("SndMut") ? window->SndMut()
                                                 : window->Morpher();
    };

    window = EditX::instance(clock.timers());
    for (const QString &name : names) {
        SCOPED_TRACE(qPrintable(name));
        QWidget *view = viewOf(name);
        ASSERT_NE(view, nullptr);
        EXPECT_NE(qobject_cast<PlaceholderPanel *>(view), nullptr);
        EXPECT_EQ(view->objectName(), name);
        EXPECT_EQ(view->parentWidget(), window->area());
        EXPECT_FALSE(view->isVisibleTo(window));
        EXPECT_FALSE(window->isViewBuilt(name));
    }
    EXPECT_FALSE(window->menu()->item(QStringLiteral("OptionsProgramGenetics"))->isEnabled());
    delete window;

    openWindow();
    EXPECT_NE(qobject_cast<PRBK_cont *>(window->PRBK()), nullptr);
    EXPECT_NE(qobject_cast<SndMutCont *>(window->SndMut()), nullptr);
    EXPECT_NE(qobject_cast<MorpherCont *>(window->Morpher()), nullptr);
    for (const QString &name : names) {
        SCOPED_TRACE(qPrintable(name));
        EXPECT_EQ(viewOf(name)->parentWidget(), window->area());
        EXPECT_FALSE(viewOf(name)->isVisibleTo(window));
        EXPECT_TRUE(window->isViewBuilt(name));
    }
    EXPECT_TRUE(window->menu()->item(QStringLiteral("OptionsProgramGenetics"))->isEnabled());
}

// The program's views install themselves while they live, and put the ones before back when they
// go: program selection reaches the banks view of the main window through them, and does nothing
// to a main window without it; they say which views the main window has built.
TEST_F(MainWindowViewsTest, InstalledWhileTheyLiveAndShowTheSelectedProgram)
{
    EXPECT_EQ(MainWindowViews::installed(), &views);
    {
        AppMainWindowViews other;
        EXPECT_EQ(MainWindowViews::installed(), &other);
    }
    // The one installed before is back when they go; with none before, none is.
    EXPECT_EQ(MainWindowViews::installed(), &views);
    MainWindowViews::install(nullptr);
    {
        AppMainWindowViews alone;
        EXPECT_EQ(MainWindowViews::installed(), &alone);
    }
    EXPECT_EQ(MainWindowViews::installed(), nullptr);
    MainWindowViews::install(&views);
    EXPECT_FALSE(views.isViewBuilt(QStringLiteral("PRBK")));

    Declarations::GONOT() = true;
    window = EditX::instance(clock.timers());
    EXPECT_FALSE(views.isViewBuilt(QStringLiteral("PRBK")));
    views.showSelectedProgram(2, 5);
    Program_Module::SelectBankProgram(2, 5);
    EXPECT_EQ(session().slot.Cur_SBn, 2);
    EXPECT_EQ(session().slot.Cur_SPr, 5);
    delete window;

    openWindow();
    EXPECT_TRUE(views.isViewBuilt(QStringLiteral("PRBK")));
    EXPECT_TRUE(views.isViewBuilt(QStringLiteral("Morpher")));
    BankLista_cont *panel = qobject_cast<PRBK_cont *>(window->PRBK())->BankHolder();
    views.showSelectedProgram(2, 5);
    views.showSelectedProgram(4, 9);
    for (int bank = 0; bank < BankLista_cont::ListCount; ++bank)
        EXPECT_EQ(panel->PgGrid(bank)->ListIndex(), bank == 4 ? 9 : -1) << "bank " << bank;
    // A bank out of range changes no list.
    views.showSelectedProgram(8, 1);
    views.showSelectedProgram(-1, 1);
    EXPECT_EQ(panel->PgGrid(4)->ListIndex(), 9);
    Declarations::GONOT() = false;
}

} // namespace
