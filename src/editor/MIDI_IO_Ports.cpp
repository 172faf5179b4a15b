#include "editor/MIDI_IO.h"

#include "core/app/Declarations.h"
#include "core/app/Session.h"
#include "controls/SkinFonts.h"
#include "editor/msCheckClass.h"
#include "core/midi/MIDI_Module_Ports.h"
#include "core/midi/MIDI_Module_Receive.h"
#include "core/midi/MIDI_OSX_Module.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTreeWidget>

// The three port lists: filling them from the MIDI service, showing the connected ports as
// their selected rows, and the user's choices.

namespace {

const QColor SelectedBack(0x8C, 0xC6, 0xFF);
const QColor SelectedText(0x07, 0x07, 0x07);
const QColor RowBack(0x06, 0x06, 0x06);
const QColor RowText(0xF0, 0xF0, 0xF0);
constexpr int RowHeight = 22;

// The chosen port's row near-black on light blue, every other row light grey on near-black.
class PortCellDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *g, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const bool selected = option.state & QStyle::State_Selected;
        g->fillRect(option.rect, selected ? SelectedBack : RowBack);
        g->setPen(selected ? SelectedText : RowText);
        g->setFont(option.font);
        const QRect text = option.rect.adjusted(2, 0, -2, 0);
        g->drawText(text, Qt::AlignLeft | Qt::AlignVCenter, index.data().toString());
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), RowHeight};
    }
};

// The port's display name, empty when the name table is short.
QString nameAt(const QStringList &names, qint64 entry)
{
    return entry >= 0 && entry < names.size() ? names.at(entry) : QString();
}

// The number of the listed port with this display name (the last of equal names), -1 when
// none has it or the name is empty.
qint64 findByName(const QString &name, const QStringList &names, qint64 count)
{
    if (name.isEmpty())
        return -1;
    qint64 found = -1;
    for (qint64 n = 0; n < count; ++n) {
        if (nameAt(names, n + 1).compare(name, Qt::CaseInsensitive) == 0)
            found = n;
    }
    return found;
}

// After an enumeration the chosen port is the one its connected name finds. A port that is
// gone leaves no number. A port found again after it was gone (or whose saved name found no
// port at start) is connected anew, so a listed choice is always a connected one.
void refindPort(qint64 &number, const QString &name, const QStringList &names, qint64 count, void (*activate)())
{
    const qint64 before = number;
    number = findByName(name, names, count);
    if (number >= 0 && before < 0)
        activate();
}

} // namespace

QTreeWidget *MIDI_IO::makePortList(void (MIDI_IO::*change)())
{
    auto *list = new QTreeWidget(m_content);
    list->setColumnCount(2);
    list->setHeaderHidden(true);
    list->header()->setStretchLastSection(false);
    list->header()->setSectionResizeMode(QHeaderView::Fixed);
    list->setColumnWidth(0, 20);
    list->setColumnWidth(1, 300);
    list->setRootIsDecorated(false);
    list->setIndentation(0);
    list->setUniformRowHeights(true);
    list->setItemsExpandable(false);
    list->setSortingEnabled(false);
    list->setDragEnabled(false);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setFocusPolicy(Qt::ClickFocus);
    list->setAttribute(Qt::WA_MacShowFocusRect, false);
    list->setFrameShape(QFrame::Box);
    list->setFont(SkinFonts::Font(QStringLiteral("System"), 12));
    list->setItemDelegate(new PortCellDelegate(list));
    QPalette pal = list->palette();
    pal.setColor(QPalette::All, QPalette::Base, RowBack);
    list->setPalette(pal);
    connect(list, &QTreeWidget::itemSelectionChanged, this, change);
    return list;
}

int MIDI_IO::SelectedRow(const QTreeWidget *list)
{
    const QList<QTreeWidgetItem *> selected = list->selectedItems();
    return selected.isEmpty() ? -1 : list->indexOfTopLevelItem(selected.first());
}

void MIDI_IO::fillList(QTreeWidget *list, qint64 count, const QStringList &names)
{
    QList<QTreeWidgetItem *> rows;
    rows.reserve(count);
    for (qint64 i = 1; i <= count; ++i)
        rows.append(new QTreeWidgetItem(QStringList{QString::number(i), nameAt(names, i)}));
    list->addTopLevelItems(rows);
}

void MIDI_IO::selectRow(QTreeWidget *list, qint64 row)
{
    list->clearSelection();
    if (row >= 0 && row < list->topLevelItemCount()) {
        QTreeWidgetItem *item = list->topLevelItem(int(row));
        item->setSelected(true);
        list->scrollToItem(item);
    }
}

void MIDI_IO::DisplayDevices()
{
    using namespace MIDI_Module;
    PortState &ports = session().ports;
    MIDI_OSX_Module::GetDeviceNamesOSX();
    m_listedSources = ports.MIDIPORT_IN_COUNT;
    m_listedDestinations = ports.MIDIPORT_OUT_COUNT;
    {
        Declarations::ApplyingScope applying; // the fill and the selections reach no handler
        m_cbk->clear();
        m_cbi->clear();
        m_Cbo->clear();
        fillList(m_cbk, ports.MIDIPORT_IN_COUNT, ports.MIDIPORT_IN_NAME);
        fillList(m_cbi, ports.MIDIPORT_IN_COUNT, ports.MIDIPORT_IN_NAME);
        fillList(m_Cbo, ports.MIDIPORT_OUT_COUNT, ports.MIDIPORT_OUT_NAME);

        refindPort(ports.MIDI_IN_NUMBER, ports.MIDI_IN_STRING, ports.MIDIPORT_IN_NAME, ports.MIDIPORT_IN_COUNT,
                   &MIDI_OSX_Module::MIDI_IN_OSX_ACTIVATE);
        refindPort(ports.MIDI_OUT_NUMBER, ports.MIDI_OUT_STRING, ports.MIDIPORT_OUT_NAME, ports.MIDIPORT_OUT_COUNT,
                   &MIDI_OSX_Module::MIDI_OUT_OSX_ACTIVATE);
        refindPort(ports.MIDI_KBD_NUMBER, ports.MIDI_KBD_STRING, ports.MIDIPORT_IN_NAME, ports.MIDIPORT_IN_COUNT,
                   &MIDI_OSX_Module::MIDI_KBD_OSX_ACTIVATE);

        selectRow(m_cbi, ports.MIDI_IN_NUMBER);
        selectRow(m_cbk, ports.MIDI_KBD_NUMBER);
        m_ChKbd->SetValue(ports.MIDI_KBD_NUMBER >= 0);
        selectRow(m_Cbo, ports.MIDI_OUT_NUMBER);
    }
    Poll();
}

void MIDI_IO::disconnectController()
{
    MIDI_OSX_Module::MIDI_KBD_OSX_DEACTIVATE();
    session().ports.MIDI_KBD_NUMBER = -1;
    session().ports.MIDI_KBD_STRING.clear();
}

void MIDI_IO::cbi_Change()
{
    const int row = SelectedRow(m_cbi);
    if (Declarations::GONOT() || row < 0)
        return;
    session().ports.MIDI_IN_NUMBER = row;
    // The controller keyboard may not listen to the instrument's own source: left connected it
    // would echo the instrument back to itself.
    if (session().ports.MIDI_KBD_NUMBER == row || (SelectedRow(m_cbk) == row && m_ChKbd->mValue)) {
        m_ChKbd->SetValue(false);
        disconnectController();
        Declarations::ApplyingScope applying;
        m_cbk->clearSelection();
    }
    MIDI_OSX_Module::MIDI_IN_OSX_ACTIVATE();
    MIDI_Module::Poll();
}

void MIDI_IO::Cbo_Change()
{
    const int row = SelectedRow(m_Cbo);
    if (Declarations::GONOT() || row < 0)
        return;
    session().ports.MIDI_OUT_NUMBER = row;
    MIDI_OSX_Module::MIDI_OUT_OSX_ACTIVATE();
    MIDI_Module::Poll();
}

void MIDI_IO::cbk_Change()
{
    const int row = SelectedRow(m_cbk);
    if (Declarations::GONOT() || row < 0 || row == SelectedRow(m_cbi))
        return;
    if (m_ChKbd->mValue) {
        session().ports.MIDI_KBD_NUMBER = row;
        MIDI_OSX_Module::MIDI_KBD_OSX_ACTIVATE();
    } else {
        disconnectController();
    }
}

void MIDI_IO::ChKbd_Clicked()
{
    const int row = SelectedRow(m_cbk);
    if (row == SelectedRow(m_cbi) && m_ChKbd->mValue) {
        m_ChKbd->SetValue(false);
        return;
    }
    if (row < 0)
        return;
    if (m_ChKbd->mValue) {
        session().ports.MIDI_KBD_NUMBER = row;
        MIDI_OSX_Module::MIDI_KBD_OSX_ACTIVATE();
    } else {
        disconnectController();
    }
}
