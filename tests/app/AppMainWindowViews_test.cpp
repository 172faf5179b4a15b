// The main window's banks, genetics and morpher views: the program's own when the window is made
// with the program's views, a placeholder in each place (and the items waiting for it greyed)
// when it is made without them.
#include "editor/EditXFixture.h"

#include "app/AppMainWindowViews.h"
#include "banks/PRBK_cont.h"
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

} // namespace
