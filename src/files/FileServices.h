#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

// What the bank and snapshot files ask of the windows: redrawing the lists of a bank, handing
// an all-banks file to the Bank Loader, and adding a row to the Snapshots window. The windows
// install them; until then each does nothing.
namespace FileServices {

// Redraw every list that shows this bank (0-7).
void updateProgramBanks(int bank);
// Open the Bank Loader on the program images (whole banks of 128), under the source name,
// with a destination bank chosen in advance (0-7) or none (-1).
void loadBanksToBanks(const QByteArray &images, const QString &sourceName, int destinationBank);
// A snapshot was added at this index; the Snapshots window shows a row for it.
void snapshotAdded(qsizetype index);

void setProgramBanksUpdater(std::function<void(int)> updater);
void setBankLoader(std::function<void(const QByteArray &, const QString &, int)> loader);
void setSnapshotAddedHandler(std::function<void(qsizetype)> handler);

} // namespace FileServices
