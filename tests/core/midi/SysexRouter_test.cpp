/*
 * Tests how ZUZ_MIDI_Module::MIDIExclRec sends each complete SysEx message to a handler by its
 * kind, read back through ReceiveFixture's recorded routes, texts, messages and session. A table
 * checks which handlers each message reaches. It also checks that the applying flag
 * (Declarations::GONOT) is up during every handler and down afterwards, and which identity text
 * and on-line state result. Further tests cover where dumps are stored, the exchange flag that
 * drops one message, and lowering the applying flag when a handler throws. They also cover running
 * with no routes installed and the fixed width of Format_Name.
 */
#include "ReceiveFixture.h"

#include "core/app/Declaration_Module.h"
#include "core/app/Session.h"
#include "core/midi/ZUZ_MIDI_Module_DeviceInq.h"
#include "core/midi/ZUZ_MIDI_Module_Format_Name.h"

#include <QCoreApplication>

#include <stdexcept>

namespace {

QByteArray identityReply(int family)
{
    // A 15-byte universal identity reply. Version bytes 15, 03 and 01 give "1.5" for the main
    // software and "1.3" for the voice software in the expected texts.
    return bytes({0xF0, 0x7E, 0x00, 0x06, 0x02, 0x01, family, 0x01, 0x00, 0x00, 0x15, 0x03, 0x01, 0x00, 0xF7});
}

const QString keyboardText = QStringLiteral(" ZUZ - VER 2 Kbd- Main Software version: 1.5 Voice Software version: 1.3");
const QString moduleText = QStringLiteral(" ZUZ - VER 2 Module - Main Software version: 1.5 Voice Software version: 1.3");
const QString unknownText = QStringLiteral("Connected - Device Unknown");

} // namespace

using SysexRouter = ReceiveFixture;

TEST_F(SysexRouter, MessagesGoToTheseHandlers)
{
    struct RouteCase
    {
        const char *name;
        QByteArray message;
        bool setupOpen;
        QStringList handlers;
        QStringList texts;
        bool onLine;
    };
    // Same shape as a dump, but byte 2 is 23 instead of 2F, so it is no message for this
    // instrument.
    QByteArray z08Dump = bytes({0xF0, 0x01, 0x23, 0x02});
    z08Dump += QByteArray(441, 0x10);
    z08Dump += char(0xF7);
    QByteArray otherMakerGlobal = ver2Message(0x0F, 20);
    otherMakerGlobal[1] = 0x43;
    // Thirteen bytes parse as an identity reply, yet the router gives no text and leaves the
    // on-line flag down.
    QByteArray shortIdentity = identityReply(0x2F).left(13);
    // A program or edit-buffer dump reaches Program_Module, which shows the image it took.
    const QList<RouteCase> cases{
        {"program dump", Ver2Sysex::programDump(2, 7, countingImage(1)), false, {"shown"}, {}, true},
        {"edit-buffer dump", Ver2Sysex::editBufferDump(countingImage(2)), false, {"shown"}, {}, true},
        {"global dump, setup closed", ver2Message(0x0F, 30), false, {"Main_Dump"}, {}, true},
        {"global dump, setup open", ver2Message(0x0F, 30), true, {"SetOnLine", "Main_Dump"}, {}, true},
        {"keyboard identity reply", identityReply(0x2F), false, {}, {keyboardText}, true},
        {"module identity reply", identityReply(0x4C), true, {}, {moduleText}, true},
        {"other family", identityReply(0x23), false, {}, {unknownText}, false},
        {"identity reply too short", shortIdentity, false, {}, {}, false},
        {"edit-buffer request is not an identity reply", bytes({0xF0, 0x01, 0x2F, 0x06, 0xF7}), false, {}, {}, false},
        {"unknown command", ver2Message(0x05, 3), false, {}, {}, false},
        {"another instrument's program dump", z08Dump, false, {}, {}, false},
        {"another maker's global dump", otherMakerGlobal, false, {}, {}, false},
        {"too short for a command", bytes({0xF0, 0xF7}), false, {}, {}, false},
        {"three bytes", bytes({0xF0, 0x01, 0xF7}), false, {}, {}, false},
        {"empty", QByteArray(), false, {}, {}, false},
    };
    for (const RouteCase &c : cases) {
        // The fixture's SetUp runs again for each case, so every case starts from the state it
        // sets.
        SetUp();
        session().setupWindow.Win_MIDI_IO = c.setupOpen;
        ZUZ_MIDI_Module::MIDIExclRec(c.message);
        QStringList handlers;
        for (const Routed &r : routed) {
            handlers << r.handler;
            EXPECT_TRUE(r.gonot) << c.name << ": applying flag raised around " << r.handler.toStdString();
            // SetOnLine is left out of the message check; every other handler must get what
            // routedOf gives for the input.
            if (r.handler != "SetOnLine") {
                EXPECT_EQ(r.message, routedOf(c.message)) << c.name;
            }
        }
        EXPECT_EQ(handlers, c.handlers) << c.name;
        EXPECT_EQ(texts, c.texts) << c.name;
        EXPECT_EQ(session().onLine.ON_LINE, c.onLine) << c.name;
        EXPECT_FALSE(Declarations::GONOT()) << c.name;
        EXPECT_TRUE(messages.texts().isEmpty()) << c.name;
    }
}

// The program dump goes into the store slot it names and the edit buffer; the edit-buffer dump
// into the edit buffer alone; a dump too short to be one is told and stored nowhere.
TEST_F(SysexRouter, DumpsReachTheProgramStoreAndTheEditBuffer)
{
    ZUZ_MIDI_Module::MIDIExclRec(Ver2Sysex::programDump(2, 7, countingImage(1)));
    EXPECT_EQ(Declaration_Module::V2_PROG()[2][7].getData(), countingImage(1));
    EXPECT_EQ(Declaration_Module::EVL_EDIT().getData(), countingImage(1));

    ZUZ_MIDI_Module::MIDIExclRec(Ver2Sysex::editBufferDump(countingImage(2)));
    EXPECT_EQ(Declaration_Module::EVL_EDIT().getData(), countingImage(2));
    EXPECT_EQ(Declaration_Module::V2_PROG()[2][7].getData(), countingImage(1));

    const QByteArray shortDump = ver2Message(0x02, 5);
    ZUZ_MIDI_Module::MIDIExclRec(shortDump);
    // Posted events are delivered before the message count is checked.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(Declaration_Module::EVL_EDIT().getData(), countingImage(2));
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts().first().startsWith(QStringLiteral("PROGRAM EDIT BUFFER DUMP len:( 10)")))
        << messages.texts().first().toStdString();
    // Only the two valid dumps are shown; the 10-byte dump is reported and stored nowhere.
    ASSERT_EQ(routed.size(), 2);
    EXPECT_TRUE(routed[0].gonot && routed[1].gonot) << "shown under the applying flag";
    EXPECT_TRUE(session().onLine.ON_LINE);
}

TEST_F(SysexRouter, OtherFamilyLeavesTheOnLineFlagAsItWas)
{
    session().onLine.ON_LINE = true;
    // An unknown family gives the unknown-device text and leaves the on-line flag as it was.
    ZUZ_MIDI_Module::MIDIExclRec(identityReply(0x10));
    EXPECT_TRUE(session().onLine.ON_LINE);
    EXPECT_EQ(texts, QStringList{unknownText});
}

TEST_F(SysexRouter, IdentityTextsOfTheVersionBytes)
{
    QByteArray reply = identityReply(0x2F);
    reply[10] = char(0x2A);
    reply[11] = char(12);
    reply[12] = char(3);
    EXPECT_EQ(ZUZ_MIDI_Module::identityText(reply),
              " ZUZ - VER 2 Kbd- Main Software version: 2.10 Voice Software version: 3.12");
    reply[10] = char(0x00);
    reply[11] = char(0x00);
    reply[12] = char(0x00);
    EXPECT_EQ(ZUZ_MIDI_Module::identityText(reply),
              " ZUZ - VER 2 Kbd- Main Software version: 0.0 Voice Software version: 0.0");
    EXPECT_TRUE(ZUZ_MIDI_Module::identityText(reply.left(14)).isEmpty());
}

TEST_F(SysexRouter, ExchangeFlagDropsExactlyOneMessage)
{
    session().exchange.EXCH_ENA = true;
    const QByteArray dump = Ver2Sysex::programDump(0, 3, countingImage(5));
    // With EXCH_ENA set, the message is dropped without routing and the flag is cleared. The same
    // dump sent next is routed as usual.
    ZUZ_MIDI_Module::MIDIExclRec(dump);
    EXPECT_TRUE(routed.isEmpty());
    EXPECT_FALSE(session().exchange.EXCH_ENA);
    EXPECT_FALSE(session().onLine.ON_LINE);
    EXPECT_FALSE(Declarations::GONOT());
    ZUZ_MIDI_Module::MIDIExclRec(dump);
    ASSERT_EQ(routed.size(), 1);
    EXPECT_EQ(routed[0].handler, "shown");
    EXPECT_EQ(routed[0].message, countingImage(5));
}

TEST_F(SysexRouter, ApplyingFlagIsLoweredEvenWhenAHandlerFails)
{
    routes.mainDump = [](const QByteArray &) { throw std::runtime_error("bad dump"); };
    // The handler's exception reaches the caller, yet the applying flag is still lowered.
    EXPECT_THROW(ZUZ_MIDI_Module::MIDIExclRec(ver2Message(0x0F, 30)), std::runtime_error);
    EXPECT_FALSE(Declarations::GONOT());
}

TEST_F(SysexRouter, WithoutInstalledRoutesGlobalDumpsAndIdentityRepliesOnlySetTheOnLineFlag)
{
    // install returns the routes it replaces, which are put back before the checks. Without routes
    // nothing is recorded, even with setup open, but the on-line flag is still raised.
    ASSERT_EQ(ZUZ_MIDI_Module::SysexRoutes::install(nullptr), &routes);
    session().setupWindow.Win_MIDI_IO = true;
    ZUZ_MIDI_Module::MIDIExclRec(ver2Message(0x0F, 10));
    ZUZ_MIDI_Module::MIDIExclRec(identityReply(0x2F));
    ZUZ_MIDI_Module::SysexRoutes::install(&routes);
    EXPECT_TRUE(routed.isEmpty());
    EXPECT_TRUE(texts.isEmpty());
    EXPECT_TRUE(session().onLine.ON_LINE);
    EXPECT_FALSE(Declarations::GONOT());
}

TEST(FormatName, IsAlwaysSixteenBytes)
{
    const struct
    {
        QByteArray name;
        QByteArray expected;
    } cases[] = {
        {"Pad", "Pad             "},
        {"", "                "},
        {"Exactly16Bytes!!", "Exactly16Bytes!!"},
        {"Twenty Byte Name 123", "ty Byte Name 123"},
        {"ABCDEFGHIJKLMNOPQRST", "EFGHIJKLMNOPQRST"},
    };
    // Short names are padded with spaces to 16 bytes. Longer ones keep their last 16, so a 20-byte
    // name loses its first four.
    for (const auto &c : cases)
        EXPECT_EQ(ZUZ_MIDI_Module::Format_Name(c.name), c.expected) << c.name.constData();
}
