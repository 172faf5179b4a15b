// The Rename window for a bank program ("BN"), the edit buffer ("ED") and its layer B ("LR"):
// how a program display opens it, what OK writes, where it goes, and what Cancel leaves.
#include "app/AppCategoryNames.h"
#include "core/app/CommandDispatch.h"
#include "support/FakeCommandTargets.h"
#include "support/FakeDragTargets.h"
#include "core/app/Declaration_Module.h"
#include "core/app/NewLibrary_Module.h"
#include "banks/renwin.h"
#include "controls/MenuTreePopup.h"
#include "controls/OLEDClass.h"
#include "controls/OLEDvirClass.h"
#include "core/files/Library_Class.h"
#include "library/NewLibrary_Module.h"
#include "core/midi/MidiSenders.h"
#include "core/midi/RecordingMidiOutput.h"
#include "core/midi/Ver2Sysex.h"
#include "core/model/ProgramLayout.h"
#include "core/model/V2_program.h"
#include "core/model/Ver_2_Module.h"
#include "core/model/newUpdateModule.h"
#include "support/ProgramImages.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Each test starts from a recording MIDI output, an empty library, a fresh undo state, an edit
// buffer and slot [6][100] with known names, and hooks that answer the category menu and record
// bank-list refreshes. Every assertion reads one of these hooks or globals, and TearDown puts each
// one back.
class RenameProgram : public ::testing::Test
{
protected:
    RecordingMidiOutput output;
    qint64 pick = -1; // the category the next category menu chooses; -1 closes it
    // Bank numbers passed to the bank-list refresher. A slot rename should add its bank (6); an
    // edit-buffer rename should add nothing.
    QList<int> refreshed;
    // Kept as a member so the refresher stays registered for the whole test. TearDown resets it
    // before the fixture, and so `refreshed`, goes away.
    NewLibrary_Module::ListRegistration refresher;
    FakeCommandTargets targets; // the bank slot's rename opens the window
    AppCategoryNames categoryNames; // the category menu shows the library's names

    // The parameter tables load once per suite, and only while ParV[0] is still unset, so later
    // suites reuse what an earlier one loaded.
    static void SetUpTestSuite()
    {
        if (!Ver_2_Module::ParV[0])
            Ver_2_Module::Load_X6_Parameters();
    }

    void SetUp() override
    {
        // All MIDI the window sends lands in `output`. Tests compare its bytes with the dump they
        // expect, and TearDown detaches it.
        MIDI_Module::setOutput(&output);
        newUpdateModule::UNDO_PARAM() = UndoClass();
        NewLibrary_Module::PLIB() = std::make_unique<Library_Class>();
        // Category labels come from the library's default names, so category 18 reads "Bells", 19
        // "Harmonics" and 3 "Strings".
        V2_program::setCategoryNameProvider([](qint64 c) { return NewLibrary_Module::Default_Category(c); });
        // Answers each category popup instead of a click. It returns the action whose data equals
        // `pick`, or null (menu closed, nothing chosen) when `pick` is -1 or matches no entry. For
        // example, pick = 19 returns the action with data 19, and the label then reads
        // "Harmonics".
        MenuTreePopup::setChooser([this](QMenu &menu) -> QAction * {
            for (QAction *a : menu.actions())
                if (pick >= 0 && a->data().toLongLong() == pick)
                    return a;
            return nullptr;
        });
        // Every refresh call appends its bank, so tests can check which bank lists were asked to
        // redraw and how often.
        refresher = NewLibrary_Module::addBankListRefresher([this](int bank) { refreshed << bank; });
        // A press on a program display: "ED" renames the edit buffer, "LR" its layer B.
        targets.renameProgram = [](V2_program &program, qint64 bank, qint64 number, const QString &kind) {
            renwin::instance()->Set_Rename(program, bank, number, kind);
        };
        // The slot rename command is routed here, so openForSlot goes through the same command
        // path a menu choice would.
        targets.renameBankProgram = [](qint64 bank, qint64 program) { renwin::renameBankProgram(bank, program); };
        // Two leading blanks, byte 0 = 5 and category 3. The window shows the name trimmed ("Edit
        // Sound") with category "Strings".
        Declaration_Module::EVL_EDIT().SetData(imageNamed("  Edit Sound", '\x05', 3));
        // The slot tests rename bank 6, program 100, which starts as "Factory Bell" with category
        // 18 ("Bells").
        Declaration_Module::V2_PROG()[6][100].SetData(imageNamed("Factory Bell", '\x06', 18));
    }

    void TearDown() override
    {
        // Removes any window a test left open, so the next test's instance() builds a fresh one.
        delete renwin::existing();
        refresher.reset();
        MenuTreePopup::setChooser({});
        V2_program::setCategoryNameProvider({});
        NewLibrary_Module::PLIB().reset();
        // Slot and edit buffer are emptied so values written by OK cannot leak into the next test.
        Declaration_Module::V2_PROG()[6][100] = V2_program();
        Declaration_Module::EVL_EDIT() = V2_program();
        MIDI_Module::setOutput(nullptr);
        newUpdateModule::UNDO_PARAM() = UndoClass();
    }

    // Opens the window as the program commands do for a slot, or as the Edit menu does for the
    // edit buffer.
    static renwin &openForSlot(qint64 bank, qint64 program)
    {
        // Opens through ProgramListMenu with RenameSlot rather than calling renwin directly, then
        // returns the window that command left open.
        ModPop::ProgramListMenu(ProgramCommand::RenameSlot, bank, program);
        return *renwin::existing();
    }
    static renwin &openForEditBuffer()
    {
        renwin *w = renwin::instance();
        // The edit buffer has no slot, so bank and number are 0, and "ED" marks it as the edit
        // buffer.
        w->Set_Rename(Declaration_Module::EVL_EDIT(), 0, 0, QStringLiteral("ED"));
        return *w;
    }
};

} // namespace

TEST_F(RenameProgram, OkRenamesTheBankSlotAndWritesItToTheInstrument)
{
    renwin &w = openForSlot(6, 100);
    EXPECT_EQ(w.Typex(), QStringLiteral("BN"));
    EXPECT_EQ(w.EText()->text(), QStringLiteral("Factory Bell"));
    EXPECT_EQ(w.Categ()->text(), QStringLiteral("Bells"));
    const QByteArray edit = Declaration_Module::EVL_EDIT().image();

    w.EText()->setText(QStringLiteral("Glass Bell"));
    // With pick = 19, the click opens the category menu and the chooser selects 19, so the label
    // changes before OK.
    pick = 19;
    QTest::mouseClick(w.Categ(), Qt::LeftButton);
    EXPECT_EQ(w.Categ()->text(), QStringLiteral("Harmonics"));
    // The slot takes another program before OK: OK names the program the slot holds then.
    Declaration_Module::V2_PROG()[6][100].SetData(imageNamed("Received", '\x09', 1));
    QTest::mouseClick(w.PushButton2(), Qt::LeftButton);

    const V2_program &slot = Declaration_Module::V2_PROG()[6][100];
    EXPECT_EQ(slot.Name(), QByteArray("Glass Bell          "));
    EXPECT_EQ(slot.byteAt(ProgramLayout::CategoryByte), 19);
    // Byte 0 is 9, which came from the "Received" image. Only the name and category byte come from
    // the window.
    EXPECT_EQ(slot.byteAt(0), 9) << "the rest of the program is the one now in the slot";
    // OK sends a program dump addressed to bank 6, program 100, carrying the slot's new image.
    EXPECT_EQ(output.bytes(), Ver2Sysex::programDump(6, 100, slot.image()));
    EXPECT_EQ(refreshed, QList<int>{6});
    EXPECT_EQ(Declaration_Module::EVL_EDIT().image(), edit) << "the edit buffer is not renamed";
    EXPECT_EQ(renwin::existing(), nullptr);
}

TEST_F(RenameProgram, OkRenamesTheEditBufferAndSendsIt)
{
    renwin &w = openForEditBuffer();
    EXPECT_EQ(w.EText()->text(), QStringLiteral("Edit Sound"));
    EXPECT_EQ(w.Categ()->text(), QStringLiteral("Strings"));
    pick = 24;
    // Clicking the "Program Category:" label opens the same menu as the category text itself.
    QTest::mouseClick(w.Categ1(), Qt::LeftButton);
    w.EText()->setText(QStringLiteral("A Name Longer Than Twenty"));
    QTest::mouseClick(w.PushButton2(), Qt::LeftButton);

    const V2_program &edit = Declaration_Module::EVL_EDIT();
    // The typed name is cut to its first 20 bytes.
    EXPECT_EQ(edit.Name(), QByteArray("A Name Longer Than T"));
    EXPECT_EQ(edit.byteAt(ProgramLayout::CategoryByte), 24);
    EXPECT_EQ(output.bytes(), Ver2Sysex::editBufferDump(edit.image()));
    // The edit buffer belongs to no bank, so no bank list is refreshed.
    EXPECT_TRUE(refreshed.isEmpty());
    EXPECT_EQ(Declaration_Module::V2_PROG()[6][100].trimName(), QStringLiteral("Factory Bell"));
}

TEST_F(RenameProgram, AProgramDisplayPressOpensTheWindowForTheEditBufferOrItsLayerB)
{
    // false is the full display, which opens "ED". true is the small display, which opens "LR"
    // (layer B). Each kind is tried as a widget click and as a drawn display's mouse-up.
    for (bool small : {false, true}) {
        const QString code = small ? QStringLiteral("LR") : QStringLiteral("ED");
        SCOPED_TRACE(code.toStdString());
        OLEDClass display;
        display.oType = small;
        QTest::mouseClick(&display, Qt::LeftButton);
        ASSERT_NE(renwin::existing(), nullptr);
        EXPECT_EQ(renwin::existing()->Typex(), code);
        // Closing here makes the next press create a new window, so its code is checked afresh.
        delete renwin::existing();

        OLEDvirClass drawn(0, 0, small);
        drawn.mouse_Up();
        ASSERT_NE(renwin::existing(), nullptr);
        EXPECT_EQ(renwin::existing()->Typex(), code);
        delete renwin::existing();
    }
}

TEST_F(RenameProgram, OkRenamesLayerBOnlyAndSendsTheEditBuffer)
{
    V2_program &edit = Declaration_Module::EVL_EDIT();
    // A known layer-B name, plus the image taken before the edit, let the loop below check every
    // byte.
    edit.SetNameB(QByteArray("Old B"));
    const QByteArray before = edit.image();
    renwin &w = *renwin::instance();
    w.Set_Rename(edit, 0, 0, QStringLiteral("LR"));
    EXPECT_EQ(w.EText()->text(), QStringLiteral("Old B"));
    // Layer B has no category, so both category labels are hidden.
    EXPECT_FALSE(w.Categ()->isVisible());
    EXPECT_FALSE(w.Categ1()->isVisible());
    w.EText()->setText(QStringLiteral("Layer Bee"));
    QTest::mouseClick(w.PushButton2(), Qt::LeftButton);

    EXPECT_EQ(edit.LayerNameB(), QByteArray("Layer Bee           "));
    // Every byte outside the layer-B name field must match the image from before OK. Only the
    // NameLength bytes starting at NameB may change.
    for (int i = 0; i < ProgramLayout::ImageSize; ++i) {
        if (i < ProgramLayout::NameB || i >= ProgramLayout::NameB + ProgramLayout::NameLength) {
            ASSERT_EQ(edit.byteAt(i), int(quint8(before.at(i)))) << "byte " << i;
        }
    }
    // Renaming layer B sends the whole edit buffer, not a separate layer dump.
    EXPECT_EQ(output.bytes(), Ver2Sysex::editBufferDump(edit.image()));
    EXPECT_EQ(renwin::existing(), nullptr);
}

TEST_F(RenameProgram, CancelChangesAndSendsNothing)
{
    // true covers the bank slot ("BN"), false the edit buffer ("ED").
    for (bool slot : {true, false}) {
        SCOPED_TRACE(slot ? "BN" : "ED");
        const QByteArray before = slot ? Declaration_Module::V2_PROG()[6][100].image() : Declaration_Module::EVL_EDIT().image();
        renwin &w = slot ? openForSlot(6, 100) : openForEditBuffer();
        // A category is chosen and a name typed before Cancel, so the test shows Cancel drops
        // both.
        pick = 7;
        QTest::mouseClick(w.Categ(), Qt::LeftButton);
        w.EText()->setText(QStringLiteral("Other"));
        QTest::mouseClick(w.PushButton1(), Qt::LeftButton);
        EXPECT_EQ(slot ? Declaration_Module::V2_PROG()[6][100].image() : Declaration_Module::EVL_EDIT().image(), before);
        // No packet at all, not merely an empty dump.
        EXPECT_TRUE(output.packets().isEmpty());
        EXPECT_EQ(renwin::existing(), nullptr);
    }
}

namespace {

// The bank manager's library side, counting its redraws.
class CountingLibraryView final : public DragTargets::LibraryView
{
public:
    // Counts DISPLAY_CATS calls through a reference to the test's counter. The other overrides do
    // nothing.
    explicit CountingLibraryView(int &redrawn) : m_redrawn(redrawn) {}
    void DISPLAY_CATS() override { ++m_redrawn; }
    void RefreshLibList() override {}
    void fun_MoveFromCurCatToOtherCat(qint64) override {}

private:
    int &m_redrawn;
};

TEST_F(RenameProgram, OkRenamesALibraryItemAndRedrawsTheBankManagersLibrary)
{
    Library_Class &lib = *NewLibrary_Module::PLIB();
    // Two leading blanks, byte 0 = 9 and category 24. The name is padded to 20 bytes, so byte 12
    // of the name sits in the trailing blanks.
    QByteArray record = imageNamed("  Lib Pad", '\x09', 24);
    record[ProgramLayout::NameA + 12] = '\x03'; // a control byte in the name reads as a blank
    // "First" becomes item 0 and `record` item 1 of category 24, so the rename has to leave its
    // neighbour alone.
    lib.AddItem(imageNamed("First", '\x01'), 24);
    lib.AddItem(record, 24);
    int redrawn = 0;
    CountingLibraryView view(redrawn);
    FakeDragTargets dragTargets;
    // The window finds the bank manager's library view through the drag targets and redraws it
    // after a library rename.
    dragTargets.bankManagerLibrary = [&view] { return &view; };

    renwin &w = *renwin::instance();
    // "LL" renames item 1 of library category 24, and the window keeps both numbers.
    w.Set_RenameLib(24, 1, QStringLiteral("LL"));
    EXPECT_EQ(w.Typex(), QStringLiteral("LL"));
    EXPECT_EQ(w.BankX(), 24);
    EXPECT_EQ(w.ProgX(), 1);
    // The leading blanks are trimmed for display, and the control byte in the padding is read as a
    // blank and trimmed away.
    EXPECT_EQ(w.EText()->text(), QStringLiteral("Lib Pad"));
    EXPECT_FALSE(w.Categ()->isVisible());
    EXPECT_FALSE(w.Categ1()->isVisible());
    // A leading blank typed by the user is stored as typed, padded to 20 bytes.
    w.EText()->setText(QStringLiteral(" New Name"));
    QTest::mouseClick(w.PushButton2(), Qt::LeftButton);

    EXPECT_EQ(lib.get_Name(24, 1), QByteArray(" New Name           "));
    const QByteArray after = lib.getItem(1, 24);
    // Only the 20 name bytes at NameA change. Everything before and after them stays as it was.
    EXPECT_EQ(after.left(ProgramLayout::NameA), record.left(ProgramLayout::NameA));
    EXPECT_EQ(after.mid(ProgramLayout::NameA + 20), record.mid(ProgramLayout::NameA + 20));
    EXPECT_EQ(lib.get_Name(24, 0), QByteArray("First               "));
    EXPECT_EQ(redrawn, 1);
    // A library rename touches no instrument, so no MIDI goes out.
    EXPECT_TRUE(output.packets().isEmpty());
    EXPECT_EQ(renwin::existing(), nullptr);

    // An item that is not there opens empty and OK changes nothing.
    renwin &again = *renwin::instance();
    // Category 24 holds two items, so item 5 is not there.
    again.Set_RenameLib(24, 5, QStringLiteral("LL"));
    EXPECT_EQ(again.EText()->text(), QString());
    again.EText()->setText(QStringLiteral("X"));
    QTest::mouseClick(again.PushButton2(), Qt::LeftButton);
    // The count stays 2, so OK on a missing item neither adds nor replaces one.
    EXPECT_EQ(lib.getCatSize(24), 2);
}

TEST_F(RenameProgram, NamesAreCutBeforeACharacterThatWouldBeSplit)
{
    // "é" across byte 20 (bytes 19 and 20) is left out; before it, it is kept.
    const struct
    {
        // Text typed in the window, and the 20-byte name expected to be stored from it.
        QString typed;
        QByteArray stored;
    } cases[] = {
        {QString(19, QLatin1Char('a')) + QStringLiteral("\u00e9"), QByteArray(19, 'a') + ' '},
        {QString(18, QLatin1Char('a')) + QStringLiteral("\u00e9"), QByteArray(18, 'a') + "\xC3\xA9"},
        {QString(20, QLatin1Char('a')) + QStringLiteral("\u00e9"), QByteArray(20, 'a')},
    };
    // Gives "LL" an item to rename: item 0 of category 3.
    NewLibrary_Module::PLIB()->AddItem(imageNamed("Lib", '\x02'), 3);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        // The same text is written through each code: "ED" into the edit buffer's name, "LR" into
        // its layer-B name, "LL" into the library item. All three must cut it the same way.
        for (const QString code : {"ED", "LR", "LL"}) {
            renwin &w = *renwin::instance();
            if (code == QLatin1String("LL"))
                w.Set_RenameLib(3, 0, code);
            else
                w.Set_Rename(Declaration_Module::EVL_EDIT(), 0, 0, code);
            w.EText()->setText(c.typed);
            QTest::mouseClick(w.PushButton2(), Qt::LeftButton);
        }
        // In UTF-8, "é" takes 2 bytes. After 19 'a' it would fill bytes 19–20, past the 20-byte
        // field, so it is dropped and byte 19 is a blank. After 18 'a' it fills bytes 18–19 and is
        // kept. After 20 'a' nothing of it fits.
        EXPECT_EQ(Declaration_Module::EVL_EDIT().Name(), c.stored);
        EXPECT_EQ(Declaration_Module::EVL_EDIT().LayerNameB(), c.stored);
        EXPECT_EQ(NewLibrary_Module::PLIB()->get_Name(3, 0), c.stored);
    }
}

} // namespace
