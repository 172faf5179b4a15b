// Feeds arbitrary bytes to the readers of the program library's import: the library file
// (its frame, its records, its category names) and the SysEx split into program dumps. The
// records read always fill whole 2048-byte slots of categories 0-30 whose category byte is the
// category, and nothing is read from outside the input.

#include "core/app/Session.h"
#include "core/files/SysexClass.h"
#include "core/files/ZUZ_FileL_Module_Frames.h"
#include "core/files/ZUZ_FileL_Module_Library.h"
#include "core/midi/ZUZ_Zip.h"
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

void readLibrary(const QByteArray &text)
{
    const LibraryFileLayout layout = LibraryLayout(text);
    check(!layout.framed() || layout.records.offset + layout.records.length <= text.size());
    std::array<QByteArray, LibraryCategories> blocks;
    const qsizetype added = LibraryAddRecords(text, layout, blocks);
    check(added == layout.recordCount());
    qsizetype stored = 0;
    for (int c = 0; c < LibraryCategories; ++c) {
        const QByteArray &block = blocks[size_t(c)];
        check(block.size() % ProgramLayout::ImageSize == 0);
        for (qsizetype at = 0; at < block.size(); at += ProgramLayout::ImageSize)
            check(static_cast<unsigned char>(block.at(at + ProgramLayout::CategoryByte)) == c);
        stored += block.size() / ProgramLayout::ImageSize;
    }
    check(stored == added);
    for (int c = 0; c < 26; ++c)
        check(LibraryCategoryName(layout.catData, c).size() <= layout.catData.size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // A session of its own for each input, as the program has one while it runs.
    SessionScope running;
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));

    // The input alone, and behind a frame of one record, where it lands in the names.
    readLibrary(input);
    const QByteArray framed = LibrStart + QByteArray(ProgramLayout::ImageSize, '\x05') + LibrEnd + input;
    readLibrary(framed);
    check(LibraryLayout(framed).recordCount() >= 1);

    SysexClass sysex;
    sysex.Extract(input);
    check(sysex.Count == sysex.SYX.size());
    check(sysex.Count * SysexClass::ProgramDumpBytes <= input.size());
    for (qint64 i = -1; i <= sysex.Count; ++i) {
        const QByteArray image = sysex.programImage(i);
        check(image.isEmpty() || image.size() == ProgramLayout::ImageSize);
        check(sysex.syxType(i) == 0 || sysex.syxType(i) == 5);
    }
    // The single-program reader's cut: between the first F0 and the first F7 behind it.
    const QByteArray inner = GET_DATA_FROM_FILE(QByteArray(1, char(0xF0)), QByteArray(1, char(0xF7)), input);
    const QByteArray image = ZUZ_Zip::UnPackData(char(0xF0) + inner + char(0xF7));
    check(image.isEmpty() || image.size() == ProgramLayout::ImageSize);
    return 0;
}
