/*
 * A fixed-size dialog that searches the bank programs by name. The label shows the slot and name
 * of the last program found. The VIMSearchCombo below it does the searching. The combo's FOUND
 * signal rewrites the label. Its CloseIt signal, the OK button and the Esc, Return and Enter keys
 * all close the window.
 */
#include "library/ProgSearch.h"

#include "core/app/Declaration_Module.h"
#include "controls/QlbBut.h"
#include "library/VIMSearchCombo.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>

void ProgSearch::ShowMe()
{
    openWindow();
}

ProgSearch::ProgSearch(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Search"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setWindowModality(Qt::ApplicationModal);
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(320, 116);

    m_STAT = new QLabel(QStringLiteral("Search for Program:"), this);
    m_STAT->setGeometry(36, 14, 250, 20);
    m_STAT->setAlignment(Qt::AlignCenter);
    m_STAT->setStyleSheet(QStringLiteral("color: #FFFFFF; background: transparent;"));
    m_STAT->setTextInteractionFlags(Qt::NoTextInteraction);

    m_SearchBox_prg = new VIMSearchCombo(this);
    m_SearchBox_prg->setGeometry(36, 46, 250, 20);
    connect(m_SearchBox_prg, &VIMSearchCombo::FOUND, this, &ProgSearch::SearchBox_prg_FOUND);
    connect(m_SearchBox_prg, &VIMSearchCombo::CloseIt, this, &QWidget::close);

    m_ButSend = new QlbBut(this);
    m_ButSend->setGeometry(223, 87, 63, 18);
    m_ButSend->setFocusPolicy(Qt::NoFocus);
    m_ButSend->SetMe(QStringLiteral("OK"), QlbBut::NoCommand, 202);
    connect(m_ButSend, &QlbBut::Changed, this, &QWidget::close);

    // The list is filled with every bank program before the box takes the focus, so typing goes
    // straight to a full list.
    m_SearchBox_prg->PREPARESEARCH(QStringLiteral("4"));
    m_SearchBox_prg->setFocus();
}

ProgSearch::~ProgSearch()
{
    // The box's last text changes, while the window goes, select nothing.
    m_SearchBox_prg->blockSignals(true);
}

void ProgSearch::SearchBox_prg_FOUND(int bank, int program, const QString &name)
{
    // The label replaces its prompt with the found slot, three spaces and the trimmed name.
    m_STAT->setText(Declaration_Module::FormatPrg(bank, program) + QStringLiteral("   ") + name);
}

void ProgSearch::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    g.fillRect(rect(), QColor::fromRgb(0x202124));
}

void ProgSearch::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->accept();
        close();
        return;
    default:
        // Other keys are ignored so they pass on to the parent widget as usual.
        event->ignore();
        return;
    }
}
