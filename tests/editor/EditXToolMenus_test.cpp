// The Sound Generators, Templates, Options and Help menus: which items wait greyed for a later
// window, what each command calls with which arguments and whether it reports the choice
// handled; their keys; the help page.
#include "EditXFixture.h"

#include "support/FakeCommandTargets.h"
#include "editor/Splach_Support.h"

#include <QAction>
#include <QSettings>
#include <QTest>
#include <QUrl>

#include <memory>

namespace {

// One table entry per menu item: its object name, whether it stays disabled until installTargets
// has run, the strings the command should leave in the fixture's calls list in order, and the
// value runMenuCommand should return.
struct Row
{
    const char *name;
    bool waits; // greyed until a test target is installed
    QStringList calls;
    bool handled;
};

// gtest finds this overload by argument-dependent lookup in this namespace, so
// SCOPED_TRACE(PrintToString(row)) names the item instead of dumping the struct's bytes.
void PrintTo(const Row &row, std::ostream *os) { *os << row.name; }

// The first ten rows wait for their targets and the last two are enabled from the start. Only
// OptionsVPiano and HelpHelpOnLine expect the command to report the choice as not handled. A
// template row's string is "templates " followed by the integer of the TemplateKind that reaches
// showTemplateWindow.
std::vector<Row> rows()
{
    return {
        {"SoundGeneratorsPatchMaker", true, {"patch maker"}, true},
        {"FileArpTemplates", true, {"templates 77"}, true},
        {"FileFilterTemplates", true, {"templates 66"}, true},
        {"TemplatesGatedSequencerTemplates", true, {"templates 44"}, true},
        {"TemplatesPolySequencerTemplates", true, {"templates 55"}, true},
        {"TemplatesLayerTempl", true, {"templates 88"}, true},
        {"TemplatesEffectTemplates", true, {"templates 99"}, true},
        {"OptionsVPiano", true, {"V-Piano"}, false},
        {"OptionsMousePad", true, {"X-Y Pad"}, true},
        {"HelpHelpOnLine", true, {"open https://help.example.org/corvanel"}, false},
        {"DisplayFullScreen", false, {"full screen"}, true},
        {"AppleAbout", false, {"about"}, true},
    };
}

// Each test writes the address before openWindow or before bindWaitingItems, so the window picks
// up the new value when it binds the Help On Line item.
void setHelpPage(const QString &address)
{
    QSettings settings(Splach_Support::ProductPageSettingsFile(), QSettings::IniFormat);
    settings.setValue(QStringLiteral("About/HelpPage"), address);
}

class EditXToolMenus : public EditXFixture
{
protected:
    void SetUp() override
    {
        EditXFixture::SetUp();
        // Help On Line then appends "open " plus the URL to calls instead of launching a browser.
        Splach_Support::setWebPageOpener([this](const QUrl &url) { calls << QStringLiteral("open ") + url.toString(); });
    }

    void TearDown() override
    {
        targets.reset();
        // The opener lambda captures this, so it is cleared before the fixture goes away.
        Splach_Support::setWebPageOpener({});
        EditXFixture::TearDown();
    }

    // Must run before openWindow for the waiting items to come up enabled. Each callback appends a
    // fixed string to calls, so test 2 can compare what ran against the table.
    void installTargets()
    {
        targets = std::make_unique<FakeCommandTargets>();
        targets->showPatchMaker = [this] { calls << QStringLiteral("patch maker"); };
        targets->showTemplateWindow = [this](TemplateKind kind) { calls << QStringLiteral("templates %1").arg(int(kind)); };
        targets->showPiano = [this] { calls << QStringLiteral("V-Piano"); };
        targets->showXYPad = [this] { calls << QStringLiteral("X-Y Pad"); };
        // An https address is what lets Help On Line leave its greyed state.
        setHelpPage(QStringLiteral("https://help.example.org/corvanel"));
    }

    // The About command shows the intro rather than calling a target, so its effect is read from
    // the window.
    bool aboutShowing() const { return window->introShowing(); }

    QStringList calls;
    std::unique_ptr<FakeCommandTargets> targets;
};

} // namespace

TEST_F(EditXToolMenus, ItemsOfLaterWindowsWaitGreyedWithoutTheirTargets)
{
    openWindow();
    for (const Row &row : rows()) {
        SCOPED_TRACE(::testing::PrintToString(row));
        EXPECT_EQ(window->menu()->item(QString::fromLatin1(row.name))->isEnabled(), !row.waits);
    }
    // The genetics and morpher views are built.
    EXPECT_TRUE(window->menu()->item(QStringLiteral("OptionsProgramGenetics"))->isEnabled());
    EXPECT_TRUE(window->menu()->item(QStringLiteral("OptionsMorpher"))->isEnabled());
    EXPECT_EQ(window->waitsOn(QStringLiteral("OptionsProgramGenetics")), QStringLiteral("view SndMut"));
    EXPECT_EQ(window->waitsOn(QStringLiteral("OptionsMorpher")), QStringLiteral("view Morpher"));
    // A help address that is no web page leaves "Help On Line" greyed.
    setHelpPage(QStringLiteral("file:///etc/passwd"));
    // The items are bound again so the changed help address is read.
    window->bindWaitingItems();
    EXPECT_FALSE(window->menu()->item(QStringLiteral("HelpHelpOnLine"))->isEnabled());
}

TEST_F(EditXToolMenus, EveryCommandCallsItsWindowAndReportsAsTheTableSays)
{
    installTargets();
    openWindow();
    for (const Row &row : rows()) {
        SCOPED_TRACE(::testing::PrintToString(row));
        EXPECT_TRUE(window->menu()->item(QString::fromLatin1(row.name))->isEnabled());
        calls.clear();
        // Hiding the intro first means aboutShowing is true only if this command showed it.
        window->hideIntro();
        // Full screen has no target either: the change is found by comparing the window state
        // before and after.
        const bool wasFull = window->isFullScreen();
        const bool handled = window->runMenuCommand(QString::fromLatin1(row.name));
        if (window->isFullScreen() != wasFull)
            calls << QStringLiteral("full screen");
        if (aboutShowing())
            calls << QStringLiteral("about");
        EXPECT_EQ(calls, row.calls);
        EXPECT_EQ(handled, row.handled);
        // Toggles the window back so the next row starts from a normal window.
        if (window->isFullScreen())
            window->runMenuCommand(QStringLiteral("DisplayFullScreen"));
    }
}

// Both actions return false even though the main view switches, and after the switch to the
// morpher the genetics view is hidden.
TEST_F(EditXToolMenus, GeneticsAndMorpherChooseTheirViewsAndReportNotHandled)
{
    AppCommandTargets targets(TimerService::qt()); // the views are switched through them
    openWindow();
    EXPECT_FALSE(window->_OptionsProgramGenetics_Action());
    EXPECT_EQ(V2_FunctionsModule::Display_Type(), MainView::Genetics);
    EXPECT_FALSE(window->_OptionsMorpher_Action());
    EXPECT_EQ(V2_FunctionsModule::Display_Type(), MainView::Morpher);
    EXPECT_TRUE(window->SndMut()->isHidden());
}

TEST_F(EditXToolMenus, TheKeysReachTheirItemsAndTheTemplatesHaveNone)
{
    openWindow();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    // Qt matches window shortcuts only for the active window, so the keys are sent after
    // activation and focus.
    window->setFocus();
    QStringList ran;
    const char *named[] = {"OptionsProgramGenetics", "OptionsMorpher", "SoundGeneratorsPatchMaker", "OptionsVPiano",
                           "OptionsMousePad"};
    for (const char *name : named)
        window->bindCommand(QString::fromLatin1(name), [&ran, name] {
            ran << QString::fromLatin1(name);
            return true;
        });
    // Ctrl+Shift+G, Ctrl+Shift+M, Ctrl+Shift+Meta+P, Ctrl+P and Ctrl+Shift+P must reach the five
    // commands in the order of the list below.
    QTest::keyClick(window, Qt::Key_G, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(window, Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(window, Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier | Qt::MetaModifier);
    QTest::keyClick(window, Qt::Key_P, Qt::ControlModifier);
    QTest::keyClick(window, Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(ran, (QStringList{"OptionsProgramGenetics", "OptionsMorpher", "SoundGeneratorsPatchMaker",
                                "OptionsVPiano", "OptionsMousePad"}));
    for (const char *name : {"FileArpTemplates", "FileFilterTemplates", "TemplatesGatedSequencerTemplates",
                             "TemplatesPolySequencerTemplates", "TemplatesLayerTempl", "TemplatesEffectTemplates"})
        EXPECT_TRUE(window->menu()->item(QString::fromLatin1(name))->shortcut().isEmpty()) << name;
}

TEST_F(EditXToolMenus, HelpOnLineHandsTheAddressToTheOpenerOnce)
{
    setHelpPage(QStringLiteral("  http://help.example.org/page  "));
    openWindow();
    // Triggering a disabled QAction does nothing, so the one expected call also shows that the web
    // address alone enables the item. The spaces around the address are gone in the URL handed
    // over.
    window->menu()->item(QStringLiteral("HelpHelpOnLine"))->trigger();
    EXPECT_EQ(calls, QStringList{"open http://help.example.org/page"});
}
