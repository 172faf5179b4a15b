#pragma once

#include "app/SNAP.h"
#include "banks/PstLoader.h"
#include "core/app/NewLibrary_Module.h"
#include "core/files/FileServices.h"
#include "library/LibraryImport.h"
#include "core/files/Library_Class.h"
#include "library/NewLibrary_Module.h"

#include <QObject>

// The program's windows behind the file services: the bank lists, the Bank Loader, the
// Snapshots window and the program library. The start-up installs one, held by the main window.
class AppFileServices final : public QObject, public FileServices::Windows
{
public:
    // Made installed; takes itself away when it goes (the ones before are put back).
    AppFileServices() = default;
    AppFileServices(const AppFileServices &) = delete;
    AppFileServices &operator=(const AppFileServices &) = delete;

    void updateProgramBanks(int bank) override { NewLibrary_Module::UpdateProgramBanks(bank); }
    void loadBanksToBanks(const QByteArray &images, const QString &sourceName, int destinationBank) override
    {
        PstLoader::instance()->Load_BanksToBanks(images, sourceName, destinationBank);
    }
    void loadSysexToBanks(const QList<ZUZ_FileL_Module::SysexProgramDump> &dumps, const QString &sourceName,
                          int destinationBank) override
    {
        PstLoader::instance()->Load_SysexToBanks(dumps, sourceName, destinationBank);
    }
    // A row in the Snapshots window while it is there.
    void snapshotAdded(qsizetype index) override
    {
        if (SNAP *window = SNAP::existing())
            window->appendRow(index);
    }
    // Its row anew in the Snapshots window while it is there.
    void snapshotChanged(qsizetype index) override
    {
        if (SNAP *window = SNAP::existing())
            window->SnapList(index);
    }
    // Into the program library while it is loaded; nothing without one.
    void importToLibrary(const QByteArray &bytes) override
    {
        if (NewLibrary_Module::PLIB())
            LibraryImport::Import_Data(*NewLibrary_Module::PLIB(), bytes, LibraryImport::Owner{});
    }

private:
    FileServices::Installation m_installed{this};
};
