#pragma once

#include "core/app/Installed.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace ZUZ_FileL_Module {
struct SysexProgramDump;
}

// What the bank, library and snapshot files ask of the windows: redrawing the lists of a bank,
// handing banks to the Bank Loader, adding or redrawing a row of the Snapshots window and adding programs to
// the library. The window layer implements them as one set and the start-up installs it; until
// then each does nothing.
namespace FileServices {

// Redraw every list that shows this bank (0-7).
void updateProgramBanks(int bank);
// Open the Bank Loader on the program images (whole banks of 128), under the source name,
// with a destination bank chosen in advance (0-7) or none (-1).
void loadBanksToBanks(const QByteArray &images, const QString &sourceName, int destinationBank);
// Open the Bank Loader on program dumps read from a SysEx file, each placed by its own bank
// and program (always a store slot), under the source name, with a destination bank (0-7) or
// none (-1).
void loadSysexToBanks(const QList<ZUZ_FileL_Module::SysexProgramDump> &dumps, const QString &sourceName,
                      int destinationBank);
// A snapshot was added at this index; the Snapshots window shows a row for it.
void snapshotAdded(qsizetype index);
// The snapshot at this index was renamed or given a category; the Snapshots window shows it anew.
void snapshotChanged(qsizetype index);
// Adds the programs a file's bytes hold (a library file, one program, program dumps) to the
// program library.
void importToLibrary(const QByteArray &bytes);

// The windows' side of the entries above, each documented there.
class Windows
{
public:
    virtual ~Windows() = default;

    virtual void updateProgramBanks(int bank) = 0;
    virtual void loadBanksToBanks(const QByteArray &images, const QString &sourceName, int destinationBank) = 0;
    virtual void loadSysexToBanks(const QList<ZUZ_FileL_Module::SysexProgramDump> &dumps, const QString &sourceName,
                                  int destinationBank) = 0;
    virtual void snapshotAdded(qsizetype index) = 0;
    virtual void snapshotChanged(qsizetype index) = 0;
    virtual void importToLibrary(const QByteArray &bytes) = 0;
};

// The installed windows, the running session's (session().fileServices); nullptr while none are.
Windows *windows();

// Installs those windows (nullptr: none) and returns the ones installed before.
Windows *install(Windows *services);

// Windows installed for as long as it lives (the ones before are put back after).
using Installation = Installed<Windows, &install, &windows>;

} // namespace FileServices
