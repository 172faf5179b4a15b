// Puts arbitrary bytes into the snapshot file and the bank data files of a private application
// folder and runs the start-up loaders on them: every program slot must end up with a whole
// image, and nothing that was there may be lost.
//
// The snapshot file takes every input. The bank loader costs milliseconds whatever the input
// (it fills eight banks, from the built-in programs when a file is refused), and what a frame's
// bytes do once read is fuzzed in memory by files_fuzz.cpp, so one input in 256 (by a hash
// of its bytes) goes through it: the user file holds the input itself and the factory file a
// whole frame built around it.

#include "core/app/Session.h"
#include "FuzzAppFolder.h"

#include "core/app/Declaration_Module.h"
#include "core/files/QSnapShots.h"
#include "core/files/ZUZ_FileL_Module_Banks.h"
#include "core/files/ZUZ_FileL_Module_Frames.h"
#include "core/files/ZUZ_FileL_Module_Snapshots.h"
#include "core/model/ProgramLayout.h"

#include <cstdint>
#include <cstring>

using namespace ZUZ_FileL_Module;
using FuzzAppFolder::check;
using FuzzAppFolder::readFile;
using FuzzAppFolder::writeFile;

namespace {

// The input repeated to fill an all-banks payload, doubling what is filled at each copy.
QByteArray payloadAround(const QByteArray &unit)
{
    QByteArray payload(AllBanksBytes, Qt::Uninitialized);
    qsizetype filled = qMin(unit.size(), AllBanksBytes);
    std::memcpy(payload.data(), unit.constData(), size_t(filled));
    while (filled < AllBanksBytes) {
        const qsizetype n = qMin(filled, AllBanksBytes - filled);
        std::memcpy(payload.data() + filled, payload.constData(), size_t(n));
        filled += n;
    }
    return payload;
}

void loadBanks(const QByteArray &input, const QString &user, const QString &factory)
{
    writeFile(user, input);
    // The frame cut short by none, one or two bytes, by the input's last byte.
    writeFile(factory, AllBanksFrame(payloadAround(input)).mid(quint8(input.back()) % 3));
    PreLoad_Banks();
    for (int b = 0; b < 8; ++b) {
        for (int p = 0; p < 128; ++p)
            check(Declaration_Module::V2_PROG()[b][p].image().size() == ProgramLayout::ImageSize);
    }
    // A file that was not taken whole was kept aside with its bytes.
    check(readFile(user) == input || readFile(user + ".bak") == input);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzAppFolder::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzAppFolder::InputSession running;
    static const QString user = FuzzAppFolder::path() + Declaration_Module::Data_User_File_Name();
    static const QString factory = FuzzAppFolder::path() + Declaration_Module::Data_Factory_File_Name();
    static const QString snap = FuzzAppFolder::path() + SnapShots_File_Name();
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    FuzzAppFolder::removeFiles({user, factory, snap});

    if (size > 0 && FuzzAppFolder::hashOf(data, size) % 256 == 0)
        loadBanks(input, user, factory);

    writeFile(snap, input);
    session().snapshots.SnapPrg.clear();
    session().snapshots.SnapPrgCount = 0;
    session().snapshots.SnapShots_PreLoaded = false;
    session().snapshots.SnapShots_FileHeld = false;
    PreLoad_SnapShots();
    for (const V2_program &p : session().snapshots.SnapPrg)
        check(p.image().size() == ProgramLayout::ImageSize);
    if (!input.isEmpty())
        check(readFile(snap) == input || readFile(snap + ".bak") == input);
    return 0;
}
