// The Edit menu's program and layer commands: copy and paste of programs in the voice and the
// banks view, copy and paste of layers, write, initialise and rename.
#include "EditXFixture.h"
#include "core/app/Session.h"
#include "core/model/ProgramLayout.h"

#include "app/AppCommandTargets.h"
#include "banks/renwin.h"
#include "core/midi/TimerService.h"
#include "core/files/Library_Class.h"
#include "library/NewLibrary_Module.h"
#include "core/midi/Program_Module.h"
#include "core/midi/Ver2Sysex.h"
#include "core/model/InitialProgram.h"
#include "core/model/VoiceClass.h"
#include "support/FakeSendWindow.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Fills ProgramLayout::ImageSize bytes with (i*7+seed)%100, so different seeds give different
// content; seed 40 puts 40 at byte 0 and 47 at byte 1. It then overwrites the category byte and
// the layer A name, padding the name with spaces or cutting it to NameLength.
QByteArray imageNamed(const QByteArray &name, int seed)
{
    QByteArray image(ProgramLayout::ImageSize, '\0');
    for (int i = 0; i < image.size(); ++i)
        image[i] = char((i * 7 + seed) % 100);
    image[ProgramLayout::CategoryByte] = char(5); // a category the display keeps
    image.replace(ProgramLayout::NameA, ProgramLayout::NameLength, name.leftJustified(ProgramLayout::NameLength, ' ', true));
    return image;
}

// Layer B differs from layer A at every byte, names and the category byte included.
QByteArray twoLayers()
{
    QByteArray image = imageNamed("Layer A Name", 1);
    // Every byte from LayerSize on is moved up by 13 modulo 120, so a 4 becomes 17. A paste that
    // copies layer B can then be told apart from one that leaves the target alone.
    for (int i = ProgramLayout::LayerSize; i < image.size(); ++i)
        image[i] = char((image.at(i) + 13) % 120);
    image.replace(ProgramLayout::NameB, ProgramLayout::NameLength, QByteArray("Layer B Name").leftJustified(20, ' '));
    image[ProgramLayout::LayerSize + ProgramLayout::CategoryByte] = char(12);
    return image;
}

// Sets up a library, the app's own command targets and a send window that records its paste
// questions. Bank slot 2/40 is made current and holds "Bank Sound", while the edit buffer holds
// "Edit Sound".
class EditXEditMenu : public EditXFixture
{
protected:
    QStringList pasteWindow;
    std::unique_ptr<AppCommandTargets> targets;
    FakeSendWindow sendWindow;

    void SetUp() override
    {
        EditXFixture::SetUp();
        NewLibrary_Module::PLIB() = std::make_unique<Library_Class>();
        targets = std::make_unique<AppCommandTargets>(TimerService::qt());
        // The paste question is recorded as the slot range, the title and the question text
        // instead of being shown, so a test can compare all three.
        sendWindow.pasteWindow = [this](qint64 first, qint64 last, const QString &title, const QString &question,
                                        int) {
            pasteWindow << QStringLiteral("%1-%2").arg(first).arg(last) << title << question;
        };
        // The layer copy buffer is reset so every test starts with no layer copied.
        Declaration_Module::COPY_LAYER().reset();
        Declaration_Module::V2_PROG()[2][40].SetData(imageNamed("Bank Sound", 40));
        session().slot.Cur_SBn = 2;
        session().slot.Cur_SPr = 40;
        openWindow();
        // Output is cleared after the window opens, so no bytes sent during setup count against a
        // test.
        Declaration_Module::EVL_EDIT().SetData(imageNamed("Edit Sound", 9));
        output.clear();
    }

    void TearDown() override
    {
        // A test may leave the rename window open, so it is deleted along with the main window.
        delete renwin::existing();
        EditXFixture::TearDown();
        targets.reset();
        // Copy state, the library, every bank slot and the current slot are reset to 0/0, because
        // these module-level stores outlive the fixture.
        NewLibrary_Module::Expected_PROG_Copy() = false;
        NewLibrary_Module::PLIB().reset();
        Declaration_Module::COPY_LAYER().reset();
        for (auto &bank : Declaration_Module::V2_PROG())
            for (V2_program &slot : bank)
                slot = V2_program();
        session().slot.Cur_SBn = 0;
        session().slot.Cur_SPr = 0;
    }

    // Triggers the named menu item as a user's choice would.
    void choose(const char *item) { window->menu()->item(QString::fromLatin1(item))->trigger(); }
    void showBanks() { V2_FunctionsModule::OrganizeEdit(MainView::Banks); }
    void showVoice() { V2_FunctionsModule::OrganizeEdit(MainView::Voice); }
    static V2_program &edit() { return Declaration_Module::EVL_EDIT(); }
    // Bank 2, program 40: the slot that SetUp makes current.
    static V2_program &bankSlot() { return Declaration_Module::V2_PROG()[2][40]; }
};

} // namespace

TEST_F(EditXEditMenu, CopyInTheVoiceViewPastesTheProgramAsItWasWhenCopied)
{
    // The image at copy time is what every later paste must restore.
    const QByteArray copied = edit().image();
    choose("EditCopyProgram");
    // The instrument's edit buffer is asked for, and the main window waits for it.
    EXPECT_EQ(output.bytes(), Ver2Sysex::editBufferRequest());
    EXPECT_TRUE(NewLibrary_Module::Expected_PROG_Copy());
    ManualTimer &wait = timer(window->TimerExpectCopy());
    EXPECT_TRUE(wait.isActive());
    // The wait for the copy reply is due 1000 ms after the request; advancing exactly that far
    // ends it.
    EXPECT_EQ(wait.dueAt() - clock.now(), 1000);
    clock.advance(1000);
    EXPECT_FALSE(NewLibrary_Module::Expected_PROG_Copy());
    EXPECT_FALSE(timer(window->TimerED()).isActive()) << "no reply time-out";

    // Edits made after the copy, which the paste must overwrite.
    edit().setByteAt(100, edit().byteAt(100) + 1);
    edit().SetNameA("Edited Since");
    output.clear();
    // The paste writes the copied image back into the edit buffer and sends it as one edit-buffer
    // dump, without a question.
    EXPECT_FALSE(window->_EditPasteProgram_Action()) << "reported as not handled";
    EXPECT_EQ(edit().image(), copied);
    EXPECT_EQ(output.bytes(), Ver2Sysex::editBufferDump(copied));
    EXPECT_TRUE(pasteWindow.isEmpty());

    // Through the menu as well, and again and again with the same content.
    edit().SetNameA("Edited Again");
    output.clear();
    choose("EditPasteProgram");
    EXPECT_EQ(edit().image(), copied);
    EXPECT_EQ(output.bytes(), Ver2Sysex::editBufferDump(copied));
}

TEST_F(EditXEditMenu, CopyInTheBanksViewTakesTheCurrentBankProgram)
{
    showBanks();
    choose("EditCopyProgram");
    EXPECT_TRUE(output.packets().isEmpty()) << "nothing is asked or sent";
    EXPECT_FALSE(NewLibrary_Module::Expected_PROG_Copy());
    const QByteArray copied = bankSlot().image();
    // Changing the slot after the copy shows that the copy holds the image as it was, not a
    // reference to the slot.
    bankSlot().SetNameA("Changed In Bank");

    // Pasted in the voice view: the edit buffer becomes that program.
    showVoice();
    choose("EditPasteProgram");
    EXPECT_EQ(edit().image(), copied);
    EXPECT_EQ(output.bytes(), Ver2Sysex::editBufferDump(copied));

    // Pasted in the banks view: the program-write window is asked for the current slot.
    session().slot.Cur_SPr = 41;
    // Slot 40 gets its old name back, so only the slot index differs from SetUp.
    bankSlot().SetNameA("Bank Sound");
    Declaration_Module::V2_PROG()[2][41].SetData(imageNamed("Next One", 41));
    showBanks();
    output.clear();
    choose("EditPasteProgram");
    EXPECT_EQ(pasteWindow, (QStringList{"41-41", "Write/Replace Program: ", "U 3 P 42: Next One in the Bank?"}));
    EXPECT_TRUE(output.packets().isEmpty());
}

TEST_F(EditXEditMenu, PasteWithAnEmptyCopyBufferDoesNothingInEitherView)
{
    const QByteArray before = edit().image();
    choose("EditPasteProgram");
    showBanks();
    choose("EditPasteProgram");
    EXPECT_EQ(edit().image(), before);
    EXPECT_TRUE(output.packets().isEmpty());
    EXPECT_TRUE(pasteWindow.isEmpty());
}

TEST_F(EditXEditMenu, PasteLayerCopiesTheLayerButItsModeAndSplitAndSendsOneDump)
{
    // Each case pairs a copy item and its layer offset (A at 0, B at 1024) with a paste item and
    // its offset. The third case pastes layer B onto itself.
    const struct {
        const char *from;
        int fromOffset;
        const char *to;
        int toOffset;
    } cases[] = {
        {"CopyLayerLayerA", 0, "PasteLayerToLayerB", 1024},
        {"CopyLayerLayerB", 1024, "PasteLayerToLayerA", 0},
        {"CopyLayerLayerB", 1024, "PasteLayerToLayerB", 1024},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.from) + " " + c.to);
        edit().SetData(twoLayers());
        // A recorded edit names the Undo item.
        newUpdateModule::UNDO_PARAM().Add_Data(QStringLiteral("Cutoff"));
        // A change to the source layer after the edit was recorded, so it must arrive in the
        // target too.
        edit().setByteAt(c.fromOffset + 50, 3);
        ASSERT_EQ(window->EditUndo()->text(), QStringLiteral("Undo Cutoff"));
        const QByteArray before = edit().image();

        choose(c.from);
        EXPECT_EQ(edit().image(), before) << "copying changes nothing";
        output.clear();
        choose(c.to);

        // Every byte of the source layer is laid over the target except 231 and 232. Pasting A
        // onto B, for example, sets byte 1074 from byte 50.
        QByteArray expected = before;
        for (int i = 0; i < ProgramLayout::LayerSize; ++i) {
            if (i != 231 && i != 232)
                expected[c.toOffset + i] = before.at(c.fromOffset + i);
        }
        EXPECT_EQ(edit().image(), expected);
        // The target keeps its own A-B mode and split point; category and name come along.
        EXPECT_EQ(edit().byteAt(c.toOffset + 231), before.at(c.toOffset + 231));
        EXPECT_EQ(edit().byteAt(c.toOffset + 232), before.at(c.toOffset + 232));
        EXPECT_EQ(edit().byteAt(c.toOffset + 234), before.at(c.fromOffset + 234));
        EXPECT_EQ(edit().image().mid(c.toOffset + 235, 20), before.mid(c.fromOffset + 235, 20));
        // One dump of 2344 bytes is sent: the same length as the whole-program dump in the File
        // menu table.
        EXPECT_EQ(output.bytes().size(), 2344);
        EXPECT_EQ(output.bytes(), Ver2Sysex::editBufferDump(expected));
        // After the paste, both Undo and Redo offer nothing, so the recorded Cutoff edit can no
        // longer be undone.
        EXPECT_EQ(window->EditUndo()->text(), QStringLiteral("Can't Undo "));
        EXPECT_EQ(window->EditRedo()->text(), QStringLiteral("Can't Redo "));
    }
}

TEST_F(EditXEditMenu, PasteLayerBeforeAnyCopySendsNothing)
{
    const QByteArray before = edit().image();
    choose("PasteLayerToLayerA");
    choose("PasteLayerToLayerB");
    EXPECT_EQ(edit().image(), before);
    EXPECT_TRUE(output.packets().isEmpty());

    // The second copy replaces the first.
    edit().SetData(twoLayers());
    choose("CopyLayerLayerA");
    choose("CopyLayerLayerB");
    ASSERT_TRUE(Declaration_Module::COPY_LAYER());
    // Only layer B's 1024 bytes remain in the layer copy buffer.
    EXPECT_EQ(Declaration_Module::COPY_LAYER()->getData(), edit().image().mid(1024, 1024));
}

TEST_F(EditXEditMenu, InitializeInTheBanksViewChangesOnlyTheEditBuffer)
{
    showBanks();
    const QByteArray slot = bankSlot().image();
    choose("EditInitializeProgram");
    // Initialize writes the initial program into the edit buffer and sends it as an edit-buffer
    // dump, even in the banks view.
    EXPECT_EQ(edit().image(), InitialProgram::image());
    EXPECT_EQ(bankSlot().image(), slot);
    EXPECT_EQ(output.bytes(), Ver2Sysex::editBufferDump(InitialProgram::image()));
}

TEST_F(EditXEditMenu, WriteAsksForTheEditBufferWithATimeOut)
{
    choose("EditWriteProgram");
    // Write raises the WRITE_ADD_toWRITE request, asks for the edit buffer, and starts the ED
    // timer that bounds the wait for the reply.
    EXPECT_TRUE(session().requests.WRITE_ADD_toWRITE);
    EXPECT_EQ(output.bytes(), Ver2Sysex::editBufferRequest());
    EXPECT_TRUE(timer(window->TimerED()).isActive());
}

TEST_F(EditXEditMenu, RenameNamesTheEditBufferOrTheCurrentBankProgram)
{
    // Voice view: the edit buffer, sent as the edit buffer.
    choose("EditRenameProgram");
    renwin *w = renwin::existing();
    ASSERT_TRUE(w);
    // "ED" marks a rename of the edit buffer. A bank slot shows "BN" with its BankX and ProgX.
    EXPECT_EQ(w->Typex(), QStringLiteral("ED"));
    EXPECT_EQ(w->EText()->text(), QStringLiteral("Edit Sound"));
    w->EText()->setText(QStringLiteral("New Name"));
    QTest::mouseClick(w->PushButton2(), Qt::LeftButton);
    // The new name is padded with spaces to 20 bytes.
    EXPECT_EQ(edit().Name(), QByteArray("New Name").leftJustified(20, ' '));
    EXPECT_EQ(output.bytes(), Ver2Sysex::editBufferDump(edit().image()));
    // Renaming the edit buffer leaves the current bank slot's name alone.
    EXPECT_EQ(bankSlot().trimName(), QStringLiteral("Bank Sound"));

    // Banks view: the current slot, written to the instrument's slot; the edit buffer stays.
    showBanks();
    output.clear();
    const QByteArray editBefore = edit().image();
    choose("EditRenameProgram");
    w = renwin::existing();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->Typex(), QStringLiteral("BN"));
    EXPECT_EQ(w->BankX(), 2);
    EXPECT_EQ(w->ProgX(), 40);
    EXPECT_EQ(w->EText()->text(), QStringLiteral("Bank Sound"));
    w->EText()->setText(QStringLiteral("Slot Name"));
    QTest::mouseClick(w->PushButton2(), Qt::LeftButton);
    EXPECT_EQ(bankSlot().Name(), QByteArray("Slot Name").leftJustified(20, ' '));
    EXPECT_EQ(edit().image(), editBefore);
    // The renamed slot goes out as a program dump addressed to bank 2, program 40, not as an
    // edit-buffer dump.
    EXPECT_EQ(output.bytes(), Ver2Sysex::programDump(2, 40, bankSlot().image()));
}

TEST_F(EditXEditMenu, TheWindowsOfLaterToolsStayGreyed)
{
    // The window targets are installed, the program search is not.
    for (const char *name : {"EditPasteProgram", "EditCopyProgram", "EditWriteProgram", "CopyLayerLayerA",
                             "CopyLayerLayerB", "PasteLayerToLayerA", "PasteLayerToLayerB", "EditRenameProgram",
                             "EditInitializeProgram", "EditUndo", "EditRedo", "TemplatesLayerTemplates"})
        EXPECT_TRUE(window->menu()->item(QString::fromLatin1(name))->isEnabled()) << name;
    // Only the search item stays disabled, because no target for the program search is installed.
    EXPECT_FALSE(window->menu()->item(QStringLiteral("EditSearch"))->isEnabled());
}
