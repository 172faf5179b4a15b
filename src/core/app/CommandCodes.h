#pragma once

#include <QtGlobal>

#include <optional>

// The codes the dispatchers take. Each enumerator carries the number the program has always
// used for it: drawn buttons carry these numbers, and a number from outside becomes a code in
// one place (commandOf), where an unknown number becomes nothing.

// Command codes of ModuleNew::SendCommandMessage.
enum class CommandCode : int {
    SendEditProgram = 70,
    ReceiveEditProgram = 71,
    Banks = 99,
    WriteProgram = 104,
    GlobalSettings = 106,
    Piano = 200,
    Genetics = 503,
    Morpher = 505,
    PhantomBanks = 508,
    Snapshot = 800,
    Sequencer = 991,
    Voice = 1000,
    MidiSetup = 1061,
    SequencerNoteList = 5030,
};

// Every command; each one's number is the enumerator's own.
inline constexpr CommandCode AllCommands[] = {
    CommandCode::SendEditProgram, CommandCode::ReceiveEditProgram, CommandCode::Banks,
    CommandCode::WriteProgram,    CommandCode::GlobalSettings,     CommandCode::Piano,
    CommandCode::Genetics,        CommandCode::Morpher,            CommandCode::PhantomBanks,
    CommandCode::Snapshot,        CommandCode::Sequencer,          CommandCode::Voice,
    CommandCode::MidiSetup,       CommandCode::SequencerNoteList,
};

// The number a drawn button carries for the command.
constexpr int commandNumber(CommandCode command)
{
    return static_cast<int>(command);
}

// The command of a drawn button's number: every number of 1000-1020 is the voice view; any
// number without a command (74, 500-520 other than the codes above, 776, ...) is nothing.
constexpr std::optional<CommandCode> commandOf(qint64 number)
{
    if (number >= 1000 && number <= 1020)
        return CommandCode::Voice;
    for (CommandCode command : AllCommands)
        if (commandNumber(command) == number)
            return command;
    return std::nullopt;
}

// Librarian-side windows and views of ModPop::AccessPRO.
enum class LibrarianCode : int {
    BankManager = 501,
    Genetics = 503,
    Morpher = 505,
    Snapshots = 506,
    PhantomBanks = 508,
    SnapshotOfEditBuffer = 800,
};

// Program commands of ModPop::ProgramListMenu, on a bank slot or on the edit buffer.
enum class ProgramCommand : int {
    CopySlot = 1,      // the slot's program into the copy buffer (alone)
    CopyEdit = 2,      // the edit buffer into the copy buffer (alone)
    PasteToEdit = 3,   // the copy buffer's first program into the edit buffer
    PasteToBank = 4,   // the copy buffer into the current bank from the program on, after confirmation
    SaveSlot = 5,      // the slot's program to a file
    LoadSlot = 6,      // a program file into the slot
    InitializeSlot = 7, // the slot, in the bank store and in the instrument
    InitializeEdit = 8, // the edit buffer
    RenameSlot = 9,
    EditCurrentSlot = 11, // the current slot becomes the edit buffer
    SaveEdit = 12,     // the instrument's edit buffer to a file
    LoadEdit = 15,     // a program file into the edit buffer
};

// The views of the main window's edit area. None is the state before the first switch; there
// is no view 5.
enum class MainView : int {
    None = 0,
    Banks = 1,
    Voice = 2,
    Morpher = 3,
    Genetics = 4,
    Globals = 6,
};

// The template windows.
enum class TemplateKind : int {
    GatedSequencer = 44,
    PolySequencer = 55,
    Filter = 66,
    Arpeggiator = 77,
    Layer = 88,
    Effect = 99,
};

// The kinds of bank receive: one bank U1-U4 (1-4) or F1-F4 (5-8), all user banks, all
// factory banks.
enum class ReceiveKind : int {
    U1 = 1,
    U2 = 2,
    U3 = 3,
    U4 = 4,
    F1 = 5,
    F2 = 6,
    F3 = 7,
    F4 = 8,
    AllUser = 11,
    AllFactory = 12,
};

// The receive of one bank of the store (0-7).
constexpr ReceiveKind receiveOfBank(int bank0to7)
{
    return static_cast<ReceiveKind>(bank0to7 + 1);
}
