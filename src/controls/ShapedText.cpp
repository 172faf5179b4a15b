/*
 * Draws texts in one font from glyph runs that are shaped once and then stored, keyed by the text
 * itself.
 */
#include "controls/ShapedText.h"

#include <QPainter>
#include <QTextLayout>
#include <QTextOption>

ShapedText::ShapedText(const QFont &font) : m_font(font) {}

void ShapedText::draw(QPainter &painter, const QPointF &at, const QString &text)
{
    for (const QGlyphRun &run : glyphs(text))
        painter.drawGlyphRun(at, run);
}

const QList<QGlyphRun> &ShapedText::glyphs(const QString &text)
{
    // On a hit, the stored runs are returned. The reference should not be held past the next miss,
    // because that call may insert into the hash or clear it.
    if (const auto it = m_shaped.constFind(text); it != m_shaped.constEnd())
        return *it;
    // At MostTexts entries the whole store is dropped in one step; no single entry is evicted.
    if (m_shaped.size() >= MostTexts)
        m_shaped.clear();
    QTextLayout layout(text, m_font);
    QTextOption option;
    // NoWrap keeps the whole text on the one line created below, however wide it is.
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    QList<QGlyphRun> runs = layout.glyphRuns();
    // The layout places the glyphs from the line's top; they are drawn from its baseline.
    const double ascent = line.isValid() ? line.ascent() : 0;
    for (QGlyphRun &run : runs) {
        QList<QPointF> positions = run.positions();
        for (QPointF &position : positions)
            position.ry() -= ascent;
        run.setPositions(positions);
    }
    return *m_shaped.insert(text, runs);
}
