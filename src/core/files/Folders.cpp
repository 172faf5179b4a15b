#include "core/files/Folders.h"

#include <QDir>
#include <QStandardPaths>

namespace {

// The folder with a trailing "/", created when it does not exist yet. A folder that cannot
// be created still gives its path: the writers then report the failure for the file.
QString madeFolder(const QString &folder)
{
    if (folder.isEmpty())
        return QString();
    QDir().mkpath(folder);
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + FILE_SEP();
}

} // namespace

QString FILE_SEP()
{
    return QStringLiteral("/");
}

QString app_App_Path()
{
    return madeFolder(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

QString app_Pref_Path()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (folder.isEmpty())
        return QString();
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + FILE_SEP();
}

QString PREFER_FOLDER()
{
    const QString config = app_Pref_Path();
    if (config.isEmpty())
        return QString();
    return madeFolder(config + QStringLiteral("Corvanel"));
}
