/*
 * Gives the '08 program's fields over its raw image. Reads and writes go through byteAt and
 * setByte at fixed offsets, and both ignore indexes outside the current image, so a short or
 * missing image yields 0 or no change and never grows. Every fill goes through ownCopy, which
 * always makes a fresh, non-null array. UnPackData_Z8 reverses the 7-bit packing: each group of
 * eight packed bytes is a high-bit byte followed by seven data bytes, and bit k of the high-bit
 * byte restores bit 7 of the group's k-th image byte.
 */
#include "z08/Z8_program.h"

#include "core/model/V2_program.h"
#include "z08/Z8_FactoryData.h"
#include "z08/Z8_MIDI_MOdule.h"

namespace {

// A deep copy: the program never shares storage with its source.
QByteArray ownCopy(const QByteArray &source)
{
    // A null source gives an empty but non-null array, so a program filled from it reports
    // hasImage() true with a 0-byte image.
    if (source.isNull())
        return QByteArray("", 0);
    return QByteArray(source.constData(), source.size());
}

// The edit dump's data follows F0 01 23 03 (4 bytes); the program dump's follows F0 01 23 02, bank
// and program (6 bytes).
constexpr int EditDumpDataStart = 4;
constexpr int ProgramDumpDataStart = 6;

} // namespace

int Z8_program::byteAt(qint64 index) const
{
    if (index < 0 || index >= Data.size())
        return 0;
    return quint8(Data.at(index));
}

void Z8_program::setByte(qint64 index, int value)
{
    if (index < 0 || index >= Data.size())
        return;
    // Only the low eight bits are kept: 300 is stored as 44.
    Data[index] = char(quint8(value));
}

QByteArray Z8_program::field(int start, int count) const
{
    // A start past the end gives an empty, non-null array; otherwise mid clips the count, so a
    // 190-byte image gives a 6-byte Name().
    if (start >= Data.size())
        return QByteArray("", 0);
    return Data.mid(start, count);
}

// ---- Fields ----

QByteArray Z8_program::Name() const { return field(NameByte, NameLength); }

void Z8_program::SetName(const QByteArray &text)
{
    // The padding guarantees 16 bytes to copy: "Pad" becomes "Pad" and 13 blanks, and a longer
    // text is cut. On a short image, bytes past its end are skipped.
    const QByteArray padded = text + QByteArray(20, ' ');
    for (int k = 0; k < NameLength; ++k)
        setByte(NameByte + k, quint8(padded.at(k)));
}

int Z8_program::Cat() const { return byteAt(CategoryByte); }

// Only the low byte is stored: 257 becomes 1.
void Z8_program::SetCat(qint64 number) { setByte(CategoryByte, int(number & 0xFF)); }

QString Z8_program::Category() const { return V2_program::categoryName(Cat()); }

QByteArray Z8_program::Sequence1() const { return field(Sequence1Byte, SequenceLength); }
QByteArray Z8_program::Sequence2() const { return field(Sequence2Byte, SequenceLength); }
int Z8_program::BPM1() const { return byteAt(Bpm1Byte); }
// Layer B repeats layer A's layout 200 bytes on, so BPM2 is byte 291.
int Z8_program::BPM2() const { return byteAt(Bpm1Byte + LayerSize); }
int Z8_program::ClockDiv1() const { return byteAt(ClockDiv1Byte); }
int Z8_program::ClockDiv2() const { return byteAt(ClockDiv1Byte + LayerSize); }
QByteArray Z8_program::GetLayerA() const { return field(0, LayerSize); }
QByteArray Z8_program::GetLayerB() const { return field(LayerSize, LayerSize); }

void Z8_program::setLayer(int offset, const QByteArray &block)
{
    // Only bytes 0-116 are copied, so the layer's category, sequence and name bytes keep their
    // values.
    if (block.size() != LayerSize)
        return;
    for (int k = 0; k < LayerBytesSet; ++k)
        setByte(offset + k, quint8(block.at(k)));
}

void Z8_program::SetLayerA(const QByteArray &block) { setLayer(0, block); }
void Z8_program::SetLayerB(const QByteArray &block) { setLayer(LayerSize, block); }

// ---- The image as a whole ----

QByteArray Z8_program::GetData() const { return ownCopy(Data); }

bool Z8_program::OK()
{
    // This has a side effect: a program without an image gets an empty one, so hasImage() turns
    // true even though OK() returns false.
    if (Data.isNull())
        Data = QByteArray("", 0);
    return Data.size() == ImageSize;
}

void Z8_program::CopyFrom(const Z8_program &other)
{
    if (this != &other)
        Data = ownCopy(other.Data);
}

// The image is bytes 1-400 of the resource; a shorter resource gives a shorter image.
void Z8_program::Initialize() { Data = ownCopy(Z8_FactoryData::initialProgramResource().mid(1, ImageSize)); }

void Z8_program::UnPackE(const QByteArray &message)
{
    Data = ownCopy(UnPackData_Z8(message.mid(EditDumpDataStart, Z8_MIDI_MOdule::PackedBytes)));
}

void Z8_program::UnPackR(const QByteArray &message)
{
    Data = ownCopy(UnPackData_Z8(message.mid(ProgramDumpDataStart, Z8_MIDI_MOdule::PackedBytes)));
}

void Z8_program::SetData(const QByteArray &block) { Data = ownCopy(block); }

void Z8_program::CopyFromStr(const QByteArray &text)
{
    if (text.size() == ImageSize)
        Data = ownCopy(text);
}

// ---- Packing ----

QByteArray Z8_program::UnPackData_Z8(const QByteArray &packed)
{
    qsizetype resultSize = 0;
    if (packed.size() == Z8_MIDI_MOdule::PackedBytes)
        resultSize = ImageSize;
    else if (packed.size() == 293)
        resultSize = 256;
    else
        return QByteArray("", 0);

    QByteArray image(resultSize, '\0');
    const qsizetype size = packed.size();
    // Groups start every 8 packed bytes and fill 7 image bytes. For 439 bytes, 54 full groups fill
    // bytes 0-377, and the last group, at byte 432, has 6 data bytes, filling bytes 378-383.
    for (qsizetype pos = 0, first = 0; pos < size; pos += 8, first += 7) {
        // Bit 7 of a high-bit byte names no image byte; data bytes keep their low seven bits
        // (a byte of 80 or more can stand only in a file, never in a SysEx message).
        const quint8 lead = quint8(packed.at(pos)) & 0x7F;
        // Usually 7; for 439 bytes the last group gets 439 - 432 - 1 = 6, and for 293 the last
        // group, at byte 288, gets 4, which fill image bytes 252-255.
        const qsizetype count = qMin<qsizetype>(7, size - pos - 1);
        for (qsizetype k = 0; k < count; ++k)
            image[first + k] = char(quint8(packed.at(pos + 1 + k)) & 0x7F);
        for (qsizetype k = 0; k < 7; ++k) {
            // A flag whose byte lies beyond the group's data still counts (byte 384 of the
            // 400-byte form); beyond the result it has no effect.
            if ((lead & (1u << k)) && first + k < resultSize)
                image[first + k] = char(quint8(image.at(first + k)) | 0x80);
        }
    }
    // In the 400-byte result, bytes 385-399 are never written and stay 0.
    return image;
}

QByteArray Z8_program::PackData_Z8(const QByteArray &image) { return Z8_MIDI_MOdule::Z8_PackData(image); }
