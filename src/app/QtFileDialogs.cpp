#include "app/QtFileDialogs.h"

#include <QApplication>
#include <QFileDialog>

namespace {

// No initial folder: the platform's dialog decides where it opens; a suggested name alone
// becomes the selected file.
QString runDialog(QFileDialog::AcceptMode mode, const QString &title, const FileFilter &filter,
                  const QString &suggestedName)
{
    QFileDialog dialog(QApplication::activeWindow(), title);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setNameFilter(filter.dialogFilter());
    if (!suggestedName.isEmpty())
        dialog.selectFile(suggestedName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace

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
