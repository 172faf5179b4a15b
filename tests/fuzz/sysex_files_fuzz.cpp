// Feeds arbitrary bytes to the readers of SysEx and single-program files: the cut into SysEx
// messages, the program dumps placed by their own bank and program bytes, the single-program
// file reader (into the edit buffer and into a slot the input chooses) and the SysEx file
// opened for the banks. Every message found must be whole and every placed dump a store slot.

#include "core/app/Declaration_Module.h"
#include "FuzzAppFolder.h"
#include "core/app/Session.h"
#include "core/files/FileServices.h"
#include "core/files/ZUZ_FileL_Module_Frames.h"
#include "core/files/ZUZ_FileL_Module_Sysex.h"
#include "core/model/ProgramLayout.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>

using namespace ZUZ_FileL_Module;

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

void checkDumps(const QList<SysexProgramDump> &dumps)
{
    for (const SysexProgramDump &d : dumps)
        check(d.bank >= 0 && d.bank < 8 && d.program >= 0 && d.program < 128 && d.image.size() == ProgramLayout::ImageSize);
}

// The Bank Loader's side of the file services: what reaches it are whole program dumps of store
// slots, with no destination chosen.
class SysexLoaderCheck final : public FileServices::Windows
{
public:
    void updateProgramBanks(int) override {}
    void loadBanksToBanks(const QByteArray &, const QString &, int) override {}
    void loadSysexToBanks(const QList<SysexProgramDump> &dumps, const QString &, int destination) override
    {
        check(destination == -1 && !dumps.isEmpty());
        checkDumps(dumps);
    }
    void snapshotAdded(qsizetype) override {}
    void snapshotChanged(qsizetype) override {}
    void importToLibrary(const QByteArray &) override {}
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // A session of its own for each input, as the program has one while it runs.
    const FuzzAppFolder::InputSession running;
    SysexLoaderCheck loader;
    FileServices::install(&loader);
    Declaration_Module::EVL_EDIT().INITIALIZE();
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));

    const qsizetype n = SortSysexFile(input);
    check(n == session().sysexFile.SysexCol.size());
    qsizetype total = 0;
    for (const QByteArray &message : std::as_const(session().sysexFile.SysexCol)) {
        check(message.size() >= 2 && quint8(message.front()) == 0xF0 && quint8(message.back()) == 0xF7);
        total += message.size();
    }
    check(total <= input.size());
    checkDumps(SysexProgramDumps());

    const QByteArray image = SingleProgramImage(input);
    check(image.isEmpty() || image.size() == ProgramLayout::ImageSize);
    Load_Program_Single_File(input, 0, 0, false);
    check(Declaration_Module::EVL_EDIT().image().size() == ProgramLayout::ImageSize);
    const int bank = size > 0 ? int(qint8(data[0])) : 0;
    const int program = size > 1 ? int(qint8(data[1])) * 2 : 0;
    Load_Program_Single_File(input, bank, program, true);

    // A program dump with the input as its slot bytes and data.
    QByteArray dump = QByteArray(ProgramDumpBytes, '\0');
    dump[0] = char(0xF0);
    dump[ProgramDumpBytes - 1] = char(0xF7);
    for (qsizetype i = 0; i < input.size() && i + 4 < ProgramDumpBytes - 1; ++i)
        dump[i + 4] = char(input.at(i) == char(0xF7) ? 0 : input.at(i));
    LoadSysexFileToBanks(input + dump);
    return 0;
}
