#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// One program of the older Zarezev '08, held as its 400-byte image: one byte per parameter,
// layer A in bytes 0-199 and layer B in bytes 200-399 with the same layout. The program's one
// name (16 characters) and its category belong to layer A's half. A new object has no image
// (Data is null); every fill puts a copy of its source in place, so no two programs and no
// caller ever share an image.
class Z8_program
{
public:
    static constexpr int ImageSize = 400;
    static constexpr int LayerSize = 200;
    static constexpr int LayerBytesSet = 117; // SetLayerA/B copy only a layer's bytes 0-116
    static constexpr int CategoryByte = 117;
    static constexpr int Sequence1Byte = 120;
    static constexpr int Sequence2Byte = 320;
    static constexpr int SequenceLength = 64;
    static constexpr int NameByte = 184;
    static constexpr int NameLength = 16;
    static constexpr int Bpm1Byte = 91;
    static constexpr int ClockDiv1Byte = 92;

    // The image; null while the program has none.
    QByteArray Data;

    bool hasImage() const { return !Data.isNull(); }
    // A byte of the image, 0-255; 0 past the end of a short image or without one.
    int byteAt(qint64 index) const;

    // ---- Fields ----
    // Image bytes 184-199 as stored (blanks kept); what exists of them on a short image.
    QByteArray Name() const;
    // The text with 20 blanks appended, cut to 16 bytes, into bytes 184-199.
    void SetName(const QByteArray &text);
    int Cat() const;
    void SetCat(qint64 number);
    // The program library's name of the category number; empty for a number it does not name.
    QString Category() const;
    QByteArray Sequence1() const;
    QByteArray Sequence2() const;
    int BPM1() const;
    int BPM2() const;
    int ClockDiv1() const;
    int ClockDiv2() const;
    QByteArray GetLayerA() const;
    QByteArray GetLayerB() const;
    // A 200-byte block's bytes 0-116 into the layer; a block of another size changes nothing.
    void SetLayerA(const QByteArray &block);
    void SetLayerB(const QByteArray &block);

    // ---- The image as a whole ----
    QByteArray GetData() const;
    // True for a 400-byte image; a program without one is given an empty image first.
    bool OK();
    void CopyFrom(const Z8_program &other);
    // The image from the initial '08 program (the resource's bytes 1-400).
    void Initialize();
    // The packed data of an edit-buffer dump (bytes 4-442) or of a program dump (bytes 6-444),
    // unpacked, becomes the image. Neither length nor header is checked: a short message gives
    // the short (or empty) image the unpacking makes of what is there.
    void UnPackE(const QByteArray &message);
    void UnPackR(const QByteArray &message);
    void SetData(const QByteArray &block);
    // Takes the text as the image only when it is exactly 400 bytes long.
    void CopyFromStr(const QByteArray &text);

    // ---- Packing (acts on the argument, never on this program) ----
    // 439 packed bytes to a 400-byte image, 293 to 256 bytes; any other length gives empty.
    static QByteArray UnPackData_Z8(const QByteArray &packed);
    // The same as Z8_MIDI_MOdule::Z8_PackData.
    static QByteArray PackData_Z8(const QByteArray &image);

private:
    QByteArray field(int start, int count) const;
    void setByte(qint64 index, int value);
    void setLayer(int offset, const QByteArray &block);
};
