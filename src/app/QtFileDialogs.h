#pragma once

#include "files/FileDialogs.h"

// The file dialogs shown as QFileDialog windows.
class QtFileDialogs final : public FileDialogs
{
public:
    QString openFile(const QString &title, const FileFilter &filter, const QString &suggestedName) override;
    QString saveFile(const QString &title, const FileFilter &filter, const QString &suggestedName) override;
};

// Makes QtFileDialogs the dialogs of the file commands.
void installQtFileDialogs();
