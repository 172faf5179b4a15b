/*
 * Implements the modal OS-update sender as a state machine. Start moves Ready to Armed and fires
 * m_timer1. The send queues session().osUpdate.SYSEXSTR with MIDI_Module::Send_sysex_os and keeps
 * the ticket it returns. The watch callbacks drive the bar and move to Waiting or Failed. m_timerW
 * and then m_timerE bring Waiting through Closing to done(Accepted). Cancel and the close box go
 * through mayClose, which asks before stopping an Armed or Sending transfer and cancels the
 * ticket.
 */
#include "tools/M_UP.h"

#include "controls/YesNoBox.h"
#include "core/app/Session.h"
#include "core/app/UserMessage.h"
#include "controls/SkinFonts.h"
#include "core/midi/MidiOutput.h"
#include "core/midi/MidiSenders.h"
#include "core/midi/PacedSendQueue.h"
#include "core/midi/SingleShotTimer.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>

namespace {

QLabel *line(QWidget *parent, const QString &text, QRect place)
{
    auto *l = new QLabel(text, parent);
    l->setGeometry(place);
    l->setFont(SkinFonts::Font(QStringLiteral("System"), 12));
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, Qt::black);
    l->setPalette(p);
    return l;
}

} // namespace

QString M_UP::stopQuestion() { return QStringLiteral("Stop sending the OS? It must then be sent again."); }
QString M_UP::noPortText()
{
    return QStringLiteral("No MIDI output port is chosen. Choose one in MIDI Setup first.");
}
QString M_UP::failedText() { return QStringLiteral("Sending failed: the MIDI output was lost."); }

void M_UP::ShowModal(const TimerService &timers)
{
    if (session().osUpdate.SYSEXSTR.isEmpty()) {
        UserMessage::show(QStringLiteral("Nothing loaded..."));
        return;
    }
    // The dialog deletes itself on close, so a QPointer tells whether it still exists after exec.
    // Only a surviving window is deleted later.
    QPointer<M_UP> window = new M_UP(timers);
    adopt(window);
    window->exec();
    if (window)
        window->deleteLater();
}

M_UP::M_UP(const TimerService &timers) : QDialog(nullptr)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Raw sysex dumping utility."));
    setWindowModality(Qt::ApplicationModal);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::WindowMinimizeButtonHint);
    setFixedSize(481, 119);

    StartCom = new QPushButton(QStringLiteral("Start"), this);
    StartCom->setGeometry(364, 38, 75, 20);
    StartCom->setFont(SkinFonts::Font(QStringLiteral("System"), 11));
    StartCom->setDefault(true);
    connect(StartCom, &QPushButton::clicked, this, [this] { StartCom_Action(); });

    PushButton1 = new QPushButton(QStringLiteral("Cancel"), this);
    PushButton1->setGeometry(277, 38, 75, 20);
    PushButton1->setFont(SkinFonts::Font(QStringLiteral("System"), 11));
    PushButton1->setAutoDefault(false);
    connect(PushButton1, &QPushButton::clicked, this, [this] { PushButton1_Action(); });

    Stat = line(this, QStringLiteral("---"), {43, 9, 396, 20});
    Stat1 = line(this, QStringLiteral("If you are using USB cable, you may have to restart the editor after VER 2 reboots."),
                 {20, 91, 443, 20});
    Stat11 = line(this, QStringLiteral("Monitor VER 2 oLED display. It should count from 0 to 100%."), {20, 70, 443, 20});

    // The pieces sent so far; shown once the send begins.
    PBar = new QProgressBar(this);
    PBar->setGeometry(43, 38, 220, 20);
    PBar->setRange(0, 1);
    PBar->setValue(0);
    PBar->setTextVisible(false);
    PBar->setVisible(false);

    m_timer1 = timers.makeTimer();
    m_timer1->onTimeout = [this] { Timer1_Action(); };
    m_timerW = timers.makeTimer();
    m_timerW->onTimeout = [this] { TimerW_Action(); };
    m_timerE = timers.makeTimer();
    m_timerE->onTimeout = [this] { TimerE_Action(); };
}

M_UP::~M_UP()
{
    // A window that goes while its data is queued takes the rest with it.
    if (m_ticket != 0)
        MIDI_Module::pacedQueue().cancel(m_ticket);
    forget(this);
}

void M_UP::keyPressEvent(QKeyEvent *event)
{
    // Escape is tied to no button here.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void M_UP::StartCom_Action()
{
    // Only the Ready state starts a send, so a second Start or a Start after a stop does nothing.
    if (m_state != State::Ready)
        return;
    // Without a port the transfer would go nowhere and still be reported as done.
    if (!MIDI_Module::hasOutputPort()) {
        UserMessage::show(noPortText());
        return;
    }
    StartCom->setEnabled(false);
    Stat->setText(QStringLiteral("Transmitting OS... DO NOT TURN OFF POWER! "));
    m_state = State::Armed;
    // The send begins StartDelay ms later. Timer1_Action rechecks the state, so a stop in that
    // half second sends nothing.
    m_timer1->start(StartDelay);
}

void M_UP::Timer1_Action()
{
    if (m_state == State::Armed)
        SendOS();
}

void M_UP::SendOS()
{
    m_state = State::Sending;
    // The data is read as it stands at this moment, so later changes to the session do not reach
    // this transfer.
    const QByteArray data = session().osUpdate.SYSEXSTR;
    PBar->setRange(0, 1);
    PBar->setValue(0);
    PBar->setVisible(true);
    m_sent = 0;
    // Invalidating the frame clock makes the first reported count show at once.
    m_barShown.invalidate();
    QPointer<M_UP> self(this);
    PacedSendWatch watch;
    watch.sent = [self](int sent, int total) {
        // The callbacks capture a QPointer, so reports that arrive after the window is gone are
        // dropped.
        if (!self)
            return;
        // The bar keeps its placeholder range of 0 to 1 until the first report brings the real
        // total.
        if (self->PBar->maximum() != total)
            self->PBar->setRange(0, total);
        self->showSent(sent, sent == total);
    };
    watch.failed = [self] {
        if (self)
            self->sendFailed();
    };
    watch.finished = [self] {
        if (self)
            self->sendFinished();
    };
    // A nonzero ticket marks a transfer still in the queue. sendFinished, sendFailed and mayClose
    // set it back to 0.
    m_ticket = MIDI_Module::Send_sysex_os(data, std::move(watch));
}

void M_UP::showSent(int sent, bool now)
{
    m_sent = sent;
    // With BarFrameMs at 40 and a piece every millisecond, piece 1 is shown. Pieces 2-40 are only
    // stored in m_sent, and the piece reported 40 ms after the last showing is drawn next.
    if (!now && m_barShown.isValid() && m_barShown.elapsed() < BarFrameMs)
        return;
    PBar->setValue(sent);
    m_barShown.start();
}

void M_UP::sendFinished()
{
    m_ticket = 0;
    // This draws the last count held back by the frame limit, whatever state the window is in.
    showSent(m_sent, true);
    // A transfer stopped by the user ends here without the wait and the self-close.
    if (m_state != State::Sending)
        return;
    // The instrument takes its time to store the new system: the window waits, then closes.
    m_state = State::Waiting;
    m_timerW->start(AfterSend);
}

void M_UP::sendFailed()
{
    m_ticket = 0;
    showSent(m_sent, true);
    if (m_state != State::Sending)
        return;
    m_state = State::Failed;
    // A failed transfer stays open with Start disabled and is not closed automatically. mayClose
    // lets it close without the question.
    Stat->setText(failedText());
}

void M_UP::TimerW_Action()
{
    if (m_state != State::Waiting)
        return;
    m_state = State::Closing;
    // Together with AfterSend, the window closes 40 s after the last piece.
    m_timerE->start(ClosePeriod);
}

void M_UP::TimerE_Action()
{
    if (m_state == State::Closing)
        done(QDialog::Accepted);
}

bool M_UP::mayClose()
{
    if (m_state != State::Armed && m_state != State::Sending)
        return true;
    QPointer<M_UP> self(this);
    // The question runs its own event loop, during which the window may be deleted. The QPointer
    // catches that, and the close is refused.
    const bool stop = App::askYesNo(stopQuestion());
    if (!self || !stop)
        return false;
    // The piece that has left stays sent; nothing follows it.
    if (m_ticket != 0)
        MIDI_Module::pacedQueue().cancel(m_ticket);
    m_ticket = 0;
    // Stopping m_timer1 covers a stop during the delay before the send, when no ticket exists yet.
    m_timer1->stop();
    m_state = State::Stopped;
    return true;
}

void M_UP::PushButton1_Action()
{
    if (mayClose())
        done(QDialog::Rejected);
}

void M_UP::reject()
{
    if (mayClose())
        QDialog::reject();
}
