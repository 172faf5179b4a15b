#pragma once

// The application folder the file fuzz targets read and write, set up once per process.
// It lives on a RAM disk (/dev/shm where there is one): every input writes, renames and syncs
// a few files, which on a real disk costs milliseconds per input instead of microseconds.

#include "core/app/Session.h"
#include "core/app/UserMessage.h"
#include "core/files/Folders.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>

namespace FuzzAppFolder {

// A broken promise of the code under test: abort, so libFuzzer keeps the input.
inline void check(bool condition)
{
    if (!condition)
        std::abort();
}

// FNV-1a over an input: picks the inputs that take a slow path. A hash of all the bytes, not
// one byte that mutations keep, so the inputs kept for that path's coverage do not all lead
// back to it.
inline quint32 hashOf(const uint8_t *data, size_t size)
{
    quint32 h = 2166136261u;
    for (size_t k = 0; k < size; ++k)
        h = (h ^ data[k]) * 16777619u;
    return h;
}

inline QString &appPath()
{
    static QString path;
    return path;
}

// Points the data and configuration folders at a fresh private folder and creates the
// application folder. Call from LLVMFuzzerInitialize.
inline void setUp()
{
    const QString ramDisk = QStringLiteral("/dev/shm");
    static QTemporaryDir folder(QDir(ramDisk).exists() ? ramDisk + QStringLiteral("/corvanel-fuzz-XXXXXX")
                                                        : QDir::tempPath() + QStringLiteral("/corvanel-fuzz-XXXXXX"));
    check(folder.isValid());
    qputenv("XDG_DATA_HOME", (folder.path() + QStringLiteral("/data")).toUtf8());
    qputenv("XDG_CONFIG_HOME", (folder.path() + QStringLiteral("/config")).toUtf8());
    QCoreApplication::setOrganizationName(QStringLiteral("Corvanel"));
    QCoreApplication::setApplicationName(QStringLiteral("Corvanel"));
    appPath() = app_App_Path();
    check(!appPath().isEmpty());
}

// Drops what the code tells the user (UserMessage) while it lives.
class DroppedMessages final : public UserMessage::Presenter
{
public:
    void show(const QString &) override {}

private:
    UserMessage::PresenterInstallation m_installed{this};
};

// A session of its own for one input, as the program has one while it runs, with its user
// messages silenced.
struct InputSession
{
    SessionScope running;
    DroppedMessages dropped;
};

// The application folder, ending in "/".
inline const QString &path()
{
    return appPath();
}

inline void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

inline QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Removes the files and the first backup of each ("<path>.bak"), so the next input starts
// from the same folder without creating it anew.
inline void removeFiles(std::initializer_list<QString> paths)
{
    for (const QString &p : paths) {
        QFile::remove(p);
        QFile::remove(p + QStringLiteral(".bak"));
    }
}

} // namespace FuzzAppFolder
