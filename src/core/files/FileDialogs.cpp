#include "core/files/FileDialogs.h"

namespace {

class CancelledDialogs final : public FileDialogs
{
public:
    QString openFile(const QString &, const FileFilter &, const QString &) override { return {}; }
    QString saveFile(const QString &, const FileFilter &, const QString &) override { return {}; }
};

std::unique_ptr<FileDialogs> &installed()
{
    // Process-wide: wiring, the dialogs the start-up installs once for the whole run.
    static std::unique_ptr<FileDialogs> dialogs;
    return dialogs;
}

} // namespace

FileDialogs &FileDialogs::current()
{
    // Process-wide: holds nothing, it answers every dialog with a cancel.
    static CancelledDialogs cancelled;
    return installed() ? *installed() : static_cast<FileDialogs &>(cancelled);
}

bool FileDialogs::isInstalled() { return installed() != nullptr; }

std::unique_ptr<FileDialogs> FileDialogs::install(std::unique_ptr<FileDialogs> dialogs)
{
    std::swap(installed(), dialogs);
    return dialogs;
}
