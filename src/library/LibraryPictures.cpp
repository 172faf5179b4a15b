/*
 * Paints the library list's rows and the drag picture through RowPainter, reading each field from
 * the library by category and index. The three row kinds share the number and name layout. They
 * differ in background image, text heights and which fields follow the name.
 */
#include "library/LibraryPictures.h"

#include "controls/Back_Module.h"
#include "controls/ProgramRows.h"
#include "controls/RowPainter.h"
#include "controls/SkinFonts.h"
#include "core/files/Library_Class.h"

#include <QPainter>

namespace LibraryPictures {

using namespace RowColours;

void ROW_BOX_exp(const Library_Class &library, bool selected, qint64 category, qint64 index, QPainter &g,
                 const QRect &cell, int namesRight)
{
    RowPainter c(g, cell);
    c.face(selected, SelectedBand, QStringLiteral("MoLCD.bmp"));
    // Rows are numbered from 1, so index 0 shows "1".
    c.text(6, 15, 12, selected ? NumberSelected : NumberPlain, QString::number(index + 1));
    c.fittedText(66, 15, 12, selected ? NameSelected : NamePlain, QString::fromUtf8(library.get_Name(category, index)),
                 namesRight);
    c.fittedText(66, 29, 10, selected ? LayerBSelected : LayerBPlain,
                 QString::fromUtf8(library.get_Name_2(category, index)), namesRight);
    c.text(16, 42, 11, CategoryColour, library.categoryText(category, index));
    // The effect, ARP, UNI and BPM texts are placed from the cell's right edge: in a 300-wide cell
    // the effect starts at 174 and BPM at 246. Each tag keeps its place when the one beside it is
    // missing.
    if (library.getPar_Arp(category, index))
        c.text(c.W - 100, 42, 10, ArpColour, QStringLiteral("ARP"));
    if (library.getPar_Uni(category, index))
        c.text(c.W - 76, 42, 10, selected ? UnisonSelected : UnisonPlain, QStringLiteral("UNI"));
    c.text(c.W - 54, 42, 10, selected ? BpmSelected : BpmPlain, library.get_BPM(category, index));
    c.text(c.W - 126, 42, 10, selected ? EffectSelected : EffectPlain, library.getPar_FXA(category, index));
    c.bottomLine();
}

void ROW_BOX_ncat(const Library_Class &library, bool selected, qint64 category, qint64 index, QPainter &g,
                  const QRect &cell, int namesRight)
{
    RowPainter c(g, cell);
    c.face(selected, SelectedBand, QStringLiteral("MoLCD.bmp"));
    c.text(6, 15, 12, selected ? NumberSelected : NumberPlain, QString::number(index + 1));
    c.fittedText(66, 15, 12, selected ? NameSelected : NamePlain, QString::fromUtf8(library.get_Name(category, index)),
                 namesRight);
    c.fittedText(100, 28, 11, CategoryColour, library.categoryText(category, index), namesRight);
    c.bottomLine();
}

void ROW_BOX_nn(const Library_Class &library, bool selected, qint64 category, qint64 index, QPainter &g,
                const QRect &cell, int namesRight)
{
    RowPainter c(g, cell);
    // The compact view uses its own band and a smaller LCD image, with its text raised to y = 13.
    c.face(selected, SelectedCompactBand, QStringLiteral("MoLCD_sm.bmp"));
    c.text(6, 13, 12, selected ? NumberSelected : NumberPlain, QString::number(index + 1));
    c.fittedText(66, 13, 12, selected ? NameSelected : NamePlain, QString::fromUtf8(library.get_Name(category, index)),
                 namesRight);
    c.bottomLine();
}

QImage get_DragPicture(Library_Class &library, qint64 first, int width, int height)
{
    // The count is capped at the buffer's size, so a DRAG_COUNT larger than DRAG never reads past
    // it.
    const qint64 count = qMin(library.DRAG_COUNT, qint64(library.DRAG.size()));
    if (count == 1)
        return ProgramRows::Drag_Program(library.DRAG[0], -1, -1, width, height);
    // An empty drag gives a black picture of the asked size, at least 1 by 1; several programs
    // always give a picture 48 pixels high.
    QImage picture(qMax(width, 1), count == 0 ? qMax(height, 1) : 48, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::black);
    if (count == 0)
        return picture;
    QPainter g(&picture);
    g.setFont(SkinFonts::Font(QStringLiteral("System"), 12));
    // The 240 by 48 part of the LCD image is stretched to the picture's width.
    g.drawImage(QRect(0, 0, width, 48), Back_Module::Picture(QStringLiteral("MoLCD.bmp")), QRect(0, 0, 240, 48));
    g.setPen(QColor::fromRgb(0xECB613));
    g.drawText(6, 15, QString::number(first + 1) + QLatin1Char(' ') + library.DRAG[0].trimName());
    // The second line numbers the last program: with first 4 and count 3 the lines read 5 and ...
    // 7.
    g.drawText(6, 31, QStringLiteral("... ") + QString::number(first + count) + QLatin1Char(' ')
                          + library.DRAG[size_t(count - 1)].trimName());
    return picture;
}

} // namespace LibraryPictures
