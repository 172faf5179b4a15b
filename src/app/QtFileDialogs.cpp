/*
 * Runs QFileDialog windows for opening and saving files, each starting in the folder remembered
 * under its filter's name in the settings file. runDialog sets the mode, the filter, the start
 * folder and the suggested name. After an accepted choice it stores the chosen file's folder
 * through rememberFolder. startFolder reads that folder back, and falls back to the documents or
 * home folder when the stored value is empty, relative or no longer a folder.
 */
#include "app/QtFileDialogs.h"

#include "core/files/CorvanelIni.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

QString settingsKey(const FileFilter &filter)
{
    // One key per kind of file; a slash would open a sub-group.
    QString name = filter.name;
    name.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
    return QStringLiteral("FileDialogs/") + name;
}

QString documentsFolder()
{
    // An empty documents location, or one that is not an existing folder, falls back to the home
    // folder.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    return QDir::homePath();
}

QString runDialog(QFileDialog::AcceptMode mode, const QString &title, const FileFilter &filter,
                  const QString &suggestedName)
{
    QFileDialog dialog(QApplication::activeWindow(), title);
    dialog.setAcceptMode(mode);
    // Open accepts only an existing file; save accepts any name, so a new file can be created.
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setNameFilter(filter.dialogFilter());
    dialog.setDirectory(QtFileDialogs::startFolder(filter));
    // A typed name without an extension gets the kind's before the dialog asks about replacing.
    if (mode == QFileDialog::AcceptSave && !filter.extensions.isEmpty())
        dialog.setDefaultSuffix(filter.extensions.constFirst().mid(1));
    if (!suggestedName.isEmpty())
        dialog.selectFile(suggestedName);
    // Cancel, or an accepted dialog with no file, returns an empty string and remembers no folder.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    const QString chosen = dialog.selectedFiles().constFirst();
    QtFileDialogs::rememberFolder(filter, chosen);
    return chosen;
}

} // namespace

QString QtFileDialogs::startFolder(const FileFilter &filter)
{
    // The value read is whatever was stored under the filter's key; it is checked here before use.
    const QString folder = CorvanelIni::value(settingsKey(filter)).toString();
    if (!folder.isEmpty() && QDir::isAbsolutePath(folder) && QFileInfo(folder).isDir())
        return folder;
    return documentsFolder();
}

void QtFileDialogs::rememberFolder(const FileFilter &filter, const QString &chosenPath)
{
    if (chosenPath.isEmpty())
        return;
    QString why;
    // The stored folder is the chosen file's parent; a failed write is only logged, so the
    // dialog's result still stands.
    if (!CorvanelIni::setValue(settingsKey(filter), QFileInfo(chosenPath).absolutePath(), &why))
        qWarning("Could not write the settings file %s: %s", qPrintable(CorvanelIni::path()), qPrintable(why));
}

QString QtFileDialogs::openFile(const QString &title, const FileFilter &filter, const QString &suggestedName)
{
    return runDialog(QFileDialog::AcceptOpen, title, filter, suggestedName);
}

QString QtFileDialogs::saveFile(const QString &title, const FileFilter &filter, const QString &suggestedName)
{
    return runDialog(QFileDialog::AcceptSave, title, filter, suggestedName);
}

void installQtFileDialogs()
{
    FileDialogs::install(std::make_unique<QtFileDialogs>());
}
