// Program copy and paste through the copy buffer: copies of the edit buffer and of bank slots
// that later changes of their source never reach, pasting into the edit buffer, and the
// question of a paste into the bank.
#include "core/app/Session.h"
#include <gtest/gtest.h>

#include "support/FakeSendWindow.h"
#include "support/ProgramImages.h"
#include "core/app/Declaration_Module.h"
#include "core/app/NewLibrary_Module.h"
#include "core/files/Library_Class.h"
#include "library/LibraryEditCopy.h"
#include "core/midi/MidiSenders.h"
#include "core/midi/Program_Module.h"
#include "core/midi/RecordingMidiOutput.h"
#include "core/midi/Ver2Sysex.h"
#include "core/midi/ZZZZZ_ProgramSend.h"
#include "core/model/V2_program.h"
#include "core/model/Ver_2_Module.h"
#include "core/model/newUpdateModule.h"

#include <QStringList>

#include <optional>

namespace {

V2_program programNamed(const QByteArray &name, char fill)
{
    V2_program p;
    p.SetData(imageNamed(name, fill));
    return p;
}

class CopyPasteTest : public ::testing::Test
{
protected:
    RecordingMidiOutput output;
    Library_Class lib;
    std::optional<FakeSendWindow> sendWindow;
    QStringList pasteWindow; // what the program-write window was given
    QList<int> refreshed;    // banks whose lists were redrawn
    NewLibrary_Module::ListRegistration refresher;

    static void SetUpTestSuite()
    {
        if (!Ver_2_Module::ParV[0])
            Ver_2_Module::Load_X6_Parameters();
    }

    void SetUp() override
    {
        MIDI_Module::setOutput(&output);
        newUpdateModule::UNDO_PARAM() = UndoClass();
        NewLibrary_Module::Expected_PROG_Copy() = false;
        Declaration_Module::EVL_EDIT().SetData(imageNamed("Edit Sound", '\x03'));
        session().slot.Cur_SBn = 1;
        session().slot.Cur_SPr = 0;
        sendWindow.emplace().pasteWindow = [this](qint64 first, qint64 last, const QString &title,
                                                  const QString &question, int) {
            pasteWindow << QStringLiteral("%1-%2").arg(first).arg(last) << title << question;
        };
        refresher = NewLibrary_Module::addBankListRefresher([this](int bank) { refreshed << bank; });
    }

    void TearDown() override
    {
        refresher.reset();
        sendWindow.reset();
        NewLibrary_Module::Expected_PROG_Copy() = false;
        for (auto &bank : Declaration_Module::V2_PROG())
            for (V2_program &slot : bank)
                slot = V2_program();
        Declaration_Module::EVL_EDIT() = V2_program();
        session().slot.Cur_SBn = 0;
        session().slot.Cur_SPr = 0;
        MIDI_Module::setOutput(nullptr);
        newUpdateModule::UNDO_PARAM() = UndoClass();
    }
};

} // namespace

TEST_F(CopyPasteTest, ACopyOfTheEditBufferIsPastedAsItWasCopied)
{
    lib.copy_Add_OneProgram(programNamed("Old One", '\x01'), true);
    lib.copy_Add_OneProgram(programNamed("Old Two", '\x02'), false);
    const QByteArray copied = Declaration_Module::EVL_EDIT().image();

    LibraryEditCopy::copy_Add_EditProgram(lib);
    EXPECT_EQ(lib.COPY_COUNT, 1);
    EXPECT_EQ(lib.COPY[0].image(), copied);
    EXPECT_TRUE(NewLibrary_Module::Expected_PROG_Copy());
    EXPECT_EQ(output.bytes(), Ver2Sysex::editBufferRequest());

    // Later edits, a loaded program and the instrument's reply all change the edit buffer only.
    Declaration_Module::EVL_EDIT().setByteAt(10, 99);
    Declaration_Module::EVL_EDIT().SetNameA("Edited");
    Declaration_Module::EVL_EDIT().SetData(imageNamed("Received", '\x14'));
    EXPECT_EQ(lib.COPY[0].image(), copied);

    output.clear();
    lib.copy_PasteToEdit();
    EXPECT_EQ(Declaration_Module::EVL_EDIT().image(), copied);
    EXPECT_EQ(output.bytes(), Ver2Sysex::editBufferDump(copied));
    EXPECT_EQ(output.bytes().size(), 2344);

    // Pasting changes nothing of the buffer: an edit of the pasted program stays out of it.
    Declaration_Module::EVL_EDIT().setByteAt(20, 77);
    output.clear();
    lib.copy_PasteToEdit();
    EXPECT_EQ(Declaration_Module::EVL_EDIT().image(), copied);
    EXPECT_EQ(output.bytes(), Ver2Sysex::editBufferDump(copied));
}

TEST_F(CopyPasteTest, ACopiedBankProgramOutlivesChangesOfItsSlot)
{
    V2_program &slot = Declaration_Module::V2_PROG()[1][7];
    slot.SetData(imageNamed("Bank Sound", '\x12'));
    const QByteArray copied = slot.image();
    lib.copy_Add_OneProgram(slot, true);

    // Changed in place, replaced by a write (as a swap writes both slots), and renamed.
    slot.setByteAt(3, 55);
    ZZZZZ::Send_Write_Program(programNamed("Swapped In", '\x13'), 1, 7, true);
    Declaration_Module::V2_PROG()[1][7].SetNameA("Renamed");
    EXPECT_EQ(lib.COPY[0].image(), copied);

    output.clear();
    lib.copy_PasteToEdit();
    EXPECT_EQ(Declaration_Module::EVL_EDIT().image(), copied);
    EXPECT_EQ(output.bytes(), Ver2Sysex::editBufferDump(copied));
}

TEST_F(CopyPasteTest, AnEmptyBufferPastesNothing)
{
    const QByteArray edit = Declaration_Module::EVL_EDIT().image();
    lib.copy_PasteToEdit();
    lib.copy_PasteToBank(1, 0);
    EXPECT_EQ(Declaration_Module::EVL_EDIT().image(), edit);
    EXPECT_TRUE(output.packets().isEmpty());
    EXPECT_TRUE(pasteWindow.isEmpty());
    EXPECT_TRUE(refreshed.isEmpty());
}

TEST_F(CopyPasteTest, PastingIntoTheBankAsksForTheSlotsItReplaces)
{
    Declaration_Module::V2_PROG()[1][10].SetData(imageNamed("  Now There  ", '\x07'));
    const struct {
        int count;
        qint64 program;
        QStringList window;
    } cases[] = {
        {1, 10, {"10-10", "Write/Replace Program: ", "U 2 P 11: Now There in the Bank?"}},
        {3, 10, {"10-12", "Write/Replace Programs: ", "U 2 P 11 . . . U 2 P 13 in the Bank?"}},
        // Never beyond the last slot of the bank.
        {5, 126, {"126-127", "Write/Replace Programs: ", "U 2 P 127 . . . U 2 P 128 in the Bank?"}},
        {2, 127, {"127-127", "Write/Replace Program: ", "U 2 P 128:  in the Bank?"}},
        {2, -1, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.program);
        lib.COPY_COUNT = 0;
        for (int i = 0; i < c.count; ++i)
            lib.copy_Add_OneProgram(programNamed("Copied", char(i)), false);
        pasteWindow.clear();
        refreshed.clear();
        lib.copy_PasteToBank(1, c.program);
        EXPECT_EQ(pasteWindow, c.window);
        if (c.window.isEmpty())
            EXPECT_TRUE(refreshed.isEmpty());
        else
            EXPECT_EQ(refreshed, QList<int>{1});
    }
    // The window writes; the library itself sends nothing and changes no slot.
    EXPECT_TRUE(output.packets().isEmpty());
    EXPECT_EQ(Declaration_Module::V2_PROG()[1][10].trimName(), QStringLiteral("Now There"));

    // Without the window nothing is written; the lists are redrawn all the same.
    sendWindow.reset();
    refreshed.clear();
    lib.copy_PasteToBank(1, 10);
    EXPECT_EQ(refreshed, QList<int>{1});
    EXPECT_TRUE(output.packets().isEmpty());
}
