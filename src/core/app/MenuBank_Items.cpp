/*
 * Builds the Program Bank Manager's menu bar as one static table of menus, written with the
 * MenuEdit_Items makers so that its items carry the same fields (name, caption, key, index, role)
 * as the main window's. A local helper gives the About item its platform role. Every other entry
 * is a plain command or a named separator, and nothing here uses submenus or item arrays. The
 * table is built on the first call to menus(), and each later call returns the same vector.
 */
#include "core/app/MenuBank_Items.h"

namespace MenuBank_Items {

namespace {

using MenuEdit_Items::Item;
using MenuEdit_Items::Menu;
using MenuEdit_Items::Role;
using MenuEdit_Items::command;
using MenuEdit_Items::separator;

// Makes a command whose role is About, so the platform may place it outside the Help menu. It
// takes no key, and its index stays -1 from command()'s default.
Item about(const char *name, const char *caption)
{
    Item item = command(name, caption);
    item.role = Role::About;
    return item;
}

} // namespace

// Returns a reference to one table shared by all callers; the vector is const, so nothing can
// change it after it is built.
const std::vector<Menu> &menus()
{
    // Names are object names and need not match captions: the File menu is UntitledMenu8 and the
    // Bank menu is FileMenu. Separators carry names too, because items are found by name. Every
    // key in this bar is distinct: the Librarian items add Shift+Alt to the Bank items' letters,
    // so Ctrl+C and Ctrl+V belong to Bank alone. "Replace Factory F1...F4 banks" is the entry the
    // header names as NoCommandItem.
    static const std::vector<Menu> bar{
        {QStringLiteral("UntitledMenu8"),
         QStringLiteral("&File"),
         {
             command("File_LoadAll", "Load All Data", "Ctrl+O"),
             command("File_SaveAll", "Save All Data", "Ctrl+S"),
             separator("UntitledSeparator"),
             command("File_LoadSysexFile", "Load Sysex File"),
             command("File_SaveAllBanksasSysexFile", "Save All Banks as Sysex File"),
             separator("UntitledSeparator3"),
             command("File_LoadFactoryPresets", "Load Factory Presets"),
             command("FileReplaceFactoryF1F4banks", "Replace Factory F1...F4 banks"),
             separator("UntitledSeparator0"),
             command("File_ProgramBanks", "Program Banks", "Ctrl+B"),
             command("File_PhantomProgramBanks", "Phantom Program Banks", "Ctrl+Shift+L"),
             command("FileProgramBankNames", "Program Bank Names"),
             separator("UntitledSeparator1"),
             command("File_Quit", "Quit"),
         }},
        {QStringLiteral("FileMenu"),
         QStringLiteral("&Bank"),
         {
             command("Bank_Copy", "Copy", "Ctrl+C"),
             command("Bank_Paste", "Paste", "Ctrl+V"),
             command("Bank_Rename", "Rename", "Ctrl+N"),
             command("Bank_Initialize", "Initialize", "Ctrl+I"),
             command("Bank_EditProgramFromBank", "Edit Program From Bank", "Ctrl+E"),
             separator("UntitledMenu6"),
             command("Bank_NewBank", "New Bank"),
             separator("UntitledMenu5"),
             command("Bank_LoadUserBank", "Load User Bank Data", "Ctrl+Shift+O"),
             command("Bank_SaveUserBank", "Save User Bank Data As", "Ctrl+Shift+S"),
             separator("UntitledSeparator4"),
             command("Bank_Search", "Search", "Ctrl+F"),
         }},
        {QStringLiteral("LibrarianMenu"),
         QStringLiteral("&Librarian"),
         {
             command("Librarian_Copy", "Copy", "Ctrl+Shift+Alt+C"),
             command("Librarian_Paste", "Paste", "Ctrl+Shift+Alt+V"),
             command("Librarian_Cut", "Cut", "Ctrl+Shift+Alt+X"),
             command("Librarian_Delete", "Delete", "Ctrl+Shift+Alt+D"),
             command("Librarian_EditProgramFromLib", "Edit Program From Lib", "Ctrl+Shift+Alt+E"),
             command("Librarian_Rename", "Rename Program", "Ctrl+Shift+Alt+N"),
             separator("UntitledMenu3"),
             command("Librarian_New", "New Library"),
             separator("UntitledMenu2"),
             command("Librarian_ClearCategory", "Clear Category"),
             separator("UntitledMenu1"),
             command("Librarian_LoadFile", "Load File"),
             command("Librarian_Save", "Save Library As"),
             command("Librarian_LoadSingleProgram", "Load Single Program"),
             separator("UntitledMenu0"),
             command("Librarian_LoadFromUserBank", "Load From User Bank Data"),
             command("Librarian_AddTopOffspring", "Add From Top Offspring"),
         }},
        {QStringLiteral("MIDIMenu"),
         QStringLiteral("&MIDI"),
         {
             command("MIDI_MidiSetup", "MIDI Setup", "Ctrl+M"),
             command("MIDI_GlobalSettings", "Global Settings", "Ctrl+G"),
             separator("UntitledSeparator2"),
             command("MIDI_ReceiveUserBank", "Receive User Bank", "Ctrl+R"),
             command("MIDI_TransmitUserBank", "Transmit User Bank", "Ctrl+T"),
         }},
        {QStringLiteral("SoundGeneratorsMenu"),
         QStringLiteral("Sound &Generators"),
         {
             command("Generator_Genetics", "Program Genetics", "Ctrl+Shift+G"),
             command("Generator_Morpher", "Morpher", "Ctrl+Shift+M"),
         }},
        {QStringLiteral("Options"),
         QStringLiteral("&Options"),
         {
             command("Options_Piano", "V-Piano", "Ctrl+P"),
             command("Options_XYPad", "X-Y Pad", "Ctrl+Shift+P"),
         }},
        {QStringLiteral("ViewMenu"),
         QStringLiteral("&View"),
         {
             command("ViewExpanded", "Expanded"),
             command("ViewNameOnly", "Name Only"),
             command("ViewNamesandCategory", "Names and Category"),
         }},
        {QStringLiteral("HelpMenu"),
         QStringLiteral("&Help"),
         {
             about("Help_About", "About"),
             command("Help_HelpOnLine", "On-Line  Help"),
             command("Help_OSUpdate", "OS Updater"),
         }},
    };
    // The table is a function-local static, so the reference stays valid for the rest of the
    // program.
    return bar;
}

} // namespace MenuBank_Items
