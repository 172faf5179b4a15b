// Feeds arbitrary bytes, as a loaded file or a received dump, to a program object and reads
// everything a list or window reads of it. A short or long image must never be read past.
#include "core/app/Session.h"
#include "core/model/V2_program.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

volatile unsigned sink = 0;

void touch(const QByteArray &bytes)
{
    unsigned sum = 0;
    for (const char c : bytes)
        sum += static_cast<unsigned char>(c);
    sink = sink + sum;
}

void readAll(V2_program &p)
{
    touch(p.Name());
    touch(p.LayerNameB());
    touch(p.trimName().toUtf8());
    sink = sink + unsigned(p.Cat());
    for (Layer layer : BothLayers) {
        sink = sink + unsigned(p.get_BPM(layer) + p.get_ClockDiv(layer) + p.get_CutOff(layer)
                               + p.get_Resonance(layer) + p.get_FXMix(layer) + p.is_Unison(layer));
        sink = sink + unsigned(p.getClockDivider(layer));
    }
    touch(p.Prop_Arp().toUtf8() + p.Prop_Gate().toUtf8() + p.Prop_AB().toUtf8() + p.BPM().toUtf8());
    touch(p.Format_Program_ROM(1, 2));
    touch(p.getData());
    sink = sink + unsigned(p.OK());
    p.SetNameA("Fuzz");
    p.SetNameB("Fuzz B");
    p.SetCat(3);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    // Reading the clock divide asks whether the layer's sequencer runs: no layer runs here.
    SessionScope running;

    V2_program asImage;
    asImage.SetData(bytes);
    readAll(asImage);

    V2_program asDump;
    asDump.SetData(V2_program::BasicProgram());
    asDump.setSysexDat(bytes);
    readAll(asDump);
    if (!asDump.OK())
        std::abort();   // a dump of any length leaves a whole image whole

    // The same bytes stretched to a dump length, so the unpacking is reached as well.
    if (!bytes.isEmpty()) {
        QByteArray dump = bytes.leftJustified((bytes[0] & 1) ? 2346 : 2344, '\0', true);
        V2_program unpacked;
        unpacked.setSysexDat(dump);
        if (!unpacked.OK())
            std::abort();
        readAll(unpacked);
    }

    V2_program fromText;
    fromText.CopyFromStr(bytes);
    readAll(fromText);
    return 0;
}
