/*
 * Builds the message for a chosen file that is not of the kind a load expects, and shows it only
 * while the file still exists.
 */
#include "core/files/WrongFile.h"

#include "core/app/UserMessage.h"

#include <QDir>
#include <QFileInfo>

namespace WrongFile {

QString text(const QString &path, const QString &kind)
{
    return QStringLiteral("The file \"%1\" is not a %2 file. Nothing was loaded.").arg(QDir::toNativeSeparators(path), kind);
}

void show(const QString &path, const QString &kind)
{
    if (QFileInfo::exists(path))
        UserMessage::show(text(path, kind));
}

} // namespace WrongFile
