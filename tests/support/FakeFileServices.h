#pragma once

#include "core/files/FileServices.h"
#include "core/files/ZUZ_FileL_Module_Sysex.h"

#include <functional>

// File services for tests, installed for as long as the object lives (the ones before are put
// back after): each entry runs the function named after it with "on" in front
// (onLoadBanksToBanks for loadBanksToBanks) when one is set, and does nothing when not.
class FakeFileServices final : public FileServices::Windows
{
public:
    FakeFileServices() = default;
    FakeFileServices(const FakeFileServices &) = delete;
    FakeFileServices &operator=(const FakeFileServices &) = delete;

    std::function<void(int)> onUpdateProgramBanks;
    std::function<void(const QByteArray &, const QString &, int)> onLoadBanksToBanks;
    std::function<void(const QList<ZUZ_FileL_Module::SysexProgramDump> &, const QString &, int)> onLoadSysexToBanks;
    std::function<void(qsizetype)> onSnapshotAdded;
    std::function<void(qsizetype)> onSnapshotChanged;
    std::function<void(const QByteArray &)> onImportToLibrary;

private:
    template <typename F, typename... Args>
    static void run(const F &work, const Args &...args)
    {
        if (work)
            work(args...);
    }

    void updateProgramBanks(int bank) override { run(onUpdateProgramBanks, bank); }
    void loadBanksToBanks(const QByteArray &images, const QString &sourceName, int destinationBank) override
    {
        run(onLoadBanksToBanks, images, sourceName, destinationBank);
    }
    void loadSysexToBanks(const QList<ZUZ_FileL_Module::SysexProgramDump> &dumps, const QString &sourceName,
                          int destinationBank) override
    {
        run(onLoadSysexToBanks, dumps, sourceName, destinationBank);
    }
    void snapshotAdded(qsizetype index) override { run(onSnapshotAdded, index); }
    void snapshotChanged(qsizetype index) override { run(onSnapshotChanged, index); }
    void importToLibrary(const QByteArray &bytes) override { run(onImportToLibrary, bytes); }

    FileServices::Installation m_installed{this};
};
