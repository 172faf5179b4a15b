/*
 * Runs the modal Transmit dialog that sends staging banks to instrument banks, one pair of the two
 * lists after another. ShowAndSend pairs source positions with destinations, sets the caption and
 * can start at once; StartSending hands the current staging bank its destination through
 * Transmit_Start. The two one-shot timers call back into the window: TimerFire_Action asks the
 * current bank for its next program, TimerClose_Action moves INCR to the next pair or closes.
 * Started, INCR and m_closed are shared by all of these, and every close goes through done(),
 * where Event_Close runs its cleanup once.
 */
#include "banks/M_TRN.h"

#include "core/app/NewLibrary_Module.h"
#include "core/app/Session.h"
#include "banks/BankClass.h"
#include "banks/Transmit_Support.h"
#include "controls/SkinFonts.h"
#include "core/midi/Program_Module_Dumps.h"
#include "core/midi/SingleShotTimer.h"
#include "core/model/ProgramLayout.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSlider>

namespace {

QFont transmitFont(int points, bool bold = false)
{
    return SkinFonts::Font(QStringLiteral("System"), points, bold);
}

// A position outside the staging range, including the -1 that callers get from an empty list slot,
// gives null, which the callers treat as nothing to send.
BankClass *stagingBank(int position)
{
    if (position < 0 || position >= Transmit_Support::StagingPositions)
        return nullptr;
    return Transmit_Support::S5_Bank()[size_t(position)].get();
}

} // namespace

M_TRN::M_TRN(QWidget *parent, const TimerService &timers) : QDialog(parent)
{
    adopt(this);
    setWindowTitle(QStringLiteral("Transmit"));
    setWindowModality(Qt::ApplicationModal);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::WindowMinimizeButtonHint);
    setFixedSize(425, 107);

    SType = new QLabel(QStringLiteral(":"), this);
    SType->setGeometry(15, 4, 395, 25);
    SType->setFont(transmitFont(12, true));
    SType->setAlignment(Qt::AlignCenter);

    PBar = new QProgressBar(this);
    PBar->setGeometry(15, 32, 395, 20);
    PBar->setValue(0);

    Stat = new QLabel(QStringLiteral(":"), this);
    Stat->setGeometry(15, 52, 395, 17);
    // A label whose size may change asks its window to lay out again at every new text: a
    // posted event, and a turn of the event loop, for every program. This one keeps its place.
    Stat->setFixedSize(Stat->size());
    Stat->setFont(SkinFonts::Font(QStringLiteral("Helvetica"), 12));
    Stat->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    TM = new QSlider(Qt::Horizontal, this);
    TM->setGeometry(12, 82, 100, 16);
    TM->setRange(1, 1000);
    TM->setValue(DefaultInterval);
    TM->setSingleStep(1);
    TM->setPageStep(20);
    TM->setTickPosition(QSlider::NoTicks);
    TM->setToolTip(QStringLiteral("Interval Time"));
    // The value is taken when the thumb is let go, not while it is dragged.
    TM->setTracking(false);

    ButTM = new QPushButton(this);
    ButTM->setGeometry(124, 76, 60, 22);
    // QFont::pointSize() is -1 for a font sized in pixels, so 11 points is used then.
    ButTM->setFont(transmitFont(QApplication::font().pointSize() > 0 ? QApplication::font().pointSize() : 11));
    ButTM->setAutoDefault(false);

    PushClose = new QPushButton(QStringLiteral("Close"), this);
    PushClose->setGeometry(216, 78, 86, 20);
    PushClose->setFont(transmitFont(11));
    PushClose->setAutoDefault(false);

    StartCom = new QPushButton(QStringLiteral("Start"), this);
    StartCom->setGeometry(313, 78, 86, 20);
    StartCom->setFont(transmitFont(11));
    StartCom->setDefault(true);

    m_timerFire = timers.makeTimer();
    m_timerClose = timers.makeTimer();
    m_timerFire->onTimeout = [this] { TimerFire_Action(); };
    m_timerClose->onTimeout = [this] { TimerClose_Action(); };
    connect(StartCom, &QPushButton::clicked, this, [this] { StartSending(); });
    connect(PushClose, &QPushButton::clicked, this, [this] { PushClose_Action(); });
    connect(TM, &QSlider::valueChanged, this, [this](int value) { TM_ValueChanged(value); });

    // Every opening starts at the slider's 50 ms.
    TimerSpoolPeriod = TM->value();
    ButTM->setText(QString::number(TimerSpoolPeriod) + QStringLiteral(" mS"));

    // Centred on the primary screen; with no screen the window keeps its default place.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

M_TRN::~M_TRN()
{
    forget(this);
}

QString M_TRN::caption(int kind, const QList<int> &sources, const QList<int> &dests)
{
    switch (kind) {
    case 0:
        // dests.value(0) gives 0 when the list is empty.
        return QStringLiteral("Transmit Program  ") + Transmit_Support::get_BankDest_Format(dests.value(0));
    case 1:
        return QStringLiteral("Transmit All User Program  Banks");
    case 2:
        return QStringLiteral("Transmit Factory Program  Banks");
    case 3:
        return QStringLiteral("Transmit All User and Factory Program  Banks");
    case 4: {
        QString text = QStringLiteral("Transmit Programs to Banks ");
        // Kind 4 lists the source positions, each followed by " , ".
        for (int source : sources)
            text += Transmit_Support::get_BankDest_Format_sm(source) + QStringLiteral(" , ");
        return text;
    }
    default:
        return QStringLiteral(":");
    }
}

void M_TRN::ShowAndSend(int kind, const QList<int> &sources, const QList<int> &dests, bool autostart,
                        const TimerService &timers)
{
    // Only one Transmit window may exist; an empty source list opens nothing.
    if (existing() || sources.isEmpty())
        return;
    M_TRN window(QApplication::activeWindow(), timers);
    window.transmit_TYPE = kind;
    for (qsizetype i = 0; i < sources.size(); ++i) {
        window.bank_Source.append(sources.at(i));
        // A source without a paired destination goes to the bank of its own number: sources {2, 3}
        // with dests {5} give destinations {5, 3}.
        window.bank_Destin.append(dests.value(i, sources.at(i)));
    }
    window.INCR = 0;
    window.PBar->setMaximum(ProgramLayout::ProgramsPerBank);
    window.SType->setText(caption(kind, window.bank_Source, window.bank_Destin));
    if (autostart)
        window.StartSending();
    // The start may already have closed the window, and then it is not shown.
    if (window.m_closed)
        return;
    window.setFocus();
    window.exec();
}

void M_TRN::showProgress(const QString &status, int value)
{
    Stat->setText(status);
    PBar->setValue(value);
}

void M_TRN::StartSending()
{
    if (Started || m_closed)
        return;
    BankClass *bank = stagingBank(bank_Source.value(INCR, -1));
    const int dest = bank_Destin.value(INCR, -1);
    // A missing staging bank or a destination outside 0-7 leaves the window open and Started
    // false, so Start can be pressed again.
    if (!bank || dest < 0 || dest > 7)
        return;
    Started = true;
    // The interval also holds between the programs as they really leave the output: a timer
    // that fires late, or an output that sends late, never bunches them.
    m_spacing.hold(TimerSpoolPeriod);
    bank->Transmit_Start(dest);
}

void M_TRN::TimerFire_Action()
{
    // Started is false here after Close was pressed during a run, so this tick ends the window one
    // interval after the press.
    if (!Started) {
        close();
        return;
    }
    if (BankClass *bank = stagingBank(bank_Source.value(INCR, -1)))
        bank->Transmit_Prog();
}

void M_TRN::TimerClose_Action()
{
    // "Close" pressed between two banks ends the run: the next bank does not start.
    if (!Started || transmit_TYPE == 0 || INCR >= bank_Source.size() - 1) {
        close();
        return;
    }
    ++INCR;
    // Started must be cleared first, or StartSending's guard would refuse the next pair.
    Started = false;
    StartSending();
}

void M_TRN::TM_ValueChanged(int value)
{
    TimerSpoolPeriod = value;
    ButTM->setText(QString::number(value) + QStringLiteral(" mS"));
    // A run already under way takes up the new interval.
    if (Started)
        m_spacing.follow(value);
}

void M_TRN::PushClose_Action()
{
    // Close does not cut off a run at once. It clears Started and arms TimerFire, whose tick then
    // closes the window.
    if (Started) {
        Started = false;
        m_timerFire->start(TimerSpoolPeriod);
        return;
    }
    close();
}

void M_TRN::done(int result)
{
    // The cleanup runs before QDialog::done, which ends exec().
    Event_Close();
    QDialog::done(result);
}

void M_TRN::Event_Close()
{
    // done() can be reached more than once; m_closed also stops StartSending and ShowAndSend.
    if (m_closed)
        return;
    m_closed = true;
    // Both timers are stopped so that no tick reaches a window that is closing.
    m_timerFire->stop();
    m_timerClose->stop();
    Started = false;
    m_spacing.release();
    for (int bank = 0; bank < ProgramLayout::Banks; ++bank)
        NewLibrary_Module::UpdateProgramBanks(bank);
    session().bankReceive.Receive_ON = false;
    session().bankReceive.Receive_TYPE = 0;
}
