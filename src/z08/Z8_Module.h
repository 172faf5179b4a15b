#pragma once

#include "core/app/Installed.h"
#include "z08/Z8_program.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>

// The importer's bank of 128 Zarezev '08 programs and its current choices, the two '08 factory
// banks, and the byte-string tools the '08 loads share. Nothing here is saved.
namespace Z8_Module {

inline constexpr int Programs = 128;

// The running session's importer state (Z8_Module::Importer): the '08 bank, slot i shown as
// program i + 1, empty slots until the first factory load;
std::array<std::unique_ptr<Z8_program>, Programs> &Z8_PROG();
// the messages of the latest split, message n at index n - 1;
QList<QByteArray> &Z8_SysexCol();
int &Cur_Z8_Prog(); // the '08 row selected last
int &Cur_V2_Bank(); // the Ver2 user bank shown beside it, 0-3
int &Cur_V2_Prog(); // the Ver2 row selected last

// What the importer window does for the loads: refill its '08 list, and select a row of it
// (as a click would). The window installs itself when it is made and is taken away when it is
// deleted (a closed window is): without a window none is installed and the calls below do
// nothing.
class ImporterLists
{
public:
    virtual ~ImporterLists() = default;

    virtual void redrawZ8() = 0;
    virtual void selectZ8Row(int row) = 0;
    // Refills the Ver2 list and sets the MIDI menu's transmit caption.
    virtual void redrawV2() = 0;

    // The installed lists (the running session's importer holds them), or nullptr.
    static ImporterLists *installed();
    // Installs lists (nullptr: none) and returns the ones installed before.
    static ImporterLists *install(ImporterLists *lists);
};

// Lists installed for as long as the holder lives (the ones before are put back after).
using ImporterListsInstallation = Installed<ImporterLists, &ImporterLists::install, &ImporterLists::installed>;

// Refills the importer's '08 list (through the installed lists); nothing while no window is open.
void Z8_Bank_Display_Z8();
// Refills the importer's Ver2 list from bank Cur_V2_Bank and sets the transmit caption.
void Z8_Bank_Display_V2();
// Both lists.
void Z8_Bank_DisplayAll();
// Selects a row of the importer's '08 list (through the installed lists).
void selectZ8Row(int row);

// The texts of row i (0-127) of the '08 list: "001".."128", the name as stored (16
// characters), the category, and i. A program without an image shows empty name and category.
QStringList z8RowTexts(int row);
// Row i of the Ver2 list: "U1- 001".."U4- 128", the 20-character name, the category, and i.
QStringList v2RowTexts(int row);
// "Transmit Zarezev '08 Bank to Zarezev VER 2 User Bank " and Cur_V2_Bank + 1.
QString transmitCaption();
// Names the '08 programs first to last (each held to 0-127) for a context menu: one program
// as two blanks and its untrimmed name; neighbours joined by " and "; others by "... to ".
QString Z8_String_ProgramRange(int first, int last);

// Loads factory bank A: called when the importer window opens.
void Z8_StartMeUp();
// Replaces the bank with factory bank A (messages 1-128 of the factory data) or B (129-256)
// and refills the '08 list. A slot for which the data holds no message gets the initial '08
// program, so a load never stops half-way.
void Z8_PreLoad_Factory_A();
void Z8_PreLoad_Factory_B();

// Splits the data into SysEx messages (each from an F0 to the first F7 after it) into
// Z8_SysexCol and returns their number.
int Z8_SortSysexFile(const QByteArray &data);

// The bytes between the first start tag and the first end tag at or after byte 15 (index 14),
// both excluded; empty when there is no such pair in that order.
QByteArray Z8_GET_DATA_FROM_FILE(const QByteArray &startTag, const QByteArray &endTag, const QByteArray &data);

// The program in a slot, made (without an image) when the slot is empty; null outside 0-127.
Z8_program *program(int slot);

} // namespace Z8_Module
