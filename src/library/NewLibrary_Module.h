#pragma once

#include "core/app/NewLibrary_Module.h"

// The half of the namespace that opens windows; the library store and the names are in the core's.
namespace NewLibrary_Module {

// The bank manager's transmit of the current bank (session().slot.Cur_SBn): the Transmit Bank
// command for that bank, through the installed window targets.
void ProgLib_Transmit_Bank();
// The bank manager's receive of the current bank: the Receive window for kind Cur_SBn + 1,
// through the installed window targets.
void ProgLib_Receive_Bank();
// The bank's file: a bank file read into the Bank Loader with the bank as its destination
// (nothing is written into the bank store here), and the bank saved as 128 program dumps under
// the suggested name SYNTH_NAME + " Bank " + the bank's short name.
void ProgLib_Load_Bank(int bank);
void ProgLib_Save_Bank(int bank);
// An all-banks file chosen in the open dialog, into the Bank Loader.
void ProgLib_Load_ALL_Data();
// The factory data of the program's resources, into the Bank Loader titled "Factory Presets".
void ProgLib_Load_Factory_Presets();

// The program commands' copy of the edit buffer alone (ModPop::ProgramListMenu), into the
// copy buffer of PLIB, with the main window waiting for the instrument's; nothing while there is
// no library.
void copyEditProgram();

// Makes the library and starts reading its autosave file on a thread of its own (its records and
// names reach the lists when the read is over); the drops into the library reach it from then on.
void makeLibrary();

} // namespace NewLibrary_Module
