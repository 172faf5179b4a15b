/*
 * Forwards each request from the file code to the window set stored in the session, and does
 * nothing while none is installed. install replaces the stored pointer and returns the previous
 * one, so a scoped Installation can put it back when it ends.
 */
#include "core/files/FileServices.h"

#include "core/app/Session.h"
#include "core/files/ZUZ_FileL_Module_Sysex.h"

#include <utility>

namespace FileServices {

Windows *windows() { return session().fileServices; }

Windows *install(Windows *services) { return std::exchange(session().fileServices, services); }

void updateProgramBanks(int bank)
{
    // Each forwarder looks up the windows at call time, so a call made before start-up installs
    // them, or after they are removed, is silently dropped.
    if (Windows *w = windows())
        w->updateProgramBanks(bank);
}

void loadBanksToBanks(const QByteArray &images, const QString &sourceName, int destinationBank)
{
    if (Windows *w = windows())
        w->loadBanksToBanks(images, sourceName, destinationBank);
}

void loadSysexToBanks(const QList<ZUZ_FileL_Module::SysexProgramDump> &dumps, const QString &sourceName,
                      int destinationBank)
{
    if (Windows *w = windows())
        w->loadSysexToBanks(dumps, sourceName, destinationBank);
}

void snapshotAdded(qsizetype index)
{
    if (Windows *w = windows())
        w->snapshotAdded(index);
}

void snapshotChanged(qsizetype index)
{
    if (Windows *w = windows())
        w->snapshotChanged(index);
}

void importToLibrary(const QByteArray &bytes)
{
    if (Windows *w = windows())
        w->importToLibrary(bytes);
}

} // namespace FileServices
