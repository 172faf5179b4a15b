/*
 * Keeps the session's installed dialogs and falls back to the session's cancelling set when none
 * are, so current() always returns a usable object.
 */
#include "core/files/FileDialogs.h"

#include "core/app/Session.h"

#include <utility>

FileDialogs &FileDialogs::current()
{
    FileDialogsInUse &inUse = session().fileDialogs;
    return inUse.installed ? *inUse.installed : static_cast<FileDialogs &>(inUse.cancelled);
}

bool FileDialogs::isInstalled() { return session().fileDialogs.installed != nullptr; }

std::unique_ptr<FileDialogs> FileDialogs::install(std::unique_ptr<FileDialogs> dialogs)
{
    // After the swap, `dialogs` holds the previous set, which passes to the caller.
    std::swap(session().fileDialogs.installed, dialogs);
    return dialogs;
}
