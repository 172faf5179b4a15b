#pragma once

#include "core/files/FileType.h"

#include <QString>

#include <memory>

// The open and save dialogs, behind an interface: the application installs one that shows
// windows; tests (and code that already knows the path) install one that answers directly.
class FileDialogs
{
public:
    virtual ~FileDialogs() = default;

    // A modal open dialog; the chosen file's path, or empty when the user cancels.
    virtual QString openFile(const QString &title, const FileFilter &filter, const QString &suggestedName) = 0;
    // A modal save dialog; the chosen path, or empty when the user cancels.
    virtual QString saveFile(const QString &title, const FileFilter &filter, const QString &suggestedName) = 0;

    // The running session's installed dialogs; without any, every dialog is cancelled.
    static FileDialogs &current();
    // True when dialogs are installed.
    static bool isInstalled();
    // Installs the dialogs and returns the ones installed before (may be null).
    static std::unique_ptr<FileDialogs> install(std::unique_ptr<FileDialogs> dialogs);
};

// Answers every dialog with a cancel: the dialogs in use while none are installed.
class CancelledFileDialogs final : public FileDialogs
{
public:
    QString openFile(const QString &, const FileFilter &, const QString &) override { return {}; }
    QString saveFile(const QString &, const FileFilter &, const QString &) override { return {}; }
};

// The dialogs of the running session (session().fileDialogs): the installed ones, and the
// cancel that answers in their place while none are.
struct FileDialogsInUse
{
    std::unique_ptr<FileDialogs> installed;
    CancelledFileDialogs cancelled;
};
