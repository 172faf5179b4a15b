/*
 * Builds the main window's menu bar as data. Each menu has a helper that returns its items, and
 * menus() gathers the ten helpers' results into a function-local static table on the first call.
 * The public makers fill an Item: separator is a command whose caption is "-", submenu is a
 * command that also holds children, and roleItem adds a platform role. The File menu's two bank
 * submenus are item arrays, made by bankArray as eight items that share one name, so only their
 * index 0-7 tells them apart.
 */
#include "core/app/MenuEdit_Items.h"

namespace MenuEdit_Items {

namespace {

// Makes a command that the platform may move out of its menu: a Preferences, About or Quit item.
Item roleItem(const char *name, const char *caption, const char *key, Role role)
{
    Item item = command(name, caption, key);
    item.role = role;
    return item;
}

// The eight members of a bank item array: user banks U-1 to U-4, then factory banks F-1 to F-4.
std::vector<Item> bankArray(const char *name)
{
    std::vector<Item> items;
    // Index i runs from 0 to 7. When i < 4 the caption is U-(i+1), so 0 gives U-1 and 3 gives U-4.
    // From 4 on it is F-(i-3), so 4 gives F-1 and 7 gives F-4.
    for (int i = 0; i < 8; ++i) {
        const QString caption = i < 4 ? QStringLiteral("Program Bank U-%1").arg(i + 1)
                                      : QStringLiteral("Program Bank F-%1").arg(i - 3);
        // Every member gets the same name and no key; only the caption and the index differ, so
        // the name alone cannot tell which bank was chosen.
        items.push_back(command(name, caption, "", i));
    }
    return items;
}

// Preferences and Quit carry roles, so the platform may place them outside the File menu.
std::vector<Item> fileItems()
{
    // Each call builds a new vector; menus() calls this helper only once, while its static table
    // is first built.
    return {
        command("FileLoadAllVr2Data", "Load All VER 2 Data"),
        command("FileSaveAllVr2Data", "Save All VER 2 Data"),
        separator("UntitledSeparator5"),
        command("FileLoadSysexFile", "Load Sysex File"),
        command("FileSaveAllDataasSysexfile", "Save All Data as Sysex file"),
        separator("UntitledSeparator8"),
        // Not Ctrl+0, which "Program Banks" carries: Qt runs neither item of a key that two share.
        command("ProgramLoadSingleProgram", "Load Single Program", "Ctrl+O"),
        command("ProgramSaveSingleProgram", "Save Single Program", "Ctrl+S"),
        separator("UntitledSeparator"),
        submenu("FileLoadProgramBankTo", "Load Program Bank To", bankArray("LoadProgramBankToProgramBank")),
        submenu("FileSaveProgramBank", "Save Program Bank", bankArray("SaveProgramBankProgramBank")),
        separator("UntitledSeparator3"),
        command("FileProgramBanks", "Program Banks", "Ctrl+0"),
        command("FileVr208BankManagerLibrarian", "VER 2 Bank Manager/Librarian", "Ctrl+L"),
        command("FilePhantomBanks", "Phantom Program Banks", "Ctrl+Shift+Alt+L"),
        command("FileProgramBankNames", "Program Bank Names"),
        separator("UntitledSeparator12"),
        command("FileZarezev08toVER2ProgramConverter", "Zarezev '08 to VER2 Program Converter"),
        separator("UntitledSeparator20"),
        roleItem("FilePreferences", "Preferences", "Ctrl+'", Role::Preferences),
        separator("UntitledSeparator4"),
        roleItem("FileQuit", "Quit", "Ctrl+Q", Role::Quit),
    };
}

// Copy Layer and Paste Layer are two-item submenus whose children are plain commands named per
// layer, each with index -1, not item arrays.
std::vector<Item> editItems()
{
    return {
        command("EditPasteProgram", "Paste Program", "Ctrl+V"),
        command("EditCopyProgram", "Copy Program", "Ctrl+C"),
        command("EditWriteProgram", "Write Program", "Ctrl+W"),
        separator("UntitledSeparator6"),
        command("EditUndo", "Undo", "Ctrl+Z"),
        command("EditRedo", "Redo", "Ctrl+Y"),
        separator("UntitledSeparator7"),
        submenu("EditCopyLayer", "Copy Layer",
                {command("CopyLayerLayerA", "From Layer A"), command("CopyLayerLayerB", "From Layer B")}),
        submenu("EditPasteLayer", "Paste Layer",
                {command("PasteLayerToLayerA", "To Layer A"), command("PasteLayerToLayerB", "To Layer B")}),
        separator("UntitledSeparator15"),
        command("TemplatesLayerTemplates", "Copy Layer from other Programs"),
        separator("UntitledSeparator10"),
        command("EditRenameProgram", "Rename Program", "Ctrl+N"),
        command("EditInitializeProgram", "Initialize Program", "Ctrl+I"),
        separator("UntitledSeparator23"),
        command("EditSearch", "Search", "Ctrl+F"),
    };
}

// The bank submenus list separately named commands rather than an item array, so each bank has its
// own name. In Transmit Bank the factory items are named F5 to F8 but captioned F-1 to F-4, and
// handlers are found by those names.
std::vector<Item> midiItems()
{
    return {
        command("meuMIDISet", "MIDI Setup", "Ctrl+M"),
        command("mueMainSet", "Global Settings", "Ctrl+9"),
        separator("UntitledMenu14"),
        command("MIDIReceiveCurrentProgram", "Receive Current Program", "Ctrl+R"),
        command("MIDITransmitCurrentProgram", "Transmit Current Program", "Ctrl+T"),
        separator("UntitledMenu13"),
        submenu("MIDIReceiveBank", "Receive Bank",
                {
                    command("ReceiveBankProgramBankU1", "Program Bank U-1"),
                    command("ReceiveBankProgramBankU2", "Program Bank U-2"),
                    command("ReceiveBankProgramBankU3", "Program Bank U-3"),
                    command("ReceiveBankProgramBankU4", "Program Bank U-4"),
                    separator("UntitledSeparator0"),
                    command("ReceiveBankAllBanks", "All User Banks"),
                    separator("UntitledSeparator9"),
                    command("ReceiveBankProgramBankF1", "Program Bank F-1"),
                    command("ReceiveBankProgramBankF2", "Program Bank F-2"),
                    command("ReceiveBankProgramBankF3", "Program Bank F-3"),
                    command("ReceiveBankProgramBankF4", "Program Bank F-4"),
                    separator("UntitledSeparator16"),
                    command("ReceiveBankAllFactoryBanks", "All Factory Banks"),
                }),
        submenu("MIDITransmitBank", "Transmit Bank",
                {
                    command("TransmitBankProgramBankU1", "Program Bank U-1"),
                    command("TransmitBankProgramBankU2", "Program Bank U-2"),
                    command("TransmitBankProgramBankU3", "Program Bank U-3"),
                    command("TransmitBankProgramBankU4", "Program Bank U-4"),
                    separator("UntitledSeparator1"),
                    command("TransmitBankAllBanks", "All User Banks"),
                    separator("UntitledSeparator13"),
                    command("TransmitBankProgramBankF5", "Program Bank F-1"),
                    command("TransmitBankProgramBankF6", "Program Bank F-2"),
                    command("TransmitBankProgramBankF7", "Program Bank F-3"),
                    command("TransmitBankProgramBankF8", "Program Bank F-4"),
                    separator("UntitledSeparator14"),
                    command("TransmitBankAllFactoryBanksCategorized", "All Factory Presets"),
                }),
    };
}

// Ctrl+1 to Ctrl+6 go in menu order. Ctrl+7 and Ctrl+8 are in the Sequencer menu, Ctrl+9 is Global
// Settings and Ctrl+0 is Program Banks, so every Ctrl digit is taken.
std::vector<Item> voiceItems()
{
    return {
        command("ParametersOSCCLOCK", "OSC / CLOCK", "Ctrl+1"),
        command("ParametersAMPLPF", "AMP / LPF", "Ctrl+2"),
        command("ParametersEFFECTAUX", "EFFECT / AUX", "Ctrl+3"),
        command("ParametersLFO", "LFO", "Ctrl+4"),
        command("ParametersMODULATION", "MODULATION", "Ctrl+5"),
        command("ParametersCONTROLS", "CONTROLS", "Ctrl+6"),
    };
}

// The bracketed digits are part of the captions. The keys actually bound are F6 to F9, and
// Sequencer A+B has no key.
std::vector<Item> sequencerItems()
{
    return {
        command("ParametersSequencerA", "Show Sequencer A", "Ctrl+7"),
        command("ParametersSequencerB", "Show Sequencer B", "Ctrl+8"),
        separator("UntitledSeparator21"),
        command("ParametersSequencerOnOff_A", "Sequencer A On/Off  [8]", "F8"),
        command("ParametersSequencerBOnOff_B", "Sequencer B On/Off  [9]", "F9"),
        command("ParametersSequencerABOnOff", "Sequencer A+B On/Off  [0]"),
        separator("UntitledSeparator22"),
        command("ParametersArpAOnOff", "Arp A On/Off         [6]", "F6"),
        command("ParametersArpBOnOff", "Arp B On/Off         [7]", "F7"),
    };
}

// Viewing takes Ctrl+Shift+Alt+A so that it differs from Add Snapshot's Ctrl+A.
std::vector<Item> snapShotItems()
{
    return {
        command("SnapShotAddSnapshot", "Add Snapshot", "Ctrl+A"),
        command("SnapShotViewSnapShots", "View Snap Shots", "Ctrl+Shift+Alt+A"),
    };
}

// Patch Maker's key adds Meta, so it differs from V-Piano's Ctrl+P and X-Y Pad's Ctrl+Shift+P in
// the Options menu.
std::vector<Item> soundGeneratorItems()
{
    return {
        command("OptionsProgramGenetics", "Program Genetics", "Ctrl+Shift+G"),
        command("OptionsMorpher", "Morpher", "Ctrl+Shift+M"),
        separator("UntitledSeparator11"),
        command("SoundGeneratorsPatchMaker", "Patch Maker", "Ctrl+Shift+Meta+P"),
    };
}

// Two entries keep a File prefix in their names although they sit in Templates; handlers are found
// by name, so the names must stay as written.
std::vector<Item> templateItems()
{
    return {
        command("FileArpTemplates", "Arp Templates"),
        command("FileFilterTemplates", "Filter Templates"),
        separator("UntitledSeparator17"),
        command("TemplatesGatedSequencerTemplates", "Gated Sequencer Templates"),
        command("TemplatesPolySequencerTemplates", "Poly Sequencer Templates"),
        separator("UntitledSeparator18"),
        command("TemplatesLayerTempl", "Layer Templates"),
        separator("UntitledSeparator19"),
        command("TemplatesEffectTemplates", "Effect Templates"),
    };
}

// Full Screen has no key in this table; its caption only tells the user that Esc leaves full
// screen.
std::vector<Item> optionItems()
{
    return {
        command("DisplayFullScreen", "Full Screen (Esc Key to exit)"),
        separator("UntitledSeparator2"),
        command("OptionsVPiano", "V-Piano", "Ctrl+P"),
        command("OptionsMousePad", "X-Y Pad", "Ctrl+Shift+P"),
    };
}

// About passes an empty key through roleItem to command, so it gets no key.
std::vector<Item> helpItems()
{
    return {
        roleItem("AppleAbout", "About", "", Role::About),
        command("HelpHelpOnLine", "Help On Line"),
    };
}

} // namespace

// The name and key are read as Latin-1 text, while the caption is already a QString, which lets
// bankArray pass a formatted one. The default empty key gives an empty QString, which means no
// key.
Item command(const char *name, const QString &caption, const char *key, int index)
{
    Item item;
    item.name = QString::fromLatin1(name);
    item.caption = caption;
    item.key = QString::fromLatin1(key);
    item.index = index;
    return item;
}

// A separator keeps its name, gets no key and keeps index -1; isSeparator recognises it by the "-"
// caption.
Item separator(const char *name) { return command(name, QStringLiteral("-")); }

// The submenu is built as a command with no key and then given its children. isSubmenu is true
// only for a non-empty list, so an empty one leaves an ordinary command.
Item submenu(const char *name, const QString &caption, std::vector<Item> children, int index)
{
    Item item = command(name, caption, "", index);
    item.children = std::move(children);
    return item;
}

const std::vector<Menu> &menus()
{
    // Built once, on the first call, and in the bar's left-to-right order. The MIDI menu's name is
    // MIDImnu, and only File and Edit have an access letter in their captions.
    static const std::vector<Menu> table = {
        {QStringLiteral("FileMenu"), QStringLiteral("&File"), fileItems()},
        {QStringLiteral("EditMenu"), QStringLiteral("&Edit"), editItems()},
        {QStringLiteral("MIDImnu"), QStringLiteral("MIDI"), midiItems()},
        {QStringLiteral("ParametersMenu"), QStringLiteral("Voice"), voiceItems()},
        {QStringLiteral("SequencerMenu"), QStringLiteral("Sequencer"), sequencerItems()},
        {QStringLiteral("SnapShotMenu"), QStringLiteral("Snap Shots"), snapShotItems()},
        {QStringLiteral("SoundGeneratorsMenu"), QStringLiteral("Sound Generators"), soundGeneratorItems()},
        {QStringLiteral("TemplatesMenu"), QStringLiteral("Templates"), templateItems()},
        {QStringLiteral("OptionMenu"), QStringLiteral("Options"), optionItems()},
        {QStringLiteral("HelpMenu"), QStringLiteral("Help"), helpItems()},
    };
    // The table is a function-local static, so the reference stays valid for the rest of the
    // program.
    return table;
}

} // namespace MenuEdit_Items
