// Edit-buffer dumps and the four requesters that wait for one.
#include "DumpFixture.h"
#include "core/model/ProgramLayout.h"

#include "core/app/Session.h"
#include "core/model/newUpdateModule.h"

#include <functional>

namespace {

// The one text the reply time-out shows; the cases below count how often it appears.
const QString CheckConnection = QStringLiteral("Check connection.");

// The trimmed name of this image reads "Prog <seed>" and its category is seed % 26. The expected
// action strings rely on both.
QByteArray editDump(int seed) { return Ver2Sysex::editBufferDump(dumpImage(seed)); }

// flag points into session(), so reading it after request() sees the live value the requester
// raised or the dump lowered.
struct Requester
{
    const char *name;
    std::function<void()> request;
    bool *flag;
};

// The order here is the order the served actions are expected in below: library, phantom, write
// dialog, save.
QList<Requester> requesters()
{
    using namespace ZUZ_MIDI_Module;
    return {
        {"library", req_DUMP_toLIB, &session().requests.WRITE_ADD_toLIB},
        {"phantom", req_DUMP_toPHAN, &session().requests.WRITE_ADD_toPHAN},
        {"write", req_DUMP_toWRITE, &session().requests.WRITE_ADD_toWRITE},
        {"save", req_DUMP_toSAVE, &session().requests.WRITE_ADD_toSAVE},
    };
}

} // namespace

using EditBufferDumps = DumpFixture;

// With no flag raised, a dump still replaces the edit buffer, shows it and marks the link on line.
// It leaves the undo history, the slot selection and every target untouched.
TEST_F(EditBufferDumps, ADumpNobodyAskedForIsTakenAndShown)
{
    session().slot.Cur_SBn = 3;
    session().slot.Cur_SPr = 77;
    // An undo step is added first so that a reset or an extra step would show in the count.
    UndoClass &undo = newUpdateModule::UNDO_PARAM();
    undo.Add_Data(QStringLiteral("Edit"));
    const int undoSteps = undo.undoCount();
    receive(editDump(1));
    EXPECT_EQ(undo.undoCount(), undoSteps);
    EXPECT_FALSE(undo.Reseted);
    EXPECT_EQ(Declaration_Module::EVL_EDIT().image(), dumpImage(1));
    EXPECT_EQ(shown, QStringList{QStringLiteral("Prog 1")});
    EXPECT_TRUE(actions.isEmpty());
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_TRUE(refreshed.isEmpty());
    EXPECT_EQ(session().slot.Cur_SBn, 3);
    EXPECT_EQ(session().slot.Cur_SPr, 77);
    EXPECT_TRUE(session().onLine.ON_LINE);
    EXPECT_FALSE(Declarations::GONOT());
}

// Flags, output and timer are reset on each pass so that each requester is checked alone. ON_LINE
// is set true so the request can be seen clearing it.
TEST_F(EditBufferDumps, EachRequesterRaisesItsFlagAsksAndStartsTheTimeOut)
{
    for (const Requester &r : requesters()) {
        SCOPED_TRACE(r.name);
        ZUZ_MIDI_Module::lowerRequestFlags();
        output.clear();
        editTimer.stop();
        session().onLine.ON_LINE = true;
        r.request();
        EXPECT_TRUE(*r.flag);
        EXPECT_EQ(sentMessages(), QList<QByteArray>{Ver2Sysex::editBufferRequest()});
        EXPECT_FALSE(session().onLine.ON_LINE) << "the on-line test runs first";
        EXPECT_TRUE(onLineTimer.isActive());
        EXPECT_TRUE(editTimer.isActive());
        // The time-out is due exactly EditReplyTimeoutMs after the request.
        EXPECT_EQ(editTimer.dueAt(), clock.now() + ZUZ_MIDI_Module::EditReplyTimeoutMs);
    }
}

// The dump is shown at once, but the target work is posted and runs only when posted events are
// sent.
TEST_F(EditBufferDumps, OneDumpServesEveryRaisedFlagInOrderRightAfterTheMidiEvent)
{
    for (const Requester &r : requesters())
        r.request();

    // This calls receiveSynthPacket directly rather than receive(), so the posted work has not run
    // yet.
    MIDI_Module::receiveSynthPacket(editDump(2));
    EXPECT_TRUE(actions.isEmpty()) << "no modal work inside the MIDI event";
    EXPECT_EQ(shown, QStringList{QStringLiteral("Prog 2")});
    for (const Requester &r : requesters())
        EXPECT_FALSE(*r.flag) << r.name;

    QCoreApplication::sendPostedEvents();
    // The phantom target gets the raw 20-byte name with its padding, category 2 (2 % 26) and ask
    // 1.
    EXPECT_EQ(actions, (QStringList{QStringLiteral("library 2"), QStringLiteral("phantom %1 2 1").arg(QString::fromLatin1(dumpImage(2).mid(ProgramLayout::NameA, 20))),
                                    QStringLiteral("write dialog Prog 2"), QStringLiteral("save Prog 2")}));
    // All four targets ran with the applying flag already lowered.
    EXPECT_EQ(sawApplying, QList<bool>(4, false));
    ASSERT_EQ(libraryImages.size(), 1);
    EXPECT_EQ(libraryImages.first(), dumpImage(2));

    // The timer still fires once, but with every flag lowered it shows nothing and adds no action.
    clock.advance(ZUZ_MIDI_Module::EditReplyTimeoutMs);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(editTimer.fireCount(), 1);
    EXPECT_TRUE(messages.texts().isEmpty()) << "the time-out after a served request shows nothing";
    EXPECT_EQ(actions.size(), 4);
}

// Two requesters share one dump. Advancing 2000 ms, past the time-out, must then show nothing.
TEST_F(EditBufferDumps, SaveAndLibraryTogether)
{
    ZUZ_MIDI_Module::req_DUMP_toSAVE();
    ZUZ_MIDI_Module::req_DUMP_toLIB();
    receive(editDump(3));
    EXPECT_EQ(actions, (QStringList{QStringLiteral("library 3"), QStringLiteral("save Prog 3")}));
    clock.advance(2000);
    EXPECT_TRUE(messages.texts().isEmpty());
}

// Each case names the flags that are up when the time-out fires. In these cases library and
// phantom together give one message, and adding save or write gives a second. The write dialog
// opens only when the write flag is up.
TEST_F(EditBufferDumps, TheTimeOutTellsCheckConnectionForEachGroupAndStillOpensTheWriteDialog)
{
    struct Case
    {
        QList<bool *> raised;
        int messages;
        bool writeDialog;
    };
    using namespace ZUZ_MIDI_Module;
    const QList<Case> cases{
        {{&session().requests.WRITE_ADD_toLIB}, 1, false},
        {{&session().requests.WRITE_ADD_toPHAN}, 1, false},
        {{&session().requests.WRITE_ADD_toSAVE}, 1, false},
        {{&session().requests.WRITE_ADD_toWRITE}, 1, true},
        {{&session().requests.WRITE_ADD_toLIB, &session().requests.WRITE_ADD_toPHAN}, 1, false},
        {{&session().requests.WRITE_ADD_toLIB, &session().requests.WRITE_ADD_toSAVE}, 2, false},
        {{&session().requests.WRITE_ADD_toPHAN, &session().requests.WRITE_ADD_toWRITE}, 2, true},
        {{&session().requests.WRITE_ADD_toLIB, &session().requests.WRITE_ADD_toPHAN, &session().requests.WRITE_ADD_toSAVE, &session().requests.WRITE_ADD_toWRITE}, 2, true},
        {{}, 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.raised.size() << " flags, " << c.messages << " messages");
        messages.clear();
        actions.clear();
        for (bool *flag : c.raised)
            *flag = true;
        // The timer is started directly so that no request is sent; it fires at EditReplyTimeoutMs
        // and not a millisecond before.
        editTimer.start(EditReplyTimeoutMs);
        clock.advance(EditReplyTimeoutMs - 1);
        EXPECT_TRUE(messages.texts().isEmpty());
        clock.advance(1);
        EXPECT_EQ(messages.texts(), QStringList(c.messages, CheckConnection));
        // The write dialog shows the untouched edit buffer from SetUp, seed 9999.
        EXPECT_EQ(actions, c.writeDialog ? QStringList{QStringLiteral("write dialog Prog 9999")} : QStringList());
        const RequestState &flags = session().requests;
        // The time-out lowers every flag, so each case starts clean.
        EXPECT_FALSE(flags.WRITE_ADD_toLIB || flags.WRITE_ADD_toPHAN || flags.WRITE_ADD_toSAVE || flags.WRITE_ADD_toWRITE);
    }
}

TEST_F(EditBufferDumps, ADumpOfAnotherLengthLeavesThePendingWriteToTheTimeOut)
{
    ZUZ_MIDI_Module::req_DUMP_toWRITE();
    QByteArray tooLong = editDump(4);
    // One inserted byte makes the dump a byte longer than an edit-buffer dump. It is then not
    // taken: the flag, the edit buffer and the display all stay as they were.
    tooLong.insert(100, char(0x10));
    receive(tooLong);
    EXPECT_TRUE(session().requests.WRITE_ADD_toWRITE);
    EXPECT_EQ(Declaration_Module::EVL_EDIT().image(), dumpImage(9999));
    EXPECT_TRUE(actions.isEmpty());
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_TRUE(shown.isEmpty());

    // With the dump refused, the time-out treats the write as unanswered: it shows the message and
    // opens the dialog.
    clock.advance(ZUZ_MIDI_Module::EditReplyTimeoutMs);
    EXPECT_EQ(messages.texts(), QStringList{CheckConnection});
    EXPECT_EQ(actions, QStringList{QStringLiteral("write dialog Prog 9999")});
}

TEST_F(EditBufferDumps, AShortMessageIsShownAndTheFlagsWait)
{
    ZUZ_MIDI_Module::req_DUMP_toLIB();
    // Five bytes count as a short message. Its text is posted, not shown inside the MIDI event,
    // and the flag stays up.
    const QByteArray shortDump("\xF0\x01\x2F\x03\xF7", 5);
    MIDI_Module::receiveSynthPacket(shortDump);
    EXPECT_TRUE(messages.texts().isEmpty()) << "no message box inside the MIDI event";
    QCoreApplication::sendPostedEvents();
    // The length is padded to two places and the bytes are written in hex without leading zeros.
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("PROGRAM EDIT BUFFER DUMP len:( 5) F0 1 2F 3 F7")});
    EXPECT_TRUE(session().requests.WRITE_ADD_toLIB);
    EXPECT_EQ(Declaration_Module::EVL_EDIT().image(), dumpImage(9999));

    // 16 bytes is no longer "short": ignored without notice.
    messages.clear();
    // 4 + 11 + 1 = 16 bytes, which is not short: it is dropped without a message.
    receive(QByteArray("\xF0\x01\x2F\x03", 4) + QByteArray(11, 0x01) + QByteArray("\xF7", 1));
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(EditBufferDumps, ATimeOutUnderTheApplyingFlagWaitsForTheEventToEnd)
{
    session().requests.WRITE_ADD_toWRITE = true;
    // The applying flag is raised, as inside a MIDI event, so the time-out must defer its message
    // and dialog until the flag is down and posted events run.
    Declarations::GONOT() = true;
    ZUZ_MIDI_Module::EditReplyTimedOut();
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_TRUE(actions.isEmpty());
    Declarations::GONOT() = false;
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(messages.texts(), QStringList{CheckConnection});
    EXPECT_EQ(actions, QStringList{QStringLiteral("write dialog Prog 9999")});
    // The dialog ran with the applying flag already lowered.
    EXPECT_EQ(sawApplying, QList<bool>{false});
}

TEST_F(EditBufferDumps, AFlagRaisedTwiceIsServedOnce)
{
    ZUZ_MIDI_Module::req_DUMP_toSAVE();
    // 600 ms is inside the reply time-out, so the second request raises an already-raised flag.
    clock.advance(600);
    ZUZ_MIDI_Module::req_DUMP_toSAVE();
    receive(editDump(5));
    receive(editDump(6));
    // One dump serves the flag once. The second dump only replaces the edit buffer.
    EXPECT_EQ(actions, QStringList{QStringLiteral("save Prog 5")});
    EXPECT_EQ(Declaration_Module::EVL_EDIT().image(), dumpImage(6));
    clock.advance(2000);
    EXPECT_TRUE(messages.texts().isEmpty());
}
