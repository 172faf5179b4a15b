/*
 * Helpers for the Write Program panes: they create labels and the name field in fixed fonts and
 * colours, recolour the category label for the current appearance, set a table widget up as a
 * plain list of rows, and compute how many rows fit.
 */
#include "phantom/WritePaneParts.h"

#include "controls/WindowUtils.h"
#include "controls/SkinFonts.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

#include <algorithm>
#include <cmath>

namespace WritePaneParts {

namespace {

void setTextColour(QWidget &widget, QPalette::ColorRole role, const QColor &colour)
{
    // Only the one role changes, in every colour group; the rest of the widget's palette is kept.
    QPalette palette = widget.palette();
    palette.setColor(role, colour);
    widget.setPalette(palette);
}

} // namespace

QLabel *label(QWidget *parent, const QString &text, const QRect &at, const QColor &colour, bool bold)
{
    auto *l = new QLabel(text, parent);
    l->setGeometry(at);
    l->setFont(SkinFonts::Font(QStringLiteral("Helvetica"), 12, bold));
    setTextColour(*l, QPalette::WindowText, colour);
    return l;
}

QLineEdit *nameField(QWidget *parent, const QRect &at, const QColor &text, const QColor &back)
{
    auto *field = new QLineEdit(parent);
    field->setGeometry(at);
    field->setFont(SkinFonts::Font(QStringLiteral("Helvetica"), 14, true));
    field->setFrame(true);
    // The field draws no macOS focus ring.
    field->setAttribute(Qt::WA_MacShowFocusRect, false);
    field->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    field->setToolTip(QStringLiteral("Enter new patch name here"));
    QPalette palette = field->palette();
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Base, back);
    field->setPalette(palette);
    return field;
}

void applyCategColour(QLabel &categ)
{
    // The palette is read at each call, so calling this again after a palette change picks up the
    // new text colour.
    const QColor colour = Additions_Module::isDarkAppearance() ? QApplication::palette().color(QPalette::WindowText)
                                                               : CategOrange;
    setTextColour(categ, QPalette::WindowText, colour);
}

void setUpList(QTableWidget &list, const QRect &at, const QList<int> &widths, int columns, bool several)
{
    list.setGeometry(at);
    list.setColumnCount(columns);
    list.horizontalHeader()->hide();
    list.verticalHeader()->hide();
    list.setShowGrid(false);
    // The minimum is lowered so that rows can stay exactly RowHeight high.
    list.verticalHeader()->setMinimumSectionSize(1);
    list.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    list.verticalHeader()->setDefaultSectionSize(RowHeight);
    list.horizontalHeader()->setStretchLastSection(true);
    // Widths go to every column but the last, and extra widths are ignored. With 3 columns and
    // {38, 200}, column 0 gets 38, column 1 gets 200 and column 2 stretches.
    for (int c = 0; c < widths.size() && c < columns - 1; ++c)
        list.setColumnWidth(c, widths[c]);
    list.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list.setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    list.setSelectionBehavior(QAbstractItemView::SelectRows);
    // Several rows can be picked only when several is true.
    list.setSelectionMode(several ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    list.setEditTriggers(QAbstractItemView::NoEditTriggers);
    list.setDragEnabled(false);
    list.setDragDropMode(QAbstractItemView::NoDragDrop);
}

int rowsThatFit(int paneHeight, int top)
{
    // For example, a 488-high pane with top 166 gives (488 − 166 − 6) / 22 = 14.36, so 14 rows and
    // listHeight 310; negative results are raised to 0.
    const double rows = double(paneHeight - top - 6) / double(RowHeight);
    return std::max(0, int(std::trunc(rows)));
}

} // namespace WritePaneParts
