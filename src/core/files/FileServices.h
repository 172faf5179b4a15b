#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

namespace ZUZ_FileL_Module {
struct SysexProgramDump;
}

// What the bank and snapshot files ask of the windows: redrawing the lists of a bank, handing
// an all-banks file to the Bank Loader, and adding a row to the Snapshots window. The windows
// install them; until then each does nothing.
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

// Adds the programs a file's bytes hold (a library file, one program, program dumps) to the
// program library.
void importToLibrary(const QByteArray &bytes);
bool hasLibraryImporter();
void setLibraryImporter(std::function<void(const QByteArray &)> importer);

void setProgramBanksUpdater(std::function<void(int)> updater);
bool hasProgramBanksUpdater();
bool hasBankLoader();
bool hasSysexBankLoader();
bool hasSnapshotAddedHandler();
void setBankLoader(std::function<void(const QByteArray &, const QString &, int)> loader);
void setSysexBankLoader(
    std::function<void(const QList<ZUZ_FileL_Module::SysexProgramDump> &, const QString &, int)> loader);
void setSnapshotAddedHandler(std::function<void(qsizetype)> handler);

} // namespace FileServices
