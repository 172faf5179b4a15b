// Feeds arbitrary bytes, as received MIDI or file data, to the SysEx decoders.
#include "core/midi/SysexHex.h"
#include "core/midi/Ver2Sysex.h"
#include "core/midi/ZUZ_Zip.h"
#include "core/model/ProgramLayout.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));

    // Short inputs are also tried as the packed data of a whole dump.
    const QByteArray asDump = size <= 2339
        ? QByteArray::fromHex("f0012f03") + input + QByteArray(qsizetype(2339 - size), '\0') + QByteArray("\xF7", 1)
        : input;
    for (const QByteArray &m : {input, asDump}) {
        const QByteArray image = ZUZ_Zip::UnPackData(m);
        if (!image.isEmpty() && image.size() != ProgramLayout::ImageSize)
            std::abort();
        if (!image.isEmpty()) {
            // What unpacks must pack back into 7-bit data that unpacks to the same image,
            // apart from the bits that never travel.
            const QByteArray again = ZUZ_Zip::UnPackData(Ver2Sysex::editBufferDump(image));
            if (again.left(2046) != image.left(2046) || quint8(again[2046]) != (quint8(image[2046]) & 0x80))
                std::abort();
        }
        (void)Ver2Sysex::parseProgramDump(m);
        (void)Ver2Sysex::parseEditBufferDump(m);
        (void)Ver2Sysex::parseIdentityReply(m);
        (void)Ver2Sysex::globalDumpValues(m);
        (void)Ver2Sysex::command(m);
        (void)ZUZ_MIDI_Module::Display_Excl(m);
    }
    return 0;
}
