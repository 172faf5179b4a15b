#pragma once

#include "core/files/FileDialogs.h"

// The file dialogs shown as QFileDialog windows. Each opens in the folder last used for its
// kind of file (the filter's name), remembered in the settings file corvanel.ini under
// [FileDialogs]; a kind never used, or whose folder is gone, starts in the user's documents
// folder (the home folder when there is none), never in the process's working folder.
class QtFileDialogs final : public FileDialogs
{
public:
    QString openFile(const QString &title, const FileFilter &filter, const QString &suggestedName) override;
    QString saveFile(const QString &title, const FileFilter &filter, const QString &suggestedName) override;

    // The folder a dialog for that kind of file opens in.
    static QString startFolder(const FileFilter &filter);
    // Remembers the folder of a chosen file for that kind of file.
    static void rememberFolder(const FileFilter &filter, const QString &chosenPath);
};

// Makes QtFileDialogs the dialogs of the file commands.
void installQtFileDialogs();
