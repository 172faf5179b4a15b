// Feeds arbitrary bytes to every reader of the data files' contents: the delimiter search, the
// all-banks and program-list frames, the all-banks file load and the program-list load. The
// bytes are read alone, and also written around and inside whole frames, which must always be
// found whole. files_startup_fuzz.cpp covers the start-up loaders that read the files from disk.

#include "FuzzAppFolder.h"
#include "core/app/Session.h"
#include "core/files/FileServices.h"
#include "core/files/QSnapShots.h"
#include "core/files/ZUZ_FileL_Module_Banks.h"
#include "core/files/ZUZ_FileL_Module_Frames.h"
#include "core/files/ZUZ_FileL_Module_Snapshots.h"
#include "core/model/ProgramLayout.h"

#include <QByteArray>
#include <QtEndian>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>

using namespace ZUZ_FileL_Module;

namespace {

constexpr qsizetype Room = 4096;
constexpr qsizetype Records = 3;

// Built once and patched in place for each input, so no run allocates a megabyte.
QByteArray *banksText = nullptr; // Room bytes, an all-banks frame, Room bytes
QByteArray *listText = nullptr;  // a program-list frame of Records records

void check(bool condition)
{
    if (!condition)
        std::abort();
}

// Copies the input into the text at `at` (as much as fits in `room`), runs `test`, restores.
template <typename Test>
void patched(QByteArray &text, qsizetype at, qsizetype room, const QByteArray &input, Test test)
{
    const qsizetype n = std::min(room, input.size());
    const QByteArray saved = text.mid(at, n);
    char *bytes = text.data();
    std::memcpy(bytes + at, input.constData(), size_t(n));
    test();
    std::memcpy(bytes + at, saved.constData(), size_t(n));
}

// The Bank Loader's side of the file services: what reaches it is whole banks, with no
// destination chosen.
class BankLoaderCheck final : public FileServices::Windows
{
public:
    void updateProgramBanks(int) override {}
    void loadBanksToBanks(const QByteArray &images, const QString &, int destination) override
    {
        check(images.size() == AllBanksBytes && destination == -1);
    }
    void loadSysexToBanks(const QList<ZUZ_FileL_Module::SysexProgramDump> &, const QString &, int) override {}
    void snapshotAdded(qsizetype) override {}
    void snapshotChanged(qsizetype) override {}
    void importToLibrary(const QByteArray &) override {}
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    banksText = new QByteArray(QByteArray(Room, '\0') + AllBanksFrame(QByteArray(AllBanksBytes, '\0')) +
                               QByteArray(Room, '\0'));
    listText = new QByteArray(ProgramListFrame(QList<QByteArray>(Records, QByteArray(ProgramLayout::ImageSize, '\0'))));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // A session of its own for each input, as the program has one while it runs.
    const FuzzAppFolder::InputSession running;
    BankLoaderCheck loader;
    FileServices::install(&loader);
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));

    // The delimiter search, with the frames' markers and with delimiters taken from the input.
    for (const auto &[start, end] : {std::pair{DataStart, DataEnd}, std::pair{LibrStart, LibrEnd}})
        check(GET_DATA_FROM_FILE(start, end, input).size() <= input.size());
    if (size >= 2) {
        const qsizetype a = data[0] % 4 + 1;
        const qsizetype b = data[1] % 4 + 1;
        const QByteArray text = input.mid(2);
        check(GET_DATA_FROM_FILE(text.left(a), text.mid(a, b), text).size() <= text.size());
    }

    // All-banks frames: the input alone; then before a whole frame, and inside its payload
    // (at a place the input chooses), where it must never hide the frame.
    const QByteArray banks = AllBanksPayload(input);
    check(banks.isEmpty() || banks.size() == AllBanksBytes);
    Load_Synth_All(input);
    const qsizetype payloadAt = Room + MarkerBytes;
    const auto frameFound = [] {
        const qsizetype at = AllBanksPayloadOffset(*banksText);
        check(at >= 0 && at <= Room + MarkerBytes);
    };
    patched(*banksText, Room - std::min(Room, input.size()), Room, input, frameFound);
    const qsizetype inside = size >= 4 ? qsizetype(qFromLittleEndian<quint32>(data) % (AllBanksBytes - Room)) : 0;
    patched(*banksText, payloadAt + inside, Room, input, frameFound);

    // Program lists: the input alone; then inside the records of a whole frame (their first and
    // last bytes left alone), where it must never cut the list short.
    bool whole = false;
    const QByteArray list = ProgramListPayload(input, &whole);
    check(list.size() <= input.size());
    check(!whole || list.size() % ProgramLayout::ImageSize == 0);
    for (const QByteArray &image : ProgramListImages(list))
        check(image.size() == ProgramLayout::ImageSize);
    const bool loaded = Load_Snap_File(input);
    check(loaded || session().snapshots.SnapPrgCount == 0);
    for (const V2_program &p : session().snapshots.SnapPrg)
        check(p.image().size() == ProgramLayout::ImageSize);
    session().snapshots.SnapPrg.clear();
    session().snapshots.SnapPrgCount = 0;

    const qsizetype record = size > 0 ? data[0] % Records : 0;
    patched(*listText, MarkerBytes + record * ProgramLayout::ImageSize + MarkerBytes, ProgramLayout::ImageSize - 2 * MarkerBytes, input, [] {
        bool complete = false;
        check(ProgramListImages(ProgramListPayload(*listText, &complete)).size() == Records);
        check(complete);
    });
    return 0;
}
