// The library list's rows, painted from the records of a category.
#include "library/Library_Class.h"

#include "controls/RowPainter.h"
#include "core/model/ProgramLayout.h"
#include "core/model/Ver_2_Module_ValueTexts.h"

#include <QPainter>

namespace {

// Byte offsets into a program record that the row painters read.
constexpr int NameB = ProgramLayout::NameB;
constexpr int EffectByte = ProgramLayout::EffectType;
constexpr int UnisonByte = ProgramLayout::Unison;
constexpr int TempoByte = ProgramLayout::ClockBpm;
constexpr int ArpByte = ProgramLayout::ArpOnOff;

using namespace RowColours;

} // namespace

// recordOffset is negative for a record that is not there. Otherwise the byte comes back as 0 to
// 255, so -1 stands apart from a stored zero.
int Library_Class::recordByte(qint64 category, qint64 index, int byte) const
{
    const qsizetype at = recordOffset(category, index);
    if (at < 0)
        return -1;
    return static_cast<unsigned char>(DATAS[size_t(category)].at(at + byte));
}

QByteArray Library_Class::get_Name_2(qint64 category, qint64 index) const
{
    const qsizetype at = recordOffset(category, index);
    if (at < 0)
        return QByteArray();
    // The second name is copied out of the category's data and blanked in the copy, so, unlike
    // get_Name, the stored record is left unchanged.
    QByteArray name(DATAS[size_t(category)].constData() + at + NameB, ProgramLayout::NameLength);
    for (char &c : name) {
        if (static_cast<unsigned char>(c) < 20)
            c = ' ';
    }
    return name;
}

QString Library_Class::get_BPM(qint64 category, qint64 index) const
{
    // A missing record gives empty text, not "0".
    const int value = recordByte(category, index, TempoByte);
    return value < 0 ? QString() : QString::number(value);
}

bool Library_Class::getPar_Arp(qint64 category, qint64 index) const
{
    // The test "> 0" reads both a missing record (-1) and a zero byte as off.
    return recordByte(category, index, ArpByte) > 0;
}

bool Library_Class::getPar_Uni(qint64 category, qint64 index) const
{
    // Works like the arpeggiator test: a missing record reads as off.
    return recordByte(category, index, UnisonByte) > 0;
}

QString Library_Class::getPar_FXA(qint64 category, qint64 index) const
{
    const int value = recordByte(category, index, EffectByte);
    // A missing record shows no effect text.
    return value < 0 ? QString() : Ver_2_Module::ValDes_small_FX(value);
}

QString Library_Class::categoryText(qint64 category, qint64 index) const
{
    const qint64 byte = get_Cat(category, index);
    // A category byte of Categories or more shows no label, so Cat_Label is never indexed past the
    // program categories.
    return byte < Categories ? Cat_Label[size_t(byte)] : QString();
}

// The 48-pixel Expanded row: number and name on the first line, the second name below them, and on
// the bottom line the category on the left with effect, ARP, UNI and tempo placed by their
// distance from the right edge W.
void Library_Class::ROW_BOX_exp(bool selected, qint64 category, qint64 index, QPainter &g, const QRect &cell) const
{
    RowPainter c(g, cell);
    c.face(selected, SelectedBand, QStringLiteral("MoLCD.bmp"));
    c.text(6, 15, 12, selected ? NumberSelected : NumberPlain, QString::number(index + 1));
    c.text(66, 15, 12, selected ? NameSelected : NamePlain, QString::fromUtf8(get_Name(category, index)));
    c.text(66, 29, 10, selected ? LayerBSelected : LayerBPlain, QString::fromUtf8(get_Name_2(category, index)));
    c.text(16, 42, 11, CategoryColour, categoryText(category, index));
    if (getPar_Arp(category, index))
        c.text(c.W - 100, 42, 10, ArpColour, QStringLiteral("ARP"));
    if (getPar_Uni(category, index))
        c.text(c.W - 76, 42, 10, selected ? UnisonSelected : UnisonPlain, QStringLiteral("UNI"));
    c.text(c.W - 54, 42, 10, selected ? BpmSelected : BpmPlain, get_BPM(category, index));
    // The effect text starts 126 pixels from the right edge, to the left of ARP at 100, so the two
    // do not overlap.
    c.text(c.W - 126, 42, 10, selected ? EffectSelected : EffectPlain, getPar_FXA(category, index));
    c.bottomLine();
}

// The Names and Category row: the category sits under the name, shifted right.
void Library_Class::ROW_BOX_ncat(bool selected, qint64 category, qint64 index, QPainter &g, const QRect &cell) const
{
    RowPainter c(g, cell);
    c.face(selected, SelectedBand, QStringLiteral("MoLCD.bmp"));
    c.text(6, 15, 12, selected ? NumberSelected : NumberPlain, QString::number(index + 1));
    c.text(66, 15, 12, selected ? NameSelected : NamePlain, QString::fromUtf8(get_Name(category, index)));
    c.text(100, 28, 11, CategoryColour, categoryText(category, index));
    c.bottomLine();
}

void Library_Class::ROW_BOX_nn(bool selected, qint64 category, qint64 index, QPainter &g, const QRect &cell) const
{
    RowPainter c(g, cell);
    // The compact Name Only row uses its own band colour and a smaller face bitmap.
    c.face(selected, SelectedCompactBand, QStringLiteral("MoLCD_sm.bmp"));
    c.text(6, 13, 12, selected ? NumberSelected : NumberPlain, QString::number(index + 1));
    c.text(66, 13, 12, selected ? NameSelected : NamePlain, QString::fromUtf8(get_Name(category, index)));
    c.bottomLine();
}
