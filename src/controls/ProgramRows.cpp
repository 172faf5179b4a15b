/*
 * Paints a program as a list row in one of three layouts, each through a RowPainter set on the
 * cell: the LCD face picture, texts at fixed offsets from the cell's top left, and a bottom line.
 * drawListRow chooses the layout by the list's row height, and Drag_Program chooses it by the
 * picture's height, painting the unselected row into a new transparent picture. Names and the
 * category are narrowed by fittedText to end before a given x.
 */
#include "controls/ProgramRows.h"

#include "core/app/Declaration_Module.h"
#include "controls/RowPainter.h"
#include "core/model/ProgramLayout.h"
#include "core/model/V2_program.h"
#include "core/model/Ver_2_Module_ValueTexts.h"

#include <QPainter>

#include <algorithm>

namespace ProgramRows {

namespace {

using namespace RowColours;

// The program byte whose value is turned into the short effect text.
constexpr int EffectTypeByte = ProgramLayout::EffectType;
// Room kept free at a row's right end, and between the category and the effect text.
constexpr int RightGap = 2;
constexpr int CategoryGap = 4;

// The stored name bytes are read as Latin-1.
QString nameText(const V2_program &program) { return QString::fromLatin1(program.Name()); }

QString numberText(qint64 bank, qint64 prog) { return Declaration_Module::FormatPrg(bank, prog); }

// The slot number (for a bank program) and the name on one baseline, not bold.
void numberAndName(RowPainter &r, const V2_program &program, bool selected, qint64 bank, qint64 prog, int baseline)
{
    // A bank below 0 skips the number, but the name still starts at x 66.
    if (bank >= 0)
        r.text(6, baseline, 12, selected ? NumberSelected : NumberPlain, numberText(bank, prog));
    r.fittedText(66, baseline, 12, selected ? NameSelected : NamePlain, nameText(program), r.W - RightGap);
}

} // namespace

void ROW_DRAW_exp(V2_program &program, bool selected, qint64 bank, qint64 prog, QPainter &g, const QRect &cell,
                  int margin)
{
    RowPainter r(g, cell);
    r.face(selected, SelectedBand, QStringLiteral("MoLCD.bmp"));

    if (bank >= 0) {
        // Bold is set only for the number of a selected row and reset before the second line.
        if (selected)
            r.bold(true);
        r.text(6, 15, 12, selected ? NumberSelected : NumberPlain, numberText(bank, prog));
    }
    // Bold stays as the number left it. A long name is narrowed to end inside the row.
    r.fittedText(66, 15, 12, selected ? NameSelected : NamePlain, nameText(program), r.W - RightGap);

    r.bold(false);
    r.fittedText(66, 29, 10, selected ? LayerBSelected : LayerBPlain, QString::fromLatin1(program.LayerNameB()),
                 r.W - RightGap);

    // The right-hand column counts back from this edge: with a row width of 300 and margin 24,
    // right is 276, so the effect text sits at 162, ARP at 202, UNI at 224 and BPM at 246, and the
    // category from x 8 must end by 158.
    const int right = r.W - margin;
    // The category ends before the effect text, narrowed when it would run into it.
    r.fittedText(8, 42, 11, CategoryColour, program.Category(), right - 114 - CategoryGap);
    // ARP and UNI appear only when the program reports them; their places stay fixed either way.
    if (program.Arp_A_ON())
        r.text(right - 74, 42, 10, ArpColour, QStringLiteral("ARP"));
    if (program.is_Unison(Layer::A))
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
    r.fittedText(100, 28, 11, CategoryColour, program.Category(), r.W - RightGap);
    r.bottomLine();
}

void drawListRow(V2_program &program, bool selected, qint64 bank, qint64 prog, QPainter &g, const QRect &cell,
                      int margin)
{
    // Only 48 and 20 have their own layouts; every other height, including 32, draws a category
    // row.
    if (cell.height() == ExpandedHeight)
        ROW_DRAW_exp(program, selected, bank, prog, g, cell, margin);
    else if (cell.height() == CompactHeight)
        ROW_DRAW_nn(program, selected, bank, prog, g, cell);
    else
        ROW_DRAW_ncat(program, selected, bank, prog, g, cell);
}

QImage Drag_Program(V2_program &program, qint64 bank, qint64 prog, int width, int height)
{
    // A size below 1 becomes 1 so the picture is never empty, while the layout is still chosen
    // from the height passed in.
    QImage picture(std::max(width, 1), std::max(height, 1), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter g(&picture);
    const QRect cell(0, 0, picture.width(), picture.height());
    // The choice differs from drawListRow: here 32 is the category row and any height other than
    // 20 or 32 draws an expanded row, so height 40 gives a category row in a list but an expanded
    // row here.
    if (height == CompactHeight)
        ROW_DRAW_nn(program, false, bank, prog, g, cell);
    else if (height == CategoryHeight)
        ROW_DRAW_ncat(program, false, bank, prog, g, cell);
    else
        ROW_DRAW_exp(program, false, bank, prog, g, cell, 0);
    return picture;
}

} // namespace ProgramRows
