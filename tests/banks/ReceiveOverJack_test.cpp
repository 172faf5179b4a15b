// Bank receive from the simulated instrument over JACK: whole banks byte-equal, the time-out
// question against a silent or slow instrument, and a receive closed in the middle.
#if __has_include("Ver2Simulator.h") && __has_include("support/JackServer.h")

#include "TransferFixture.h"
#include "core/app/Session.h"

#include "Ver2Simulator.h"
#include "core/app/NewLibrary_Module.h"
#include "banks/M_REC.h"
#include "banks/Window_Menus_Transmit.h"
#include "core/midi/MIDI_Module_Receive.h"
#include "core/midi/MidiOutput.h"
#include "core/midi/MidiSenders.h"
#include "core/midi/Ver2Sysex.h"
#include "core/midi/ZUZ_MIDI_Module_Requests.h"
#include "core/midi/ZUZ_MIDI_Module_Router.h"
#include "support/JackServer.h"
#include "support/MidiGlobalsGuard.h"
#include "support/Patience.h"
#include "support/SimulatorConnection.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QProgressBar>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <functional>
#include <thread>

namespace {

QByteArray instrumentImage(int bank, int program)
{
    QByteArray image = travelling(imageNamed("Sim " + QByteArray::number(bank) + "/" + QByteArray::number(program), char(0x30 + program % 64)));
    image[100] = char(bank);
    return image;
}

// The value a bar showed at its last paint.
class BarPaints : public QObject
{
public:
    void watch(QProgressBar *bar)
    {
        if (m_bar == bar)
            return;
        m_bar = bar;
        bar->installEventFilter(this);
    }
    int lastShown = -1;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && m_bar)
            lastShown = m_bar->value();
        return false;
    }

private:
    QPointer<QProgressBar> m_bar;
};

class ReceiveOverJack : public TransferFixture
{
protected:
    void SetUp() override
    {
        TransferFixture::SetUp();
        MIDI_Module::setOutput(nullptr);
        MIDI_Module::resetReceiveState();
        ZUZ_MIDI_Module::clearOutstandingProgramRequest();
        Declaration_Module::TimeIntRP() = 0;
        for (int b = 0; b < 8; ++b)
            for (int p = 0; p < 128; ++p)
                sim.setProgram(b, p, instrumentImage(b, p));
        ASSERT_NO_FATAL_FAILURE(startSimulatorOnJack(server, sim));
        ASSERT_NO_FATAL_FAILURE(connectToSimulator(sim, PatienceMs));
        Declaration_Module::EVL_EDIT().SetData(imageNamed("Edit Buffer", '\x11'));
        session().slot.Cur_SBn = 2;
        session().slot.Cur_SPr = 17;
        refresher = NewLibrary_Module::addBankListRefresher([this](int bank) { ++redrawn[size_t(bank)]; });
        ZZZZZ::setMOKBoxHook([this](MesQ &box) {
            questions << box.label()->text();
            judgeQuestion(box.label()->text());
            if (onQuestion)
                onQuestion();
            box.cmdOK(answer)->click();
        });
    }

    void TearDown() override
    {
        refresher.reset();
        stopSimulatorOnJack(sim);
        MIDI_Module::resetReceiveState();
        ZUZ_MIDI_Module::clearOutstandingProgramRequest();
        Declaration_Module::TimeIntRP() = 0;
        TransferFixture::TearDown();
    }

    // Shown: "Start" pressed, the bar's value kept when the window closes; `during` runs every
    // 2 ms while the window is open. A window whose bar has not moved for the patience is closed:
    // a receive runs for as long as its programs take on the machine (a bank took well over a
    // minute on a loaded one), so what tells a stuck receive from a slow one is that nothing
    // moves on.
    void receive(int kind, std::function<void(M_REC &)> during = {})
    {
        receiveShown.arm([this, during](M_REC &w) {
            QObject::connect(&w, &QDialog::finished, [this, &w] { barAtClose = w.PBar->value(); });
            auto *stuck = new QTimer(&w);
            stuck->setSingleShot(true);
            QObject::connect(stuck, &QTimer::timeout, &w, [&w] {
                ADD_FAILURE() << "the receive did not move on for " << PatienceMs << " ms";
                w.close();
            });
            QObject::connect(w.PBar, &QProgressBar::valueChanged, stuck, [stuck] { stuck->start(PatienceMs); });
            stuck->start(PatienceMs);
            w.StartCom->click();
            if (during) {
                auto *poll = new QTimer(&w);
                QObject::connect(poll, &QTimer::timeout, &w, [&w, during] { during(w); });
                poll->start(2);
            }
        });
        M_REC::ShowMe(kind, TimerService::qt());
    }

    bool bankEqual(int bank)
    {
        for (int p = 0; p < 128; ++p)
            if (image(bank, p) != sim.program(bank, p))
                return false;
        return true;
    }

    // A time-out question is the program's due when the answer it waits for had not reached it:
    // the instrument (here, on a loaded machine, the simulator or the JACK server) was late. It
    // is a fault when the answer to the outstanding request had reached the program's input port
    // well before: the program had it and asked all the same. When the answer left the
    // instrument tells nothing of that: on a loaded machine the server may run the cycle in which
    // the program's port reads it (the next one, when the program's part of a cycle runs first)
    // seconds later. A quarter second is the slack a user could not tell from a late answer.
    // Every other question is noted as asked without cause.
    void judgeQuestion(const QString &text)
    {
        constexpr qint64 SlackUs = 250'000;
        const auto asked = ZUZ_MIDI_Module::outstandingProgramRequest();
        if (!asked || text != M_REC::timeoutQuestion()) {
            askedWithoutCause << text;
            return;
        }
        const qint64 readUs = sim.replyReadUs(asked->bank, asked->program);
        const qint64 nowUs = Ver2Simulator::nowUs();
        if (readUs != 0 && nowUs - readUs > SlackUs)
            askedWithoutCause << QStringLiteral("%1 (bank %2 program %3: its answer had left %4 ms before and "
                                                "reached the program %5 ms before)")
                                     .arg(text)
                                     .arg(asked->bank)
                                     .arg(asked->program)
                                     .arg((nowUs - sim.replyLeftUs(asked->bank, asked->program)) / 1000)
                                     .arg((nowUs - readUs) / 1000);
    }

    // Waits until the outstanding request is for that slot.
    static bool outstandingIs(int bank, int program)
    {
        const auto asked = ZUZ_MIDI_Module::outstandingProgramRequest();
        return asked && asked->bank == bank && asked->program == program;
    }

    MidiGlobalsGuard globals;
    JackServer server;
    Ver2Simulator sim;
    NewLibrary_Module::ListRegistration refresher;
    std::array<int, 8> redrawn{};
    int barAtClose = -1;
    QElapsedTimer requestClock;
    std::function<void()> onQuestion;
    QStringList askedWithoutCause; // see judgeQuestion
};

TEST_F(ReceiveOverJack, FactoryBank3LandsByteEqualAndLeavesTheEditorAlone)
{
    const QByteArray edit = Declaration_Module::EVL_EDIT().image();
    receive(7);
    EXPECT_TRUE(bankEqual(6));
    EXPECT_EQ(Declaration_Module::EVL_EDIT().image(), edit);
    EXPECT_EQ(session().slot.Cur_SBn, 2);
    EXPECT_EQ(session().slot.Cur_SPr, 17);
    EXPECT_EQ(redrawn[6], 1);
    EXPECT_EQ(barAtClose, 128);
    EXPECT_FALSE(session().bankReceive.Receive_ON);
    EXPECT_EQ(session().bankReceive.Receive_TYPE, 0);
    EXPECT_TRUE(askedWithoutCause.isEmpty()) << askedWithoutCause.join(QStringLiteral(" / ")).toStdString();
}

TEST_F(ReceiveOverJack, AllUserThenAllFactoryBanks)
{
    receive(MIDI_Module::ReceiveAllUser);
    for (int b = 0; b < 4; ++b) {
        EXPECT_TRUE(bankEqual(b)) << b;
        EXPECT_EQ(redrawn[size_t(b)], 1) << b;
    }
    EXPECT_NE(image(4, 0), sim.program(4, 0));
    receive(MIDI_Module::ReceiveAllFactory);
    for (int b = 4; b < 8; ++b)
        EXPECT_TRUE(bankEqual(b)) << b;
    EXPECT_TRUE(askedWithoutCause.isEmpty()) << askedWithoutCause.join(QStringLiteral(" / ")).toStdString();
}

TEST_F(ReceiveOverJack, ABankTransmittedChangedAndReceivedBackEqualsWhatWasSent)
{
    transmitShown.arm([](M_TRN &w) {
        w.TM->setValue(2);
        w.StartCom->click();
    });
    Window_Menus::Menu_Transmit_Bank(0, timers());
    QList<QByteArray> sent;
    for (int p = 0; p < 128; ++p)
        sent << image(0, p);
    for (int t = 0; t < PatienceMs / 20 && sim.program(0, 127) != sent[127]; ++t)
        QTest::qWait(20);
    for (int p = 0; p < 128; ++p)
        setImage(0, p, travelling(imageNamed("Changed", '\x42')));
    receive(1);
    for (int p = 0; p < 128; ++p)
        EXPECT_EQ(image(0, p), sent[p]) << p;
}

TEST_F(ReceiveOverJack, SilenceInTheMiddleAsksAndOKCompletes)
{
    sim.setSilentAfter(3, 40);
    answer = 1;
    qint64 askedAfter = -1;
    BarPaints bar;
    int shownAtQuestion = -1;
    onQuestion = [&] {
        // A loaded machine may be slow to answer elsewhere; the question about program 41
        // is the one the silence causes.
        if (outstandingIs(3, 41) && askedAfter < 0) {
            askedAfter = requestClock.elapsed();
            shownAtQuestion = bar.lastShown;
            sim.setSilent(false);
        }
    };
    receive(4, [&](M_REC &w) {
        bar.watch(w.PBar);
        if (outstandingIs(3, 41) && !requestClock.isValid())
            requestClock.start();
    });
    // The bar's drawing is paced, but what came before the silence is shown by the question.
    EXPECT_EQ(shownAtQuestion, 41);
    ASSERT_FALSE(questions.isEmpty());
    EXPECT_EQ(questions.count(M_REC::timeoutQuestion()), questions.size());
    EXPECT_GE(askedAfter, 1150);
    EXPECT_LE(askedAfter, 1200 + 400);
    EXPECT_TRUE(bankEqual(3));
}

TEST_F(ReceiveOverJack, CancelStallsAndCloseEnds)
{
    sim.setSilentAfter(3, 40);
    answer = 0;
    bool stalled = false;
    receive(4, [&](M_REC &w) {
        if (questions.isEmpty())
            return;
        stalled = session().bankReceive.Receive_ON && !w.Timer1().isActive() && !w.TimerREC().isActive();
        w.PushButton1->click();
    });
    EXPECT_TRUE(stalled);
    EXPECT_FALSE(session().bankReceive.Receive_ON);
    EXPECT_EQ(image(3, 40), sim.program(3, 40));
    EXPECT_NE(image(3, 41), sim.program(3, 41));
}

TEST_F(ReceiveOverJack, ASilentInstrumentAtStartGetsTheQuestion)
{
    sim.setSilent(true);
    answer = 0;
    receive(2, [&](M_REC &w) {
        if (!questions.isEmpty())
            w.PushButton1->click();
    });
    EXPECT_EQ(questions, QStringList{M_REC::timeoutQuestion()});
}

// The first eight answers each come 400 ms late, a third of the reply time-out and together
// well over it: each is waited for, nothing is asked, and the bank lands whole. (The rest come
// at once: more slow answers would only make the test longer.)
TEST_F(ReceiveOverJack, ASlowInstrumentIsWaitedFor)
{
    constexpr int SlowAnswers = 8;
    sim.setReplyDelay(std::chrono::milliseconds(400));
    bool slowAnswersTaken = false;
    receive(1, [&](M_REC &) {
        const auto asked = ZUZ_MIDI_Module::outstandingProgramRequest();
        // Asked for program 8: programs 0-7 have been answered, each late.
        if (!slowAnswersTaken && asked && asked->program >= SlowAnswers) {
            slowAnswersTaken = true;
            sim.setReplyDelay(std::chrono::milliseconds(0));
        }
    });
    EXPECT_TRUE(slowAnswersTaken);
    EXPECT_TRUE(askedWithoutCause.isEmpty()) << askedWithoutCause.join(QStringLiteral(" / ")).toStdString();
    EXPECT_TRUE(bankEqual(0));
}

// What judgeQuestion relies on: once the simulator tells when the program's port had read an
// answer, the program has it, and taking in what came finds it; while the server is held up as
// the answer leaves, the answer has left but the program cannot have it. The event loop does not
// run here: only MIDI_Module::deliverReceived hands on what came.
TEST_F(ReceiveOverJack, AnAnswerIsWithTheProgramOnceItsPortHasReadIt)
{
    const auto waitFor = [](const std::function<bool()> &condition) {
        QElapsedTimer waited;
        waited.start();
        while (!condition() && !waited.hasExpired(PatienceMs))
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return condition();
    };
    const QByteArray before = image(3, 9);
    ASSERT_NE(before, sim.program(3, 9));
    sim.holdCycleAfterReply(3, 9, std::chrono::milliseconds(1800));
    ASSERT_TRUE(ZUZ_MIDI_Module::Dump_Request(ZUZ_MIDI_Module::RequestProgram, 3, 9));
    ASSERT_TRUE(waitFor([this] { return sim.replyLeftUs(3, 9) != 0; }));
    MIDI_Module::deliverReceived();
    const QByteArray takenWhileHeld = image(3, 9);
    const qint64 readWhileHeld = sim.replyReadUs(3, 9);
    // (A look that a very loaded machine held up until the hold ran out shows nothing.)
    if (sim.holdingCycle()) {
        EXPECT_EQ(takenWhileHeld, before);
        EXPECT_EQ(readWhileHeld, 0);
    }
    sim.releaseHeldCycle();
    ASSERT_TRUE(waitFor([this] { return sim.replyReadUs(3, 9) != 0; }));
    MIDI_Module::deliverReceived();
    EXPECT_EQ(image(3, 9), sim.program(3, 9));
}

// The server held up as the answer to program 5 leaves the instrument, as a loaded machine may
// hold it: the program's part of the cycle that reads the answer waits with it, past the reply
// time-out. The question then asked is the program's due, not a fault; the answer, taken once
// the server runs on, completes the bank. (On a machine that holds up the program's timer too,
// past the hold, nothing is asked.)
TEST_F(ReceiveOverJack, AnAnswerHeldUpInTheServerIsNotBlamedOnTheProgram)
{
    sim.holdCycleAfterReply(0, 5, std::chrono::milliseconds(1600));
    answer = 1;
    onQuestion = [this] { sim.releaseHeldCycle(); };
    receive(1);
    EXPECT_EQ(questions.count(M_REC::timeoutQuestion()), questions.size());
    EXPECT_TRUE(askedWithoutCause.isEmpty()) << askedWithoutCause.join(QStringLiteral(" / ")).toStdString();
    EXPECT_TRUE(bankEqual(0));
}

TEST_F(ReceiveOverJack, OneLateReplyIsTakenAndItsDuplicateIgnored)
{
    sim.delayReplyOnce(5, 30, std::chrono::milliseconds(1500));
    answer = 1;
    receive(6);
    EXPECT_EQ(questions, QStringList{M_REC::timeoutQuestion()});
    EXPECT_TRUE(bankEqual(5));
    int requestsOf30 = 0;
    for (const QByteArray &m : sim.received())
        if (m == QByteArray::fromHex("F0012F05051EF7"))
            ++requestsOf30;
    EXPECT_EQ(requestsOf30, 2);
}

TEST_F(ReceiveOverJack, CloseAfterProgram60KeepsWhatCameAndTheLateReplyGoesToItsSlotOnly)
{
    QList<QByteArray> before;
    for (int p = 0; p < 128; ++p)
        before << image(2, p);
    const QByteArray edit = Declaration_Module::EVL_EDIT().image();
    sim.delayReplyOnce(2, 60, std::chrono::milliseconds(600));
    // Closed once the request for program 60 has reached the instrument (before it leaves,
    // "Close" withdraws it: see below).
    const QByteArray request60 = Ver2Sysex::programRequest(2, 60);
    receive(3, [&](M_REC &w) {
        if (outstandingIs(2, 60) && sim.received().contains(request60))
            w.PushButton1->click();
    });
    EXPECT_FALSE(session().bankReceive.Receive_ON);
    for (int t = 0; t < PatienceMs / 20 && image(2, 60) != sim.program(2, 60); ++t)
        QTest::qWait(20);
    for (int p = 0; p <= 60; ++p)
        EXPECT_EQ(image(2, p), sim.program(2, p)) << p;
    for (int p = 61; p < 128; ++p)
        EXPECT_EQ(image(2, p), before[p]) << p;
    EXPECT_EQ(Declaration_Module::EVL_EDIT().image(), edit);
    EXPECT_EQ(session().slot.Cur_SBn, 2);
    EXPECT_EQ(session().slot.Cur_SPr, 17);
}

// "Close" while the next request waits out the window's delay: it never leaves, and nothing
// waits for an answer to it.
TEST_F(ReceiveOverJack, CloseDuringTheDelayWithdrawsTheWaitingRequest)
{
    const QByteArray first = Ver2Sysex::programRequest(1, 0);
    const QByteArray second = Ver2Sysex::programRequest(1, 1);
    QElapsedTimer sinceClose;
    receiveShown.arm([&](M_REC &w) {
        w.HScroll1->setValue(30); // 301 ms before each request
        w.StartCom->click();
        auto *poll = new QTimer(&w);
        QObject::connect(poll, &QTimer::timeout, &w, [&] {
            if (outstandingIs(1, 1) && !sim.received().contains(second)) {
                w.PushButton1->click();
                sinceClose.start();
            }
        });
        poll->start(2);
    });
    M_REC::ShowMe(2, TimerService::qt());
    ASSERT_TRUE(sinceClose.isValid());
    EXPECT_FALSE(session().bankReceive.Receive_ON);
    EXPECT_FALSE(ZUZ_MIDI_Module::outstandingProgramRequest());
    EXPECT_EQ(image(1, 0), sim.program(1, 0));
    // Once the delay is over, a marker sent behind the request it would have been: when the
    // marker has arrived, so would the request.
    ASSERT_TRUE(QTest::qWaitFor([&] { return sinceClose.elapsed() > 301 + 50; }, PatienceMs));
    const QByteArray marker = QByteArray::fromHex("B07900"); // reset all controllers
    MIDI_Module::Send_CC(0xB0, 0x79, 0x00);
    ASSERT_TRUE(QTest::qWaitFor([&] { return sim.received().contains(marker); }, PatienceMs));
    EXPECT_EQ(sim.received().count(first), 1);
    EXPECT_FALSE(sim.received().contains(second));
    EXPECT_TRUE(askedWithoutCause.isEmpty()) << askedWithoutCause.join(QStringLiteral(" / ")).toStdString();
}

} // namespace

#endif
