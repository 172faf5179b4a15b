// Puts arbitrary bytes into the bank data files and the snapshot file of a temporary application
// folder and runs the start-up loaders on them: every program slot must end up with a whole
// image, and nothing that was there may be lost.

#include "app/core/Declaration_Module.h"
#include "app/core/UserMessage.h"
#include "files/Folders.h"
#include "files/QSnapShots.h"
#include "files/ZUZ_FileL_Module_Banks.h"
#include "files/ZUZ_FileL_Module_Frames.h"
#include "files/ZUZ_FileL_Module_Snapshots.h"
#include "model/ProgramLayout.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

using namespace ZUZ_FileL_Module;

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
    const QString user = app + "ver2_user.dat";
    const QString snap = app + "zv2snap.ini";
    writeFile(user, input);
    // Now and then a whole factory frame built around the input, cut by its last byte.
    if (size > 0 && data[0] % 4 == 0) {
        const QByteArray unit = input;
        writeFile(app + "ver2_factory.dat",
                  AllBanksFrame(unit.repeated(AllBanksBytes / unit.size() + 1).left(AllBanksBytes))
                      .mid(data[size - 1] % 3));
    }
    writeFile(snap, input);

    PreLoad_Banks();
    for (int b = 0; b < 8; ++b) {
        for (int p = 0; p < 128; ++p)
            check(Declaration_Module::V2_PROG[b][p].Data.size() == ProgramLayout::ImageSize);
    }

    QSnapShots::SnapPrg.clear();
    QSnapShots::SnapPrgCount = 0;
    SnapShots_PreLoaded = false;
    SnapShots_FileHeld = false;
    PreLoad_SnapShots();
    for (const V2_program &p : QSnapShots::SnapPrg)
        check(p.Data.size() == ProgramLayout::ImageSize);

    // A file that was not taken whole was kept aside with its bytes.
    if (!input.isEmpty()) {
        check(readFile(user) == input || readFile(user + ".bak") == input);
        check(readFile(snap) == input || readFile(snap + ".bak") == input);
    }
    QDir(app).removeRecursively();
    return 0;
}
