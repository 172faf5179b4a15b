/*
 * Builds the Send window and drives its run. A fill runs beginFill, then queue for each slot, then
 * endFill, turning programs into Items that each hold a dump, a caption and a private image copy;
 * showModal then runs the dialog. OK sends item 0 at once and arms the single-shot timer, and each
 * tick sends the next item, with m_incr as the next index and m_sent as the highest count sent.
 * m_spacing is held for a run and released when it finishes, fails or the window closes.
 * closeEvent then stores the sent items into the bank store once and redraws the affected banks.
 */
#include "banks/WinPrgSend.h"

#include "core/app/Declaration_Module.h"
#include "core/app/NewLibrary_Module.h"
#include "core/app/Session.h"
#include "core/midi/WinPrgSend_supportModule.h"
#include "controls/SkinFonts.h"
#include "core/files/Library_Class.h"
#include "core/midi/AfterMidiEvent.h"
#include "core/midi/MidiSenders.h"
#include "core/midi/Program_Module.h"
#include "core/midi/SingleShotTimer.h"
#include "core/midi/ZZZZZ_ProgramSend.h"
#include "core/model/ProgramLayout.h"
#include "core/model/V2_program.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QTimer>

#include <set>

namespace {

constexpr int Width = 449;
// Only the two lines and the three buttons fit this height. The slider, list and DONE lie below it
// and are cut off until a_More grows the window to ExpandedHeight.
constexpr int CollapsedHeight = 90;
constexpr int ExpandedHeight = 400;
// Where a program dump names its bank and slot: F0 01 2F 02 bank slot ...
constexpr int BankByte = 4;
constexpr int SlotByte = 5;

QFont sendWindowFont(int points) { return SkinFonts::Font(QStringLiteral("System"), points); }

QString milliseconds(int value) { return QString::number(value) + QStringLiteral(" mS"); }

// A negative bank means the session's current bank, Cur_SBn; any other value is passed on as it
// is.
int targetBank(int bank) { return bank < 0 ? session().slot.Cur_SBn : bank; }

QPushButton *button(const QString &caption, QWidget *parent, const QRect &geometry, int points)
{
    auto *b = new QPushButton(caption, parent);
    b->setGeometry(geometry);
    if (points > 0)
        b->setFont(sendWindowFont(points));
    // Without auto-default, Return keeps going to OK, the one default button, whichever button has
    // focus.
    b->setAutoDefault(false);
    return b;
}

QLabel *label(const QString &text, QWidget *parent, const QRect &geometry, bool multiLine)
{
    auto *l = new QLabel(text, parent);
    l->setGeometry(geometry);
    l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    l->setFont(sendWindowFont(12));
    l->setWordWrap(multiLine);
    return l;
}

} // namespace

WinPrgSend *WinPrgSend::instance(const TimerService &timers)
{
    // While a window is held, it is returned as it is and the timers argument goes unused.
    if (!held())
        adopt(new WinPrgSend(nullptr, timers));
    return held();
}

WinPrgSend::WinPrgSend(QWidget *parent, const TimerService &timers) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Send"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(Width, CollapsedHeight);

    m_labelA = label(QStringLiteral("-"), this, {0, 5, 436, 17}, true);
    m_labelB = label(QStringLiteral("-"), this, {0, 32, 436, 18}, true);
    m_moreButton = button(QStringLiteral("&More"), this, {13, 62, 75, 20}, 11);
    m_cancel = button(QStringLiteral("&Cancel"), this, {274, 62, 75, 20}, 11);
    m_ok = button(QStringLiteral("&OK"), this, {361, 62, 75, 20}, 11);
    m_ok->setDefault(true);

    m_intTM = label(QStringLiteral("Interval "), this, {36, 116, 74, 18}, false);
    m_intTM->setAlignment(Qt::AlignCenter);
    m_tm = new QSlider(Qt::Horizontal, this);
    m_tm->setGeometry(122, 121, 100, 16);
    m_tm->setRange(1, 1000);
    m_tm->setValue(150);
    m_tm->setSingleStep(1);
    m_tm->setPageStep(20);
    m_tm->setTickPosition(QSlider::NoTicks);
    // The value counts once the thumb is let go.
    m_tm->setTracking(false);
    // This caption is replaced below with the period in force.
    m_butTM = button(QStringLiteral("100 mS"), this, {234, 115, 80, 22}, 0);
    m_lb = new QListWidget(this);
    m_lb->setGeometry(20, 149, 409, 189);
    m_lb->setSelectionMode(QAbstractItemView::SingleSelection);
    m_lb->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_done = button(QStringLiteral("DONE"), this, {178, 350, 80, 22}, 0);

    m_timer = timers.makeTimer();
    // The tick only continues the run. The destructor clears this callback so that a late tick
    // cannot reach a destroyed window.
    m_timer->onTimeout = [this] { TimerSpool_Action(); };

    // The interval of the run: 150 at the first opening, then the one last set.
    int &period = WinPrgSend_supportModule::TimerSpoolPeriod();
    // A period outside the slider's range, 0 at the first opening, is overwritten with the
    // slider's 150. setValue here triggers no TM_ValueChanged, because that connection is made
    // only further down.
    if (period >= m_tm->minimum() && period <= m_tm->maximum())
        m_tm->setValue(period);
    else
        period = m_tm->value();
    m_butTM->setText(milliseconds(period));

    connect(m_ok, &QPushButton::clicked, this, [this] { PushOK_Action(); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { PushCAN_Action(); });
    connect(m_moreButton, &QPushButton::clicked, this, [this] { PushMORE_Action(); });
    connect(m_done, &QPushButton::clicked, this, [this] { ButDone_Action(); });
    connect(m_tm, &QSlider::valueChanged, this, [this](int value) { TM_ValueChanged(value); });
}

WinPrgSend::~WinPrgSend()
{
    // Clears the callback before the window's members go away, in case the timer object outlives
    // the window or fires during destruction.
    if (m_timer)
        m_timer->onTimeout = nullptr;
}

QByteArray WinPrgSend::Make_Write_Program(const V2_program &program, int bank, int slot)
{
    return ZZZZZ::Format_V2_program(program, bank, slot);
}

void WinPrgSend::set_Boxes(const QString &textA, const QString &textB)
{
    m_labelA->setText(textA);
    m_labelB->setText(textB);
}

QByteArray WinPrgSend::DATA_DAT(int k) const
{
    // An index outside the queue gives an empty array instead of reading past m_items.
    return k >= 0 && k < DATA_COUNT() ? m_items[size_t(k)].message : QByteArray();
}

QString WinPrgSend::DATA_NAM(int k) const
{
    return k >= 0 && k < DATA_COUNT() ? m_items[size_t(k)].caption : QString();
}

// ---- Fills ----

void WinPrgSend::beginFill(const QString &textA, const QString &textB)
{
    set_Boxes(textA, textB);
    // Each fill starts a new queue. m_incr goes back to 0, and m_sent is left as it was.
    m_items.clear();
    m_incr = 0;
}

void WinPrgSend::queue(const V2_program &program, int bank, qint64 slot)
{
    // A slot outside 0-127 is dropped silently, so the queue can be shorter than the range asked
    // for.
    if (slot < 0 || slot >= ProgramLayout::ProgramsPerBank)
        return;
    QByteArray message = Make_Write_Program(program, bank, int(slot));
    if (message.isEmpty())
        return; // no slot of the store, or no whole program to write
    Item item;
    item.message = std::move(message);
    // The caption is fixed at fill time from the program's trimmed name and the slot label.
    item.caption = QStringLiteral("Transmitting... ") + Declaration_Module::FormatPrg(bank, slot) + QStringLiteral("  ")
        + program.trimName();
    // A copy of its own: the fills reuse one working program for every item.
    item.image = QByteArray(program.image().constData(), program.image().size());
    m_items.push_back(std::move(item));
}

void WinPrgSend::endFill() { m_ok->show(); }

void WinPrgSend::EXE_PasteToProgramBank(qint64 first, qint64 last, const QString &textA, const QString &textB,
                                        int bank)
{
    beginFill(textA, textB);
    bank = targetBank(bank);
    if (Library_Class *library = NewLibrary_Module::PLIB().get()) {
        // The smaller of COPY_COUNT and COPY's size wins. With first 10, last 20 and 4 buffered
        // entries, slots 10-13 are queued.
        const qint64 buffered = qMin(library->COPY_COUNT, qint64(library->COPY.size()));
        for (qint64 slot = first, k = 0; slot <= last && k < buffered; ++slot, ++k)
            queue(library->COPY[size_t(k)], bank, slot);
    }
    endFill();
}

void WinPrgSend::EXE_WriteProgramsFromLib(qint64 first, qint64 last, qint64 category, const QString &textA,
                                          const QString &textB, const QList<qint64> &rows, int bank)
{
    beginFill(textA, textB);
    bank = targetBank(bank);
    if (Library_Class *library = NewLibrary_Module::PLIB().get()) {
        V2_program working;
        // Slot and row advance together, and the loop stops at last or at the end of rows,
        // whichever comes first. A record that yields no dump is skipped by queue, but its slot is
        // still used up.
        for (qint64 slot = first, k = 0; slot <= last && k < rows.size(); ++slot, ++k) {
            working.SetData(library->getItem(rows.at(k), category));
            queue(working, bank, slot);
        }
    }
    endFill();
}

void WinPrgSend::EXE_Initialize_Programs_In_Bank(int bank, const QString &textA, const QString &textB,
                                                 const QList<qint64> &slotNumbers)
{
    beginFill(textA, textB);
    bank = targetBank(bank);
    V2_program initial;
    // One initialized program serves every listed slot, and queue takes its own copy of the image
    // each time.
    initial.INITIALIZE();
    for (qint64 slot : slotNumbers)
        queue(initial, bank, slot);
    endFill();
}

void WinPrgSend::showModal()
{
    // With WA_DeleteOnClose the window may already be deleted when exec returns, so the QPointer
    // is checked before any member is read.
    const QPointer<WinPrgSend> self(this);
    exec();
    // A window closed by exec's own means (the application quitting) is closed here as well.
    if (self && !m_closing)
        close();
}

// ---- The run ----

bool WinPrgSend::sendItem(int k)
{
    // m_sent only grows, so sending item 0 again on a restart does not lower it.
    // refreshTheBank_Prg stores items 0 to m_sent-1.
    if (!MIDI_Module::Send_sysex(m_items[size_t(k)].message))
        return false;
    m_sent = qMax(m_sent, k + 1);
    return true;
}

QString WinPrgSend::sentLine(int k) const
{
    const QByteArray &message = m_items[size_t(k)].message;
    // Bank and slot are read back from the dump's own bytes, so the line shows where the dump
    // really writes. quint8 keeps the bytes non-negative.
    return QStringLiteral("To:  ") + Declaration_Module::FormatPrg(quint8(message.at(BankByte)), quint8(message.at(SlotByte)))
        + QStringLiteral("  ") + m_items[size_t(k)].caption;
}

// Clamped again because TimerSpoolPeriod is shared state that the slider is not the only writer
// of.
int WinPrgSend::interval() { return qBound(1, WinPrgSend_supportModule::TimerSpoolPeriod(), 1000); }

void WinPrgSend::armTimer()
{
    // Read at every arming: a new interval counts from the next program on.
    m_timer->start(interval());
}

void WinPrgSend::sendFailed()
{
    // The run ends where the output failed; what went out before is stored on closing.
    m_timer->stop();
    // Releasing here ends the output's spacing for the run, just as finishing or closing does.
    m_spacing.release();
    // Expanded, DONE becomes the way out. Collapsed, Cancel now works because the timer has
    // stopped.
    if (m_more)
        m_done->show();
    ZUZ_MIDI_Module::tellUser(MIDI_Module::failedSendText(QStringLiteral("The program")));
}

void WinPrgSend::Transmit_Start_PRG()
{
    m_done->hide();
    m_incr = 0;
    // An empty queue, where every slot was rejected, makes OK do nothing, and the window stays
    // open for Cancel.
    if (m_items.empty())
        return;
    // A restart replaces the wait that runs.
    m_timer->stop();
    // The dumps leave the interval apart however late the ticks come.
    m_spacing.hold(interval());
    if (!sendItem(0)) {
        sendFailed();
        return;
    }
    m_labelA->setText(sentLine(0));
    // The list is cleared only after item 0 has gone out, so a failed restart keeps the previous
    // run's lines.
    m_lb->clear();
    m_lb->addItem(m_labelA->text());
    m_incr = 1;
    if (DATA_COUNT() > 1) {
        m_butTM->setText(milliseconds(m_tm->value()));
        armTimer();
    } else {
        // With a single item the window closes right after the send, and closing stores that
        // program.
        Transmit_Stop_Prg();
    }
}

void WinPrgSend::Transmit_Continue_PRG()
{
    // Past the last item: expanded, the window stays open with DONE so the list can be read;
    // collapsed, it closes, which stores the programs.
    if (m_incr >= DATA_COUNT()) {
        m_timer->stop();
        m_spacing.release();
        if (m_more)
            m_done->show();
        else
            Transmit_Stop_Prg();
        return;
    }
    if (!sendItem(m_incr)) {
        sendFailed();
        return;
    }
    m_labelA->setText(sentLine(m_incr));
    m_labelB->clear();
    m_lb->addItem(m_labelA->text());
    // Advanced only after a successful send, so m_incr always names the next unsent item.
    ++m_incr;
    armTimer();
}

void WinPrgSend::Transmit_Stop_Prg() { close(); }

void WinPrgSend::refreshTheBank_Prg()
{
    // Storing happens at most once per window, even if closeEvent runs more than once.
    if (m_stored)
        return;
    m_stored = true;
    // Each program that went out goes where its own dump sent it, in queue order, so of two
    // programs for one slot the later stays.
    std::set<int> banks{session().slot.Cur_SBn};
    V2_program program;
    for (int k = 0; k < m_sent; ++k) {
        const Item &item = m_items[size_t(k)];
        const int bank = quint8(item.message.at(BankByte));
        const int slot = quint8(item.message.at(SlotByte));
        program.SetData(item.image);
        // Storing follows queue order, so when two items name the same slot the later one is left
        // in the slot.
        ZZZZZ::PUSHpr(program, bank, slot);
        banks.insert(bank);
    }
    for (int bank : banks) {
        // Bank numbers read from dump bytes are range-checked before UpdateProgramBanks.
        if (bank >= 0 && bank < ProgramLayout::Banks)
            NewLibrary_Module::UpdateProgramBanks(bank);
    }
}

void WinPrgSend::a_More()
{
    // Each press toggles between the collapsed and expanded views.
    m_more = !m_more;
    m_tm->setVisible(m_more);
    m_butTM->setVisible(m_more);
    m_lb->setVisible(m_more);
    setFixedSize(Width, m_more ? ExpandedHeight : CollapsedHeight);
}

// ---- Handlers ----

void WinPrgSend::PushOK_Action() { Transmit_Start_PRG(); }

void WinPrgSend::PushCAN_Action()
{
    // A run cannot be broken off: while a tick is pending nothing closes the window.
    if (!m_timer->isActive())
        close();
}

void WinPrgSend::PushMORE_Action() { a_More(); }

void WinPrgSend::ButDone_Action() { Transmit_Stop_Prg(); }

void WinPrgSend::TimerSpool_Action() { Transmit_Continue_PRG(); }

void WinPrgSend::TM_ValueChanged(int value)
{
    // The slider value becomes the shared period. armTimer reads it at the next arming, and the
    // spacing follows at once.
    WinPrgSend_supportModule::TimerSpoolPeriod() = value;
    m_butTM->setText(milliseconds(value));
    m_spacing.follow(interval());
}

void WinPrgSend::mousePressEvent(QMouseEvent *event)
{
    // A press on the window's own background, not on a child button, acts as Cancel.
    PushCAN_Action();
    event->accept();
}

void WinPrgSend::keyPressEvent(QKeyEvent *event)
{
    // Escape is no way out: "Cancel" is not the window's cancel button.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    // Every other key, including Return for OK, gets the dialog's usual handling.
    QDialog::keyPressEvent(event);
}

void WinPrgSend::closeEvent(QCloseEvent *event)
{
    // Whichever way it closes: what went out is stored, and the lists are redrawn.
    m_closing = true;
    m_timer->stop();
    m_spacing.release();
    refreshTheBank_Prg();
    // Releases the single-window hold, so the next instance() call creates a new window.
    forget(this);
    event->accept();
}
