// Feeds arbitrary bytes to every reader of the data files: the delimiter search, the all-banks
// and program-list frames, the bank and snapshot loaders, and the files themselves read from
// the application folder (pointed at a temporary folder).

#include "app/core/Declaration_Module.h"
#include "app/core/UserMessage.h"
#include "files/FileServices.h"
#include "files/Folders.h"
#include "files/QSnapShots.h"
#include "files/ZUZ_FileL_Module_Banks.h"
#include "files/ZUZ_FileL_Module_Frames.h"
#include "files/ZUZ_FileL_Module_Snapshots.h"
#include "files/ZZZZZ_Files.h"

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

void checkStore()
{
    for (int b = 0; b < 8; ++b) {
        for (int p = 0; p < 128; ++p)
            check(Declaration_Module::V2_PROG[b][p].getData().size() == ImageBytes);
    }
}

void clearSnapshots()
{
    QSnapShots::SnapPrg.clear();
    QSnapShots::SnapPrgCount = 0;
    SnapShots_PreLoaded = false;
    SnapShots_Modified = false;
    SnapShots_FileHeld = false;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

// A whole all-banks frame whose payload is the input repeated, so the loaders' accepting path
// is reached with bytes of the fuzzer's choice.
QByteArray frameFrom(const QByteArray &input)
{
    QByteArray payload;
    payload.reserve(AllBanksBytes);
    while (payload.size() < AllBanksBytes)
        payload.append(input.isEmpty() ? QByteArray(1, '\0') : input);
    payload.truncate(AllBanksBytes);
    return AllBanksFrame(payload);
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
    FileServices::setBankLoader([](const QByteArray &images, const QString &, int destination) {
        check(images.size() == AllBanksBytes && destination == -1);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));

    // The delimiter search, with the frames' markers and with delimiters taken from the input.
    for (const auto &[start, end] : {std::pair{DataStart, DataEnd}, std::pair{LibrStart, LibrEnd}}) {
        const QByteArray found = GET_DATA_FROM_FILE(start, end, input);
        check(found.size() <= input.size());
    }
    if (size >= 2) {
        const qsizetype a = data[0] % 4 + 1;
        const qsizetype b = data[1] % 4 + 1;
        const QByteArray found = GET_DATA_FROM_FILE(input.mid(2, a), input.mid(2 + a, b), input.mid(2));
        check(found.size() <= input.size());
    }

    const QByteArray banks = AllBanksPayload(input);
    check(banks.isEmpty() || banks.size() == AllBanksBytes);
    bool whole = false;
    const QByteArray list = ProgramListPayload(input, &whole);
    check(list.size() <= input.size());
    check(!whole || list.size() % ImageBytes == 0);
    for (const QByteArray &image : ProgramListImages(list))
        check(image.size() == ImageBytes);

    Load_Synth_All(input);
    SnapShots_PreLoaded = true; // keeps the file out of this step
    Load_Snap_File(input);
    for (const V2_program &p : QSnapShots::SnapPrg)
        check(p.getData().size() == ImageBytes);
    clearSnapshots();

    // The loaders and the files, less often: each start fills 1,024 program slots.
    const int mode = size > 0 ? data[0] % 8 : 0;
    if (mode == 1) {
        PreLoad_App(input);
        PreLoad_Factory(frameFrom(input));
        checkStore();
    } else if (mode == 2) {
        const QString app = app_App_Path();
        writeFile(app + "ver2_user.dat", input);
        writeFile(app + "ver2_factory.dat", frameFrom(input).mid(data[size - 1]));
        writeFile(app + "zv2snap.ini", input);
        PreLoad_Banks();
        checkStore();
        PreLoad_SnapShots();
        for (const V2_program &p : QSnapShots::SnapPrg)
            check(p.getData().size() == ImageBytes);
        clearSnapshots();
        QDir(app).removeRecursively();
    }
    return 0;
}
