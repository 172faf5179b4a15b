/*
 * Draws one cell of a poly sequencer lane: the text centred in the 30-pixel column and the
 * separator line. Example: text 20 pixels wide starts at x 5.
 */
#include "sequencer/SeqLaneDrawing.h"

#include "controls/SkinFonts.h"

#include <QFontMetrics>
#include <QPainter>

namespace SeqLaneDrawing {

void drawCellText(QPainter &g, const QString &text)
{
    const QFont font = SkinFonts::Font(QStringLiteral("System"), 11);
    g.setFont(font);
    g.setPen(CellText);
    const int w = QFontMetrics(font).horizontalAdvance(text);
    g.drawText((ColumnWidth - w) / 2, 13, text);
}

void drawSeparator(QPainter &g, int height)
{
    g.setPen(Separator);
    g.drawLine(29, 0, 29, height);
}

} // namespace SeqLaneDrawing
