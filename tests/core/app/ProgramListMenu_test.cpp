// The program command codes: which code reaches which operation, the slot guard, and the
// codes that act on the bank store and the edit buffer themselves.
#include "core/app/Session.h"
#include "core/model/ProgramLayout.h"
#include "support/ProgramImages.h"
#include "core/app/CommandDispatch.h"
#include "support/FakeCommandTargets.h"
#include "core/app/Declaration_Module.h"
#include "core/files/ScriptedDialogs.h"
#include "core/midi/MidiSenders.h"
#include "core/midi/Program_Module.h"
#include "core/midi/RecordingMidiOutput.h"
#include "core/midi/SingleShotTimer.h"
#include "core/midi/Ver2Sysex.h"
#include "core/midi/ZUZ_MIDI_Module_Requesters.h"
#include "core/model/InitialProgram.h"
#include "core/model/V2_program.h"
#include "core/model/Ver_2_Module.h"
#include "core/model/newUpdateModule.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

// The fake targets record each copy, paste and rename as one line in calls. RecordingMidiOutput
// keeps every packet sent, so a test can check what went out or that nothing did.
class ProgramListMenuTest : public ::testing::Test
{
protected:
    QStringList calls;
    RecordingMidiOutput output;
    FakeCommandTargets targets;

    static void SetUpTestSuite()
    {
        // The parameter tables are loaded once for the suite, and only if the first entry is not
        // yet set.
        if (!Ver_2_Module::ParV[0])
            Ver_2_Module::Load_X6_Parameters();
    }

    void SetUp() override
    {
        MIDI_Module::setOutput(&output);
        newUpdateModule::UNDO_PARAM() = UndoClass();
        // The edit buffer and slot 2/5 get distinct known images, so copies and dumps can be told
        // apart by name and content.
        Declaration_Module::EVL_EDIT().SetData(imageNamed("Edit Buffer", '\x05'));
        Declaration_Module::V2_PROG()[2][5].SetData(imageNamed("Slot Two Five", '\x11'));
        session().slot.Cur_SBn = 0;
        session().slot.Cur_SPr = 0;
        targets.copyOneProgram = [this](const V2_program &p) { calls << "copy " + p.trimName(); };
        targets.copyEditProgram = [this] { calls << "copy edit"; };
        targets.pasteToEdit = [this] { calls << "paste edit"; };
        targets.pasteToBank = [this](qint64 b, qint64 p) { calls << QStringLiteral("paste %1/%2").arg(b).arg(p); };
        targets.renameBankProgram = [this](qint64 b, qint64 p) {
            calls << QStringLiteral("rename %1/%2").arg(b).arg(p);
        };
    }

    void TearDown() override
    {
        // Every slot and the edit buffer are cleared, and pending request flags and the edit reply
        // timer are stopped. Without this, a request raised by SaveEdit would still be pending in
        // the next test.
        for (auto &bank : Declaration_Module::V2_PROG())
            for (V2_program &slot : bank)
                slot = V2_program();
        Declaration_Module::EVL_EDIT() = V2_program();
        ZUZ_MIDI_Module::lowerRequestFlags();
        ZUZ_MIDI_Module::editReplyTimer().stop();
        session().slot.Cur_SBn = 0;
        session().slot.Cur_SPr = 0;
        MIDI_Module::setOutput(nullptr);
        newUpdateModule::UNDO_PARAM() = UndoClass();
    }
};

} // namespace

TEST_F(ProgramListMenuTest, CodesReachTheCopyBufferAndTheRenameWindowOnlyForSlotsOfTheStore)
{
    using C = ProgramCommand;
    // Casts plain numbers to ProgramCommand, giving codes the dispatcher must ignore.
    const auto none = [](int number) { return static_cast<ProgramCommand>(number); };
    const struct {
        ProgramCommand code;
        qint64 bank, program;
        const char *expected;
    } cases[] = {
        {C::CopySlot, 2, 5, "copy Slot Two Five"}, {C::CopyEdit, 9, 999, "copy edit"},
        {C::PasteToEdit, -4, -4, "paste edit"},    {C::PasteToBank, 3, 126, "paste 3/126"},
        {C::RenameSlot, 7, 127, "rename 7/127"},   {C::RenameSlot, 0, 0, "rename 0/0"},
        // Slots outside banks 0-7 and programs 0-127 (bank 8 is the scratch bank).
        {C::CopySlot, 8, 0, ""},    {C::CopySlot, -1, 0, ""},   {C::CopySlot, 0, 128, ""},
        {C::PasteToBank, 0, -1, ""}, {C::PasteToBank, 8, 3, ""}, {C::RenameSlot, 2, 128, ""},
        {C::RenameSlot, -1, 5, ""},
        // Numbers without a command.
        {none(0), 2, 5, ""}, {none(10), 2, 5, ""}, {none(13), 2, 5, ""}, {none(14), 2, 5, ""},
        {none(16), 2, 5, ""}, {none(-1), 2, 5, ""}, {none(99), 2, 5, ""},
    };
    // Images are taken before the loop, to show afterwards that none of these codes changed the
    // store or the edit buffer, sent MIDI, or raised the save request.
    const QByteArray edit = Declaration_Module::EVL_EDIT().image();
    const QByteArray slot = Declaration_Module::V2_PROG()[2][5].image();
    for (const auto &c : cases) {
        calls.clear();
        // Out-of-range slots and unknown codes leave calls empty, so their expected text is "".
        // CopyEdit and PasteToEdit act even with any bank and program.
        ModPop::ProgramListMenu(c.code, c.bank, c.program);
        EXPECT_EQ(calls.join(','), QString::fromLatin1(c.expected)) << int(c.code) << " " << c.bank << "/" << c.program;
    }
    EXPECT_TRUE(output.packets().isEmpty());
    EXPECT_EQ(Declaration_Module::EVL_EDIT().image(), edit);
    EXPECT_EQ(Declaration_Module::V2_PROG()[2][5].image(), slot);
    EXPECT_FALSE(session().requests.WRITE_ADD_toSAVE);

    // Without the library and the window installed the codes do nothing.
    TearDown();
    // The fixture is run again for fresh state, and then the targets are removed; with no targets
    // installed, neither copy nor rename reaches a recorder.
    SetUp();
    CommandTargets::install(nullptr);
    ModPop::ProgramListMenu(ProgramCommand::CopySlot, 2, 5);
    ModPop::ProgramListMenu(ProgramCommand::RenameSlot, 2, 5);
    // The targets are reinstalled so later calls in TearDown and other tests find them in place.
    CommandTargets::install(&targets);
    EXPECT_TRUE(calls.isEmpty());
}

TEST_F(ProgramListMenuTest, InitialiseWritesTheSlotOrTheEditBufferWithoutAsking)
{
    const QByteArray initial = InitialProgram::image();
    // The size is checked first, so the dump comparisons below are made against a full program
    // image.
    ASSERT_EQ(initial.size(), ProgramLayout::ImageSize);
    const QByteArray edit = Declaration_Module::EVL_EDIT().image();

    // Initialising a slot: in the store and on the instrument; the edit buffer stays.
    ModPop::ProgramListMenu(ProgramCommand::InitializeSlot, 2, 5);
    EXPECT_EQ(Declaration_Module::V2_PROG()[2][5].image(), initial);
    EXPECT_EQ(Declaration_Module::EVL_EDIT().image(), edit);
    EXPECT_EQ(output.bytes(), Ver2Sysex::programDump(2, 5, initial));
    // The whole send is one program dump for bank 2, program 5 with the initial image, 2346 bytes
    // in all.
    EXPECT_EQ(output.bytes().size(), 2346);

    output.clear();
    // Bank 8 and program 128 are outside the store, so nothing is written or sent.
    ModPop::ProgramListMenu(ProgramCommand::InitializeSlot, 8, 5);
    ModPop::ProgramListMenu(ProgramCommand::InitializeSlot, 0, 128);
    EXPECT_TRUE(output.packets().isEmpty());

    // Initialising the edit buffer: shown and sent; no slot changes.
    Declaration_Module::V2_PROG()[2][5].SetData(imageNamed("Kept", '\x22'));
    ModPop::ProgramListMenu(ProgramCommand::InitializeEdit, 2, 5);
    EXPECT_EQ(Declaration_Module::EVL_EDIT().image(), initial);
    // Names are compared at 20 bytes, space-padded, so the kept name is padded to match.
    EXPECT_EQ(Declaration_Module::V2_PROG()[2][5].Name(), QByteArray("Kept").leftJustified(20, ' '));
    EXPECT_EQ(output.bytes(), Ver2Sysex::editBufferDump(initial));
}

TEST_F(ProgramListMenuTest, EditTheCurrentSlotAndTheFileCodes)
{
    // Editing the current slot takes it, whatever bank and program are passed.
    session().slot.Cur_SBn = 2;
    session().slot.Cur_SPr = 5;
    // Bank and program 0/0 are passed while the current slot is 2/5; the copy of slot 2/5 shows
    // the passed values are ignored.
    ModPop::ProgramListMenu(ProgramCommand::EditCurrentSlot, 0, 0);
    EXPECT_EQ(Declaration_Module::EVL_EDIT().image(), Declaration_Module::V2_PROG()[2][5].image());
    EXPECT_EQ(output.bytes(), Ver2Sysex::editBufferDump(Declaration_Module::V2_PROG()[2][5].image()));

    // Saving the edit buffer asks the instrument for its edit buffer, to be saved when it comes.
    output.clear();
    ModPop::ProgramListMenu(ProgramCommand::SaveEdit, 0, 0);
    EXPECT_TRUE(session().requests.WRITE_ADD_toSAVE);
    EXPECT_EQ(output.bytes(), Ver2Sysex::editBufferRequest());

    // The file commands open their dialogs (cancelled here); those on a slot only for a slot of the store.
    ScriptedDialogs dialogs;
    output.clear();
    const QByteArray slot = Declaration_Module::V2_PROG()[2][5].image();
    ModPop::ProgramListMenu(ProgramCommand::SaveSlot, 2, 5);
    ModPop::ProgramListMenu(ProgramCommand::LoadSlot, 2, 5);
    ModPop::ProgramListMenu(ProgramCommand::LoadEdit, 2, 5);
    ModPop::ProgramListMenu(ProgramCommand::SaveSlot, 8, 5);
    ModPop::ProgramListMenu(ProgramCommand::LoadSlot, 2, 128);
    // Three dialogs opened: save and load for slot 2/5, and load for the edit buffer. Bank 8 and
    // program 128 opened none.
    ASSERT_EQ(dialogs.asked.size(), 3);
    EXPECT_TRUE(dialogs.asked[0].save);
    EXPECT_EQ(dialogs.asked[0].title, QStringLiteral("Save Zarezev VER2 Program"));
    // The save dialog suggests the slot's name without the padding that fills it to 20 bytes.
    EXPECT_EQ(dialogs.asked[0].suggestedName, QStringLiteral("Slot Two Five"));
    EXPECT_EQ(dialogs.asked[1].title, QStringLiteral("Load VER 2 Program"));
    EXPECT_EQ(dialogs.asked[2].title, QStringLiteral("Load VER 2 Program"));
    // The cancelled dialogs send nothing and leave slot 2/5 as it was.
    EXPECT_TRUE(output.packets().isEmpty());
    EXPECT_EQ(Declaration_Module::V2_PROG()[2][5].image(), slot);
}
