// Requests and program sending: what goes out, what stays in the send buffer and the bank store.
#include "DumpFixture.h"
#include "core/app/Session.h"
#include "core/model/ProgramLayout.h"

#include "core/midi/ZUZ_Format.h"
#include "core/midi/MidiSenders.h"
#include "core/midi/ZZZZZ_ProgramSend.h"
#include "core/midi/ZUZ_Zip.h"
#include "core/model/newUpdateModule.h"

namespace {

// Each int is truncated to one char, so expected messages can be written as plain lists of byte
// values.
QByteArray raw(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(char(v));
    return out;
}

// SetData takes the image with no size check. That lets these tests build damaged programs of any
// length.
V2_program programOf(const QByteArray &image)
{
    V2_program p;
    p.SetData(image);
    return p;
}

} // namespace

using Requests = DumpFixture;

// Type 5 is a program request, F0 01 2F 05 bank program F7; bank 2 program 17 encodes as 02 11.
// Types 6 and 14 carry neither bank nor program, so their five bytes are the same whatever
// arguments are passed. They also turn ON_LINE off and start onLineTimer due OnLineWindowMs from
// now, while type 5 leaves both untouched. Every built message also stays in MIDIOutXBuffer.
TEST_F(Requests, EachTypeBuildsItsMessageIntoTheBufferAndSendsIt)
{
    struct Case
    {
        int type, bank, program;
        QByteArray sent;
        bool onLineTest;
    };
    const QList<Case> cases{
        {5, 2, 17, raw({0xF0, 0x01, 0x2F, 0x05, 0x02, 0x11, 0xF7}), false},
        {5, 7, 127, raw({0xF0, 0x01, 0x2F, 0x05, 0x07, 0x7F, 0xF7}), false},
        {6, 0, 0, raw({0xF0, 0x01, 0x2F, 0x06, 0xF7}), true},
        {6, 3, 9, raw({0xF0, 0x01, 0x2F, 0x06, 0xF7}), true},
        {14, 5, 99, raw({0xF0, 0x01, 0x2F, 0x0E, 0xF7}), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " bank " << c.bank << " program " << c.program);
        output.clear();
        // Stopping the timer and setting ON_LINE before each case means the assertions see only
        // this call's effect on them.
        onLineTimer.stop();
        session().onLine.ON_LINE = true;
        (void)ZUZ_MIDI_Module::Dump_Request(c.type, c.bank, c.program);
        EXPECT_EQ(sentMessages(), QList<QByteArray>{c.sent});
        EXPECT_EQ(Declaration_Module::MIDIOutXBuffer(), c.sent);
        EXPECT_EQ(session().onLine.ON_LINE, !c.onLineTest);
        EXPECT_EQ(onLineTimer.isActive(), c.onLineTest);
        if (c.onLineTest) {
            EXPECT_EQ(onLineTimer.dueAt(), clock.now() + N_o_t_e_s::OnLineWindowMs);
        }
    }
}

// Bank and program must each fit a 0 to 127 data byte. A refusal returns false, sends nothing,
// keeps the earlier buffer and records no outstanding request. The value 256 + 2 would read as
// bank 2 if cut to one byte, so the check must be on the full int.
TEST_F(Requests, ABankOrProgramOutsideADataByteSendsNothing)
{
    struct Case
    {
        int bank, program;
    };
    const Case cases[] = {{200, 17}, {2, 128}, {-1, 0}, {0, -1}, {128, 128}, {256 + 2, 17}};
    const QByteArray before = raw({0xF0, 0x01, 0x2F, 0x05, 0x02, 0x11, 0xF7});
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "bank " << c.bank << " program " << c.program);
        output.clear();
        // Clearing first stops a request left over from an earlier case from satisfying the
        // outstanding check below.
        ZUZ_MIDI_Module::clearOutstandingProgramRequest();
        Declaration_Module::MIDIOutXBuffer() = before;
        EXPECT_FALSE(ZUZ_MIDI_Module::Dump_Request(5, c.bank, c.program));
        EXPECT_TRUE(sentMessages().isEmpty());
        EXPECT_EQ(Declaration_Module::MIDIOutXBuffer(), before);
        EXPECT_FALSE(ZUZ_MIDI_Module::outstandingProgramRequest());
    }
}

// Types 0 and 99 build nothing of their own. Each of them resends whatever the buffer holds, so
// the type-5 request goes out three times.
TEST_F(Requests, AnOtherTypeSendsTheLastBuiltMessageAgain)
{
    (void)ZUZ_MIDI_Module::Dump_Request(5, 2, 17);
    (void)ZUZ_MIDI_Module::Dump_Request(0, 4, 4);
    (void)ZUZ_MIDI_Module::Dump_Request(99, 0, 0);
    const QByteArray request = raw({0xF0, 0x01, 0x2F, 0x05, 0x02, 0x11, 0xF7});
    EXPECT_EQ(sentMessages(), (QList<QByteArray>{request, request, request}));
    EXPECT_EQ(Declaration_Module::MIDIOutXBuffer(), request);
}

// Only a type-5 request records an outstanding bank and program. The type-6 request leaves the
// record as it is, and only an explicit clear removes it.
TEST_F(Requests, AProgramRequestIsOutstandingUntilCleared)
{
    EXPECT_FALSE(ZUZ_MIDI_Module::outstandingProgramRequest());
    (void)ZUZ_MIDI_Module::Dump_Request(5, 3, 44);
    ASSERT_TRUE(ZUZ_MIDI_Module::outstandingProgramRequest());
    EXPECT_EQ(ZUZ_MIDI_Module::outstandingProgramRequest()->bank, 3);
    EXPECT_EQ(ZUZ_MIDI_Module::outstandingProgramRequest()->program, 44);
    (void)ZUZ_MIDI_Module::Dump_Request(6, 0, 0); // other requests leave it as it is
    EXPECT_EQ(ZUZ_MIDI_Module::outstandingProgramRequest()->program, 44);
    ZUZ_MIDI_Module::clearOutstandingProgramRequest();
    EXPECT_FALSE(ZUZ_MIDI_Module::outstandingProgramRequest());
}

using ProgramWrite = DumpFixture;

// A write first stores a copy in V2_PROG[7][127], then redraws bank 7's list, and only then sends
// the dump. The byte count of 0 taken by the refresher proves that order.
TEST_F(ProgramWrite, WritesTheSlotOfTheStoreThenSendsTheDump)
{
    V2_program program = programOf(dumpImage(1));
    int bytesSentAtRefresh = -1;
    auto id = NewLibrary_Module::addBankListRefresher([&](int) { bytesSentAtRefresh = int(output.bytes().size()); });

    ZZZZZ::Send_Write_Program(program, 7, 127, true);
    id.reset();

    const QByteArray dump = Ver2Sysex::programDump(7, 127, dumpImage(1));
    EXPECT_EQ(output.bytes(), dump);
    EXPECT_EQ(Declaration_Module::MIDIOutXBuffer(), dump);
    EXPECT_EQ(Declaration_Module::V2_PROG()[7][127].image(), dumpImage(1));
    EXPECT_EQ(refreshed, QList<int>{7});
    EXPECT_EQ(bytesSentAtRefresh, 0) << "the lists are redrawn before the dump goes out";

    // The slot keeps its own copy.
    program.setByteAt(10, 0x55);
    EXPECT_EQ(Declaration_Module::V2_PROG()[7][127].image(), dumpImage(1));
    EXPECT_TRUE(messages.texts().isEmpty());
}

// Program 128 is out of range and the 7-byte image is damaged, so neither write may reset the undo
// store. Only the valid write resets it and sets both texts to "Can't".
TEST_F(ProgramWrite, AWriteResetsTheUndoStoreAndAnOutOfRangeOneDoesNot)
{
    UndoClass &undo = newUpdateModule::UNDO_PARAM();
    undo.Add_Data(QStringLiteral("Edit"));
    ZZZZZ::Send_Write_Program(programOf(dumpImage(1)), 0, 128, true);
    EXPECT_FALSE(undo.Reseted);
    ZZZZZ::Send_Write_Program(programOf(QByteArray(7, 0)), 0, 1, true);
    EXPECT_FALSE(undo.Reseted) << "a refused write changes nothing";
    ZZZZZ::Send_Write_Program(programOf(dumpImage(1)), 0, 1, true);
    EXPECT_TRUE(undo.Reseted);
    EXPECT_EQ(undo.UndoText, QStringLiteral("Can't Undo "));
    EXPECT_EQ(undo.RedoText, QStringLiteral("Can't Redo "));
}

TEST_F(ProgramWrite, WithoutRefreshTheListsStayAsDrawn)
{
    // With refresh false, the slot is stored and the dump sent, but no list is redrawn.
    ZZZZZ::Send_Write_Program(programOf(dumpImage(2)), 1, 5, false);
    EXPECT_EQ(Declaration_Module::V2_PROG()[1][5].image(), dumpImage(2));
    EXPECT_EQ(output.bytes(), Ver2Sysex::programDump(1, 5, dumpImage(2)));
    EXPECT_TRUE(refreshed.isEmpty());
}

// Bank 8 and above, program 128 and negative numbers are all refused. Nothing is sent, no list is
// redrawn, the buffer keeps "before", and Format_V2_program returns an empty message.
TEST_F(ProgramWrite, AnOutOfRangeSlotChangesNothingAndSendsNothing)
{
    const QList<QPair<int, int>> outOfRange{{8, 0}, {0, 128}, {-1, 0}, {0, -1}, {255, 255}};
    Declaration_Module::MIDIOutXBuffer() = "before";
    for (const auto &[bank, number] : outOfRange) {
        SCOPED_TRACE(testing::Message() << bank << "/" << number);
        ZZZZZ::Send_Write_Program(programOf(dumpImage(3)), bank, number, true);
        EXPECT_TRUE(output.packets().isEmpty());
        EXPECT_TRUE(refreshed.isEmpty());
        EXPECT_EQ(Declaration_Module::MIDIOutXBuffer(), QByteArray("before"));
        EXPECT_TRUE(ZZZZZ::Format_V2_program(programOf(dumpImage(3)), bank, number).isEmpty());
    }
    EXPECT_FALSE(Declaration_Module::V2_PROG()[8][0].OK()) << "the scratch bank is never written";
    EXPECT_TRUE(messages.texts().isEmpty());
}

// The sizes 2047 and 2049 sit one byte either side of 2048, next to an empty image and a 100-byte
// one. The write and the edit send each refuse the image and report damagedProgramText(size) once,
// which makes two messages per image. No slot, edit buffer or display changes.
TEST_F(ProgramWrite, ADamagedImageIsRefusedAndReportedNeverSentShort)
{
    const QList<QByteArray> images{QByteArray(), QByteArray(100, 1), QByteArray(2047, 1), QByteArray(2049, 1)};
    for (const QByteArray &image : images) {
        SCOPED_TRACE(testing::Message() << image.size() << " bytes");
        messages.clear();
        const V2_program damaged = programOf(image);

        ZZZZZ::Send_Write_Program(damaged, 2, 3, true);
        (void)ZZZZZ::Send_Edit_Program(damaged, true);

        EXPECT_TRUE(output.packets().isEmpty());
        EXPECT_TRUE(refreshed.isEmpty());
        EXPECT_TRUE(shown.isEmpty());
        EXPECT_EQ(Declaration_Module::V2_PROG()[2][3].image(), QByteArray(ProgramLayout::ImageSize, '\0'));
        EXPECT_EQ(Declaration_Module::EVL_EDIT().image(), dumpImage(9999));
        EXPECT_EQ(messages.texts(), QStringList(2, ZZZZZ::damagedProgramText(int(image.size()))));
        EXPECT_TRUE(ZZZZZ::Format_V2_program(damaged, 2, 3).isEmpty());
        EXPECT_TRUE(ZZZZZ::Format_V2_program_Edit(damaged).isEmpty());
    }
}

// With the output failing from the start, the store slot and the edit buffer still take the
// program. Each of the three sends reports failedSendText once.
TEST_F(ProgramWrite, AFailedSendIsReportedAndTheEditorKeepsTheProgram)
{
    const QString failed = MIDI_Module::failedSendText(QStringLiteral("The program"));
    const V2_program program = programOf(dumpImage(7));
    output.failFrom(0);

    ZZZZZ::Send_Write_Program(program, 2, 3, true);
    EXPECT_EQ(Declaration_Module::V2_PROG()[2][3].image(), program.image()) << "the editor's slot keeps it";
    (void)ZZZZZ::Send_Edit_Program(program, true);
    EXPECT_EQ(Declaration_Module::EVL_EDIT().image(), program.image());
    Declaration_Module::EVL_EDIT().Send_Edit(QString());
    EXPECT_EQ(messages.texts(), QStringList(3, failed));

    messages.clear();
    (void)ZUZ_MIDI_Module::Dump_Request(5, 3, 44);
    EXPECT_FALSE(ZUZ_MIDI_Module::outstandingProgramRequest()) << "nothing waits for an answer";
    EXPECT_EQ(messages.texts(), QStringList{MIDI_Module::failedSendText(QStringLiteral("The request"))});
}

// Without show, only the edit-buffer dump goes out and the editor keeps dumpImage(9999). With
// show, the program is also taken into the editor and its name is displayed.
TEST_F(ProgramWrite, EditProgramSendsAndWithShowTakesItIntoTheEditor)
{
    (void)ZZZZZ::Send_Edit_Program(programOf(dumpImage(4)), false);
    EXPECT_EQ(output.bytes(), Ver2Sysex::editBufferDump(dumpImage(4)));
    EXPECT_EQ(Declaration_Module::MIDIOutXBuffer(), Ver2Sysex::editBufferDump(dumpImage(4)));
    EXPECT_EQ(Declaration_Module::EVL_EDIT().image(), dumpImage(9999));
    EXPECT_TRUE(shown.isEmpty());

    output.clear();
    (void)ZZZZZ::Send_Edit_Program(programOf(dumpImage(5)), true);
    EXPECT_EQ(output.bytes(), Ver2Sysex::editBufferDump(dumpImage(5)));
    EXPECT_EQ(Declaration_Module::EVL_EDIT().image(), dumpImage(5));
    EXPECT_EQ(shown, QStringList{QStringLiteral("Prog 5")});
}

// Here source and destination are the same object, and the image must come through unchanged.
TEST_F(ProgramWrite, EditProgramOfTheEditBufferItselfSendsItUnchanged)
{
    (void)ZZZZZ::Send_Edit_Program(Declaration_Module::EVL_EDIT(), true);
    EXPECT_EQ(output.bytes(), Ver2Sysex::editBufferDump(dumpImage(9999)));
    EXPECT_EQ(Declaration_Module::EVL_EDIT().image(), dumpImage(9999));
}

// PUSHpr stores a copy of the program and sends nothing. Later changes to the caller's program
// stay out of the slot.
TEST_F(ProgramWrite, PushReplacesTheSlotWithACopy)
{
    V2_program program = programOf(dumpImage(6));
    ZZZZZ::PUSHpr(program, 3, 3);
    program.SetData(dumpImage(7));
    EXPECT_EQ(Declaration_Module::V2_PROG()[3][3].image(), dumpImage(6));
    EXPECT_TRUE(output.packets().isEmpty());
}

using BankDumps = DumpFixture;

// With true, the list is replaced, so "left over" is gone and there are 128 dumps. With false, the
// new dumps are appended, making 256. Byte 4 of each dump is the bank and byte 5 the program, and
// unpacking gives back the slot image. Entry 128 equals entry 0 because the same bank was built
// twice.
TEST_F(BankDumps, ABankBuildsItsDumpsInOrderAndAppendsWithoutReset)
{
    for (int p = 0; p < 128; ++p)
        Declaration_Module::V2_PROG()[2][p].SetData(dumpImage(p));
    session().bankDumps.Q_BANK_SYX = {QByteArray("left over")};

    EXPECT_TRUE(ZUZ_Format::Format_Program_Bank(Declaration_Module::V2_PROG(), 2, true));
    ASSERT_EQ(session().bankDumps.Q_BANK_SYX.size(), 128);
    for (int p = 0; p < 128; ++p) {
        const QByteArray &dump = session().bankDumps.Q_BANK_SYX.at(p);
        ASSERT_EQ(dump.size(), Ver2Sysex::ProgramDumpSize);
        EXPECT_EQ(quint8(dump[4]), 2);
        EXPECT_EQ(quint8(dump[5]), p);
        EXPECT_EQ(ZUZ_Zip::UnPackData(dump), dumpImage(p));
    }
    EXPECT_TRUE(ZUZ_Format::Format_Program_Bank(Declaration_Module::V2_PROG(), 2, false));
    EXPECT_EQ(session().bankDumps.Q_BANK_SYX.size(), 256);
    EXPECT_EQ(session().bankDumps.Q_BANK_SYX.at(128), session().bankDumps.Q_BANK_SYX.at(0));
    EXPECT_TRUE(output.packets().isEmpty());
    EXPECT_TRUE(messages.texts().isEmpty());
}

// The two damaged slots are skipped, leaving 126 full-size dumps, and the whole bank reports one
// message. A single set of a damaged slot returns false, appends nothing and reports its size, 12.
// A good slot appends one dump, giving 127.
TEST_F(BankDumps, DamagedProgramsAreLeftOutAndReportedOnce)
{
    Declaration_Module::V2_PROG()[1][10].SetData(QByteArray(12, 0));
    Declaration_Module::V2_PROG()[1][11].SetData(QByteArray());
    EXPECT_FALSE(ZUZ_Format::Format_Program_Bank(Declaration_Module::V2_PROG(), 1, true));
    EXPECT_EQ(session().bankDumps.Q_BANK_SYX.size(), 126);
    for (const QByteArray &dump : session().bankDumps.Q_BANK_SYX)
        EXPECT_EQ(dump.size(), Ver2Sysex::ProgramDumpSize);
    EXPECT_EQ(messages.texts().size(), 1);

    messages.clear();
    EXPECT_FALSE(ZUZ_Format::Format_Program_Set(Declaration_Module::V2_PROG()[1][10], 1, 10));
    EXPECT_EQ(session().bankDumps.Q_BANK_SYX.size(), 126);
    EXPECT_EQ(messages.texts(), QStringList{ZZZZZ::damagedProgramText(12)});
    EXPECT_TRUE(ZUZ_Format::Format_Program_Set(Declaration_Module::V2_PROG()[1][12], 1, 12));
    EXPECT_EQ(session().bankDumps.Q_BANK_SYX.size(), 127);
}
