/*
 * Base of the two Write Program panes: it builds the name field and labels, and keeps the two
 * lists a subclass hands over through setLists fitted to the pane's height. A press on the
 * category label reaches Categ_MouseDown through the event filter, and the chosen category comes
 * back through setCategory.
 */
#include "phantom/WritePane.h"

#include "controls/PopupMenus.h"
#include "core/model/V2_program.h"
#include "phantom/WritePaneParts.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

WritePane::WritePane(QWidget *parent, const Look &look) : QWidget(parent)
{
    using namespace WritePaneParts;
    resize(DesignWidth, DesignHeight);
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);

    m_sper = nameField(this, {100, 0, 288, 24}, look.nameText, look.nameBack);
    m_label3 = label(this, QStringLiteral("New Name:"), {20, 4, 70, 16}, QColor::fromRgb(0xF4F4F4));
    m_categ11 = label(this, QStringLiteral("Program Category:"), {20, 29, 115, 22}, look.categoryLabel);
    m_categ = label(this, QStringLiteral("Category"), {155, 29, 155, 22}, CategOrange, true);
    // The filter turns a press on this label into the pop-up.
    m_categ->installEventFilter(this);
    applyCategColour(*m_categ);
    m_label1 = label(this, QStringLiteral("Destination:"), {20, look.destinationTop, 72, 15}, look.destinationLabel);
}

void WritePane::setLists(QTableWidget *bank, QTableWidget *prog)
{
    m_bankList = bank;
    m_progList = prog;
    // Tab goes from the name field to the slot list, then to the bank list.
    setTabOrder(m_sper, prog);
    setTabOrder(prog, bank);
    // The lists are fitted at once, since resizeEvent may already have run before they were known.
    resizeMe();
}

void WritePane::changeEvent(QEvent *event)
{
    // Recomputed because the dark-appearance colour comes from the application palette.
    if (event->type() == QEvent::ApplicationPaletteChange)
        WritePaneParts::applyCategColour(*m_categ);
    QWidget::changeEvent(event);
}

bool WritePane::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_categ && event->type() == QEvent::MouseButtonPress) {
        Categ_MouseDown();
        // The press is consumed and goes no further.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void WritePane::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    resizeMe();
}

void WritePane::Categ_MouseDown()
{
    emit categoryMenuOpen(true);
    Declaration_Module::PopCatMenu(QStringLiteral("WR"), 0, 0);
    // Sent as soon as PopCatMenu returns; the chosen category arrives through the handler
    // registered for "WR".
    emit categoryMenuOpen(false);
}

void WritePane::setCategory(qint64 category)
{
    categX = category;
    m_categ->setText(V2_program::categoryName(category));
}

void WritePane::resizeMe()
{
    using namespace WritePaneParts;
    // A resize before setLists has nothing to fit.
    if (!m_bankList || !m_progList)
        return;
    m_bankList->setGeometry(m_bankList->x(), m_bankList->y(), m_bankList->width(), listHeight(4));
    const int top = m_bankList->y() + m_bankList->height();
    m_progList->setGeometry(m_progList->x(), top, m_progList->width(), listHeight(rowsThatFit(height(), top)));
}
