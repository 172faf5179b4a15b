#include "core/app/App_PreferenceFiles.h"

#include "core/files/Folders.h"
#include "core/files/SettingsFile.h"

#include <QDir>

namespace App {

namespace {

// Only the shortest folder text that can name a folder is taken for one.
constexpr qsizetype MinFolderText = 6;

// The callers pass fixed names; a name with a folder part would write outside our folder.
bool plainName(const QString &name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
           && name != QLatin1String(".") && name != QLatin1String("..");
}

} // namespace

QString path_Preferences()
{
    return PREFER_FOLDER();
}

std::optional<QByteArray> Preference_File_Load_Bin(const QString &name)
{
    const QString folder = path_Preferences();
    if (folder.size() < MinFolderText || !plainName(name))
        return QByteArray();
    bool failed = false;
    const QByteArray block = SettingsFile::read(folder + name, MaxSettingsBlock, &failed);
    if (failed)
        return std::nullopt;
    return block;
}

bool Preference_File_Save_Bin(const QString &name, const QByteArray &block)
{
    const QString folder = path_Preferences();
    if (folder.size() < MinFolderText || !plainName(name))
        return false;
    QDir().mkpath(folder);
    return SettingsFile::write(folder + name, block, MaxSettingsBlock);
}

} // namespace App
