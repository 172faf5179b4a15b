/*
 * Keeps one pad's preset list and converts the current preset to and from a 100-byte block. The
 * constructor fills the nine factory presets and records the index of the last one. Presets read
 * from blocks are appended after them and become current. Axis values are stored as big-endian
 * 16-bit fields; none is stored as 65535, which reads back as -1 because it is above
 * LargestStored.
 */
#include "controls/PadPresetClass.h"

#include "core/app/Declaration_Module.h"
#include "core/app/MenuPresenter.h"

#include <algorithm>

namespace {

void putValue(QByteArray &block, int offset, qint64 value)
{
    // None, and anything a 16-bit field cannot hold, is written as 65535 (read back as none).
    const quint16 v = (value < 0 || value > 0xFFFF) ? 0xFFFF : quint16(value);
    // Example: 300 (0x012C) is written as byte 1 at offset and byte 44 at offset + 1.
    block[offset] = char(v >> 8);
    block[offset + 1] = char(v & 0xFF);
}

qint64 getValue(const QByteArray &block, int offset)
{
    // Example: bytes 0x00 0x22 read as 34, while 0xFF 0xFF give 65535, which is above 10000 and so
    // returns -1.
    const qint64 v = qint64(quint8(block.at(offset))) * 256 + quint8(block.at(offset + 1));
    return v > PadPresetClass::LargestStored ? -1 : v;
}

} // namespace

PadPresetClass::PadPresetClass()
    : m_gpc(std::make_unique<GeneratParClass>())
{
    Factory();
}

void PadPresetClass::AddPreset(const QByteArray &name, qint64 xa, qint64 xb, qint64 ya, qint64 yb)
{
    m_presets.append(Preset{name, xa, xb, ya, yb});
}

void PadPresetClass::Factory()
{
    AddPreset("Cutoff / Resonance", 34, 34, 35, 35);
    AddPreset("FX Parameters", 50, 50, 51, 51);
    AddPreset("FX Mix", 48, 48, 48, 48);
    AddPreset("Sweet Point", 34, 36, 35, 7);
    AddPreset("LFO 1", 57, 57, 65, 65);
    AddPreset("Clock Devide", 125, -1, -1, 125);
    AddPreset("Oscillator Mix", 15, 15, 7, 7);
    AddPreset("Osc 1 Shaping", 5, 5, 6, 6);
    AddPreset("Osc 1-2 Shaping", 5, 6, 9, 10);
    PST_Factory_Size = Size();
}

qint64 PadPresetClass::Select_Preset() const
{
    MenuNode root;
    for (qsizetype i = 0; i < m_presets.size(); ++i)
        root.children.push_back(MenuNode::entry(QString::fromUtf8(m_presets.at(i).name), i));
    const qint64 chosen = MenuPresenter::popUp(root, 0);
    // Size() is the last index, so a choice equal to it is still a valid preset.
    return (chosen < 0 || chosen > Size()) ? -1 : chosen;
}

QByteArray PadPresetClass::cutWhole(const QByteArray &name, qsizetype limit)
{
    if (name.size() <= limit)
        return name;
    const auto continuation = [&](qsizetype i) { return (quint8(name.at(i)) & 0xC0) == 0x80; };
    qsizetype cut = limit;
    // Only a cut that lands on a continuation byte can split a character. The walk back looks at
    // no more than three bytes. Example: a three-byte character whose lead byte is at 59 with a
    // limit of 60 gives 59 + 3 > 60, so the cut moves to 59.
    if (limit > 0 && continuation(limit)) {
        // Find the lead byte of the character the cut falls in; drop it when it runs past.
        qsizetype lead = limit - 1;
        while (lead > limit - 4 && lead > 0 && continuation(lead))
            --lead;
        const quint8 first = quint8(name.at(lead));
        const int bytes = first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC0 ? 2 : 1;
        if (bytes > 1 && lead + bytes > limit)
            cut = lead;
    }
    return name.left(cut);
}

QByteArray PadPresetClass::Pad_Collect() const
{
    // The zero fill pads short names and leaves the gaps between the value fields zero.
    QByteArray block(BlockSize, '\0');
    const QByteArray name = cutWhole(current().name, NameBytes);
    std::copy(name.cbegin(), name.cend(), block.begin());
    putValue(block, 60, current().xa);
    putValue(block, 70, current().ya);
    putValue(block, 80, current().xb);
    putValue(block, 90, current().yb);
    return block;
}

void PadPresetClass::Pad_Add(const QByteArray &block)
{
    if (block.size() < BlockSize)
        return;
    qsizetype end = NameBytes;
    // Trailing zero bytes are dropped, so a name that itself ends in zero bytes loses them.
    while (end > 0 && block.at(end - 1) == '\0')
        --end;
    // The block holds X-A, Y-A, X-B and Y-B at offsets 60, 70, 80 and 90, but AddPreset takes xa,
    // xb, ya, yb, hence this reordering of the offsets.
    AddPreset(block.left(end), getValue(block, 60), getValue(block, 80), getValue(block, 70),
              getValue(block, 90));
    m_cur = Size();
}

void PadPresetClass::set_CurPad(qint64 index)
{
    // Size() is inclusive here because it is the last index.
    if (index >= 0 && index <= Size())
        m_cur = index;
}

qint64 PadPresetClass::parameterOf(qint64 entry) const
{
    // An entry must be no larger than GenPar_Count and must also lie inside GenPar_Inx.
    if (entry < 0 || entry > m_gpc->GenPar_Count || entry >= m_gpc->GenPar_Inx.size())
        return -1;
    return m_gpc->GenPar_Inx.at(entry);
}
