// The File and MIDI menus: which items wait greyed for a later window, what each command calls
// with which arguments, and whether it reports the choice handled; the keys Ctrl+O and Ctrl+0.
#include "EditXFixture.h"

#include "controls/MesQ.h"
#include "app/PrefWin.h"
#include "controls/YesNoBox.h"
#include "support/FakeCommandTargets.h"
#include "core/app/Key_Piano_Module.h"
#include "support/FakeFileServices.h"
#include "core/files/ScriptedDialogs.h"
#include "core/midi/MidiSenders.h"

#include <QAction>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <optional>

namespace {

// What a command did, in order: a target's call, a file dialog's title, a question, or the
// bytes that went to the instrument.
struct Row
{
    // The menu item's object name, looked up together with index.
    const char *name;
    int index;          // -1 outside the item arrays
    bool waits;         // greyed until a test target is installed
    // The expected result of took() for this command, in its order: file dialogs, recorded calls
    // and questions, a view change, the preferences window, then what was sent.
    QStringList calls;
    // The value runMenuCommand must return for this item.
    bool handled;
};

// googletest finds this PrintTo for PrintToString, so a failing row is named as, for example,
// "SaveProgramBankProgramBank[3]".
void PrintTo(const Row &row, std::ostream *os)
{
    *os << row.name;
    if (row.index >= 0)
        *os << "[" << row.index << "]";
}

// Lists every File and MIDI item with its expected calls. The eight bank load and save items share
// one name each and are told apart by index 0 to 7.
std::vector<Row> rows()
{
    // Both ProgramSaveSingleProgram and MIDIReceiveCurrentProgram send these same bytes.
    const QString sendEditBufferRequest = QStringLiteral("sent F0 01 2F 06 F7");
    std::vector<Row> r = {
        {"FileLoadAllVr2Data", -1, true, {"open: Load VER 2 All Banks Data"}, true},
        {"FileSaveAllVr2Data", -1, false, {"save: Save VER 2 All Banks Data As"}, true},
        {"FileLoadSysexFile", -1, true, {"open: Load Raw Sysex Data"}, true},
        {"FileSaveAllDataasSysexfile", -1, false, {"save: Save Raw Sysex Data As"}, true},
        {"ProgramLoadSingleProgram", -1, false, {"open: Load VER 2 Program"}, false},
        {"ProgramSaveSingleProgram", -1, false, {sendEditBufferRequest}, false},
        {"FileProgramBanks", -1, false, {"view 1"}, true},
        {"FileVr208BankManagerLibrarian", -1, true, {"bank manager"}, true},
        {"FilePhantomBanks", -1, true, {"phantom banks"}, true},
        {"FileProgramBankNames", -1, true, {"bank names"}, true},
        {"FileZarezev08toVER2ProgramConverter", -1, true, {"importer"}, true},
        {"FilePreferences", -1, false, {"Preferences window"}, true},
        {"FileQuit", -1, false, {"question: Are you sure you want to exit?"}, false},
        {"meuMIDISet", -1, true, {"MIDI setup"}, false},
        {"mueMainSet", -1, false, {"view 6", "sent F0 01 2F 0E F7"}, false},
        {"MIDIReceiveCurrentProgram", -1, false, {sendEditBufferRequest}, false},
        {"MIDITransmitCurrentProgram", -1, false, {"sent a dump of 2344 bytes"}, false},
        {"ReceiveBankProgramBankU1", -1, true, {"receive 1"}, true},
        {"ReceiveBankProgramBankU2", -1, true, {"receive 2"}, true},
        {"ReceiveBankProgramBankU3", -1, true, {"receive 3"}, true},
        {"ReceiveBankProgramBankU4", -1, true, {"receive 4"}, true},
        {"ReceiveBankAllBanks", -1, true, {"receive 11"}, false},
        {"ReceiveBankProgramBankF1", -1, true, {"receive 5"}, true},
        {"ReceiveBankProgramBankF2", -1, true, {"receive 6"}, true},
        {"ReceiveBankProgramBankF3", -1, true, {"receive 7"}, true},
        {"ReceiveBankProgramBankF4", -1, true, {"receive 8"}, true},
        {"ReceiveBankAllFactoryBanks", -1, true, {"receive 12"}, true},
        {"TransmitBankProgramBankU1", -1, true, {"transmit 0"}, true},
        {"TransmitBankProgramBankU2", -1, true, {"transmit 1"}, true},
        {"TransmitBankProgramBankU3", -1, true, {"transmit 2"}, true},
        {"TransmitBankProgramBankU4", -1, true, {"transmit 3"}, true},
        {"TransmitBankAllBanks", -1, true, {"transmit all user"}, true},
        {"TransmitBankProgramBankF5", -1, true, {"transmit 4"}, true},
        {"TransmitBankProgramBankF6", -1, true, {"transmit 5"}, true},
        {"TransmitBankProgramBankF7", -1, true, {"transmit 6"}, true},
        {"TransmitBankProgramBankF8", -1, true, {"transmit 7"}, true},
        {"TransmitBankAllFactoryBanksCategorized", -1, true,
         {"question: Factory Programs F-1 to F-4 will be replaced with categorized factory programs.",
          "transmit categorized"},
         true},
    };
    // The suggested save name follows the index, so index 4 suggests "VER 2 Bank F1".
    const char *bankNames[] = {"U1", "U2", "U3", "U4", "F1", "F2", "F3", "F4"};
    for (int i = 0; i < 8; ++i) {
        r.push_back({"LoadProgramBankToProgramBank", i, true, {"open: Load VER 2 Program Bank"}, false});
        r.push_back({"SaveProgramBankProgramBank", i, false,
                     {QStringLiteral("save: Save VER 2 Program Bank as VER 2 Bank %1").arg(QLatin1String(bankNames[i]))},
                     false});
    }
    return r;
}

class EditXFileMidiMenus : public EditXFixture
{
protected:
    void SetUp() override
    {
        EditXFixture::SetUp();
        // Complete banks, so that every bank can be saved.
        for (int bank = 0; bank < 8; ++bank)
            for (int program = 0; program < 128; ++program)
                Declaration_Module::V2_PROG()[size_t(bank)][size_t(program)].INITIALIZE();
        // The yes/no hook records the question and answers No, so FileQuit records only its
        // question and reports the choice not handled.
        App::setYesNoHook([this](QMessageBox &box) {
            calls << QStringLiteral("question: ") + box.text();
            box.button(QMessageBox::No)->click();
        });
        // Records the question and the captions of the buttons visible within the box, then clicks
        // mokAnswer. isVisibleTo judges each button relative to the box, so the check does not
        // depend on the box being on screen.
        ZZZZZ::setMOKBoxHook([this](MesQ &box) {
            calls << QStringLiteral("question: ") + box.label()->text();
            mokButtons.clear();
            for (int b = 0; b < 3; ++b)
                if (box.cmdOK(b)->isVisibleTo(&box))
                    mokButtons << box.cmdOK(b)->text();
            box.cmdOK(mokAnswer)->click();
        });
    }

    void TearDown() override
    {
        targets.reset();
        App::setYesNoHook({});
        ZZZZZ::setMOKBoxHook({});
        // The preferences window is deleted so the next test starts without one.
        delete PrefWin::instance();
        EditXFixture::TearDown();
    }

    // Test targets in the places of the windows still to come.
    void installTargets()
    {
        installWindowTargets();
        // The file services are emplaced only here, so the loaders are reachable only in tests
        // that install the targets.
        services.emplace();
        services->onLoadBanksToBanks = [this](const QByteArray &, const QString &, int) { calls << "bank loader"; };
        services->onLoadSysexToBanks = [this](const auto &, const QString &, int) { calls << "sysex loader"; };
    }

    // The window targets as test targets that note their calls.
    void installWindowTargets()
    {
        targets = std::make_unique<FakeCommandTargets>();
        FakeCommandTargets &t = *targets;
        // The views are the main window's own.
        t.organizeEdit = [](MainView view) { V2_FunctionsModule::OrganizeEdit(view); };
        t.showBankManager = [this] { calls << QStringLiteral("bank manager"); };
        t.showPhantomBanks = [this] { calls << QStringLiteral("phantom banks"); };
        t.showBankNames = [this] { calls << QStringLiteral("bank names"); };
        // The real preferences window is shown, and took() reports it by its visibility.
        t.showPreferences = [] { PrefWin::showPreferences(); };
        t.showZ08Importer = [this] { calls << QStringLiteral("importer"); };
        t.receiveBank = [this](ReceiveKind type) { calls << QStringLiteral("receive %1").arg(int(type)); };
        t.transmitBank = [this](int bank) { calls << QStringLiteral("transmit %1").arg(bank); };
        t.transmitAllUser = [this] { calls << QStringLiteral("transmit all user"); };
        t.transmitAllFactoryCategorized = [this] { calls << QStringLiteral("transmit categorized"); };
        t.showMidiSetup = [this] { calls << QStringLiteral("MIDI setup"); };
    }

    // The calls of the last command, with its dialogs, its view change and what it sent.
    QStringList took(MainView viewBefore)
    {
        // Builds the lines in a fixed order. Dialogs come first, each as "open: " or "save: " plus
        // its title and any suggested name; then calls, view, preferences and bytes.
        QStringList all;
        for (const ScriptedDialogs::Asked &a : dialogs.asked) {
            QString text = (a.save ? QStringLiteral("save: ") : QStringLiteral("open: ")) + a.title;
            if (!a.suggestedName.isEmpty())
                text += QStringLiteral(" as ") + a.suggestedName;
            all << text;
        }
        all << calls;
        // A command that leaves the view unchanged adds nothing. FileProgramBanks chosen from the
        // voice view adds "view 1".
        if (V2_FunctionsModule::Display_Type() != viewBefore)
            all << QStringLiteral("view %1").arg(int(V2_FunctionsModule::Display_Type()));
        if (PrefWin::instance() && PrefWin::instance()->isVisible())
            all << QStringLiteral("Preferences window");
        const QByteArray sent = output.bytes();
        // A send of more than 16 bytes is reported only by its length, such as the 2344-byte
        // program dump. Shorter sends appear as upper-case hex pairs separated by spaces.
        if (sent.size() > 16)
            all << QStringLiteral("sent a dump of %1 bytes").arg(sent.size());
        else if (!sent.isEmpty())
            all << QStringLiteral("sent ") + QString::fromLatin1(sent.toHex(' ').toUpper());
        return all;
    }

    void forget()
    {
        // Clears everything took() reads, so the next command's result holds only its own effects.
        dialogs.asked.clear();
        calls.clear();
        output.clear();
        delete PrefWin::instance();
    }

    ScriptedDialogs dialogs;
    std::optional<FakeFileServices> services; // installed with the test targets
    QStringList calls;
    QStringList mokButtons;
    std::unique_ptr<FakeCommandTargets> targets;
    int mokAnswer = 1; // "&OK"
};

} // namespace

TEST_F(EditXFileMidiMenus, ItemsOfLaterWindowsWaitGreyedWithoutTheirTargets)
{
    openWindow();
    for (const Row &row : rows()) {
        SCOPED_TRACE(::testing::PrintToString(row));
        QAction *item = window->menu()->item(QString::fromLatin1(row.name), row.index);
        ASSERT_NE(item, nullptr);
        // An item is enabled exactly when its row does not wait.
        EXPECT_EQ(item->isEnabled(), !row.waits);
        // Program Banks and Global Settings wait for views whose real panels are there.
        const QString name = QString::fromLatin1(row.name);
        // The two view items have a non-empty waitsOn even though they are enabled. For every
        // other item, waitsOn is non-empty exactly when the item is greyed.
        const bool view = name == QLatin1String("FileProgramBanks") || name == QLatin1String("mueMainSet");
        EXPECT_EQ(window->waitsOn(name).isEmpty(), !row.waits && !view);
    }
    // A greyed item's choice runs nothing.
    EXPECT_FALSE(window->runMenuCommand(QStringLiteral("FileVr208BankManagerLibrarian")));
    EXPECT_TRUE(calls.isEmpty());
}

TEST_F(EditXFileMidiMenus, EveryCommandCallsItsServiceAndReportsAsTheTableSays)
{
    installTargets();
    openWindow();
    for (const Row &row : rows()) {
        SCOPED_TRACE(::testing::PrintToString(row));
        QAction *item = window->menu()->item(QString::fromLatin1(row.name), row.index);
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(item->isEnabled());
        // The voice view before each command, so that the view commands change it.
        V2_FunctionsModule::OrganizeEdit(MainView::Voice);
        // Cleared before each row, so took() sees only this command's effects.
        forget();
        const bool handled = window->runMenuCommand(QString::fromLatin1(row.name), row.index);
        EXPECT_EQ(took(MainView::Voice), row.calls);
        // handled is checked separately from the calls, because several rows call their target yet
        // report the choice not handled.
        EXPECT_EQ(handled, row.handled);
    }
}

TEST_F(EditXFileMidiMenus, ChosenByItsItemACommandRunsOnce)
{
    installTargets();
    openWindow();
    // Items triggered from the menu run the same commands as runMenuCommand. Two calls and one
    // dialog show that none of them ran twice.
    window->menu()->item(QStringLiteral("ReceiveBankAllFactoryBanks"))->trigger();
    window->menu()->item(QStringLiteral("TransmitBankProgramBankF5"))->trigger();
    // Index 5 picks the sixth bank's load item, which opens a file dialog rather than calling a
    // target.
    window->menu()->item(QStringLiteral("LoadProgramBankToProgramBank"), 5)->trigger();
    EXPECT_EQ(calls, (QStringList{"receive 12", "transmit 4"}));
    ASSERT_EQ(dialogs.asked.size(), 1);
    EXPECT_EQ(dialogs.asked[0].title, QStringLiteral("Load VER 2 Program Bank"));
}

TEST_F(EditXFileMidiMenus, AllFactoryPresetsAnsweredCancelCallsNothingFurther)
{
    installTargets();
    openWindow();
    mokAnswer = 0; // "&Cancel"
    // Cancel still reports the choice handled, but records only the question and sends nothing.
    EXPECT_TRUE(window->runMenuCommand(QStringLiteral("TransmitBankAllFactoryBanksCategorized")));
    EXPECT_EQ(calls, QStringList{"question: Factory Programs F-1 to F-4 will be replaced with categorized factory programs."});
    // The question offers only "&Cancel" and "&OK".
    EXPECT_EQ(mokButtons, (QStringList{"&Cancel", "&OK"}));
    EXPECT_TRUE(output.bytes().isEmpty());
}

TEST_F(EditXFileMidiMenus, GlobalSettingsChosenAgainAsksNothing)
{
    // The app's own targets live only for this test, on the stack.
    AppCommandTargets targets(TimerService::qt()); // the views are switched through them
    openWindow();
    // The first choice switches to the Globals view and sends one five-byte request. The second,
    // made while that view already shows, sends nothing.
    window->runMenuCommand(QStringLiteral("mueMainSet"));
    EXPECT_EQ(output.bytes(), QByteArray::fromHex("F0012F0EF7"));
    output.clear();
    window->runMenuCommand(QStringLiteral("mueMainSet"));
    EXPECT_TRUE(output.bytes().isEmpty());
    EXPECT_EQ(V2_FunctionsModule::Display_Type(), MainView::Globals);
}

TEST_F(EditXFileMidiMenus, CtrlOAndCtrlZeroEachRunTheirOwnItem)
{
    openWindow();
    window->activateWindow();
    // Key clicks reach the window's shortcuts only once it is active and has focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    window->setFocus();
    // Ctrl+O opens the single-program load dialog and leaves the view as it was; Ctrl+0 then
    // switches to the banks view without a dialog.
    QTest::keyClick(window, Qt::Key_O, Qt::ControlModifier);
    ASSERT_EQ(dialogs.asked.size(), 1);
    EXPECT_EQ(dialogs.asked[0].title, QStringLiteral("Load VER 2 Program"));
    EXPECT_EQ(V2_FunctionsModule::Display_Type(), MainView::Voice);

    dialogs.asked.clear();
    QTest::keyClick(window, Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(V2_FunctionsModule::Display_Type(), MainView::Banks);
    EXPECT_TRUE(dialogs.asked.isEmpty());
    // Neither key reached the keyboard shortcuts: "0" would have switched both sequencers.
    EXPECT_TRUE(output.bytes().isEmpty());
}

TEST_F(EditXFileMidiMenus, TheKeyOfAGreyedItemDoesNothing)
{
    // "VER 2 Bank Manager/Librarian" (Ctrl+L) and "MIDI Setup" (Ctrl+M) wait for their windows.
    openWindow();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    window->setFocus();
    // The piano octave is noted so the test can show that the keyboard handling took none of these
    // keys.
    const qint64 octave = Key_Piano_Module::octave();
    QTest::keyClick(window, Qt::Key_L, Qt::ControlModifier);
    QTest::keyClick(window, Qt::Key_M, Qt::ControlModifier);
    // The same letter with Shift and Alt added must not trigger the greyed item either.
    QTest::keyClick(window, Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_TRUE(output.bytes().isEmpty());
    EXPECT_EQ(Key_Piano_Module::octave(), octave);

    // Once the window's target is there, the same key reaches it.
    installWindowTargets();
    // bindWaitingItems re-checks the waiting items now that their targets exist. Ctrl+L then
    // reaches the bank manager target.
    window->bindWaitingItems();
    QTest::keyClick(window, Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(calls, QStringList{"bank manager"});
}
