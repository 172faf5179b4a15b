#include "core/midi/ZUZ_Zip.h"

#include "core/midi/Ver2Sysex.h"
#include "core/model/ProgramLayout.h"

#include <array>
#include <cstring>

namespace ZUZ_Zip {

namespace {

constexpr int FullGroups = 292; // groups of 7 image bytes -> 8 packed bytes

quint8 at(const QByteArray &b, qsizetype i)
{
    return quint8(b.at(i));
}

} // namespace

QByteArray PackData(const QByteArray &image)
{
    if (image.size() != ProgramLayout::ImageSize)
        return {};
    QByteArray packed(PackedSize, '\0');
    // Written through the data pointer: the sizes are checked above, and the indexing operator
    // would check for a shared copy at every byte.
    char *out = packed.data();
    for (int g = 0; g < FullGroups; ++g) {
        quint8 lead = 0;
        for (int k = 0; k < 7; ++k) {
            const quint8 v = at(image, 7 * g + k);
            if (v & 0x80)
                lead |= quint8(1u << k);
            out[8 * g + 1 + k] = char(v & 0x7F);
        }
        out[8 * g] = char(lead);
    }
    // Final group: bytes 2044 and 2045 whole, plus bit 7 of byte 2046.
    const int p = 8 * FullGroups;
    quint8 lead = 0;
    for (int k = 0; k < 3; ++k) {
        if (at(image, 7 * FullGroups + k) & 0x80)
            lead |= quint8(1u << k);
    }
    packed[p] = char(lead);
    packed[p + 1] = char(at(image, 2044) & 0x7F);
    packed[p + 2] = char(at(image, 2045) & 0x7F);
    return packed;
}

QByteArray UnPackData(const QByteArray &message)
{
    qsizetype offset = 0;
    if (message.size() == Ver2Sysex::EditBufferDumpSize)
        offset = 4;
    else if (message.size() == Ver2Sysex::ProgramDumpSize)
        offset = 6;
    else
        return {};

    // Five zero bytes after the packed data make the final group a full one. Both buffers
    // are written and read through plain pointers: the sizes are fixed here.
    std::array<quint8, 8 * (FullGroups + 1)> packed{};
    static_assert(8 * (FullGroups + 1) >= PackedSize && 7 * (FullGroups + 1) >= ProgramLayout::ImageSize);
    std::memcpy(packed.data(), message.constData() + offset, PackedSize);
    QByteArray image(ProgramLayout::ImageSize, Qt::Uninitialized);
    char *out = image.data();
    for (int g = 0; g <= FullGroups; ++g) {
        const quint8 lead = packed[size_t(8 * g)];
        // A leading byte of 80 or more (only in file data) flags all seven bytes.
        const quint8 flags = lead >= 0x80 ? 0x7F : lead;
        // The final group's tail beyond the image is dropped.
        const int count = qMin(7, ProgramLayout::ImageSize - 7 * g);
        for (int k = 0; k < count; ++k) {
            quint8 v = packed[size_t(8 * g + 1 + k)];
            // Setting bit 7 rather than adding 128 keeps a data byte of 80 or more
            // (only in file data) from wrapping around.
            if (flags & (1u << k))
                v |= 0x80;
            out[7 * g + k] = char(v);
        }
    }
    return image;
}

} // namespace ZUZ_Zip
