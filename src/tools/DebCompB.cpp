/*
 * Shows two byte blocks side by side and marks where they differ. Each load writes into the slot
 * that m_trig names, lists the bytes there and flips m_trig, so loads land left, right, left and
 * so on. Once the right slot has been filled, every load compares the two stored blocks. The
 * scroll bar selects the same row in both lists, and each press on it resets its range to the left
 * list's length.
 */
#include "tools/DebCompB.h"

#include <QEvent>
#include <QLabel>
#include <QListWidget>
#include <QScrollBar>

DebCompB::DebCompB()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                           | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("DebCompB"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Zone deb "));
    setFixedSize(317, 558);

    for (int i = 0; i < 2; ++i) {
        auto *list = new QListWidget(this);
        list->setObjectName(QStringLiteral("ListB%1").arg(i));
        list->setGeometry(i == 0 ? 7 : 139, 24, 100, 534);
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        m_lists[size_t(i)] = list;
    }
    m_scroll = new QScrollBar(Qt::Vertical, this);
    m_scroll->setObjectName(QStringLiteral("ScrollBar1"));
    m_scroll->setGeometry(258, 24, 16, 100);
    m_scroll->setRange(0, 100);
    m_scroll->setSingleStep(1);
    m_scroll->setPageStep(20);
    m_scroll->setTracking(false);
    m_scroll->installEventFilter(this);
    connect(m_scroll, &QScrollBar::valueChanged, this, &DebCompB::selectRow);
    m_stat = new QLabel(QStringLiteral("Untitled"), this);
    m_stat->setObjectName(QStringLiteral("stat"));
    m_stat->setGeometry(7, 0, 547, 20);
    QPalette black = m_stat->palette();
    black.setColor(QPalette::WindowText, Qt::black);
    m_stat->setPalette(black);
    setTabOrder(m_lists[0], m_lists[1]);
    setTabOrder(m_lists[1], m_scroll);
}

QString DebCompB::rowText(qint64 index, quint8 value)
{
    // Example: index 7 with value 200 gives "00007 =  200". Indexes above 99999 keep all their
    // digits.
    return QStringLiteral("%1 =  %2").arg(index, 5, 10, QLatin1Char('0')).arg(value);
}

void DebCompB::CompareMEM(const QByteArray &block)
{
    load(block);
}

void DebCompB::CompareINT(const QVector<qint64> &values)
{
    QByteArray bytes(values.size(), '\0');
    for (qsizetype i = 0; i < values.size(); ++i)
        bytes[i] = char(values.at(i) & 0xFF);
    load(bytes);
    show();
    raise();
}

void DebCompB::load(const QByteArray &bytes)
{
    const int s = m_trig;
    m_d[size_t(s)] = bytes;
    QListWidget *list = m_lists[size_t(s)];
    list->clear();
    QStringList rows;
    rows.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i)
        rows << rowText(i, quint8(bytes.at(i)));
    list->addItems(rows);
    m_trig = s == 0 ? 1 : 0;
    m_stat->clear();
    // Until the second load the right slot is empty, so there is nothing to compare.
    if (!m_d[1])
        return;
    // Up to the end of the block just loaded, never past the end of the other one.
    const QByteArray &left = *m_d[0];
    const QByteArray &right = *m_d[1];
    const qsizetype n = qMin(bytes.size(), qMin(left.size(), right.size()));
    QString differences;
    for (qsizetype j = 0; j < n; ++j) {
        if (left.at(j) == right.at(j))
            continue;
        // Each differing index moves the current row in both lists. With single selection, the
        // last difference found is the row left selected.
        for (QListWidget *l : m_lists)
            l->setCurrentRow(int(j));
        differences += QLatin1Char(' ') + QString::number(j);
    }
    m_stat->setText(differences);
}

void DebCompB::selectRow(int row)
{
    for (QListWidget *l : m_lists) {
        if (row >= 0 && row < l->count())
            l->setCurrentRow(row);
        else
            l->clearSelection();
    }
}

bool DebCompB::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_scroll && event->type() == QEvent::MouseButtonPress)
        m_scroll->setMaximum(qMax(0, m_lists[0]->count() - 1));
    return QWidget::eventFilter(watched, event);
}
