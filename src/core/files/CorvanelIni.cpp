#include "core/files/CorvanelIni.h"

#include "core/files/Folders.h"
#include "core/files/SettingsFile.h"
#include "core/files/ZZZZZ_Files.h"

#include <QFile>
#include <QSettings>
#include <QStringList>
#include <QTemporaryFile>

namespace CorvanelIni {

namespace {

// QSettings reads and writes only files, and reads a file again whenever it likes: it is given
// a private copy of the text instead of the file itself.
bool copyInto(QTemporaryFile &file, const QByteArray &text)
{
    return file.open() && file.write(text) == text.size() && file.flush();
}

// The file's text; none when something is there that is not to be read.
std::optional<QByteArray> fileText(const QString &file)
{
    if (file.isEmpty() || SettingsFile::isUnreadable(file, MaxBytes))
        return std::nullopt;
    bool failed = false;
    const QByteArray text = ZZZZZ::Open_File(file, &failed, MaxBytes);
    if (failed)
        return std::nullopt;
    return text;
}

} // namespace

QString path()
{
    const QString folder = PREFER_FOLDER();
    return folder.isEmpty() ? QString() : folder + QStringLiteral("corvanel.ini");
}

QVariant value(const QString &key)
{
    const std::optional<QByteArray> text = fileText(path());
    return text ? valueIn(*text, key) : QVariant();
}

QString text(const QString &key)
{
    return asText(value(key));
}

QString asText(const QVariant &value)
{
    // A list QSettings wrote back itself may come as variants (an element with a NUL in it is
    // written in its own form, and read back so).
    const int type = value.metaType().id();
    if (type == QMetaType::QStringList || type == QMetaType::QVariantList)
        return value.toStringList().join(QLatin1Char(','));
    return value.toString();
}

bool setValue(const QString &key, const QVariant &value, QString *error)
{
    const QString file = path();
    const std::optional<QByteArray> text = fileText(file);
    if (!text) {
        if (error)
            *error = file.isEmpty() ? QStringLiteral("There is no preferences folder.")
                                    : QStringLiteral("\"%1\" could not be read, so it was left as it was.").arg(file);
        return false;
    }
    const std::optional<QByteArray> changed = withValue(*text, key, value);
    if (!changed) {
        if (error)
            *error = QStringLiteral("\"%1\" is not a settings file, so it was left as it was.").arg(file);
        return false;
    }
    return SettingsFile::write(file, *changed, MaxBytes, error);
}

QVariant valueIn(const QByteArray &text, const QString &key)
{
    if (text.isEmpty())
        return QVariant();
    QTemporaryFile file;
    if (!copyInto(file, text))
        return QVariant();
    const QSettings settings(file.fileName(), QSettings::IniFormat);
    return settings.value(key);
}

std::optional<QByteArray> withValue(const QByteArray &text, const QString &key, const QVariant &value)
{
    QTemporaryFile file;
    if (!copyInto(file, text))
        return std::nullopt;
    {
        QSettings settings(file.fileName(), QSettings::IniFormat);
        if (settings.status() != QSettings::NoError)
            return std::nullopt;
        settings.setValue(key, value);
        settings.sync();
        if (settings.status() != QSettings::NoError)
            return std::nullopt;
    }
    // QSettings puts its new file in the place of the copy: read it by its name.
    QFile written(file.fileName());
    if (!written.open(QIODevice::ReadOnly))
        return std::nullopt;
    return written.readAll();
}

} // namespace CorvanelIni
