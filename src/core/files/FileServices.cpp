#include "core/files/FileServices.h"

#include "core/files/ZUZ_FileL_Module_Sysex.h"

namespace FileServices {

namespace {
std::function<void(int)> &updater()
{
    static std::function<void(int)> f;
    return f;
}
std::function<void(const QByteArray &, const QString &, int)> &loader()
{
    static std::function<void(const QByteArray &, const QString &, int)> f;
    return f;
}
using SysexLoader = std::function<void(const QList<ZUZ_FileL_Module::SysexProgramDump> &, const QString &, int)>;
SysexLoader &sysexLoader()
{
    static SysexLoader f;
    return f;
}
std::function<void(qsizetype)> &added()
{
    static std::function<void(qsizetype)> f;
    return f;
}
std::function<void(const QByteArray &)> &libraryImporter()
{
    static std::function<void(const QByteArray &)> f;
    return f;
}
} // namespace

void importToLibrary(const QByteArray &bytes)
{
    if (libraryImporter())
        libraryImporter()(bytes);
}
bool hasLibraryImporter() { return bool(libraryImporter()); }
void setLibraryImporter(std::function<void(const QByteArray &)> f) { libraryImporter() = std::move(f); }

void updateProgramBanks(int bank)
{
    if (updater())
        updater()(bank);
}

void loadBanksToBanks(const QByteArray &images, const QString &sourceName, int destinationBank)
{
    if (loader())
        loader()(images, sourceName, destinationBank);
}

void loadSysexToBanks(const QList<ZUZ_FileL_Module::SysexProgramDump> &dumps, const QString &sourceName,
                      int destinationBank)
{
    if (sysexLoader())
        sysexLoader()(dumps, sourceName, destinationBank);
}

void snapshotAdded(qsizetype index)
{
    if (added())
        added()(index);
}

bool hasProgramBanksUpdater() { return bool(updater()); }
bool hasBankLoader() { return bool(loader()); }
bool hasSysexBankLoader() { return bool(sysexLoader()); }
bool hasSnapshotAddedHandler() { return bool(added()); }

void setProgramBanksUpdater(std::function<void(int)> f) { updater() = std::move(f); }
void setBankLoader(std::function<void(const QByteArray &, const QString &, int)> f) { loader() = std::move(f); }
void setSysexBankLoader(SysexLoader f) { sysexLoader() = std::move(f); }
void setSnapshotAddedHandler(std::function<void(qsizetype)> f) { added() = std::move(f); }

} // namespace FileServices
