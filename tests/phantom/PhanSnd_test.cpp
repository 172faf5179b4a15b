// The Phantom Banks window: the panel's layout and modes, the menu bar and its handlers, the
// program list's rename in place, hiding and closing the window.
#include "PhantomFixture.h"
#include "core/app/Session.h"

#include "app/AppCommandTargets.h"
#include "core/app/CommandDispatch.h"
#include "core/app/Declaration_Module.h"
#include "controls/QlbBut.h"
#include "core/files/Library_Class.h"
#include "library/NewLibrary_Module.h"
#include "core/midi/SingleShotTimer.h"
#include "core/midi/TimerService.h"
#include "core/midi/ZUZ_MIDI_Module_Requesters.h"
#include "phantom/Menu_Phantom.h"
#include "phantom/PhanSnd.h"
#include "phantom/PhantomBankListClass.h"
#include "phantom/PhantomListRows.h"
#include "phantom/PhantomProgListClass.h"
#include "phantom/Phantom_control.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSet>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

// Every item of the bar, menus and submenus included, depth first.
void collect(const QList<QAction *> &actions, QList<QAction *> &out)
{
    // Each action is added before its submenu's actions, so the order is depth first.
    for (QAction *action : actions) {
        out << action;
        if (QMenu *sub = action->menu())
            collect(sub->actions(), out);
    }
}

QList<QAction *> allItems(QMenuBar &bar)
{
    QList<QAction *> out;
    collect(bar.actions(), out);
    return out;
}

// Object names of every item, submenu entries included, that are currently hidden.
QSet<QString> hiddenNames(QMenuBar &bar)
{
    QSet<QString> names;
    for (QAction *action : allItems(bar))
        if (!action->isVisible())
            names << action->objectName();
    return names;
}

// Only an item with that object name that also opens a submenu matches; the first match in
// depth-first order wins.
QMenu *submenu(QMenuBar &bar, const QString &name)
{
    for (QAction *action : allItems(bar))
        if (action->objectName() == name && action->menu())
            return action->menu();
    return nullptr;
}

// The program name as stored in an image, with its padding untouched; callers trim it when they
// need to.
QByteArray nameIn(const QByteArray &image)
{
    V2_program p;
    p.SetData(image);
    return p.Name();
}

class PhantomWindow : public PhantomFixture
{
protected:
    // Each test gets a fresh library, three user banks and the application's command targets,
    // which route menu shortcuts and commands.
    void SetUp() override
    {
        PhantomFixture::SetUp();
        NewLibrary_Module::PLIB() = std::make_unique<Library_Class>();
        storeOf(3);
        targets = std::make_unique<AppCommandTargets>(TimerService::qt());
        // The edit buffer as start-up leaves it; Add Current Program writes it into a row.
        Declaration_Module::EVL_EDIT().INITIALIZE();
    }
    void TearDown() override
    {
        // Every window the test opened is deleted before the shared state below is reset.
        delete PhanSnd::existing();
        targets.reset();
        // A test may leave the Add Current Program request set or the edit-reply timer running, so
        // both are cleared here to keep them out of the next test.
        session().requests.WRITE_ADD_toPHAN = false;
        ZUZ_MIDI_Module::editReplyTimer().stop();
        NewLibrary_Module::PLIB().reset();
        PhantomFixture::TearDown();
    }
    // Opens through the same entry point as the application and returns the single existing
    // window.
    PhanSnd &open()
    {
        PhanSnd::showPhantomBanks();
        PhanSnd *window = PhanSnd::existing();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
        return *window;
    }
    // Calls the button's click handler directly, without going through mouse events.
    static void press(QlbBut *button) { button->Clicked(); }

    std::unique_ptr<AppCommandTargets> targets;
};

} // namespace

TEST_F(PhantomWindow, PanelRowsFollowItsHeight)
{
    struct Case { int height, rows, listHeight; };
    Phantom_control panel;
    panel.show();
    // At height 476 the list holds 13 rows of 22 pixels: 13 * 22 + 2 = 288; 207 leaves no row
    // (height 2) and 208 the first one (height 24).
    for (const Case &c : {Case{476, 13, 288}, Case{558, 16, 354}, Case{465, 12, 266}, Case{207, 0, 2}, Case{208, 1, 24}}) {
        panel.resize(465, c.height);
        panel.ResizeMe();
        const QRect prog = panel.Combo_Prog()->geometry();
        // The list keeps its top at 180 and its width at 445 whatever the height; only its height
        // follows the panel.
        EXPECT_EQ(prog, QRect(10, 180, 445, c.listHeight)) << c.height;
        EXPECT_EQ((prog.height() - 2) / 22, c.rows) << c.height;
        EXPECT_EQ(panel.LabelP()->y(), 160);
        EXPECT_EQ(panel.LabelB()->y(), 50);
        if (c.height == 465) {
            // At height 465 the list ends at 180 + 266 = 446.
            EXPECT_EQ(prog.y() + prog.height(), 446);
        }
    }
    // In either mode the shown bank list stands at (10, 70), the other one at x -2000.
    for (bool phantom : {false, true}) {
        panel.SwitchPhan(phantom);
        PhantomBankListClass *shown = phantom ? panel.Combo_Bank() : panel.FacList();
        PhantomBankListClass *hidden = phantom ? panel.FacList() : panel.Combo_Bank();
        EXPECT_EQ(shown->geometry(), QRect(10, 70, 445, 90)) << phantom;
        EXPECT_TRUE(shown->isVisible());
        EXPECT_FALSE(hidden->isVisible());
        // The hidden bank list is moved off screen rather than shrunk, so its size stays as the
        // shown one's.
        EXPECT_EQ(hidden->x(), -2000);
        EXPECT_EQ(hidden->size(), QSize(445, 90));
    }
    EXPECT_EQ(panel.Stat()->geometry(), QRect(10, 25, 543, 16));
}

TEST_F(PhantomWindow, ModesShowPhantomOrFactoryBanks)
{
    PhanSnd &window = open();
    Phantom_control &panel = *window.PCON();
    EXPECT_TRUE(store->ACTIVE);
    // Opening the window binds the store's bank and program lists to this panel's widgets.
    EXPECT_EQ(store->LIST_BANK, panel.Combo_Bank());
    EXPECT_EQ(store->LIST_PROG, panel.Combo_Prog());
    EXPECT_EQ(panel.Combo_Bank()->rowCount(), 3);
    ASSERT_EQ(panel.Combo_Prog()->rowCount(), 128);
    EXPECT_EQ(panel.Combo_Prog()->item(4, 1)->text().trimmed(), "B0 4");
    EXPECT_EQ(panel.Stat()->text(), "-");

    // The factory list: four rows, an empty first column.
    PhantomBankListClass &factory = *panel.FacList();
    ASSERT_EQ(factory.rowCount(), 4);
    for (int r = 0; r < 4; ++r) {
        EXPECT_EQ(factory.item(r, 0)->text(), QString());
        EXPECT_EQ(factory.item(r, 1)->text(), QStringLiteral("Factory Bank F %1").arg(r + 1));
    }
    // Bank 0's export is kept so the test can check afterwards that factory mode never wrote to
    // the user banks.
    const QByteArray before = store->export_Str(0);
    // Factory mode selects factory bank F 1 (index 0) and fills the program list from it.
    press(panel.But_Factory());
    EXPECT_FALSE(store->ACTIVE);
    EXPECT_EQ(factory.ListIndex(), 0);
    EXPECT_EQ(store->FactBank, 0);
    const QString firstFactory = panel.Combo_Prog()->item(0, 1)->text();
    // Selecting the third factory row loads that bank into PHAN_P, and its names appear in the
    // program list.
    PhantomListRows::selectRun(factory, 2);
    EXPECT_EQ(store->FactBank, 2);
    EXPECT_EQ(QString::fromUtf8(store->PHAN_P[0].Name()), panel.Combo_Prog()->item(0, 1)->text());
    // Removing the highlight changes nothing.
    factory.clearSelection();
    // Only a new selection changes the factory bank; losing the highlight keeps bank 2 loaded.
    EXPECT_EQ(store->FactBank, 2);
    // Factory mode again: factory bank F 1, highlighted.
    press(panel.But_Factory());
    EXPECT_EQ(store->FactBank, 0);
    EXPECT_EQ(factory.ListIndex(), 0);
    EXPECT_EQ(panel.Combo_Prog()->item(0, 1)->text(), firstFactory);
    // Activation in factory mode binds the lists again and keeps the factory programs.
    BoundLists other;
    // Binding the store to other lists mimics another window taking it over; activation must bind
    // the lists back to this panel.
    store->populate(other.bank, other.prog);
    window.Event_Activate();
    EXPECT_EQ(store->LIST_PROG, panel.Combo_Prog());
    EXPECT_EQ(QString::fromUtf8(store->PHAN_P[5].Name()), panel.Combo_Prog()->item(5, 1)->text());
    // The same check with the operands swapped so that a failure shows the list text first.
    EXPECT_EQ(panel.Combo_Prog()->item(5, 1)->text(), QString::fromUtf8(store->PHAN_P[5].Name()));
    EXPECT_EQ(store->export_Str(0), before);

    press(panel.ButPhantomBanks());
    EXPECT_TRUE(store->ACTIVE);
    // Back in phantom mode the list shows user bank 0 again, row 4 still named "B0 4".
    EXPECT_EQ(panel.Combo_Prog()->item(4, 1)->text().trimmed(), "B0 4");
}

TEST_F(PhantomWindow, StatusLineEmptiesASecondAfterTheLastMessage)
{
    Phantom_control panel;
    panel.Combo_Prog_updateStatus(QStringLiteral("Sent: One"));
    EXPECT_EQ(panel.Stat()->text(), "Sent: One");
    // The status line clears through a single-shot timer of 1000 ms.
    EXPECT_TRUE(panel.TimerStat()->isActive());
    EXPECT_TRUE(panel.TimerStat()->isSingleShot());
    EXPECT_EQ(panel.TimerStat()->interval(), 1000);
    // A second message restarts the timer, so the line clears a second after the last message, not
    // the first.
    panel.Combo_Prog_updateStatus(QStringLiteral("Sent: Two"));
    EXPECT_EQ(panel.Stat()->text(), "Sent: Two");
    // Up to five seconds is allowed for the one-second timer to fire.
    EXPECT_TRUE(QTest::qWaitFor([&] { return panel.Stat()->text().isEmpty(); }, 5000));
    EXPECT_FALSE(panel.TimerStat()->isActive());
}

TEST_F(PhantomWindow, MenuBarItemsAndModes)
{
    PhanSnd &window = open();
    Menu_Phantom &bar = *window.menu();
    EXPECT_EQ(window.menuBar(), &bar);
    const QList<QAction *> items = allItems(bar);
    // 53 items in total, bar entries, submenus and their items included; 24 of them belong to the
    // indexed groups.
    EXPECT_EQ(items.size(), 53);
    int indexed = 0;
    for (QAction *action : items)
        if (Menu_Phantom::indexedNames().contains(action->objectName()))
            ++indexed;
    EXPECT_EQ(indexed, 24);
    // In phantom mode no item is hidden.
    EXPECT_TRUE(hiddenNames(bar).isEmpty());
    EXPECT_EQ(window.item("FileExportBankasSysExFile")->text(), "Export Bank as SysEx File ");
    EXPECT_EQ(window.item("EditAddIntializedbank")->text(), "Add Intialized bank");
    EXPECT_EQ(window.item("LoadFromGeneticsTopOffSpring")->text(), "Genetics Top OffSpring");
    // This item stays in the bar but disabled.
    EXPECT_FALSE(window.item("UntitledMenu7")->isEnabled());

    // Every indexed item names its bank.
    const QStringList shortNames{"U 1", "U 2", "U 3", "U 4", "F 1", "F 2", "F 3", "F 4"};
    // Each indexed group holds eight items, U 1 to U 4 then F 1 to F 4, fetched by group name and
    // position.
    for (const QString &name : Menu_Phantom::indexedNames())
        for (int i = 0; i < 8; ++i) {
            QAction *action = window.item(name, i);
            ASSERT_NE(action, nullptr) << name.toStdString() << i;
            EXPECT_EQ(action->text(), QStringLiteral("Bank ") + shortNames[i]);
        }

    press(window.PCON()->But_Factory());
    const QStringList ten = PhanSnd::collectionItems();
    // Factory mode hides exactly the collection items and nothing else.
    EXPECT_EQ(hiddenNames(bar), QSet<QString>(ten.begin(), ten.end()));
    for (const char *shown : {"EditCopyX", "EditInitialize", "FileExportBankasSysExFile", "FileClose", "MIDIDumptoUser", "MIDIDumptoFactory"})
        EXPECT_TRUE(window.item(shown)->isVisible()) << shown;
    // The shortcut (or a click) of a hidden item does nothing.
    EXPECT_FALSE(window.runItem("EditPaste"));
    EXPECT_FALSE(window.runItem("LoadFromGeneticsTopOffSpring"));
    press(window.PCON()->ButPhantomBanks());
    EXPECT_TRUE(hiddenNames(bar).isEmpty());
}

TEST_F(PhantomWindow, IndexedItemsPassTheirOwnIndex)
{
    PhanSnd &window = open();
    Menu_Phantom &bar = *window.menu();
    // File > Load Banks From > Factory Bank > the second item: bank F 2 (index 5).
    for (int p = 0; p < 128; ++p)
        Declaration_Module::V2_PROG()[5][size_t(p)].SetData(imageNamed("F2 " + QByteArray::number(p), char(p)));
    QMenu *factory = submenu(bar, "LoadBanksFromFactoryBank");
    ASSERT_NE(factory, nullptr);
    // The second item of the factory submenu passes index 5, not its own position 1.
    factory->actions().at(1)->trigger();
    // The three user banks had indexes 0 to 2; the loaded bank is appended at index 3, which
    // uCount then holds.
    ASSERT_EQ(store->uCount, 3);
    EXPECT_EQ(store->BANK_NAME[3], (NewLibrary_Module::SYNTH_NAME + " Bank " + Declaration_Module::FormatBank(5)).toUtf8());
    // Program 7 of the new bank comes from F 2's program 7.
    EXPECT_EQ(nameIn(store->get_prgData(3, 7)).trimmed(), "F2 7");
    // File > Export Bank as SysEx File > User Bank > the fourth item: addressed to U 4.
    dialogs->answer.clear();
    submenu(bar, "ExportBankasSysExFileUserBank")->actions().at(3)->trigger();
    ASSERT_FALSE(dialogs->asked.isEmpty());
    // The suggested file name carries the bank the item stands for, U 4 for the fourth user item.
    EXPECT_TRUE(dialogs->asked.last().suggestedName.contains("U 4")) << dialogs->asked.last().suggestedName.toStdString();
}

TEST_F(PhantomWindow, EveryShortcutRunsItsCommand)
{
    PhanSnd &window = open();
    window.activateWindow();
    // Shortcuts reach the window only once it is active, so the test waits for activation first.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    Phantom_control &panel = *window.PCON();
    PhantomListRows::selectRun(*panel.Combo_Prog(), 2);
    // Selecting row 2 gives the store a valid bank and program, which the edit shortcuts rely on.
    ASSERT_TRUE(store->assert_BP());
    const auto key = [&](char letter) { QTest::keyClick(&window, letter, Qt::ControlModifier); };

    dialogs->answer.clear();
    // Ctrl+L and Ctrl+S each open one file dialog; counting the asked dialogs shows that each key
    // opened its own.
    key('l');
    ASSERT_EQ(dialogs->asked.size(), 1);
    EXPECT_EQ(dialogs->asked.last().title, "Load Program Banks Collection");
    key('s');
    ASSERT_EQ(dialogs->asked.size(), 2);
    EXPECT_TRUE(dialogs->asked.last().save);
    key('c');
    EXPECT_EQ(NewLibrary_Module::PLIB()->COPY_COUNT, 1);
    PhantomListRows::selectRun(*panel.Combo_Prog(), 9);
    // Pasting copies the program copied from row 2 into the newly selected row 9.
    key('v');
    EXPECT_EQ(store->get_prgData(0, 9), store->get_prgData(0, 2));
    key('i');
    V2_program initial;
    initial.INITIALIZE();
    EXPECT_EQ(store->get_prgData(0, 9), initial.image());
    key('a');
    // Add Current Program only sets a request here; the edit buffer comes later.
    EXPECT_TRUE(session().requests.WRITE_ADD_toPHAN);
    key('g');
    // The generated bank is appended at uCount under the name "Top Offspring 1".
    EXPECT_EQ(store->BANK_NAME[size_t(store->uCount)], "Top Offspring 1");
    key('w');
    EXPECT_FALSE(window.isVisible());
    // Ctrl+W only hides: the same window object is still the existing one.
    EXPECT_EQ(PhanSnd::existing(), &window);
}

// Add Current Program writes into the row the list highlights, whichever way it was chosen after
// a click on another row's name.
TEST_F(PhantomWindow, AddCurrentProgramWritesIntoTheHighlightedRow)
{
    PhanSnd &window = open();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    PhantomProgListClass &programs = *window.PCON()->Combo_Prog();
    const auto cell = [&programs](int row, int column) {
        return programs.visualRect(programs.model()->index(row, column)).center();
    };
    const struct
    {
        const char *how;
        int row;
        // Moves the highlight after the name click; row is where the highlight should end.
        std::function<void()> highlight;
    } cases[] = {
        {"a click on the row's number", 5,
         [&] { QTest::mouseClick(programs.viewport(), Qt::LeftButton, {}, cell(5, 0)); }},
        {"the arrow key down from the clicked row", 3, [&] { QTest::keyClick(&programs, Qt::Key_Down); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.how);
        // A click on a name picks row 2 as the store's program before each way of moving the
        // highlight.
        QTest::mouseClick(programs.viewport(), Qt::LeftButton, {}, cell(2, PhantomProgListClass::NameColumn));
        ASSERT_EQ(store->phan_PROG, 2);
        const qint64 bank = store->phan_BANK;
        // Row 2's image is kept to check that the add writes only into the highlighted row.
        const QByteArray two = store->get_prgData(bank, 2);
        c.highlight();
        ASSERT_EQ(PhantomListRows::selected(programs), QList<int>{c.row});
        messages->clear();
        // Yes is prepared in case a confirmation is asked.
        answer = QMessageBox::Yes;
        EXPECT_TRUE(store->EXE_AddCurrentProg("Warm Strings", 7, true));
        EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join('|').toStdString();
        EXPECT_EQ(store->phan_BANK, bank);
        // The new program lands in the highlighted row (5 or 3) of the same bank, not in the row
        // the click picked.
        EXPECT_EQ(nameIn(store->get_prgData(bank, c.row)).trimmed(), "Warm Strings");
        EXPECT_EQ(store->get_prgData(bank, 2), two);
    }
}

TEST_F(PhantomWindow, ProgramRenamedInPlaceInBothModes)
{
    PhanSnd &window = open();
    PhantomProgListClass &list = *window.PCON()->Combo_Prog();
    for (bool phantom : {true, false}) {
        SCOPED_TRACE(phantom);
        if (!phantom)
            window.PCON()->SwitchPhan(false);
        // A snapshot of every bank, to check that a factory rename changes none of them.
        const QList<QByteArray> banks = store->banks();
        PhantomListRows::selectRun(list, 3);
        // A double-click with row 3 selected opens an editor on its name.
        list.Event_DoubleClick();
        EXPECT_EQ(list.Lastrow, 3);
        EXPECT_TRUE(list.isNameEditable(3));
        QLineEdit *editor = list.viewport()->findChild<QLineEdit *>();
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        // The name keeps only its first 20 characters, so the 21st character "U" is dropped.
        QTest::keyClicks(editor, "ABCDEFGHIJKLMNOPQRSTU"); // 21 characters
        EXPECT_EQ(store->PHAN_P[3].Name(), "ABCDEFGHIJKLMNOPQRST");
        if (phantom)
            EXPECT_EQ(nameIn(store->get_prgData(0, 3)), "ABCDEFGHIJKLMNOPQRST");
        else
            EXPECT_EQ(store->banks(), banks);
        QTest::keyClick(editor, Qt::Key_Return);
        // Return closes the editor; the wait allows for it to close later rather than at once.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !list.isNameEditable(3); }, 5000));
        EXPECT_EQ(list.item(3, 1)->text(), "ABCDEFGHIJKLMNOPQRST");
    }
    // A double-click with nothing selected does nothing.
    list.clearSelection();
    list.Event_DoubleClick();
    // With nothing selected, the last edited row stays 3.
    EXPECT_EQ(list.Lastrow, 3);
}

TEST_F(PhantomWindow, CloseBoxDestroysFileCloseHides)
{
    PhanSnd *window = &open();
    press(window->PCON()->But_Factory());
    // FileClose hides the window but keeps it, so it can be shown again in the mode it had.
    EXPECT_TRUE(window->runItem("FileClose"));
    EXPECT_FALSE(window->isVisible());
    // Sending the command brings back the same window, still in factory mode with its factory
    // items hidden.
    ModuleNew::SendCommandMessage(CommandCode::PhantomBanks);
    EXPECT_EQ(PhanSnd::existing(), window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(store->ACTIVE);
    EXPECT_TRUE(window->PCON()->FacList()->isVisible());
    EXPECT_FALSE(window->item("EditPaste")->isVisible());

    QPointer<PhanSnd> closing = window;
    window->close();
    // Closing through the close box destroys the window; the test waits until the guarded pointer
    // clears.
    EXPECT_TRUE(QTest::qWaitFor([&] { return closing.isNull(); }, 5000));
    // The store stays inactive until a window opens again.
    EXPECT_FALSE(store->ACTIVE);
    Menu_Phantom *bar = Menu_Phantom::instance();
    PhanSnd &again = open();
    EXPECT_TRUE(store->ACTIVE);
    // The menu bar outlives its window: the new window reuses the same instance with every item
    // shown again, so factory mode does not carry over.
    EXPECT_EQ(again.menu(), bar);
    EXPECT_TRUE(hiddenNames(*bar).isEmpty());
    EXPECT_EQ(again.item("UserBankBank", 0)->text(), "Bank U 1");
}

#include "app/Screenshots.h"

#include <QApplication>

// Pictures for review: screenshots/phantom-banks-light.png, -dark.png and
// phantom-banks-factory-light.png.
TEST_F(PhantomWindow, Screenshots)
{
    const QPalette light = QApplication::palette();
    QPalette dark = light;
    // A dark palette built from the light one, with only window, text and base colours changed.
    dark.setColor(QPalette::Window, QColor(0x2B, 0x2B, 0x2B));
    dark.setColor(QPalette::WindowText, QColor(0xF0, 0xF0, 0xF0));
    dark.setColor(QPalette::Base, QColor(0x1E, 0x1E, 0x1E));
    dark.setColor(QPalette::Text, QColor(0xF0, 0xF0, 0xF0));
    for (const auto &[look, palette] : {std::pair{"light", light}, std::pair{"dark", dark}}) {
        QApplication::setPalette(palette);
        ModuleNew::SendCommandMessage(CommandCode::PhantomBanks);
        PhanSnd *window = PhanSnd::existing();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        // Bank row 1 and two program rows from row 2 are selected, and a status message is set, so
        // each picture shows a selection and a status line.
        PhantomListRows::selectRun(*window->PCON()->Combo_Bank(), 1);
        PhantomListRows::selectRun(*window->PCON()->Combo_Prog(), 2, 2);
        window->PCON()->Combo_Prog_updateStatus(QStringLiteral("Sent: B1 2"));
        EXPECT_TRUE(saveScreenshot(*window, QStringLiteral("phantom-banks-%1").arg(QLatin1String(look))));
        // Only the light look also gets a factory-mode picture.
        if (QLatin1String(look) == QLatin1String("light")) {
            press(window->PCON()->But_Factory());
            PhantomListRows::selectRun(*window->PCON()->FacList(), 1);
            PhantomListRows::selectRun(*window->PCON()->Combo_Prog(), 5);
            EXPECT_TRUE(saveScreenshot(*window, QStringLiteral("phantom-banks-factory-light")));
        }
        // The window is deleted so that the next pass opens a new one under the new palette.
        delete window;
    }
    QApplication::setPalette(light);
}

#include "controls/drag_Class_Prg.h"

#include <QDrag>
#include <QMimeData>

// The program list as the drag manager sees it: a row dragged onto another exchanges the two,
// two rows dragged within the list change nothing.
TEST_F(PhantomWindow, RowsDraggedWithinTheListExchangePlaces)
{
    PhanSnd &window = open();
    PhantomProgListClass &list = *window.PCON()->Combo_Prog();
    const QByteArray two = store->get_prgData(0, 2);
    const QByteArray five = store->get_prgData(0, 5);
    // Exchanging rows asks nothing.
    drag_Class_Prg manager([](const QString &question) {
        ADD_FAILURE() << question.toStdString();
        return false;
    });
    {
        PhantomListRows::selectRun(list, 2);
        QDrag drag(&list);
        // Row 2 is put into the drag; the target row is the one under the centre of row 5's cell
        // in bank 0.
        ASSERT_TRUE(manager.drag_row_PHAN(list, drag, 2));
        manager.Source_B(0, list.RowAt(list.visualRect(list.model()->index(5, 1)).center()), &list);
        manager.drop_toPhantom(list, *drag.mimeData());
    }
    EXPECT_EQ(store->get_prgData(0, 2), five);
    EXPECT_EQ(store->get_prgData(0, 5), two);
    // Row 2 now holds program 5's image and name.
    EXPECT_EQ(list.item(2, 1)->text().trimmed(), "B0 5");
    {
        // A run of two rows, 2 and 3, is dragged to row 7.
        PhantomListRows::selectRun(list, 2, 2);
        QDrag drag(&list);
        ASSERT_TRUE(manager.drag_row_PHAN(list, drag, 2));
        manager.Source_B(0, 7, &list);
        manager.drop_toPhantom(list, *drag.mimeData());
    }
    EXPECT_EQ(store->get_prgData(0, 2), five);
    // Row 7 still holds program 7 of the bank image bankOf gives for B0, so a multi-row drag
    // within the list leaves both places unchanged.
    EXPECT_EQ(store->get_prgData(0, 7), bankOf("B0", 0).mid(7 * 2048, 2048));
}

#include "controls/Miscellinous.h"
#include "core/app/ProgramDragItem.h"
#include "support/DragInto.h"

namespace {

// The program list with its row drag open to the test (a drag that starts runs until the
// pointer lets go, which an offscreen test cannot do).
class ProgListProbe : public PhantomProgListClass
{
public:
    using PhantomProgListClass::fillRowDrag;
};

} // namespace

// The lists' own drag events: a program dragged over a row of the program list and dropped lands
// through the program drag manager (two rows exchange places); anything else is refused there;
// the bank lists take no program and drag no bank; a row dragged out of the program list is
// filled by the manager, and starts no drag without one.
TEST_F(PhantomWindow, DragsInAndOutOfTheListsGoThroughTheDragManager)
{
    PhanSnd &window = open();
    PhantomProgListClass &list = *window.PCON()->Combo_Prog();
    const QByteArray two = store->get_prgData(0, 2);
    const QByteArray five = store->get_prgData(0, 5);
    // The application-wide drag manager is the one the list's drag events use; like the local one
    // above, it must not ask anything.
    Miscellinous::makeDragManager([](const QString &question) {
        ADD_FAILURE() << question.toStdString();
        return false;
    });
    drag_Class_Prg &manager = *Miscellinous::DRAG_P();
    const QPoint rowFive = list.visualRect(list.model()->index(5, 1)).center();
    {
        PhantomListRows::selectRun(list, 2);
        QDrag drag(&list);
        ASSERT_TRUE(manager.drag_row_PHAN(list, drag, 2));
        // Enter, move and drop are sent at row 5; all three have to be accepted for the exchange
        // to happen.
        const DragInto::Outcome in = DragInto::at(*list.viewport(), rowFive, *drag.mimeData());
        EXPECT_TRUE(in.entered && in.moved && in.droppedIn);
    }
    EXPECT_EQ(store->get_prgData(0, 2), five);
    EXPECT_EQ(store->get_prgData(0, 5), two);
    // After the exchange row 5 shows the program that was in row 2.
    EXPECT_EQ(list.item(5, 1)->text().trimmed(), "B0 2");

    QMimeData text;
    text.setText(QStringLiteral("B0 5"));
    const DragInto::Outcome other = DragInto::at(*list.viewport(), rowFive, text);
    // Data without a program item is refused at the first event and changes nothing.
    EXPECT_FALSE(other.entered || other.moved || other.droppedIn);
    EXPECT_EQ(store->get_prgData(0, 5), two);

    for (PhantomBankListClass *banks : {window.PCON()->Combo_Bank(), window.PCON()->FacList()}) {
        EXPECT_FALSE(banks->dragEnabled());
        EXPECT_FALSE(banks->acceptDrops());
    }

    // A separate list, with its bank table, is bound to the store so that its row drag can be
    // filled without a running drag.
    QWidget owner;
    QTableWidget bankRows(0, 2, &owner);
    auto *probe = new ProgListProbe;
    probe->setParent(&owner);
    store->populate(&bankRows, probe);
    PhantomListRows::selectRun(*probe, 3);
    QDrag out(probe);
    out.setMimeData(new QMimeData);
    // With a manager in place the drag gets a program item tagged as coming from the phantom list.
    ASSERT_TRUE(probe->fillRowDrag(out, 3));
    const std::optional<ProgramDragItem::Item> item = ProgramDragItem::read(*out.mimeData());
    ASSERT_TRUE(item.has_value());
    EXPECT_EQ(item->tag, drag_Class_Prg::TagPhantom);
    // Without a drag manager, filling the row drag fails, so no drag starts.
    Miscellinous::DRAG_P().reset();
    QDrag none(probe);
    none.setMimeData(new QMimeData);
    EXPECT_FALSE(probe->fillRowDrag(none, 3));
}
