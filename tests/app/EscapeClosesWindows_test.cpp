// Escape closes the small windows of the running program as it closes a menu: each is opened by
// its menu item, gets the keyboard, and Escape takes it off the screen.
#include "ShellFixture.h"

#include "banks/BankPreview.h"
#include "editor/EditX.h"
#include "editor/IntroCon.h"
#include "editor/MIDI_IO.h"
#include "controls/MenuEdit.h"
#include "app/PrefWin.h"

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QTest>

#include <functional>

namespace {

using EscapeClosesWindows = ShellFixture;

TEST_F(EscapeClosesWindows, EscapeClosesMidiSetupPreferencesBankNamesAndAbout)
{
    ASSERT_NO_FATAL_FAILURE(startApp());
    auto *main = qobject_cast<EditX *>(window.get());
    ASSERT_NE(main, nullptr);
    main->show();
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main));
    const struct
    {
        const char *item;
        // The window that shows what the item opened, and whether it is on the screen.
        std::function<QWidget *()> shown;
        std::function<bool()> onScreen;
    } cases[] = {
        {"meuMIDISet", [] { return static_cast<QWidget *>(MIDI_IO::existing()); },
         [] { return MIDI_IO::existing() && MIDI_IO::existing()->isVisible(); }},
        {"FilePreferences", [] { return static_cast<QWidget *>(PrefWin::instance()); },
         [] { return PrefWin::instance() && PrefWin::instance()->isVisible(); }},
        {"FileProgramBankNames", [] { return static_cast<QWidget *>(BankPreview::existing()); },
         [] { return BankPreview::existing() && BankPreview::existing()->isVisible(); }},
        {"AppleAbout", [main] { return static_cast<QWidget *>(main); },
         [main] { return main->IntroPanel()->aboutShowing(); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.item);
        QAction *item = main->menu()->item(QString::fromLatin1(c.item));
        ASSERT_NE(item, nullptr);
        item->trigger();
        ASSERT_TRUE(QTest::qWaitFor(c.onScreen, 5000)) << "the item opened nothing";
        QWidget *opened = c.shown();
        ASSERT_NE(opened, nullptr);
        opened->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(opened));
        QWidget *keys = QApplication::focusWidget() ? QApplication::focusWidget() : opened;
        QTest::keyClick(keys, Qt::Key_Escape);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !c.onScreen(); }, 5000)) << "Escape left it open";
    }
    // Escape in the main window itself, outside full screen, still leaves it as it is.
    EXPECT_TRUE(main->isVisible());
    EXPECT_TRUE(main->menuBar()->isVisible());
}

} // namespace
