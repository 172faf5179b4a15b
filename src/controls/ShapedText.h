#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QPointF>
#include <QString>

class QPainter;

// The texts of one font, each shaped once and then drawn from its glyphs: a panel that draws
// the same few texts over and over (captions, value names) lays none of them out again. The
// glyphs land on the pixels QPainter::drawText puts them on, under any painter that moves
// without scaling. A text seen for the first time is shaped then; past MostTexts different
// texts (names typed by the user, say) the store starts afresh.
class ShapedText
{
public:
    explicit ShapedText(const QFont &font);

    static constexpr qsizetype MostTexts = 8192;

    // Draws the text in the painter's pen with the left end of its baseline at `at`.
    void draw(QPainter &painter, const QPointF &at, const QString &text);

    const QFont &font() const { return m_font; }

private:
    // The text's glyphs laid out on one line, placed from the left end of its baseline.
    const QList<QGlyphRun> &glyphs(const QString &text);

    QFont m_font;
    QHash<QString, QList<QGlyphRun>> m_shaped;
};
