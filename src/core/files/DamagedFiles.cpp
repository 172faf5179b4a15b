#include "core/files/DamagedFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QtDebug>

namespace DamagedFiles {

QString keepAsBackup(const QString &path)
{
    if (path.isEmpty())
        return QString();
    QString backup = path + QStringLiteral(".bak");
    for (int n = 2; QFileInfo(backup).exists() || QFileInfo(backup).isSymLink(); ++n) {
        if (n > MaxBackups)
            return QString();
        backup = path + QStringLiteral(".bak.") + QString::number(n);
    }
    // rename() moves files and folders alike and never replaces an existing target.
    if (!QDir().rename(path, backup))
        return QString();
    // A file moved away changes what is on the disk: the log says where it went, also when no
    // one reads the box that tells the user.
    qWarning().noquote() << QStringLiteral("\"%1\" could not be used and has been kept as \"%2\".")
                                .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(backup));
    return backup;
}

} // namespace DamagedFiles
