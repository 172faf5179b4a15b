// The bank manager's menu bar as a table, its captions, its keys, and its commands as the
// stores before and after.
#include "PBankFixture.h"
#include "core/app/Session.h"

#include "controls/MainWindowViews.h"
#include "core/app/CommandDispatch.h"
#include "support/FakeCommandTargets.h"
#include "core/app/MenuBank_Items.h"
#include "core/files/ScriptedDialogs.h"
#include "library/Menu_Bank.h"
#include "core/midi/Ver2Sysex.h"

#include <QAction>
#include <QMenu>
#include <QSet>

namespace {

using MenuBank = PBankFixture;

// Reads the menu bar through the window, checks it is the window's own menu bar, then walks its
// eight titles in order, checking each caption and each menu's entry count and that no entry can
// be checked.
TEST_F(MenuBank, EightMenusAndTheirEntries)
{
    Menu_Bank *bar = w().menu();
    ASSERT_TRUE(bar);
    EXPECT_EQ(w().menuBar(), bar);
    const QList<QAction *> titles = bar->actions();
    const QStringList captions{"&File", "&Bank", "&Librarian", "&MIDI", "Sound &Generators", "&Options", "&View", "&Help"};
    // These sum to 14+12+17+5+2+2+3+3 = 58 entries, so with the eight titles the bar holds 66
    // actions in all.
    const QList<int> counts{14, 12, 17, 5, 2, 2, 3, 3};
    ASSERT_EQ(titles.size(), 8);
    int entries = 0;
    QSet<QString> names;
    for (int m = 0; m < 8; ++m) {
        EXPECT_EQ(titles[m]->text(), captions[m]);
        ASSERT_TRUE(titles[m]->menu());
        EXPECT_EQ(titles[m]->menu()->actions().size(), counts[m]) << m;
        names << titles[m]->objectName();
        for (QAction *a : titles[m]->menu()->actions()) {
            names << a->objectName();
            EXPECT_FALSE(a->isCheckable()) << qPrintable(a->objectName());
        }
        // Each menu adds its title plus its entries, so this reaches 8 + 58 = 66 only when every
        // count above matched.
        entries += 1 + int(titles[m]->menu()->actions().size());
    }
    EXPECT_EQ(entries, 66);
    // Names is a set, so reaching 66 here means no two titles or entries share an object name,
    // which the entries looked up by name below depend on.
    EXPECT_EQ(names.size(), 66);
    // The caption is compared verbatim, with its two spaces.
    EXPECT_EQ(w().menuEntry(QStringLiteral("Help_HelpOnLine"))->text(), QStringLiteral("On-Line  Help"));
    // With AboutRole, Qt may move the entry to where the platform puts About items, so it is found
    // by name rather than by its place in Help.
    EXPECT_EQ(w().menuEntry(QStringLiteral("Help_About"))->menuRole(), QAction::AboutRole);
    // This four-key shortcut is the library copy; the next test shows plain Ctrl+C copying from
    // the bank list instead.
    EXPECT_EQ(w().menuEntry(QStringLiteral("Librarian_Copy"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+Alt+C")));
    // The item without a command is greyed and does nothing.
    EXPECT_FALSE(w().menuEntry(QString::fromLatin1(MenuBank_Items::NoCommandItem))->isEnabled());
    // Running it by name reports false, since it has no command behind it.
    EXPECT_FALSE(w().runMenuCommand(QString::fromLatin1(MenuBank_Items::NoCommandItem)));
}

// Walks every command item, skips those with no shortcut, and checks that each of the 26 keyed
// items has a key no earlier item used.
TEST_F(MenuBank, NoShortcutIsUsedTwice)
{
    QSet<QKeySequence> keys;
    int count = 0;
    for (QAction *item : w().menu()->commandItems()) {
        if (item->shortcut().isEmpty())
            continue;
        ++count;
        // On failure the message prints the key that was seen twice.
        EXPECT_FALSE(keys.contains(item->shortcut())) << qPrintable(item->shortcut().toString());
        keys << item->shortcut();
    }
    EXPECT_EQ(count, 26);
}

TEST_F(MenuBank, KeysRunTheirCommands)
{
    P_BANK &win = w();
    // Key clicks are matched against window-level shortcuts only in the active window, so the test
    // waits for activation before sending keys.
    win.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&win));
    // Bank row 3 is selected in the bank list, and two records go into library category 0, whose
    // row 1 is then selected.
    selectRows(*win.PrgGrid(), {3});
    addRecords(0, "Zero", 2);
    lib().Current_Cat = 0;
    win.DISPLAY_CATS();
    selectRows(*win.LibGrid(), {1});
    // Ctrl+C copies the selected bank row: the buffer then holds one program equal to bank 0 slot
    // 3.
    QTest::keyClick(&win, Qt::Key_C, Qt::ControlModifier);
    ASSERT_EQ(lib().COPY_COUNT, 1);
    EXPECT_EQ(lib().COPY[0].image(), image(0, 3));
    // The library copy replaces the buffer instead of adding to it: the count stays 1, and the
    // item is now library row 1 of category 0.
    QTest::keyClick(&win, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    ASSERT_EQ(lib().COPY_COUNT, 1);
    EXPECT_EQ(lib().COPY[0].image(), lib().getItem(1, 0));
}

TEST_F(MenuBank, CaptionsFollowTheBank)
{
    // The session bank is set before the window is fetched, so the captions read bank index 3,
    // shown as "User 4".
    session().slot.Cur_SBn = 3;
    P_BANK &win = w();
    const auto text = [&](const char *name) { return win.menuEntry(QString::fromLatin1(name))->text(); };
    EXPECT_EQ(text("File_LoadAll"), QStringLiteral("Load All Zarezev VER2 Data"));
    EXPECT_EQ(text("File_SaveAll"), QStringLiteral("Save All Zarezev VER2 Data"));
    EXPECT_EQ(text("Librarian_LoadFile"), QStringLiteral("Load Zarezev VER2 File"));
    EXPECT_EQ(text("Bank_LoadUserBank"), QStringLiteral("Load to Bank User 4"));
    // Pressing bank button 5 makes the bank-dependent captions read "Factory 2", so index 3 is
    // "User 4" and index 5 is "Factory 2".
    win.ButB(5)->Clicked();
    EXPECT_EQ(text("Bank_LoadUserBank"), QStringLiteral("Load to Bank Factory 2"));
    EXPECT_EQ(text("Bank_SaveUserBank"), QStringLiteral("Save Bank Factory 2"));
    EXPECT_EQ(text("MIDI_ReceiveUserBank"), QStringLiteral("Receive Bank Factory 2"));
    EXPECT_EQ(text("MIDI_TransmitUserBank"), QStringLiteral("Transmit Bank Factory 2"));
}

TEST_F(MenuBank, ItemsWaitForTheirWindows)
{
    // A QPointer goes null if the window is deleted, which lets the end of the test tell a hidden
    // window from a destroyed one.
    const QPointer<P_BANK> win(&w());
    EXPECT_FALSE(win->menuEntry(QStringLiteral("Help_OSUpdate"))->isEnabled());
    EXPECT_FALSE(win->menuEntry(QStringLiteral("File_PhantomProgramBanks"))->isEnabled());
    EXPECT_TRUE(win->menuEntry(QStringLiteral("Bank_Copy"))->isEnabled());
    EXPECT_TRUE(win->menuEntry(QStringLiteral("File_Quit"))->isEnabled());
    {
        // Window targets installed later free their items when the menu next opens.
        FakeCommandTargets targets;
        // Binding is called directly here, as opening the menu would do it, once the fake window
        // targets exist.
        win->bindWaitingItems();
        EXPECT_TRUE(win->menuEntry(QStringLiteral("File_PhantomProgramBanks"))->isEnabled());
        // "OS Updater" opens the OS update window once it is there.
        int opened = 0;
        // The hook is assigned after binding, and running the item still reaches it, so the item
        // calls through the targets at run time.
        targets.showOSUpdater = [&opened] { ++opened; };
        ASSERT_TRUE(win->menuEntry(QStringLiteral("Help_OSUpdate"))->isEnabled());
        EXPECT_TRUE(win->runMenuCommand(QStringLiteral("Help_OSUpdate")));
        EXPECT_EQ(opened, 1);
    }
    // "About" asks the installed windows for the About view.
    {
        // The first targets were dropped at the end of the previous scope, so About is answered by
        // a fresh set.
        FakeCommandTargets targets;
        int about = 0;
        targets.showAbout = [&about] { ++about; };
        EXPECT_TRUE(win->_Help_About_Action());
        EXPECT_EQ(about, 1);
    }
    // Quit only hides the window.
    EXPECT_TRUE(win->runMenuCommand(QStringLiteral("File_Quit")));
    // The pointer is still set, so Quit did not delete the window; it only stopped showing it.
    ASSERT_TRUE(win);
    EXPECT_FALSE(win->isVisible());
}

// Main window views that have built the views named, installed while they live.
class BuiltViews final : public MainWindowViews
{
public:
    // The names given are the views reported as built.
    explicit BuiltViews(QStringList built) : m_built(std::move(built)) {}

    // The view makers return nothing and the program display does nothing; the tests here read
    // only isViewBuilt.
    QWidget *makeBanksView(QWidget *, const TimerService &) override { return nullptr; }
    QWidget *makeGeneticsView(QWidget *) override { return nullptr; }
    QWidget *makeMorpherView(QWidget *) override { return nullptr; }
    void showSelectedProgram(int, int) override {}
    // Names match exactly, for example "SndMut" or "Morpher".
    bool isViewBuilt(const QString &name) const override { return m_built.contains(name); }

private:
    QStringList m_built;
    // Declared after m_built, so the list is set up before this object installs itself as the main
    // window's views.
    MainWindowViewsInstallation m_installed{this};
};

// The items of the main window's views are free once the main window has built that view.
TEST_F(MenuBank, ViewItemsWaitForTheMainWindowsViews)
{
    P_BANK &win = w();
    const QStringList items{"Generator_Genetics", "Generator_Morpher", "MIDI_GlobalSettings"};
    for (const QString &item : items)
        EXPECT_FALSE(win.menuEntry(item)->isEnabled()) << qPrintable(item);
    // Views that have built nothing leave all three items greyed even after binding.
    BuiltViews placeholders({});
    win.bindWaitingItems();
    for (const QString &item : items)
        EXPECT_FALSE(win.menuEntry(item)->isEnabled()) << qPrintable(item);
    // Installed while the placeholders still live; the bind sees this newer installation, so
    // Genetics follows "SndMut", Morpher follows "Morpher", and MIDI global settings stays greyed.
    BuiltViews built({QStringLiteral("SndMut"), QStringLiteral("Morpher")});
    win.bindWaitingItems();
    EXPECT_TRUE(win.menuEntry(QStringLiteral("Generator_Genetics"))->isEnabled());
    EXPECT_TRUE(win.menuEntry(QStringLiteral("Generator_Morpher"))->isEnabled());
    EXPECT_FALSE(win.menuEntry(QStringLiteral("MIDI_GlobalSettings"))->isEnabled());
}

TEST_F(MenuBank, InitializeWritesOnlyTheCurrentProgram)
{
    // Rows 10 and 11 are selected, but only current program 4 of bank 1 is expected to change and
    // be sent.
    session().slot.Cur_SBn = 1;
    session().slot.Cur_SPr = 4;
    selectRows(*w().PrgGrid(), {10, 11});
    // Output is cleared so sentSysex sees only what this command sends.
    output.clear();
    EXPECT_TRUE(w().runMenuCommand(QStringLiteral("Bank_Initialize")));
    V2_program initial;
    initial.INITIALIZE();
    EXPECT_EQ(sentSysex(), QList<QByteArray>{Ver2Sysex::programDump(1, 4, initial.image())});
    EXPECT_EQ(image(1, 4), initial.image());
    // Row 10 keeps its fixture image: fill byte (128 + 10) % 100 = 38 and value 11 % 26 = 11.
    EXPECT_EQ(image(1, 10), imageNamed(slotName(1, 10), char(138 % 100), 11 % 26));
    EXPECT_TRUE(questions.isEmpty());
}

TEST_F(MenuBank, NewBank)
{
    V2_program initial;
    initial.INITIALIZE();
    struct Case
    {
        const char *what;
        int answer;
        bool save; // the save dialog after OK: a path (true) or cancelled
        // Whether all 128 slots of bank 2 end up holding the initial program.
        bool initialised;
    };
    // Answer 0 is Cancel, 2 is No and 1 is OK; only OK followed by a chosen path, or No,
    // initialises the bank.
    const QList<Case> cases{
        {"Cancel", 0, false, false},
        {"NO", 2, false, true},
        {"OK and saved", 1, true, true},
        {"OK and the save cancelled", 1, false, false},
    };
    for (const Case &c : cases) {
        // The store is refilled for each case, because an earlier case may have initialised bank
        // 2.
        fillBankStore();
        session().slot.Cur_SBn = 2;
        output.clear();
        questions.clear();
        answer = c.answer;
        ScriptedDialogs dialogs;
        // The scripted save dialog returns a file in the temporary data folder when c.save is set,
        // and no path otherwise.
        dialogs.answer = c.save ? folders.dataPath() + QStringLiteral("/bank.syx") : QString();
        w().runMenuCommand(QStringLiteral("Bank_NewBank"));
        // The question is compared verbatim, including its doubled spaces around the device name.
        EXPECT_EQ(questions, QStringList{"Would you like to save changes to the  Zarezev VER2  Bank?"}) << c.what;
        for (int p = 0; p < 128; ++p) {
            // An untouched slot keeps its fixture image: for p = 0 the fill byte is 256 % 100 = 56
            // and the value is 2 % 26 = 2.
            const QByteArray expected = c.initialised ? initial.image() : imageNamed(slotName(2, p), char((256 + p) % 100), (2 + p) % 26);
            ASSERT_EQ(image(2, p), expected) << c.what << " slot " << p;
        }
        // Bank 1 slot 0 is never touched: fill byte 128 % 100 = 28, value 1.
        EXPECT_EQ(image(1, 0), imageNamed(slotName(1, 0), char(128 % 100), 1)) << c.what;
        // The store's spare slot past the bank's 128 is not the bank's.
        EXPECT_TRUE(image(2, 128).isEmpty()) << c.what;
        // No case sends anything to the instrument; a new bank changes only the store.
        EXPECT_TRUE(output.bytes().isEmpty()) << c.what;
        // The save dialog opens only after OK, once per run.
        EXPECT_EQ(dialogs.asked.size(), c.answer == 1 ? 1 : 0) << c.what;
    }
}

TEST_F(MenuBank, LibrarianCopyCutPasteDelete)
{
    P_BANK &win = w();
    struct Case
    {
        const char *what;
        std::function<void()> run;
        QList<QByteArray> category3;
        QList<QByteArray> category6;
        int buffered;
    };
    // The category is shown again before the rows are selected, so the selection applies to that
    // category's freshly built rows.
    const auto choose = [&](qint64 category, std::initializer_list<int> rows) {
        lib().Current_Cat = category;
        win.DISPLAY_CATS();
        selectRows(*win.LibGrid(), rows);
    };
    const auto run = [&](const char *name) { win.runMenuCommand(QString::fromLatin1(name)); };
    // Each case gives the names expected in categories 3 and 6 and the buffer count it should
    // leave.
    const QList<Case> cases{
        {"copy of three, paste twice",
         [&] {
             choose(3, {0, 1, 2});
             run("Librarian_Copy");
             run("Librarian_Paste");
             run("Librarian_Paste");
         },
         {"A 0", "A 1", "A 2", "A 0", "A 1", "A 2", "A 0", "A 1", "A 2"},
         {},
         3},
        {"cut of two, paste into another category",
         [&] {
             choose(3, {0, 2});
             run("Librarian_Cut");
             choose(6, {});
             run("Librarian_Paste");
         },
         {"A 1"},
         {"A 0", "A 2"},
         2},
        {"copy with no row keeps the buffer",
         [&] {
             choose(3, {1});
             run("Librarian_Copy");
             choose(3, {});
             run("Librarian_Copy");
             choose(6, {});
             run("Librarian_Paste");
         },
         {"A 0", "A 1", "A 2"},
         {"A 1"},
         1},
        {"bank copy with no row empties the buffer",
         [&] {
             choose(3, {1});
             run("Librarian_Copy");
             selectRows(*win.PrgGrid(), {});
             run("Bank_Copy");
             choose(6, {});
             run("Librarian_Paste");
         },
         {"A 0", "A 1", "A 2"},
         {},
         0},
        {"delete asks nothing",
         [&] {
             choose(3, {0, 1});
             run("Librarian_Delete");
         },
         {"A 2"},
         {},
         0},
        {"clear category asks nothing",
         [&] {
             choose(3, {});
             run("Librarian_ClearCategory");
         },
         {},
         {},
         0},
    };
    // Every case starts from an empty library and buffer, with records "A 0", "A 1" and "A 2" in
    // category 3.
    for (const Case &c : cases) {
        lib().ClearAll();
        lib().COPY_COUNT = 0;
        addRecords(3, "A", 3);
        questions.clear();
        c.run();
        EXPECT_EQ(names(3), c.category3) << c.what;
        EXPECT_EQ(names(6), c.category6) << c.what;
        EXPECT_EQ(lib().COPY_COUNT, c.buffered) << c.what;
        // None of these library commands asks a question, including delete and clear.
        EXPECT_TRUE(questions.isEmpty()) << c.what;
    }
}

TEST_F(MenuBank, EditProgramFromLib)
{
    P_BANK &win = w();
    int mains = 0;
    FakeCommandTargets targets;
    targets.showMainWindow = [&] { ++mains; };
    // With no library row selected, the command still reports true but keeps the window showing
    // and sends nothing.
    EXPECT_TRUE(win.runMenuCommand(QStringLiteral("Librarian_EditProgramFromLib")));
    EXPECT_TRUE(win.isVisible());
    EXPECT_TRUE(output.bytes().isEmpty());
    addRecords(4, "Four", 2);
    lib().Current_Cat = 4;
    win.DISPLAY_CATS();
    selectRows(*win.LibGrid(), {1});
    // With row 1 of category 4 selected, it sends that record as one edit-buffer dump, hides this
    // window and shows the main window once.
    win.runMenuCommand(QStringLiteral("Librarian_EditProgramFromLib"));
    EXPECT_EQ(sentSysex(), QList<QByteArray>{Ver2Sysex::editBufferDump(lib().getItem(1, 4))});
    EXPECT_FALSE(win.isVisible());
    EXPECT_EQ(mains, 1);
    // The shared edit program is reached through a static accessor, so it is reset here to keep
    // the record from reaching later tests.
    Declaration_Module::EVL_EDIT() = V2_program();
}

TEST_F(MenuBank, ViewModes)
{
    P_BANK &win = w();
    addRecords(2, "Two", 3);
    lib().Current_Cat = 2;
    win.DISPLAY_CATS();
    // Each view mode sets one row height, applied to both lists and to the library list's size.
    const QList<std::pair<const char *, int>> cases{{"ViewNameOnly", 20}, {"ViewNamesandCategory", 32}, {"ViewExpanded", 48}};
    for (const auto &[name, height] : cases) {
        win.runMenuCommand(QString::fromLatin1(name));
        EXPECT_EQ(NewLibrary_Module::RowsHeight(), height) << name;
        EXPECT_EQ(win.PrgGrid()->RowHeight(), height) << name;
        EXPECT_EQ(win.LibGrid()->defaultRowHeight(), height) << name;
        // The library list is sized to its three records plus 4, so a 48-pixel row gives 3 × 48 +
        // 4 = 148.
        EXPECT_EQ(win.LibGrid()->height(), 3 * height + 4) << name;
        // Changing the view keeps the chosen category.
        EXPECT_EQ(lib().Current_Cat, 2);
    }
}

} // namespace
