// Edit > Write Program against the simulated instrument over JACK: the instrument's edit buffer
// comes back, the dialog opens on it, and OK writes it into the chosen slot of the instrument
// and of the editor's bank; a silent instrument gives "Check connection." and the dialog on the
// editor's own edit buffer.
#if __has_include("Ver2Simulator.h") && __has_include("support/JackServer.h")

#include "core/app/Session.h"
#include "editor/EditXFixture.h"

#include "Ver2Simulator.h"
#include "core/app/NewLibrary_Module.h"
#include "banks/BankLista_cont.h"
#include "banks/PRBK_cont.h"
#include "controls/List_BoxClass.h"
#include "controls/MenuTreePopup.h"
#include "core/files/Library_Class.h"
#include "library/NewLibrary_Module.h"
#include "core/midi/MIDI_Module_Receive.h"
#include "core/midi/Program_Module.h"
#include "core/midi/Program_Module_Dumps.h"
#include "core/midi/ZUZ_MIDI_Module_Router.h"
#include "core/model/ProgramLayout.h"
#include "phantom/WriteProgContainer.h"
#include "phantom/writesnd.h"
#include "support/JackServer.h"
#include "support/MidiGlobalsGuard.h"
#include "support/Patience.h"
#include "support/ProgramImages.h"
#include "support/SimulatorConnection.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

// An image as it travels in a dump: its last two bytes do not.
QByteArray travelling(QByteArray image)
{
    // Zeroes indexes 2046 and 2047 so that an image the test builds compares equal to the same
    // image after it has gone through a dump. The image has to be at least 2048 bytes for these
    // indexes to exist.
    image[2046] = image[2047] = 0;
    return image;
}

// Waits until the dialog has gone (closed and deleted).
bool gone(const QPointer<writesnd> &dialog)
{
    // Widgets deleted later are destroyed only when DeferredDelete events are dispatched, so each
    // poll flushes them before checking the guarded pointer. qWaitFor returns false if the pointer
    // is still set after PatienceMs.
    return QTest::qWaitFor([&dialog] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return dialog.isNull();
    }, PatienceMs);
}

// Each test starts with a JACK server, a connected simulator and the main window on the banks
// view. Every editor slot holds a named image, and the current program is bank 1, program 20.
class WriteProgramOverJack : public EditXFixture
{
protected:
    void SetUp() override
    {
        EditXFixture::SetUp();
        // The category provider maps categories 0 to 25 to this library's labels and any other
        // number to an empty string, so the dialog shows those names.
        NewLibrary_Module::PLIB() = std::make_unique<Library_Class>();
        V2_program::setCategoryNameProvider([](qint64 c) {
            return c >= 0 && c <= 25 ? NewLibrary_Module::PLIB()->Cat_Label[size_t(c)] : QString();
        });
        // The output stays null here because connecting to the simulator installs the real one.
        MIDI_Module::setOutput(nullptr); // the port layer installs the real output
        MIDI_Module::resetReceiveState();
        // Routes and receive state are emptied before the dump handlers are installed, so no
        // routing from an earlier test survives into this one.
        ZUZ_MIDI_Module::routes() = {};
        ZUZ_MIDI_Module::installDumpHandlers();
        for (int b = 0; b < 8; ++b)
            for (int p = 0; p < 128; ++p) {
                // Each slot is named by its program number only and gets category 2; the second
                // argument differs per bank, so slots with the same number in different banks
                // still have different images.
                const QByteArray image = travelling(imageNamed("Slot " + QByteArray::number(p), char(0x10 + b), 2));
                Declaration_Module::V2_PROG()[size_t(b)][size_t(p)].SetData(image);
            }
        // The session's current slot is saved here and restored in TearDown, because the tests
        // change it.
        kept = {session().slot.Cur_SBn, session().slot.Cur_SPr};
        session().slot.Cur_SBn = 1;
        session().slot.Cur_SPr = 20;
        // Installs the dialog's command targets, which the Edit > Write Program item needs to
        // reach the dialog.
        writesnd::installCommandTargets();
        // ASSERT_NO_FATAL_FAILURE ends SetUp if a helper failed fatally, so no test runs without a
        // simulator.
        ASSERT_NO_FATAL_FAILURE(startSimulatorOnJack(server, sim));
        ASSERT_NO_FATAL_FAILURE(connectToSimulator(sim, PatienceMs));
        openWindow();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        // The banks view, whose F4 list shows the written slot.
        V2_FunctionsModule::OrganizeEdit(MainView::Banks);
        // Clears what the simulator has received during setup, so a count such as
        // waitForReceived(1) sees only the test's own requests.
        sim.clearReceived();
    }

    void TearDown() override
    {
        // Deleting a null pointer does nothing, so this also covers a dialog that has already
        // gone.
        delete writesnd::existing();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Empties the write-dialog target so that a late edit-buffer reply cannot open a dialog
        // after the fixture is gone.
        ZUZ_MIDI_Module::editBufferTargets().showWriteDialog = {};
        MenuTreePopup::setChooser({});
        // The simulator is stopped before the routes and receive state are reset, so no traffic
        // arrives on an emptied route table.
        stopSimulatorOnJack(sim);
        ZUZ_MIDI_Module::routes() = {};
        MIDI_Module::resetReceiveState();
        // Slots go back to default-constructed programs so the next test's SetUp starts from them.
        for (auto &bank : Declaration_Module::V2_PROG())
            for (auto &slot : bank)
                slot = V2_program();
        session().slot.Cur_SBn = kept.first;
        session().slot.Cur_SPr = kept.second;
        EditXFixture::TearDown();
        // The provider and library are released after the base teardown has run.
        V2_program::setCategoryNameProvider(nullptr);
        NewLibrary_Module::PLIB().reset();
    }

    writesnd *waitForDialog()
    {
        // The dialog counts as open once it exists and is visible. The returned pointer is null on
        // a timeout, so callers ASSERT_NE on it.
        const bool shown = QTest::qWaitFor([] { return writesnd::existing() && writesnd::existing()->isVisible(); },
                                           PatienceMs);
        EXPECT_TRUE(shown) << "the Write Program dialog did not open";
        return writesnd::existing();
    }

    MidiGlobalsGuard globals;
    JackServer server;
    Ver2Simulator sim;
    std::pair<int, int> kept;
};

TEST_F(WriteProgramOverJack, TheInstrumentsEditBufferIsWrittenIntoF4Slot128)
{
    // The instrument's edit buffer is built already trimmed, so it equals what the editor holds
    // after the dump reply.
    const QByteArray instrument = travelling(imageNamed("Instrument Edit Buffer", 0x33, 4));
    sim.setEditBuffer(instrument);
    window->menu()->item(QStringLiteral("EditWriteProgram"))->trigger();
    writesnd *dialog = waitForDialog();
    ASSERT_NE(dialog, nullptr);
    QPointer<writesnd> open = dialog;
    // The reply replaced the editor's edit buffer before the dialog opened on it.
    EXPECT_EQ(Declaration_Module::EVL_EDIT().image(), instrument);

    // The instrument pane with the instrument's name and the current bank and program.
    WriteProgContainer &pane = *dialog->WriteProg();
    ASSERT_TRUE(pane.isVisible());
    // "Instrument Edit Buffer" has 22 characters; the name field shows the first 20.
    EXPECT_EQ(pane.sper()->text(), QStringLiteral("Instrument Edit Buff"));
    EXPECT_EQ(pane.categX, 4);
    // List indexes start at zero and equal the current bank 1 and program 20 set in SetUp.
    EXPECT_EQ(pane.Combo_BNK()->ListIndex(), 1);
    EXPECT_EQ(pane.Combo_PRG()->ListIndex(), 20);

    // 25 characters, category 14, F4 slot 128.
    pane.sper()->clear();
    // Twenty-five characters are typed; only the first 20 reach the image, as the expected image
    // below shows.
    QTest::keyClicks(pane.sper(), QStringLiteral("Twenty Five Characters!!!"));
    // The chooser skips separators, so index 14 is the fifteenth real entry, category 14.
    MenuTreePopup::setChooser([](QMenu &menu) -> QAction * {
        QList<QAction *> entries;
        for (QAction *a : menu.actions())
            if (!a->isSeparator())
                entries << a;
        return entries.value(14);
    });
    QTest::mouseClick(pane.Categ(), Qt::LeftButton);
    EXPECT_EQ(pane.categX, 14);
    // Row 7 is the last of the eight banks (F4) and row 127 is its slot 128.
    pane.Combo_BNK()->selectRow(7);
    pane.Combo_PRG()->selectRow(127);

    int f4Redraws = 0;
    // Counts only redraws of bank 7. The returned handle keeps the refresher registered until it
    // is reset below.
    auto spy = NewLibrary_Module::addBankListRefresher([&f4Redraws](int bank) { f4Redraws += bank == 7; });
    dialog->oks()->click();

    QByteArray expected = instrument;
    // The expected image is the instrument's image with its 20 name bytes at NameA and its
    // category byte replaced.
    expected.replace(ProgramLayout::NameA, 20, QByteArray("Twenty Five Characte"));
    expected[ProgramLayout::CategoryByte] = char(14);
    // The write reaches the simulator asynchronously over JACK, so the test polls for it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return sim.program(7, 127) == expected; }, PatienceMs))
        << "the simulator's F4/128 did not receive the program";
    // Drops the refresher before later steps can trigger more redraws.
    spy.reset();
    EXPECT_EQ(Declaration_Module::V2_PROG()[7][127].image(), expected);
    EXPECT_EQ(Declaration_Module::EVL_EDIT().image(), expected);
    // The main window's F4 list was redrawn and paints the new name in its last row.
    EXPECT_GE(f4Redraws, 1);
    List_Box_Class &f4 = *prbk()->BankHolder()->PgGrid(7);
    QString painted;
    // The paint callback is wrapped so it records the name painted in row 127; the original
    // callback is still called and is put back afterwards.
    const auto paint = f4.CellBackgroundPaint;
    f4.CellBackgroundPaint = [&painted, paint](QPainter &g, int row, int column, const QRect &cell) {
        if (row == 127)
            painted = Declaration_Module::V2_PROG()[7][127].trimName();
        return paint ? paint(g, row, column, cell) : false;
    };
    // Scrolling makes the last row visible, and grab() forces a paint of the viewport so that the
    // wrapper runs.
    f4.scrollToBottom();
    f4.viewport()->grab();
    f4.CellBackgroundPaint = paint;
    EXPECT_EQ(painted, QStringLiteral("Twenty Five Characte"));
    // OK closes and deletes the dialog after the write.
    EXPECT_TRUE(gone(open));
    // A successful write shows no message.
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(WriteProgramOverJack, ASilentInstrumentGivesCheckConnectionThenTheDialogOnTheEditorsBuffer)
{
    Declaration_Module::EVL_EDIT().SetData(imageNamed("Editor Own Buffer", 0x44, 6));
    const QByteArray own = Declaration_Module::EVL_EDIT().image();
    sim.setSilent(true);
    window->menu()->item(QStringLiteral("EditWriteProgram"))->trigger();
    // The one request received is the edit-buffer request the menu item sends.
    ASSERT_TRUE(sim.waitForReceived(1, Patience));
    // At one millisecond short of the reply timeout, no dialog exists yet.
    clock.advance(ZUZ_MIDI_Module::EditReplyTimeoutMs - 1);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(writesnd::existing(), nullptr);
    // The last millisecond ends the wait. The dialog then opens after the timeout message.
    clock.advance(1);
    writesnd *dialog = waitForDialog();
    ASSERT_NE(dialog, nullptr);
    // Exactly one message is shown, and the editor's own edit buffer stays in place of a missing
    // reply.
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Check connection.")});
    EXPECT_EQ(Declaration_Module::EVL_EDIT().image(), own);
    EXPECT_EQ(dialog->WriteProg()->sper()->text(), QStringLiteral("Editor Own Buffer"));
    EXPECT_EQ(dialog->WriteProg()->categX, 6);
}

} // namespace

#endif
