// Puts arbitrary bytes into the three text settings files of a temporary application folder
// (the MIDI settings, the editor options and the port and channel file) and reads them as the
// start does. What was read is then written and read back: the second write must give the
// same bytes as the first, so no value read from a bad file changes on its way through a quit.

#include "app/core/Preferences_Module.h"
#include "app/core/Preferences_Module_Editor.h"
#include "app/core/UserMessage.h"
#include "files/Folders.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {

QTemporaryDir *folder = nullptr;

void check(bool condition)
{
    if (!condition)
        std::abort();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct SettingsFile
{
    QString name;
    bool (*readWrite)(const QString &mode);
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    folder = new QTemporaryDir;
    qputenv("XDG_DATA_HOME", (folder->path() + "/data").toUtf8());
    qputenv("XDG_CONFIG_HOME", (folder->path() + "/config").toUtf8());
    QCoreApplication::setOrganizationName(QStringLiteral("Corvanel"));
    QCoreApplication::setApplicationName(QStringLiteral("Corvanel"));
    UserMessage::setHandler([](const QString &) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString app = app_App_Path();
    const SettingsFile files[] = {
        {Preferences_Module::MIDI_File_Name(), Preferences_Module::ReadWrite_MIDI},
        {Preferences_Module::PREF_File_Name(), Preferences_Module::ReadWrite_PREF},
        {Preferences_Module::INI_File_Name(), Preferences_Module::ReadWrite_INI},
    };
    // The first byte picks which file gets the input; the others keep what the last run wrote.
    const unsigned pick = size > 0 ? data[0] % 4 : 3;
    for (unsigned k = 0; k < 3; ++k) {
        if (pick == k || pick == 3)
            writeFile(app + files[k].name, input);
    }
    // As at start and quit: every file is read, then every file written. Two files carry the
    // port numbers, so reading one file and writing it before the next is read would differ.
    for (const SettingsFile &file : files)
        file.readWrite(QStringLiteral("R"));
    for (const SettingsFile &file : files)
        check(file.readWrite(QStringLiteral("W")));
    QByteArray first[3];
    for (int k = 0; k < 3; ++k)
        first[k] = readFile(app + files[k].name);
    for (const SettingsFile &file : files)
        file.readWrite(QStringLiteral("R"));
    for (int k = 0; k < 3; ++k) {
        check(files[k].readWrite(QStringLiteral("W")));
        check(readFile(app + files[k].name) == first[k]);
    }
    return 0;
}
