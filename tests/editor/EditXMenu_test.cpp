// The main window's menu bar: its structure, the binding of items to commands and the
// Undo and Redo captions.
#include "EditXFixture.h"

#include "controls/MenuBarApp.h"
#include "support/FakeCommandTargets.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QMenu>
#include <QTest>

namespace {

// One line per entry: depth (0 title, 1 item, 2 submenu member), name, caption, shortcut in the
// menu notation ("Cmd", "Shift", "Option", "Control"), index of an array member.
struct Entry
{
    int depth;
    QString name;
    QString caption;
    QString shortcut;
    // Stays -1 for every entry that is not one of the eight bank members; builtBar gives titles -1
    // as well, so only bank members carry 0 to 7.
    int index = -1;
};

// Lists the bar in the same pre-order that builtBar produces: each title, then its items, with a
// submenu's members right after the item that opens them, so the two vectors can be compared index
// by index.
std::vector<Entry> expectedBar()
{
    std::vector<Entry> e;
    auto title = [&](const char *n, const char *c) { e.push_back({0, n, c, {}}); };
    auto item = [&](const char *n, const char *c, const char *k = "") { e.push_back({1, n, c, k}); };
    // Every separator is captioned "-", the same marker collect writes for any separator whatever
    // its text; depth 2 is passed only for separators inside the Receive Bank and Transmit Bank
    // submenus.
    auto sep = [&](const char *n, int depth = 1) { e.push_back({depth, n, QStringLiteral("-"), {}}); };
    auto member = [&](const char *n, const char *c) { e.push_back({2, n, c, {}}); };
    // Adds the eight members of one bank submenu under a single shared name, told apart only by
    // index 0 to 7; for example index 5 gets "Program Bank F-2".
    auto banks = [&](const char *n) {
        const char *captions[] = {"Program Bank U-1", "Program Bank U-2", "Program Bank U-3", "Program Bank U-4",
                                  "Program Bank F-1", "Program Bank F-2", "Program Bank F-3", "Program Bank F-4"};
        for (int i = 0; i < 8; ++i)
            e.push_back({2, n, captions[i], {}, i});
    };
    title("FileMenu", "&File");
    item("FileLoadAllVr2Data", "Load All VER 2 Data");
    item("FileSaveAllVr2Data", "Save All VER 2 Data");
    sep("UntitledSeparator5");
    item("FileLoadSysexFile", "Load Sysex File");
    item("FileSaveAllDataasSysexfile", "Save All Data as Sysex file");
    sep("UntitledSeparator8");
    item("ProgramLoadSingleProgram", "Load Single Program", "Cmd+O");
    item("ProgramSaveSingleProgram", "Save Single Program", "Cmd+S");
    sep("UntitledSeparator");
    item("FileLoadProgramBankTo", "Load Program Bank To");
    // The bank members come straight after their parent item, one level deeper, matching the
    // recursion in collect.
    banks("LoadProgramBankToProgramBank");
    item("FileSaveProgramBank", "Save Program Bank");
    banks("SaveProgramBankProgramBank");
    sep("UntitledSeparator3");
    item("FileProgramBanks", "Program Banks", "Cmd+0");
    item("FileVr208BankManagerLibrarian", "VER 2 Bank Manager/Librarian", "Cmd+L");
    // keyOf turns this into Ctrl+Shift+Alt+L before the comparison.
    item("FilePhantomBanks", "Phantom Program Banks", "Cmd+Shift+Option+L");
    item("FileProgramBankNames", "Program Bank Names");
    sep("UntitledSeparator12");
    item("FileZarezev08toVER2ProgramConverter", "Zarezev '08 to VER2 Program Converter");
    sep("UntitledSeparator20");
    item("FilePreferences", "Preferences", "Cmd+'");
    sep("UntitledSeparator4");
    item("FileQuit", "Quit", "Cmd+Q");

    title("EditMenu", "&Edit");
    item("EditPasteProgram", "Paste Program", "Cmd+V");
    item("EditCopyProgram", "Copy Program", "Cmd+C");
    item("EditWriteProgram", "Write Program", "Cmd+W");
    sep("UntitledSeparator6");
    item("EditUndo", "Undo", "Cmd+Z");
    item("EditRedo", "Redo", "Cmd+Y");
    sep("UntitledSeparator7");
    item("EditCopyLayer", "Copy Layer");
    member("CopyLayerLayerA", "From Layer A");
    member("CopyLayerLayerB", "From Layer B");
    item("EditPasteLayer", "Paste Layer");
    member("PasteLayerToLayerA", "To Layer A");
    member("PasteLayerToLayerB", "To Layer B");
    sep("UntitledSeparator15");
    item("TemplatesLayerTemplates", "Copy Layer from other Programs");
    sep("UntitledSeparator10");
    item("EditRenameProgram", "Rename Program", "Cmd+N");
    item("EditInitializeProgram", "Initialize Program", "Cmd+I");
    sep("UntitledSeparator23");
    item("EditSearch", "Search", "Cmd+F");

    title("MIDImnu", "MIDI");
    item("meuMIDISet", "MIDI Setup", "Cmd+M");
    item("mueMainSet", "Global Settings", "Cmd+9");
    sep("UntitledMenu14");
    item("MIDIReceiveCurrentProgram", "Receive Current Program", "Cmd+R");
    item("MIDITransmitCurrentProgram", "Transmit Current Program", "Cmd+T");
    sep("UntitledMenu13");
    item("MIDIReceiveBank", "Receive Bank");
    member("ReceiveBankProgramBankU1", "Program Bank U-1");
    member("ReceiveBankProgramBankU2", "Program Bank U-2");
    member("ReceiveBankProgramBankU3", "Program Bank U-3");
    member("ReceiveBankProgramBankU4", "Program Bank U-4");
    sep("UntitledSeparator0", 2);
    member("ReceiveBankAllBanks", "All User Banks");
    sep("UntitledSeparator9", 2);
    member("ReceiveBankProgramBankF1", "Program Bank F-1");
    member("ReceiveBankProgramBankF2", "Program Bank F-2");
    member("ReceiveBankProgramBankF3", "Program Bank F-3");
    member("ReceiveBankProgramBankF4", "Program Bank F-4");
    sep("UntitledSeparator16", 2);
    member("ReceiveBankAllFactoryBanks", "All Factory Banks");
    item("MIDITransmitBank", "Transmit Bank");
    member("TransmitBankProgramBankU1", "Program Bank U-1");
    member("TransmitBankProgramBankU2", "Program Bank U-2");
    member("TransmitBankProgramBankU3", "Program Bank U-3");
    member("TransmitBankProgramBankU4", "Program Bank U-4");
    sep("UntitledSeparator1", 2);
    member("TransmitBankAllBanks", "All User Banks");
    sep("UntitledSeparator13", 2);
    member("TransmitBankProgramBankF5", "Program Bank F-1");
    member("TransmitBankProgramBankF6", "Program Bank F-2");
    member("TransmitBankProgramBankF7", "Program Bank F-3");
    member("TransmitBankProgramBankF8", "Program Bank F-4");
    sep("UntitledSeparator14", 2);
    member("TransmitBankAllFactoryBanksCategorized", "All Factory Presets");

    title("ParametersMenu", "Voice");
    item("ParametersOSCCLOCK", "OSC / CLOCK", "Cmd+1");
    item("ParametersAMPLPF", "AMP / LPF", "Cmd+2");
    item("ParametersEFFECTAUX", "EFFECT / AUX", "Cmd+3");
    item("ParametersLFO", "LFO", "Cmd+4");
    item("ParametersMODULATION", "MODULATION", "Cmd+5");
    item("ParametersCONTROLS", "CONTROLS", "Cmd+6");

    title("SequencerMenu", "Sequencer");
    item("ParametersSequencerA", "Show Sequencer A", "Cmd+7");
    item("ParametersSequencerB", "Show Sequencer B", "Cmd+8");
    sep("UntitledSeparator21");
    // The blanks inside the caption are part of the expected text and are compared exactly.
    item("ParametersSequencerOnOff_A", "Sequencer A On/Off  [8]", "F8");
    item("ParametersSequencerBOnOff_B", "Sequencer B On/Off  [9]", "F9");
    item("ParametersSequencerABOnOff", "Sequencer A+B On/Off  [0]");
    sep("UntitledSeparator22");
    item("ParametersArpAOnOff", "Arp A On/Off         [6]", "F6");
    item("ParametersArpBOnOff", "Arp B On/Off         [7]", "F7");

    title("SnapShotMenu", "Snap Shots");
    item("SnapShotAddSnapshot", "Add Snapshot", "Cmd+A");
    item("SnapShotViewSnapShots", "View Snap Shots", "Cmd+Shift+Option+A");

    title("SoundGeneratorsMenu", "Sound Generators");
    item("OptionsProgramGenetics", "Program Genetics", "Cmd+Shift+G");
    item("OptionsMorpher", "Morpher", "Cmd+Shift+M");
    sep("UntitledSeparator11");
    // Control becomes Meta in keyOf, so this compares as Ctrl+Shift+Meta+P.
    item("SoundGeneratorsPatchMaker", "Patch Maker", "Cmd+Shift+Control+P");

    title("TemplatesMenu", "Templates");
    item("FileArpTemplates", "Arp Templates");
    item("FileFilterTemplates", "Filter Templates");
    sep("UntitledSeparator17");
    item("TemplatesGatedSequencerTemplates", "Gated Sequencer Templates");
    item("TemplatesPolySequencerTemplates", "Poly Sequencer Templates");
    sep("UntitledSeparator18");
    item("TemplatesLayerTempl", "Layer Templates");
    sep("UntitledSeparator19");
    item("TemplatesEffectTemplates", "Effect Templates");

    title("OptionMenu", "Options");
    item("DisplayFullScreen", "Full Screen (Esc Key to exit)");
    sep("UntitledSeparator2");
    item("OptionsVPiano", "V-Piano", "Cmd+P");
    item("OptionsMousePad", "X-Y Pad", "Cmd+Shift+P");

    title("HelpMenu", "Help");
    item("AppleAbout", "About");
    item("HelpHelpOnLine", "Help On Line");
    return e;
}

// The menu notation in Qt's portable form: the command key is Ctrl, option Alt, control Meta.
QKeySequence keyOf(QString shortcut)
{
    // No replacement produces a later search word, so the order is harmless; for example
    // "Cmd+Shift+Control+P" becomes "Ctrl+Shift+Meta+P". An empty shortcut stays empty and gives
    // an empty sequence, equal to that of an item without a key.
    shortcut.replace(QStringLiteral("Cmd"), QStringLiteral("Ctrl"));
    shortcut.replace(QStringLiteral("Option"), QStringLiteral("Alt"));
    shortcut.replace(QStringLiteral("Control"), QStringLiteral("Meta"));
    // PortableText reads the English modifier names the same way on every platform, so the
    // comparison does not depend on native key naming.
    return QKeySequence(shortcut, QKeySequence::PortableText);
}

// Appends each action of the menu in its order, separators as "-" and shortcuts as portable text,
// and descends into a submenu right after the entry of the item that owns it, so nesting is
// recorded as depth.
void collect(QMenu *menu, int depth, std::vector<Entry> &out)
{
    for (QAction *a : menu->actions()) {
        out.push_back({depth, a->objectName(), a->isSeparator() ? QStringLiteral("-") : a->text(),
                       a->shortcut().toString(QKeySequence::PortableText), a->property("index").toInt()});
        // menu() is non-null only for an item that opens a submenu, so the recursion stops at leaf
        // items.
        if (a->menu())
            collect(a->menu(), depth + 1, out);
    }
}

// Emits each top-level title at depth 0 with no shortcut and index -1, then its menu's contents at
// depth 1; every action on the bar is expected to carry a menu, since it is passed on unchecked.
std::vector<Entry> builtBar(QMenuBar *bar)
{
    std::vector<Entry> out;
    for (QAction *a : bar->actions()) {
        out.push_back({0, a->objectName(), a->text(), {}, -1});
        collect(a->menu(), 1, out);
    }
    return out;
}

} // namespace

using EditXMenu = EditXFixture;

TEST_F(EditXMenu, TheBarHoldsTheTenMenusWithEveryItemInOrder)
{
    openWindow();
    const std::vector<Entry> expected = expectedBar();
    const std::vector<Entry> built = builtBar(window->menu());
    // Checking the size first with ASSERT stops the test before the loop could index past the end
    // of built.
    ASSERT_EQ(built.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const Entry &e = expected[i];
        const Entry &b = built[i];
        // The messages carry the position and name so the first entry where the bars diverge can
        // be found.
        EXPECT_EQ(b.depth, e.depth) << i << " " << qPrintable(e.name);
        EXPECT_EQ(b.name, e.name) << i;
        EXPECT_EQ(b.caption, e.caption) << qPrintable(e.name);
        // Both sides are compared as key sequences rather than strings, so equivalent spellings of
        // one shortcut still match.
        EXPECT_EQ(QKeySequence(b.shortcut, QKeySequence::PortableText), keyOf(e.shortcut)) << qPrintable(e.name);
        EXPECT_EQ(b.index, e.index) << qPrintable(e.name);
    }
    // 10 titles; 128 items below them: 95 commands, 27 separators, 6 submenu parents.
    int titles = 0, separators = 0, submenus = 0;
    for (const Entry &b : built) {
        titles += b.depth == 0;
        separators += b.caption == QLatin1String("-");
    }
    // findChildren walks all descendant actions; an action counts only when its menu's parent is
    // something other than the bar, and the six expected are the two bank items, Copy Layer, Paste
    // Layer, Receive Bank and Transmit Bank.
    for (QAction *a : window->menu()->findChildren<QAction *>())
        submenus += a->menu() && a->menu()->parent() != window->menu();
    EXPECT_EQ(titles, 10);
    EXPECT_EQ(int(built.size()) - titles, 128);
    EXPECT_EQ(separators, 27);
    EXPECT_EQ(submenus, 6);
    // 128 entries minus 27 separators minus 6 submenu parents gives 95, so commandItems matches a
    // list without separators or submenu parents that holds each bank member separately.
    EXPECT_EQ(window->menu()->commandItems().size(), 95);
}

TEST_F(EditXMenu, ConnectedItemsAreEnabledTheOthersGreyed)
{
    openWindow();
    // Only items bound to a command are expected enabled; "SaveProgramBankProgramBank" is shared
    // by eight members, so this one entry covers all of them, while the eight
    // "LoadProgramBankToProgramBank" members stay greyed here.
    const QStringList connected = {
        "FileSaveAllVr2Data", "FileSaveAllDataasSysexfile",
        "ProgramLoadSingleProgram", "ProgramSaveSingleProgram",
        "SaveProgramBankProgramBank", "FileProgramBanks", "FilePreferences", "FileQuit", "EditUndo", "EditRedo",
        "EditPasteProgram", "EditCopyProgram", "EditWriteProgram", "CopyLayerLayerA", "CopyLayerLayerB",
        "PasteLayerToLayerA", "PasteLayerToLayerB", "EditRenameProgram", "EditInitializeProgram",
        "mueMainSet", "MIDIReceiveCurrentProgram", "MIDITransmitCurrentProgram", "ParametersOSCCLOCK", "ParametersAMPLPF",
        "ParametersEFFECTAUX", "ParametersLFO", "ParametersMODULATION", "ParametersCONTROLS", "DisplayFullScreen",
        "SnapShotAddSnapshot", "SnapShotViewSnapShots", "OptionsMorpher", "OptionsProgramGenetics",
        "AppleAbout",
        "ParametersSequencerOnOff_A", "ParametersSequencerBOnOff_B",
        "ParametersSequencerABOnOff", "ParametersArpAOnOff", "ParametersArpBOnOff",
    };
    // Every command item is checked both ways: enabled when listed, greyed when not.
    for (QAction *item : window->menu()->commandItems())
        EXPECT_EQ(item->isEnabled(), connected.contains(item->objectName())) << qPrintable(item->objectName());
    // A command bound later enables its item; names are compared without letter case.
    window->bindCommand(QStringLiteral("editsearch"), [] { return true; });
    // The item is looked up under its exact name after the binding under the lowercase one.
    EXPECT_TRUE(window->menu()->item(QStringLiteral("EditSearch"))->isEnabled());
}

TEST_F(EditXMenu, AChoiceRunsTheCommandBoundUnderItsName)
{
    openWindow();
    // The bound name differs in letter case from the item's.
    QStringList ran;
    // Returning true reports the command as handled.
    window->bindCommand(QStringLiteral("FileLoadAllvr2Data"), [&ran] { ran << "load all"; return true; });
    // An indexed command receives the index of the member chosen, so one binding serves all eight
    // members.
    window->bindIndexedCommand(QStringLiteral("LoadProgramBankToProgramBank"), [&ran](int i) { ran << QString::number(i); return false; });
    window->menu()->item(QStringLiteral("FileLoadAllVr2Data"))->trigger();
    // item with an index picks that array member; index 5 is "Program Bank F-2" in the expected
    // bar, and its run records "5".
    window->menu()->item(QStringLiteral("LoadProgramBankToProgramBank"), 5)->trigger();
    window->menu()->item(QStringLiteral("LoadProgramBankToProgramBank"), 0)->trigger();
    // One run is recorded per trigger, in trigger order.
    EXPECT_EQ(ran, (QStringList{"load all", "5", "0"}));

    // A focused container's command runs first; when it reports not handled the window's runs.
    window->SndMut()->setFocusPolicy(Qt::StrongFocus);
    window->SndMut()->setVisible(true);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    window->SndMut()->setFocus();
    // The container's handler returns false, so the window's handler bound above must still run
    // after it.
    window->bindContainerCommand(window->SndMut(), QStringLiteral("FileLoadAllvr2Data"), [&ran] { ran << "view"; return false; });
    // Cleared after the binding so only the next run is recorded.
    ran.clear();
    ASSERT_EQ(QApplication::focusWidget(), window->SndMut());
    // Runs the command by name, without an action, so only the focus path is exercised.
    window->runMenuCommand(QStringLiteral("FileLoadAllVr2Data"));
    EXPECT_EQ(ran, (QStringList{"view", "load all"}));
}

TEST_F(EditXMenu, UndoOnTheMainBarRunsTheWindowsCommandOnly)
{
    openWindow();
    int appUndos = 0;
    // The application-level Undo handler only counts calls; it has to stay at zero when the bar's
    // Undo runs.
    MenuBarApp::instance().setHandler(QStringLiteral("EditUndo"), [&appUndos] { ++appUndos; });
    const QByteArray before = Declaration_Module::EVL_EDIT().image();
    // The undo step is added before byte 10 changes, and Undo is expected to restore the image
    // taken above, so the step holds the earlier state.
    newUpdateModule::UNDO_PARAM().Add_Data(QStringLiteral("Test Step"));
    Declaration_Module::EVL_EDIT().setByteAt(10, char(Declaration_Module::EVL_EDIT().image().at(10) + 1));
    EXPECT_EQ(window->EditUndo()->text(), QStringLiteral("Undo Test Step"));
    window->menu()->item(QStringLiteral("EditUndo"))->trigger();
    EXPECT_EQ(Declaration_Module::EVL_EDIT().image(), before);
    EXPECT_EQ(appUndos, 0);
    // With the only step undone, the caption keeps "Undo " with its trailing blank and no step
    // name, and the step moves to Redo.
    EXPECT_EQ(window->EditUndo()->text(), QStringLiteral("Undo "));
    EXPECT_EQ(window->EditRedo()->text(), QStringLiteral("Redo Test Step"));
    window->menu()->item(QStringLiteral("EditRedo"))->trigger();
    // Redo applies the change again, so the image differs from the saved one.
    EXPECT_NE(Declaration_Module::EVL_EDIT().image(), before);
    // The captions keep their blanks exactly.
    newUpdateModule::UNDO_PARAM().ResetTotal();
    EXPECT_EQ(window->EditUndo()->text(), QStringLiteral("Can't Undo "));
    EXPECT_EQ(window->EditRedo()->text(), QStringLiteral("Can't Redo "));
    // Removes the handler, whose lambda refers to a local of this test that ends here.
    MenuBarApp::instance().setHandler(QStringLiteral("EditUndo"), {});
}

TEST_F(EditXMenu, TheVoiceItemsChooseThePages)
{
    AppCommandTargets targets(TimerService::qt()); // the views are switched through them
    openWindow();
    // Starting on the Morpher view makes the switch to Voice observable.
    V2_FunctionsModule::OrganizeEdit(MainView::Morpher);
    window->menu()->item(QStringLiteral("ParametersLFO"))->trigger();
    EXPECT_EQ(V2_FunctionsModule::Display_Type(), MainView::Voice);
    EXPECT_EQ(Ver_2_Module::GrpLeft()[6], Ver_2_Module::GrpWidth[15]); // LFO first after the LCD
    EXPECT_EQ(Ver_2_Module::GrpLeft()[4], -1000);
}

TEST_F(EditXMenu, FullScreenHidesTheBarAndEscBringsItBack)
{
    openWindow();
    window->menu()->item(QStringLiteral("DisplayFullScreen"))->trigger();
    EXPECT_TRUE(window->isFullScreen());
    EXPECT_FALSE(window->menuBar()->isVisible());
    // Event_KeyDown returns false for Esc, so the key is not taken, though full screen ends and
    // the bar shows again.
    EXPECT_FALSE(window->Event_KeyDown(Qt::Key_Escape, {}, QStringLiteral("\x1b")));
    EXPECT_FALSE(window->isFullScreen());
    EXPECT_TRUE(window->menuBar()->isVisible());
    // Esc outside full screen changes nothing and is not taken either.
    EXPECT_FALSE(window->Event_KeyDown(Qt::Key_Escape, {}, QStringLiteral("\x1b")));
    EXPECT_TRUE(window->menuBar()->isVisible());
}

TEST_F(EditXMenu, KeysOtherThanHomeAndEscGoToTheShortcutsAndAreTaken)
{
    openWindow();
    QList<int> passed;
    // The hook records each key passed to it and answers false; the window still reports those
    // keys as taken.
    window->isShortcut = [&passed](int key, Qt::KeyboardModifiers, const QString &) {
        passed << key;
        return false;
    };
    // Home returns false and never reaches the hook, as the recorded list shows.
    EXPECT_FALSE(window->Event_KeyDown(Qt::Key_Home, {}, {}));
    EXPECT_TRUE(window->Event_KeyDown(Qt::Key_8, {}, QStringLiteral("8")));
    EXPECT_TRUE(window->Event_KeyDown(Qt::Key_Q, {}, QStringLiteral("q")));
    EXPECT_EQ(passed, (QList<int>{Qt::Key_8, Qt::Key_Q}));
    // A mouse press on the display at 10, 10 is not taken either.
    EXPECT_FALSE(window->DSPL_MouseDown(10, 10));
}

TEST_F(EditXMenu, AnItemsKeyWorksWhileTheWindowIsInFront)
{
    AppCommandTargets targets(TimerService::qt()); // the views are switched through them
    openWindow();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    // Starting from the bank view makes the change to Voice visible.
    V2_FunctionsModule::OrganizeEdit(MainView::Banks);
    // A real key event has to reach the item's shortcut, which needs the window made active above;
    // ControlModifier is Ctrl, the key keyOf maps Cmd to, so this is the "Cmd+3" of EFFECT / AUX.
    QTest::keyClick(window, Qt::Key_3, Qt::ControlModifier);
    EXPECT_EQ(V2_FunctionsModule::Display_Type(), MainView::Voice);
    EXPECT_EQ(Ver_2_Module::GrpLeft()[5], Ver_2_Module::GrpWidth[15]); // EFFECT first after the LCD
    EXPECT_EQ(Ver_2_Module::GrpLeft()[1], -1000);
}

TEST_F(EditXMenu, MidiSetupItemOpensTheWindowThroughTheWindowTargets)
{
    int opened = 0;
    // The fake targets exist before the window opens; their showMidiSetup callback only counts
    // calls.
    FakeCommandTargets targets;
    targets.showMidiSetup = [&opened] { ++opened; };
    openWindow();
    QAction *item = window->menu()->item(QStringLiteral("meuMIDISet"));
    ASSERT_NE(item, nullptr);
    // Unlike in the enabled-items test, where meuMIDISet is not listed and so is expected greyed,
    // the item here is expected enabled with the fake targets present.
    EXPECT_TRUE(item->isEnabled());
    item->trigger();
    EXPECT_EQ(opened, 1);
}
