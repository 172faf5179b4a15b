#include "files/DamagedFiles.h"

#include <QDir>
#include <QFileInfo>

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
    return backup;
}

} // namespace DamagedFiles
