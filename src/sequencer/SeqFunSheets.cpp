/*
 * Builds the shared pieces of the "Sequencer Functions" windows: the "System" face at a size,
 * black captions, and bare one-column lists. Each call makes a new child of the given parent at
 * the given bounds. The caller then adds the rows, the style and the connections.
 */
#include "sequencer/SeqFunSheets.h"

#include "controls/SkinFonts.h"

#include <QLabel>
#include <QListWidget>

namespace SeqFunSheets {

QFont font(int size, bool bold) { return SkinFonts::Font(QStringLiteral("System"), size, bold); }

// Callers pass only a horizontal alignment, because vertical centring is always added. The caption
// keeps black text whatever palette it inherits from the parent.
QLabel *label(QWidget *parent, const QString &text, QRect bounds, int size, bool bold, Qt::Alignment align)
{
    auto *caption = new QLabel(text, parent);
    caption->setGeometry(bounds);
    caption->setFont(font(size, bold));
    caption->setAlignment(align | Qt::AlignVCenter);
    QPalette palette = caption->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    caption->setPalette(palette);
    return caption;
}

// Both scroll bars are off, so every row has to fit inside the bounds. Uniform item sizes let the
// list take the height of one row for all of them.
QListWidget *sheet(QWidget *parent, QRect bounds)
{
    auto *list = new QListWidget(parent);
    list->setGeometry(bounds);
    list->setFont(font(11));
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setUniformItemSizes(true);
    return list;
}

} // namespace SeqFunSheets
