#pragma once

#include "core/files/FileServices.h"
#include "core/files/ZUZ_FileL_Module_Sysex.h"
#include "support/InstalledFake.h"

#include <functional>

// File services for tests, installed while the object lives (InstalledFake): each entry runs
// the function named after it with "on" in front (onLoadBanksToBanks for loadBanksToBanks) when
// one is set, and does nothing when not.
class FakeFileServices final
    : public InstalledFake<FileServices::Windows, FileServices::Installation, UnsetEntries::AnswerEmpty>
{
public:
    std::function<void(int)> onUpdateProgramBanks;
    std::function<void(const QByteArray &, const QString &, int)> onLoadBanksToBanks;
    std::function<void(const QList<ZUZ_FileL_Module::SysexProgramDump> &, const QString &, int)> onLoadSysexToBanks;
    std::function<void(qsizetype)> onSnapshotAdded;
    std::function<void(qsizetype)> onSnapshotChanged;
    std::function<void(const QByteArray &)> onImportToLibrary;

private:
    void updateProgramBanks(int bank) override { run(onUpdateProgramBanks, &Windows::updateProgramBanks, bank); }
    void loadBanksToBanks(const QByteArray &images, const QString &sourceName, int destinationBank) override
    {
        run(onLoadBanksToBanks, &Windows::loadBanksToBanks, images, sourceName, destinationBank);
    }
    void loadSysexToBanks(const QList<ZUZ_FileL_Module::SysexProgramDump> &dumps, const QString &sourceName,
                          int destinationBank) override
    {
        run(onLoadSysexToBanks, &Windows::loadSysexToBanks, dumps, sourceName, destinationBank);
    }
    void snapshotAdded(qsizetype index) override { run(onSnapshotAdded, &Windows::snapshotAdded, index); }
    void snapshotChanged(qsizetype index) override { run(onSnapshotChanged, &Windows::snapshotChanged, index); }
    void importToLibrary(const QByteArray &bytes) override { run(onImportToLibrary, &Windows::importToLibrary, bytes); }
};
