#include "banks/M_REC.h"

#include "controls/MesQ.h"
#include "core/app/CommandDispatch.h"
#include "core/app/Declaration_Module.h"
#include "core/app/Session.h"
#include "controls/SkinFonts.h"
#include "core/midi/MidiOutput.h"
#include "core/midi/Program_Module_Dumps.h"
#include "core/midi/SingleShotTimer.h"
#include "core/midi/ZUZ_MIDI_Module_Requests.h"
#include "core/model/ProgramLayout.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QTimer>

#include <algorithm>

namespace {

bool oneUserBank(int kind) { return kind >= 1 && kind <= 4; }
bool oneFactoryBank(int kind) { return kind >= 5 && kind <= 8; }

} // namespace


QString M_REC::heading(int kind)
{
    if (oneUserBank(kind))
        return QStringLiteral("Receive Program Bank U") + QString::number(kind);
    if (oneFactoryBank(kind))
        return QStringLiteral("Receive Program Factory F") + QString::number(kind - 4);
    if (kind == MIDI_Module::ReceiveAllUser)
        return QStringLiteral("Receive User Program Banks");
    if (kind == MIDI_Module::ReceiveAllFactory)
        return QStringLiteral("Receive Factory Program Banks");
    return {};
}

QString M_REC::startStatus(int kind)
{
    if (oneUserBank(kind))
        return QStringLiteral("Requesting Program Bank U") + QString::number(kind);
    if (oneFactoryBank(kind))
        return QStringLiteral("Requesting Program Bank F") + QString::number(kind - 4);
    if (kind == MIDI_Module::ReceiveAllUser)
        return QStringLiteral("Requesting All User Program Banks ");
    if (kind == MIDI_Module::ReceiveAllFactory)
        return QStringLiteral("Requesting All Factory Program Banks ");
    return {};
}

int M_REC::firstBank(int kind)
{
    if (oneUserBank(kind) || oneFactoryBank(kind))
        return kind - 1;
    if (kind == MIDI_Module::ReceiveAllUser)
        return 0;
    if (kind == MIDI_Module::ReceiveAllFactory)
        return 4;
    return -1;
}

QString M_REC::timeoutQuestion()
{
    return QStringLiteral("Data not received or received incomplete - request again?");
}

M_REC::M_REC(QWidget *parent, const TimerService &timers) : QDialog(parent)
{
    adopt(this);
    setWindowTitle(QStringLiteral("Receive"));
    setWindowModality(Qt::ApplicationModal);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::WindowMinimizeButtonHint);
    setFixedSize(423, 106);

    SType = new QLabel(QStringLiteral(":"), this);
    SType->setGeometry(8, 2, 405, 20);
    SType->setFont(SkinFonts::System(12, true));
    SType->setAlignment(Qt::AlignCenter);

    PBar = new QProgressBar(this);
    PBar->setGeometry(13, 28, 395, 20);
    PBar->setMaximum(ProgramLayout::ProgramsPerBank);
    PBar->setValue(0);

    Stat = new QLabel(QStringLiteral(":"), this);
    Stat->setGeometry(16, 46, 390, 20);
    Stat->setFont(SkinFonts::Font(QStringLiteral("Helvetica"), 12));
    Stat->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Of fixed size, the status line takes each new text without asking the window for a new
    // layout (an event of its own for every program received). Program names come from the
    // instrument: they are shown as they are, never read as rich text.
    Stat->setFixedSize(Stat->size());
    Stat->setTextFormat(Qt::PlainText);

    HScroll1 = new QSlider(Qt::Horizontal, this);
    HScroll1->setGeometry(6, 81, 100, 16);
    HScroll1->setRange(1, 100);
    HScroll1->setSingleStep(1);
    HScroll1->setPageStep(1);
    HScroll1->setTickPosition(QSlider::NoTicks);
    HScroll1->setTracking(true);

    SSPanel1 = new QLabel(QStringLiteral(":"), this);
    SSPanel1->setGeometry(111, 81, 86, 13);
    SSPanel1->setFont(SkinFonts::Font(QStringLiteral("Helvetica"), 12));
    SSPanel1->setWordWrap(true);

    PushButton1 = new QPushButton(QStringLiteral("Close"), this);
    PushButton1->setGeometry(217, 78, 86, 20);
    PushButton1->setFont(SkinFonts::System(11));
    PushButton1->setAutoDefault(false);

    StartCom = new QPushButton(QStringLiteral("Start"), this);
    StartCom->setGeometry(315, 78, 86, 20);
    StartCom->setFont(SkinFonts::System(11));
    StartCom->setDefault(true);

    m_timer1 = timers.makeTimer();
    m_timerREC = timers.makeTimer();
    m_timer1->onTimeout = [this] { Timer1_Action(); };
    m_timerREC->onTimeout = [this] { TimerREC_Action(); };
    connect(StartCom, &QPushButton::clicked, this, [this] { StartCom_Action(); });
    connect(PushButton1, &QPushButton::clicked, this, [this] { close(); });
    connect(HScroll1, &QSlider::valueChanged, this, [this](int value) { HScroll1_ValueChanged(value); });

    // The delay lives on for the run: every opening shows the last one used.
    if (Declaration_Module::TimeIntRP() < 1)
        Declaration_Module::TimeIntRP() = 1;
    const int step = qBound(1, Declaration_Module::TimeIntRP(), 100);
    HScroll1->setValue(step);
    HScroll1_ValueChanged(step);

    auto &window = Program_Module::bankReceiveWindow();
    window.Fire_Req = [this](int type, int bank, int program) { Fire_Req(type, bank, program); };
    // The status line and the bar move on with every program; they are shown at most five
    // times a second (a receive runs for minutes, up to a thousand programs), the status text
    // made only for the program it shows.
    m_showHeld.setSingleShot(true);
    connect(&m_showHeld, &QTimer::timeout, this, [this] { showHeldProgress(); });
    window.setProgress = [this](int value) {
        m_heldValue = value;
        m_valueHeld = true;
        // After a quiet fifth of a second the bar shows it at once, and the status of the same
        // program, which comes right after, with it.
        m_statusJoins = !m_shownAt.isValid() || m_shownAt.elapsed() >= DrawingFrameMs;
        if (m_statusJoins)
            showHeldProgress();
        else
            holdProgress();
    };
    window.setStatus = [this](int bank, int program) {
        m_heldBank = bank;
        m_heldProgram = program;
        m_statusHeld = true;
        if (m_statusJoins)
            showHeldProgress();
        else
            holdProgress();
        m_statusJoins = false;
    };
    window.close = [this] { close(); };

    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

M_REC::~M_REC()
{
    Event_Close();
    forget(this);
}

void M_REC::ShowMe(int kind, const TimerService &timers)
{
    if (existing())
        return;
    M_REC window(QApplication::activeWindow(), timers);
    session().bankReceive.Receive_TYPE = kind;
    if (const QString text = heading(kind); !text.isEmpty())
        window.SType->setText(text);
    window.exec();
}

void M_REC::HScroll1_ValueChanged(int value)
{
    Declaration_Module::TimeIntRP() = value;
    SSPanel1->setText(QString::number(10 * value) + QStringLiteral(" mS"));
    m_delay = 10 * value + 1;
}

void M_REC::StartCom_Action()
{
    if (m_closed)
        return;
    // A status line still held from a receive under way must not replace these later.
    dropHeldProgress();
    Stat->setText(QStringLiteral("Check MIDI Communication"));
    session().bankReceive.Receive_ON = true;
    const int kind = session().bankReceive.Receive_TYPE;
    const int bank = firstBank(kind);
    if (bank < 0)
        return;
    PBar->setMaximum(ProgramLayout::ProgramsPerBank);
    Stat->setText(startStatus(kind));
    // Whatever was pending is dropped: the walk starts again at the kind's first program,
    // with the time-out armed so that a silent instrument is noticed.
    m_timer1->stop();
    cancelPendingRequest();
    FireReq = ZUZ_MIDI_Module::RequestProgram;
    FireHH = bank;
    FireLL = 0;
    m_timerREC->start(ReplyTimeout);
    // A request that did not leave has been reported; the reply timer asks about it.
    (void)ZUZ_MIDI_Module::Dump_Request(FireReq, FireHH, FireLL);
}

void M_REC::holdProgress()
{
    if (!m_showHeld.isActive())
        m_showHeld.start(int(std::clamp<qint64>(DrawingFrameMs - m_shownAt.elapsed(), 0, DrawingFrameMs)));
}

void M_REC::showHeldProgress()
{
    m_showHeld.stop();
    if (m_valueHeld)
        PBar->setValue(m_heldValue);
    if (m_statusHeld)
        Stat->setText(Program_Module::receivingText(m_heldBank, m_heldProgram));
    if (m_valueHeld || m_statusHeld)
        m_shownAt.start();
    m_valueHeld = m_statusHeld = false;
}

void M_REC::dropHeldProgress()
{
    m_showHeld.stop();
    m_valueHeld = m_statusHeld = m_statusJoins = false;
}

void M_REC::Fire_Req(int type, int bank, int program)
{
    if (m_closed)
        return;
    ++m_requests;
    FireReq = type;
    FireHH = bank;
    FireLL = program;
    m_timer1->stop();
    cancelPendingRequest();
    // Handed over with its delay, the request leaves without waking the program; the time-out
    // then counts from when it leaves.
    m_pendingRequest = ZUZ_MIDI_Module::Dump_Request_Later(type, bank, program, m_delay);
    if (m_pendingRequest != 0) {
        m_timerREC->start(m_delay + ReplyTimeout);
        return;
    }
    m_timer1->start(m_delay);
    m_timerREC->stop();
}

void M_REC::cancelPendingRequest()
{
    if (m_pendingRequest == 0)
        return;
    // A request that has left stays outstanding: its answer may still come.
    ZUZ_MIDI_Module::Cancel_Request_Later(m_pendingRequest);
    m_pendingRequest = 0;
}

void M_REC::Timer1_Action()
{
    m_timerREC->start(ReplyTimeout);
    // A request that did not leave has been reported; the reply timer asks about it.
    (void)ZUZ_MIDI_Module::Dump_Request(FireReq, FireHH, FireLL);
}

void M_REC::TimerREC_Action()
{
    m_timerREC->stop();
    if (m_asking) {
        // A later request timed out while the question is open: asked again after it.
        m_timeoutWhileAsking = true;
        return;
    }
    // The user-interface thread may have been held up past the time-out with the answer already
    // received and waiting to be handed on: it is handed on first, and only a request still
    // unanswered is asked about.
    const quint64 requestsBefore = m_requests;
    MIDI_Module::deliverReceived();
    if (m_closed || !session().bankReceive.Receive_ON || m_requests != requestsBefore)
        return;
    const int askedBank = FireHH;
    const int askedProgram = FireLL;
    m_asking = true;
    const ZZZZZ::Answer answer = ZZZZZ::MOKBox(timeoutQuestion(), true, true, false);
    m_asking = false;
    if (m_closed || !session().bankReceive.Receive_ON)
        return;
    const bool timedOutAgain = m_timeoutWhileAsking;
    m_timeoutWhileAsking = false;
    const auto outstanding = ZUZ_MIDI_Module::outstandingProgramRequest();
    // OK repeats the request only while it is still unanswered; an answer that came in
    // meanwhile has moved the walk on by itself.
    if (answer == ZZZZZ::Answer::OK && outstanding && outstanding->bank == askedBank
        && outstanding->program == askedProgram) {
        // Sent now; the same request still waiting in a stalled output stays behind.
        cancelPendingRequest();
        m_timerREC->start(ReplyTimeout);
        // A request that did not leave has been reported by the sender.
        (void)ZUZ_MIDI_Module::Dump_Request(FireReq, askedBank, askedProgram);
        return;
    }
    if (timedOutAgain)
        m_timerREC->start(0);
}

void M_REC::mousePressEvent(QMouseEvent *event)
{
    event->accept();
}

void M_REC::done(int result)
{
    // The window closes showing where the receive ended.
    showHeldProgress();
    Event_Close();
    QDialog::done(result);
}

void M_REC::Event_Close()
{
    if (m_closed)
        return;
    m_closed = true;
    m_timer1->stop();
    cancelPendingRequest();
    m_timerREC->stop();
    // A reply to the last request that arrives after the window has gone still belongs to
    // the bank: it goes into its slot only.
    if (session().bankReceive.Receive_ON)
        Program_Module::expectLateBankReply();
    session().bankReceive.Receive_ON = false;
    session().bankReceive.Receive_TYPE = 0;
    Program_Module::bankReceiveWindow() = {};
}
