#include "app/core/App_PreferenceFiles.h"

#include "files/Folders.h"
#include "files/ZZZZZ_Files.h"

#include <QDir>
#include <QFileInfo>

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
    const QFileInfo file(folder + name);
    if (!file.exists())
        return QByteArray();
    if (!file.isFile() || file.size() > MaxSettingsBlock)
        return std::nullopt;
    bool failed = false;
    const QByteArray block = ZZZZZ::Open_File(file.filePath(), &failed);
    if (failed || block.size() != file.size())
        return std::nullopt;
    return block;
}

bool Preference_File_Save_Bin(const QString &name, const QByteArray &block)
{
    const QString folder = path_Preferences();
    if (folder.size() < MinFolderText || !plainName(name))
        return false;
    QDir().mkpath(folder);
    return ZZZZZ::Save_Settings(folder + name, block);
}

} // namespace App
