/*
 * Lists the program bytes from FirstByte to LastByte, each with the caption, value, range and NRPN
 * from Ver_2_Module::ParV. DispSq fills the list from the edit buffer whenever showEditBuffer is
 * called. Request sends one dump request. Sense toggles a timer that sends the same request and
 * restarts itself after each timeout until sensing is switched off. The window is held as a single
 * instance, made on first use and deleted on close, and its destructor detaches the timer
 * callback.
 */
#include "tools/DebugSeq.h"

#include "core/app/Declaration_Module.h"
#include "controls/SkinFonts.h"
#include "core/midi/ZUZ_MIDI_Module_Requests.h"
#include "core/model/V2_program.h"
#include "core/model/Ver_2_Module.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>

DebugSeq *DebugSeq::instance(const TimerService &timers)
{
    // The first call makes and shows the window with these timers. Later calls return the held
    // window and ignore the timers passed.
    if (!held()) {
        adopt(new DebugSeq(timers));
        held()->show();
    }
    return held();
}

void DebugSeq::showEditBuffer(const TimerService &timers)
{
    DebugSeq *window = instance(timers);
    window->DispSq(Declaration_Module::EVL_EDIT());
    bringToFront(window);
}

DebugSeq::DebugSeq(const TimerService &timers)
    : QWidget(nullptr, Qt::Window)
    , m_timer(timers.makeTimer())
{
    setObjectName(QStringLiteral("DebugSeq"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Untitled"));
    resize(750, 369);
    setMinimumSize(64, 64);

    m_list = new QTableWidget(0, 6, this);
    m_list->setObjectName(QStringLiteral("ListDS"));
    m_list->setGeometry(6, 0, 591, 362);
    m_list->setHorizontalHeaderLabels({QStringLiteral("Byte"), QStringLiteral("Caption"), QStringLiteral("Val"),
                                       QStringLiteral("min"), QStringLiteral("max"), QStringLiteral(" NRPN")});
    const int widths[] = {60, 160, 60, 60, 60, 60};
    for (int c = 0; c < 6; ++c)
        m_list->setColumnWidth(c, widths[c]);
    m_list->verticalHeader()->hide();
    m_list->setGridStyle(Qt::DotLine);
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setFont(SkinFonts::Font(QStringLiteral("System"), 14));

    m_request = new QPushButton(QStringLiteral("Request"), this);
    m_request->setObjectName(QStringLiteral("BevelButton1"));
    m_request->setGeometry(648, 14, 76, 22);
    m_sense = new QPushButton(QStringLiteral("Sense"), this);
    m_sense->setObjectName(QStringLiteral("BevelButton2"));
    m_sense->setGeometry(648, 49, 76, 22);
    setTabOrder(m_list, m_request);
    setTabOrder(m_request, m_sense);
    connect(m_request, &QPushButton::clicked, this, &DebugSeq::BevelButton1_Action);
    connect(m_sense, &QPushButton::clicked, this, &DebugSeq::BevelButton2_Action);
    m_timer->onTimeout = [this] { Timer1_Action(); };
}

DebugSeq::~DebugSeq()
{
    // The repeating request dies with the window.
    m_timer->onTimeout = nullptr;
    m_timer->stop();
}

void DebugSeq::DispSq(const V2_program &program)
{
    const int rows = LastByte - FirstByte + 1;
    // Dropping to zero rows first discards every old item before the rows are remade.
    m_list->setRowCount(0);
    m_list->setRowCount(rows);
    const auto cell = [](const QString &text) {
        auto *item = new QTableWidgetItem(text);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        return item;
    };
    for (int i = FirstByte; i <= LastByte; ++i) {
        const int r = i - FirstByte;
        // A byte without a ParV entry shows only its number and value.
        const QlbVirCont *p = Ver_2_Module::ParV[size_t(i)].get();
        // Bytes past the end of the image show 0.
        const int value = i < program.image().size() ? int(quint8(program.image().at(i))) : 0;
        m_list->setItem(r, 0, cell(QString::number(i)));
        m_list->setItem(r, 1, cell(p ? p->Caption : QString()));
        m_list->setItem(r, 2, cell(QString::number(value)));
        m_list->setItem(r, 3, cell(p ? QString::number(p->Min) : QString()));
        m_list->setItem(r, 4, cell(p ? QString::number(p->Max) : QString()));
        m_list->setItem(r, 5, cell(p ? QString::number(p->NRPN) : QString()));
    }
}

void DebugSeq::BevelButton1_Action()
{
    // A request that did not leave has been reported by the sender.
    (void)ZUZ_MIDI_Module::Dump_Request(6, 0, 0);
}

void DebugSeq::Timer1_Action()
{
    // A request that did not leave has been reported by the sender.
    (void)ZUZ_MIDI_Module::Dump_Request(6, 0, 0);
    // Restarted after each timeout while sensing is on, so the requests repeat every SenseMs until
    // Sense is pressed again.
    if (m_sensing)
        m_timer->start(SenseMs);
}

void DebugSeq::BevelButton2_Action()
{
    // The button text shows the state after the toggle: "Sense ON" while the requests repeat.
    m_sensing = !m_sensing;
    if (m_sensing) {
        m_timer->start(SenseMs);
        m_sense->setText(QStringLiteral("Sense ON"));
    } else {
        m_timer->stop();
        m_sense->setText(QStringLiteral("Sense OFF"));
    }
}

void DebugSeq::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Only the height follows the window, so the list keeps its width and leaves room for the
    // buttons on the right.
    m_list->resize(m_list->width(), height());
}
