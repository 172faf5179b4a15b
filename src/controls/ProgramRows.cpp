#include "controls/ProgramRows.h"

#include "app/core/Declaration_Module.h"
#include "controls/Back_Module.h"
#include "controls/SkinFonts.h"
#include "model/ProgramLayout.h"
#include "model/V2_program.h"
#include "model/Ver_2_Module_ValueTexts.h"

#include <QPainter>

#include <algorithm>

namespace ProgramRows {

namespace {

constexpr QRgb SelectedBand = 0x0078D7;
constexpr QRgb SelectedCompactBand = 0x000000;
constexpr QRgb NumberSelected = 0xF0C646;
constexpr QRgb NumberPlain = 0xECB613;
constexpr QRgb NameSelected = 0xFFFFFE;
constexpr QRgb NamePlain = 0xF4F4F4;
constexpr QRgb LayerBSelected = 0xF4F4F4;
constexpr QRgb LayerBPlain = 0xC0C0C0;
constexpr QRgb CategoryColour = 0x8BB5E2;
constexpr QRgb ArpColour = 0xE18324;
constexpr QRgb UnisonSelected = 0xDDBFF9;
constexpr QRgb UnisonPlain = 0xCA9AF5;
constexpr QRgb BpmSelected = 0xC4ECFF;
constexpr QRgb BpmPlain = 0x51C7FF;
constexpr QRgb EffectSelected = 0xFF0000;
constexpr QRgb EffectPlain = 0x9B0000;
constexpr QRgb BottomLine = 0x8F8F8F;

// The part of the background pictures that is stretched over a row.
constexpr int BackgroundSourceWidth = 240;
constexpr int EffectTypeByte = ProgramLayout::EffectType;

// Draws the row with (0, 0) at the cell's top left and restores the painter afterwards.
class RowPainter
{
public:
    RowPainter(QPainter &g, const QRect &cell) : m_g(g), W(std::max(cell.width(), 0)), H(std::max(cell.height(), 0))
    {
        m_g.save();
        m_g.translate(cell.topLeft());
        m_g.setClipRect(QRect(0, 0, W, H));
        m_g.setRenderHint(QPainter::TextAntialiasing, true);
        m_g.setRenderHint(QPainter::SmoothPixmapTransform, true);
    }
    ~RowPainter() { m_g.restore(); }
    RowPainter(const RowPainter &) = delete;
    RowPainter &operator=(const RowPainter &) = delete;

    void fill(QRgb colour) { m_g.fillRect(QRect(0, 0, W, H), QColor::fromRgb(colour)); }

    // A selected row is a plain band; the others show the background picture.
    void face(bool selected, QRgb band, const QString &pictureName)
    {
        if (selected)
            fill(band);
        else
            background(pictureName);
    }

    void background(const QString &pictureName)
    {
        const QImage &picture = Back_Module::Picture(pictureName);
        if (picture.isNull())
            return;
        const int sourceHeight = std::min(H, picture.height());
        m_g.drawImage(QRect(0, 0, W, H), picture, QRect(0, 0, std::min(BackgroundSourceWidth, picture.width()), sourceHeight));
    }

    void bold(bool on) { m_bold = on; }

    void text(int x, int y, int size, QRgb colour, const QString &text)
    {
        m_g.setFont(SkinFonts::Font(QStringLiteral("System"), size, m_bold));
        m_g.setPen(QColor::fromRgb(colour));
        m_g.drawText(QPoint(x, y), text);
    }

    void bottomLine()
    {
        m_g.setPen(QColor::fromRgb(BottomLine));
        m_g.drawLine(0, H - 1, W, H - 1);
    }

    QPainter &m_g;
    const int W;
    const int H;

private:
    bool m_bold = false;
};

QString nameText(const V2_program &program) { return QString::fromLatin1(program.Name()); }

QString numberText(qint64 bank, qint64 prog) { return Declaration_Module::FormatPrg(bank, prog); }

// The slot number (for a bank program) and the name on one baseline, not bold.
void numberAndName(RowPainter &r, const V2_program &program, bool selected, qint64 bank, qint64 prog, int baseline)
{
    if (bank >= 0)
        r.text(6, baseline, 12, selected ? NumberSelected : NumberPlain, numberText(bank, prog));
    r.text(66, baseline, 12, selected ? NameSelected : NamePlain, nameText(program));
}

} // namespace

void ROW_DRAW_exp(V2_program &program, bool selected, qint64 bank, qint64 prog, QPainter &g, const QRect &cell,
                  int margin)
{
    RowPainter r(g, cell);
    r.face(selected, SelectedBand, QStringLiteral("MoLCD.bmp"));

    if (bank >= 0) {
        if (selected)
            r.bold(true);
        r.text(6, 15, 12, selected ? NumberSelected : NumberPlain, numberText(bank, prog));
    }
    // Bold stays as the number left it.
    r.text(66, 15, 12, selected ? NameSelected : NamePlain, nameText(program));

    r.bold(false);
    r.text(66, 29, 10, selected ? LayerBSelected : LayerBPlain, QString::fromLatin1(program.LayerNameB()));
    r.text(8, 42, 11, CategoryColour, program.Category());

    const int right = r.W - margin;
    if (program.Arp_A_ON())
        r.text(right - 74, 42, 10, ArpColour, QStringLiteral("ARP"));
    if (program.is_Unison(0))
        r.text(right - 52, 42, 10, selected ? UnisonSelected : UnisonPlain, QStringLiteral("UNI"));
    r.text(right - 30, 42, 10, selected ? BpmSelected : BpmPlain, program.BPM());
    r.text(right - 114, 42, 10, selected ? EffectSelected : EffectPlain,
           Ver_2_Module::ValDes_small_FX(program.byteAt(EffectTypeByte)));

    r.bottomLine();
}

void ROW_DRAW_nn(V2_program &program, bool selected, qint64 bank, qint64 prog, QPainter &g, const QRect &cell)
{
    RowPainter r(g, cell);
    r.face(selected, SelectedCompactBand, QStringLiteral("MoLCD_sm.bmp"));
    numberAndName(r, program, selected, bank, prog, 13);
    r.bottomLine();
}

void ROW_DRAW_ncat(V2_program &program, bool selected, qint64 bank, qint64 prog, QPainter &g, const QRect &cell)
{
    RowPainter r(g, cell);
    r.face(selected, SelectedBand, QStringLiteral("MoLCD.bmp"));
    numberAndName(r, program, selected, bank, prog, 15);
    r.text(100, 28, 11, CategoryColour, program.Category());
    r.bottomLine();
}

void drawListRow(V2_program &program, bool selected, qint64 bank, qint64 prog, QPainter &g, const QRect &cell,
                      int margin)
{
    if (cell.height() == ExpandedHeight)
        ROW_DRAW_exp(program, selected, bank, prog, g, cell, margin);
    else if (cell.height() == CompactHeight)
        ROW_DRAW_nn(program, selected, bank, prog, g, cell);
    else
        ROW_DRAW_ncat(program, selected, bank, prog, g, cell);
}

QImage Drag_Program(V2_program &program, qint64 bank, qint64 prog, int width, int height)
{
    QImage picture(std::max(width, 1), std::max(height, 1), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter g(&picture);
    const QRect cell(0, 0, picture.width(), picture.height());
    if (height == CompactHeight)
        ROW_DRAW_nn(program, false, bank, prog, g, cell);
    else if (height == CategoryHeight)
        ROW_DRAW_ncat(program, false, bank, prog, g, cell);
    else
        ROW_DRAW_exp(program, false, bank, prog, g, cell, 0);
    return picture;
}

} // namespace ProgramRows
