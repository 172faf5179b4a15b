// The template windows and their lists: the EDIT and LOAD FROM entries, the library file at open
// and at quit (an emptied list, a damaged file, a window never opened), the layout of the list
// and the send buttons, sending a template and Auto Dump on the wire clock, and the panel a
// displayed program refreshes.
#include "app/AppProgramDisplayWindows.h"
#include "app/QuitApp.h"
#include "core/app/Gate_Module.h"
#include "core/app/Declaration_Module.h"
#include "core/app/Templates_Module.h"
#include "controls/LedCheckBox.h"
#include "controls/QlbBut.h"
#include "controls/SeqGrp_Class.h"
#include "core/files/Folders.h"
#include "core/files/ScriptedDialogs.h"
#include "core/files/TemplateKinds.h"
#include "core/midi/MidiOutput.h"
#include "core/midi/RecordingMidiOutput.h"
#include "core/midi/Ver2Sysex.h"
#include "core/midi/WireClock.h"
#include "core/model/ProgramLayout.h"
#include "core/model/QlbVirCont.h"
#include "core/model/V2_program.h"
#include "core/model/Ver_2_Module.h"
#include "support/ManualTimer.h"
#include "support/MessageCapture.h"
#include "support/TempFolders.h"
#include "tools/TemplateGrid.h"
#include "tools/TemplateWindow.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The six template kinds the windows know, matched to their titles in the first test: 44 gated, 55
// poly, 77 arpeggiator, 66 filter, 88 layer and 99 effects. Teardown and the library tests walk
// this list, so a new kind must be added here too.
constexpr int AllKinds[] = {44, 55, 77, 66, 88, 99};

// Builds one 1024-byte layer template. Every byte is fill, the name goes into the layer-A name
// field cut or padded with spaces to exactly 20 bytes, and the category is 3. Different fill bytes
// make templates tell apart byte by byte.
QByteArray layerImage(char fill, const QByteArray &name)
{
    QByteArray t(1024, fill);
    t.replace(ProgramLayout::NameA, 20, name.leftJustified(20, ' ', true));
    t[ProgramLayout::CategoryByte] = 3;
    return t;
}

// Returns an empty array when the file cannot be opened, so a missing file compares equal to an
// empty expectation rather than failing here.
QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// True only when the file opened and every byte was written; a short write counts as failure.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Each test starts from a known program store, edit buffer and MIDI sink, and ends with every
// template window deleted and the wire clock back on its own time.
class TemplateWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The parameter table is loaded only when its first entry is still empty, so it is loaded
        // once per process rather than in every test.
        if (!Ver_2_Module::ParV[0])
            Ver_2_Module::Load_X6_Parameters();
        Gate_Module::InitializeGate();
        // What the start-up installs: the windows' file kinds.
        TemplateWindow::install();
        // Fills all 8 banks of 128 programs with images whose bytes are the bank number plus one.
        // Layer names are "A<bank>-<program>" and "B<bank>-<program>", so a load test can read
        // which bank and program a template came from, e.g. "A1-5" is bank 1, program 5, layer A.
        for (int b = 0; b < 8; ++b)
            for (int p = 0; p < 128; ++p) {
                QByteArray image(ProgramLayout::ImageSize, char(b + 1));
                image.replace(ProgramLayout::NameA, 20, QStringLiteral("A%1-%2").arg(b).arg(p).toLatin1().leftJustified(20, ' '));
                image.replace(ProgramLayout::NameB, 20, QStringLiteral("B%1-%2").arg(b).arg(p).toLatin1().leftJustified(20, ' '));
                Declaration_Module::V2_PROG()[size_t(b)][size_t(p)].SetData(image);
            }
        // The edit buffer gets its own fill of 60, the names "Edit A" and "Edit B" and category 2,
        // so that ADD and send results can be told from the banks.
        QByteArray edit(ProgramLayout::ImageSize, char(60));
        edit.replace(ProgramLayout::NameA, 20, QByteArray("Edit A              "));
        edit.replace(ProgramLayout::NameB, 20, QByteArray("Edit B              "));
        edit[ProgramLayout::CategoryByte] = 2;
        Declaration_Module::EVL_EDIT().SetData(edit);
        // All MIDI goes to the recorder, so that dumps() can count what a window sent.
        MIDI_Module::setOutput(&output);
        MIDI_Module::wireClock().reset();
    }
    void TearDown() override
    {
        // Deleting a kind whose window was never opened deletes a null pointer, which does
        // nothing.
        for (int kind : AllKinds)
            delete TemplateWindow::existing(kind);
        MIDI_Module::setOutput(nullptr);
        // The Auto Dump test points the wire clock at a lambda holding a reference to its local
        // clock; clearing the source here keeps later tests from calling into a dead object.
        MIDI_Module::wireClock().setTimeSource({});
        MIDI_Module::wireClock().reset();
    }

    // Library file of a kind under the application folder, e.g. zv2arplib.ini for 77 and
    // v2seqgatelib.ini for 44, as the tests below check.
    static QString libraryPath(int kind) { return app_App_Path() + QString::fromLatin1(TemplateKinds::find(kind)->libraryFile); }

    TemplateWindow *open(int kind)
    {
        // Creates the kind's window or returns the open one; the EXPECT flags a null result while
        // still handing it to the caller's own check.
        TemplateWindow *w = TemplateWindow::instance(kind);
        EXPECT_NE(w, nullptr);
        return w;
    }
    // A list of n templates named T0, T1, ...
    static void fill(TemplateGrid *grid, int n)
    {
        for (int i = 0; i < n; ++i)
            grid->Seq_Temp_Add(layerImage(char(i + 1), QStringLiteral("T%1").arg(i).toLatin1()));
        // An empty list is hidden, so the list is shown again once it has templates.
        grid->setVisible();
    }
    // Column 1 holds the name, padded to 20 characters, so it is trimmed before comparing.
    static QStringList names(TemplateGrid *grid)
    {
        QStringList out;
        for (qint64 i = 0; i < grid->OBJ_count(); ++i)
            out << grid->GetCaption(i, 1).trimmed();
        return out;
    }
    // Counts template dumps in everything sent so far by the four bytes each one starts with; the
    // length is given so the count does not depend on the literal's end.
    int dumps() const { return int(output.bytes().count(QByteArray("\xF0\x01\x2F\x03", 4))); }

    TempFolders folders;
    // Collects the messages the windows show the user, so a test can check how many there were and
    // what they said.
    MessageCapture messages;
    RecordingMidiOutput output;
    // What the start-up installs too: the program display refreshes the windows' panels.
    AppProgramDisplayWindows programDisplayWindows;
};

} // namespace

TEST_F(TemplateWindowTest, EachKindOpensWithItsTitleCaptionsAndFlag)
{
    struct Row
    {
        int kind;
        const char *title;
        bool *flag;
        const char *panel;
        int loadEntries;
    };
    const Row rows[] = {
        {44, "Gated Sequencer Templates", &Templates_Module::windows().Tmpl_Gated_ON, "SeqGrpClk", 10},
        {55, "Poly Sequencer Templates", &Templates_Module::windows().Tmpl_Poly_ON, "SeqGrpClk", 12},
        {77, "Arp Templates", &Templates_Module::windows().Tmpl_Arp_ON, "SeqGrpClk", 10},
        {66, "Filter Templates", &Templates_Module::windows().Tmpl_Filter_ON, "CutoffReson", 10},
        {88, "Ver2 Layer Templates", &Templates_Module::windows().Tmpl_Layer_ON, nullptr, 10},
        {99, "FX Templates", &Templates_Module::windows().Tmpl_FX_ON, "fxcont", 10},
    };
    // The kind's open flag must be false before the window exists, true while it is open and false
    // again once it is deleted.
    for (const Row &r : rows) {
        EXPECT_FALSE(*r.flag) << r.kind;
        TemplateWindow *w = open(r.kind);
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(*r.flag) << r.kind;
        EXPECT_EQ(w->windowTitle(), QString::fromLatin1(r.title));
        EXPECT_EQ(w->tpGrid()->tmpl_Type, r.kind);
        EXPECT_EQ(w->ButLoad()->Caption, QStringLiteral("LOAD FROM..."));
        EXPECT_EQ(w->ButLoad()->MenuItemsCount, r.loadEntries) << r.kind;
        EXPECT_EQ(w->ButEdit()->MenuItemsCount, 6);
        EXPECT_EQ(w->LedCheckClass1()->Caption, QStringLiteral("Auto Dump"));
        // Only the gated, poly and arpeggiator windows give the ADD button a tooltip.
        EXPECT_EQ(w->ButAdd()->toolTip().isEmpty(), r.kind == 66 || r.kind == 88 || r.kind == 99) << r.kind;
        // The layer window (88) is the only kind without a panel; each other kind's panel is
        // identified by its object name.
        if (r.panel) {
            ASSERT_NE(w->panel(), nullptr);
            EXPECT_EQ(w->panel()->objectName(), QString::fromLatin1(r.panel));
        } else {
            EXPECT_EQ(w->panel(), nullptr);
        }
        // No library: the list hides.
        EXPECT_TRUE(w->tpGrid()->isHidden());
        delete w;
        EXPECT_FALSE(*r.flag) << r.kind;
    }
}

TEST_F(TemplateWindowTest, TheEditAndLoadEntries)
{
    TemplateWindow *w = open(44);
    TemplateGrid *grid = w->tpGrid();

    // Delete at index 2 of 5: the next one moves up and is now the selection.
    fill(grid, 5);
    // Edit menu entries as used here: 0 Copy, 1 Paste, 2 and 4 separators, 3 Delete, 5 Clear All.
    grid->Row = 2;
    w->ButEdit_PopMenu(3);
    EXPECT_EQ(names(grid), (QStringList{"T0", "T1", "T3", "T4"}));
    EXPECT_EQ(grid->Row, 2);
    // Deleting the last one leaves no selection: a send then does nothing.
    grid->Row = 3;
    w->ButEdit_PopMenu(3);
    EXPECT_EQ(grid->OBJ_count(), 3);
    EXPECT_FALSE(grid->hasSelection());
    w->Send(Layer::A);
    EXPECT_EQ(dumps(), 0);

    // Copy with nothing selected copies nothing, so Paste does nothing.
    grid->Row = -1;
    w->ButEdit_PopMenu(0);
    w->ButEdit_PopMenu(1);
    EXPECT_EQ(grid->OBJ_count(), 3);
    // Copy, then two Pastes append two copies.
    grid->Row = 1;
    w->ButEdit_PopMenu(0);
    w->ButEdit_PopMenu(1);
    w->ButEdit_PopMenu(1);
    EXPECT_EQ(names(grid), (QStringList{"T0", "T1", "T3", "T1", "T1"}));
    // Separators change nothing.
    w->ButEdit_PopMenu(2);
    w->ButEdit_PopMenu(4);
    EXPECT_EQ(grid->OBJ_count(), 5);

    // "From User Bank 2" appends the 256 layers of U2 in order.
    w->ButLoad_PopMenu(3);
    ASSERT_EQ(grid->OBJ_count(), 5 + 256);
    for (int p = 0; p < 128; ++p) {
        EXPECT_EQ(grid->GetCaption(5 + 2 * p, 1).trimmed(), QStringLiteral("A1-%1").arg(p));
        EXPECT_EQ(grid->GetCaption(5 + 2 * p + 1, 1).trimmed(), QStringLiteral("B1-%1").arg(p));
    }
    // Column 0 numbers rows from 1, so row index 5 shows "6".
    EXPECT_EQ(grid->GetCaption(5, 0), QStringLiteral("6"));
    // Factory bank 4 is bank 7 of the store; separators load nothing.
    w->ButLoad_PopMenu(9);
    EXPECT_EQ(grid->GetCaption(5 + 256, 1).trimmed(), QStringLiteral("A7-0"));
    w->ButLoad_PopMenu(1);
    w->ButLoad_PopMenu(10);
    EXPECT_EQ(grid->OBJ_count(), 5 + 512);

    // Clear All: empty, hidden, no selection; the clipboard stays.
    grid->Row = 4;
    w->ButEdit_PopMenu(5);
    EXPECT_EQ(grid->OBJ_count(), 0);
    EXPECT_TRUE(grid->isHidden());
    EXPECT_EQ(grid->Row, -1);
    // Paste after Clear All still holds T1 from the earlier Copy, and a list that gets a row is
    // shown again.
    w->ButEdit_PopMenu(1);
    EXPECT_EQ(names(grid), QStringList{"T1"});
    EXPECT_FALSE(grid->isHidden());

    // ADD: the edit buffer's layer A, then its layer B.
    w->ButAdd_Changed();
    EXPECT_EQ(names(grid), (QStringList{"T1", "Edit A", "Edit B"}));
}

TEST_F(TemplateWindowTest, ACategoryAboveTheLastShowsAsTheFirstAndIsStoredSo)
{
    TemplateWindow *w = open(66);
    TemplateGrid *grid = w->tpGrid();
    QByteArray t = layerImage('\x02', "Odd Category");
    // 30 lies past the last category. It is shown as category 0 and also written back as 0 in the
    // stored template.
    t[ProgramLayout::CategoryByte] = 30;
    grid->Seq_Temp_Add(t);
    EXPECT_EQ(grid->GetCaption(0, 2), V2_program::categoryName(0));
    EXPECT_EQ(quint8(grid->templateAt(0).Data.at(ProgramLayout::CategoryByte)), 0);
    EXPECT_TRUE(grid->GetCaption(0, 3).isEmpty());
}

TEST_F(TemplateWindowTest, AnEmptiedListIsWrittenEmptyAndAWindowNeverOpenedLeavesItsFile)
{
    // Every kind's library holds one template.
    for (int kind : AllKinds)
        ASSERT_TRUE(writeFile(libraryPath(kind), TemplateKinds::Frame(kind, {layerImage('\x07', "Kept")})));
    TemplateWindow *w = open(44);
    EXPECT_EQ(names(w->tpGrid()), QStringList{"Kept"});
    EXPECT_FALSE(w->tpGrid()->isHidden());
    // Clear All empties the gated list, whose file must then be rewritten rather than skipped.
    w->ButEdit_PopMenu(5);

    const Additions_Module::SaveAllReport r = Additions_Module::SaveAll();
    EXPECT_TRUE(r.failed.isEmpty()) << r.failed.join(QLatin1Char(',')).toStdString();
    // The emptied gated library is written as its header and footer alone: 13 + 13 = 26 bytes and
    // no template.
    EXPECT_EQ(fileBytes(libraryPath(44)), QByteArray("VER2SeqGTmpl><VER2SeqGTmpl"));
    // Kinds whose windows were never opened keep their files byte for byte.
    for (int kind : AllKinds) {
        if (kind != 44) {
            EXPECT_EQ(fileBytes(libraryPath(kind)), TemplateKinds::Frame(kind, {layerImage('\x07', "Kept")})) << kind;
        }
    }

    // The next opening loads the emptied library: no template, no message.
    delete w;
    w = open(44);
    EXPECT_EQ(w->tpGrid()->OBJ_count(), 0);
    EXPECT_TRUE(w->tpGrid()->isHidden());
    EXPECT_TRUE(messages.texts().isEmpty());
    // A list that was empty all along does not touch its file at quit.
    const QFileInfo before(libraryPath(44));
    // With the file removed and the list empty since it opened, SaveAll must not create the file
    // again.
    ASSERT_TRUE(QFile::remove(libraryPath(44)));
    (void)Additions_Module::SaveAll();
    EXPECT_FALSE(QFileInfo::exists(libraryPath(44)));
    (void)before;
}

TEST_F(TemplateWindowTest, ALibraryWithoutHeaderAndFooterIsKeptAsABackupAndTheUserToldOnce)
{
    // 3000 bytes with no header or footer. Opening gives an empty list and one message naming the
    // file. The bytes are moved to a .bak copy and the library itself is gone.
    const QByteArray damaged(3000, 'z');
    ASSERT_TRUE(writeFile(libraryPath(77), damaged));
    TemplateWindow *w = open(77);
    EXPECT_EQ(w->tpGrid()->OBJ_count(), 0);
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts().first().contains(QStringLiteral("zv2arplib.ini")));
    EXPECT_EQ(fileBytes(libraryPath(77) + QStringLiteral(".bak")), damaged);
    EXPECT_FALSE(QFileInfo::exists(libraryPath(77)));

    // The new list is written at quit; the backup stays; the next opening says nothing.
    w->ButAdd_Changed();
    (void)Additions_Module::SaveAll();
    // The quit save writes the new library but leaves the backup as it was, and reopening shows no
    // second message.
    EXPECT_EQ(fileBytes(libraryPath(77) + QStringLiteral(".bak")), damaged);
    delete w;
    w = open(77);
    EXPECT_EQ(names(w->tpGrid()), (QStringList{"Edit A", "Edit B"}));
    EXPECT_EQ(messages.texts().size(), 1);
}

TEST_F(TemplateWindowTest, ANameSpellingTheFooterSurvivesTheLibrary)
{
    TemplateWindow *w = open(44);
    // A name that spells the footer text must not end the read early; the template after it has to
    // load too.
    w->tpGrid()->Seq_Temp_Add(layerImage('\x03', "<VER2SeqGTmpl"));
    w->tpGrid()->Seq_Temp_Add(layerImage('\x04', "After"));
    // Writes the library file and reports whether it succeeded; the reopen then reads that file.
    ASSERT_TRUE(w->tpGrid()->PreSave_Lib());
    delete w;
    w = open(44);
    EXPECT_EQ(names(w->tpGrid()), (QStringList{"<VER2SeqGTmpl", "After"}));
}

TEST_F(TemplateWindowTest, AFileOfAnotherKindOrWithoutFooterChangesNothing)
{
    TemplateWindow *w = open(77);
    TemplateGrid *grid = w->tpGrid();
    fill(grid, 3);
    grid->Row = 1;
    const QByteArray two = layerImage('a', "F1") + layerImage('b', "F2");
    // A frame of another kind, or one without its footer, is refused. The list and the selection
    // stay as they were. An accepted frame replaces the list and clears the selection to -1.
    EXPECT_FALSE(grid->Load_Templates("VER2FltTempl>" + two + "<VER2FltTempl"));
    EXPECT_FALSE(grid->Load_Templates("VER2ArpTempl>" + two));
    EXPECT_EQ(grid->OBJ_count(), 3);
    EXPECT_EQ(grid->Row, 1);
    EXPECT_TRUE(grid->Load_Templates("VER2ArpTempl>" + two + "<VER2ArpTempl"));
    EXPECT_EQ(names(grid), (QStringList{"F1", "F2"}));
    EXPECT_EQ(grid->Row, -1);
}

TEST_F(TemplateWindowTest, SaveAndFromFileGoThroughTheKindsTemplateFiles)
{
    ScriptedDialogs dialogs;
    TemplateWindow *w = open(66);
    // An empty list: no dialog, nothing written.
    w->ButSave_Changed();
    EXPECT_TRUE(dialogs.asked.isEmpty());

    fill(w->tpGrid(), 3);
    const QString path = QDir(app_App_Path()).filePath(QStringLiteral("mine.ver2_ft"));
    dialogs.answer = path;
    w->ButSave_Changed();
    ASSERT_EQ(dialogs.asked.size(), 1);
    EXPECT_TRUE(dialogs.asked[0].save);
    EXPECT_EQ(dialogs.asked[0].title, QStringLiteral("Save VER 2 Filter Templates As"));
    EXPECT_EQ(fileBytes(path), w->tpGrid()->Save_Templates());
    // Header and footer take 26 bytes and each template 1024, so 3 templates give 3098 bytes.
    EXPECT_EQ(fileBytes(path).size(), 26 + 3 * 1024);

    // "From File..." replaces the list; a cancelled dialog changes nothing.
    w->ButEdit_PopMenu(5);
    w->tpGrid()->Seq_Temp_Add(layerImage('\x09', "Other"));
    // An empty answer acts as a cancelled dialog, so "Other" stays in the list.
    dialogs.answer.clear();
    w->ButLoad_PopMenu(0);
    EXPECT_EQ(names(w->tpGrid()), QStringList{"Other"});
    dialogs.answer = path;
    w->ButLoad_PopMenu(0);
    EXPECT_EQ(dialogs.asked.last().title, QStringLiteral("Load VER 2 Filter Templates"));
    EXPECT_EQ(names(w->tpGrid()), (QStringList{"T0", "T1", "T2"}));
    EXPECT_EQ(w->tpGrid()->Row, -1);
    EXPECT_FALSE(w->tpGrid()->isHidden());
    // The same file in the arpeggiator window is of another kind: nothing changes.
    TemplateWindow *arp = open(77);
    // The filter file is refused by the arpeggiator window, whose list stays empty.
    arp->ButLoad_PopMenu(0);
    EXPECT_EQ(arp->tpGrid()->OBJ_count(), 0);
}

TEST_F(TemplateWindowTest, TheListFillsWholeRowsAndTheSendButtonsEndAtItsBottom)
{
    struct Case
    {
        int height;
        int listHeight;
        int sendA;
        int sendB;
    };
    // The list height grows only in whole steps of 46 (276, 322, 368), so heights 359 and 399 both
    // give 322. Send B's bottom always meets the list's bottom, e.g. 290 + 18 = 308 = 32 + 276,
    // and Send A sits 28 pixels above it.
    const Case cases[] = {{314, 276, 262, 290}, {359, 322, 308, 336}, {399, 322, 308, 336}, {400, 368, 354, 382}};
    // The clock design (566 wide) and the narrower filter, layer and effects designs.
    struct Design
    {
        int kind;
        int minWidth;
        int sendLeft;
    };
    for (const Design d : {Design{44, 566, 450}, Design{55, 566, 450}, Design{77, 566, 450}, Design{66, 500, 385},
                           Design{88, 470, 346}, Design{99, 470, 348}}) {
        TemplateWindow *w = open(d.kind);
        fill(w->tpGrid(), 2);
        EXPECT_EQ(w->minimumSize(), QSize(d.minWidth, 314)) << d.kind;
        EXPECT_EQ(w->maximumSize(), QSize(32000, 32000));
        for (const Case &c : cases) {
            // The windows are made 100 wider than their minimum, yet the send buttons keep the
            // same left edge.
            w->resize(d.minWidth + 100, c.height);
            QCoreApplication::processEvents();
            ASSERT_EQ(w->height(), c.height);
            EXPECT_EQ(w->tpGrid()->geometry(), QRect(6, 32, 321, c.listHeight)) << d.kind << " at " << c.height;
            EXPECT_EQ(w->ButSendA()->geometry(), QRect(d.sendLeft, c.sendA, 106, 18)) << d.kind << " at " << c.height;
            EXPECT_EQ(w->ButSendB()->geometry(), QRect(d.sendLeft, c.sendB, 106, 18)) << d.kind << " at " << c.height;
        }
        // Smaller than designed is refused.
        w->resize(100, 100);
        EXPECT_EQ(w->size(), QSize(d.minWidth, 314));
    }
}

TEST_F(TemplateWindowTest, SendToBWithoutSelectionOnlyChoosesTheLayer)
{
    TemplateWindow *w = open(66);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    fill(w->tpGrid(), 2);
    // Without a selected template, Send only switches the target layer. The caption and the panel
    // move to layer B, whose controls are bytes 22 and 23 of layer B: 1024 + 22 = 1046 and 1024 +
    // 23 = 1047.
    w->Send(Layer::B);
    EXPECT_EQ(w->LedCheckClass1()->Caption, QStringLiteral("Auto Dump To B"));
    EXPECT_EQ(w->tpGrid()->to_Layer, Layer::B);
    EXPECT_EQ(w->panel()->CntNo, (std::vector<qint64>{1046, 1047}));
    EXPECT_EQ(dumps(), 0);
}

TEST_F(TemplateWindowTest, ASendCopiesTheKindsGroupsIntoTheTargetLayerAndSendsOneDump)
{
    TemplateWindow *w = open(44);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    QByteArray t = layerImage('\x11', "Gated");
    // Tempo byte 130 and divide byte 131 get values different from the edit buffer's, so the panel
    // check below can see them arrive.
    t[130] = char(140);
    t[131] = 9;
    w->tpGrid()->Seq_Temp_Add(t);
    w->tpGrid()->setVisible();
    w->tpGrid()->Row = 0;
    const QByteArray before = Declaration_Module::EVL_EDIT().image();
    w->Send(Layer::B);
    EXPECT_EQ(dumps(), 1);
    const QByteArray after = Declaration_Module::EVL_EDIT().image();
    // The fill of 0x11 differs from the edit buffer's 60, so every copied byte shows as changed.
    // Only the gated groups in layer B may change: 111 to 114, 130, 131, 138 and 140 to 203. Layer
    // A and the name stay as they were.
    QList<int> changed;
    for (int i = 0; i < 2048; ++i)
        if (after[i] != before[i])
            changed << i;
    QList<int> expected{1024 + 111, 1024 + 112, 1024 + 113, 1024 + 114, 1024 + 130, 1024 + 131, 1024 + 138};
    for (int i = 140; i <= 203; ++i)
        expected << 1024 + i;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(changed, expected);
    // The clock panel shows layer B's new tempo and divide.
    EXPECT_EQ(Ver_2_Module::GateV[1154]->xValue, 140);
    EXPECT_EQ(Ver_2_Module::GateV[1155]->xValue, 9);
}

TEST_F(TemplateWindowTest, ADisplayedProgramShowsItsTargetLayersValuesInTheOpenWindowsPanel)
{
    // The layer window has no panel. The clock windows share their records, so one window of a
    // kind is open at a time.
    const struct
    {
        int kind;
        Layer layer;
        std::vector<std::pair<int, int>> bytes; // the target layer's byte and its new value
    } cases[] = {
        {44, Layer::A, {{130, 150}, {131, 3}}},
        {55, Layer::B, {{130, 151}, {131, 4}}},
        {77, Layer::A, {{130, 152}, {131, 5}}},
        {66, Layer::B, {{22, 77}, {23, 33}}},
        {99, Layer::A, {{117, 99}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind);
        TemplateWindow *w = open(c.kind);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        w->Send(c.layer); // no template chosen: the layer only
        ASSERT_EQ(dumps(), 0);
        // Byte offset of the target layer in the edit buffer, e.g. layer B starts at 1024.
        const int offset = layerNumber(c.layer) * ProgramLayout::LayerSize;
        for (const auto &[byte, value] : c.bytes) {
            // Writing the edit buffer directly does not move the panel's controls, as the
            // assertion shows; only Display_Sound below makes them catch up, and it sends no dump.
            Declaration_Module::EVL_EDIT().setByteAt(offset + byte, value);
            ASSERT_NE(Ver_2_Module::GateV[offset + byte]->xValue, value) << byte;
        }
        Declaration_Module::EVL_EDIT().Display_Sound();
        for (const auto &[byte, value] : c.bytes)
            EXPECT_EQ(Ver_2_Module::GateV[offset + byte]->xValue, value) << byte;
        EXPECT_EQ(dumps(), 0);
        // The clock kinds share their records, so each window is deleted before the next kind
        // opens.
        delete w;
    }
}

TEST_F(TemplateWindowTest, AutoDumpSendsNoFasterThanTheWireAndTheLastChoiceArrives)
{
    ManualClock clock;
    // The wire clock counts nanoseconds, taken from the hand-driven millisecond clock.
    MIDI_Module::wireClock().setTimeSource([&clock] { return clock.now() * 1'000'000 + 1; });
    MIDI_Module::wireClock().reset();
    // The grid takes ownership of this timer through the unique_ptr, so the test never deletes it.
    auto *wire = new ManualTimer(clock);
    TemplateGrid grid(nullptr, std::unique_ptr<SingleShotTimer>(wire));
    grid.resize(321, 276);
    grid.InitializeMe(66);
    for (int i = 0; i < 5; ++i) {
        QByteArray t = layerImage(char(i + 1), "F");
        // Each template's byte 22 is 10 plus its row, so the value in the edit buffer names the
        // row that was last dumped.
        t[22] = char(10 + i);
        grid.Seq_Temp_Add(t);
    }
    grid.setVisible();
    grid.to_Layer = Layer::B;
    grid.AutoSend = true;
    grid.setFocus();
    // The down arrow held: one choice after another, faster than a dump leaves.
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_EQ(grid.Row, 4);
    EXPECT_EQ(dumps(), 1);
    EXPECT_EQ(Declaration_Module::EVL_EDIT().byteAt(1046), 10);
    EXPECT_TRUE(grid.gate().hasPending());
    // Once the wire time of wireNanos(2344) has passed, in milliseconds plus 2, only the last
    // choice is sent (byte 14 from row 4). Rows 1 to 3 are never dumped, so there are just two
    // dumps in all.
    clock.advance(WireClock::wireNanos(2344) / 1'000'000 + 2);
    EXPECT_EQ(dumps(), 2);
    EXPECT_EQ(Declaration_Module::EVL_EDIT().byteAt(1046), 14);
    EXPECT_FALSE(grid.gate().hasPending());
}

TEST_F(TemplateWindowTest, TheCloseBoxHidesAndTheMenuShowsTheSameWindow)
{
    TemplateWindow::showWindow(55);
    TemplateWindow *w = TemplateWindow::existing(55);
    ASSERT_NE(w, nullptr);
    fill(w->tpGrid(), 3);
    w->tpGrid()->Row = 2;
    w->Send(Layer::B);
    // Closing only hides the window. Its open flag stays set, and showing it again brings back the
    // same object with its list, selection and target layer.
    w->close();
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(Templates_Module::windows().Tmpl_Poly_ON);
    TemplateWindow::showWindow(55);
    EXPECT_EQ(TemplateWindow::existing(55), w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->tpGrid()->OBJ_count(), 3);
    EXPECT_EQ(w->tpGrid()->Row, 2);
    EXPECT_EQ(w->tpGrid()->to_Layer, Layer::B);
}

#include "app/Screenshots.h"
#include "app/ShellFixture.h"
#include "editor/EditX.h"
#include "controls/MenuEdit.h"

#include <QAction>

namespace {

class TemplateShellTest : public ShellFixture
{
protected:
    // The template windows are deleted before the shell fixture tears the application down.
    void TearDown() override
    {
        for (int kind : AllKinds)
            delete TemplateWindow::existing(kind);
        ShellFixture::TearDown();
    }
    // Opens the gated window through its main-menu action, as a user would, and returns null when
    // the main window or the action is missing.
    TemplateWindow *openGatedFromMenu()
    {
        auto *main = qobject_cast<EditX *>(window.get());
        EXPECT_NE(main, nullptr);
        QAction *item = main ? main->menu()->item(QStringLiteral("TemplatesGatedSequencerTemplates")) : nullptr;
        EXPECT_NE(item, nullptr);
        if (!item)
            return nullptr;
        EXPECT_TRUE(item->isEnabled());
        item->trigger();
        return TemplateWindow::existing(44);
    }
};

} // namespace

TEST_F(TemplateShellTest, ClearAllThenQuitAndRestartGivesAnEmptyList)
{
    const QString path = app_App_Path() + QStringLiteral("v2seqgatelib.ini");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The scope closes the file, so the application reads a complete library on start-up.
        f.write(TemplateKinds::Frame(44, {layerImage('\x01', "Old One"), layerImage('\x02', "Old Two")}));
    }
    startApp();
    TemplateWindow *w = openGatedFromMenu();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->tpGrid()->OBJ_count(), 2);
    w->ButEdit_PopMenu(5);
    // The quit question is answered Yes beforehand. The report of the last SaveAll must list the
    // gated library, and the file must be left as header and footer only.
    answerQuit(QMessageBox::Yes);
    EXPECT_FALSE(Additions_Module::QuitApp());
    EXPECT_TRUE(Additions_Module::lastSaveAll().ran.contains(QStringLiteral("v2seqgatelib.ini")));
    EXPECT_EQ(fileBytes(path), QByteArray("VER2SeqGTmpl><VER2SeqGTmpl"));

    // The next run.
    delete w;
    // A second run: the main window and the shell globals are reset before starting again, so the
    // empty library is read from disk.
    window.reset();
    resetShellGlobals();
    startApp();
    w = openGatedFromMenu();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->tpGrid()->OBJ_count(), 0);
    EXPECT_TRUE(w->tpGrid()->isHidden());
}

// Pictures for review, from the real start-up: screenshots/template-gated.png and
// template-filter.png.
TEST_F(TemplateShellTest, Screenshots)
{
    startApp();
    V2_program &edit = Declaration_Module::EVL_EDIT();
    // Layer A's gated bytes 130 and 131 and filter bytes 22 and 23 get values of their own, so
    // both panels in the pictures show values.
    edit.setByteAt(130, 120);
    edit.setByteAt(131, 6);
    edit.setByteAt(22, 90);
    edit.setByteAt(23, 40);
    auto *main = qobject_cast<EditX *>(window.get());
    ASSERT_NE(main, nullptr);
    const std::pair<const char *, int> items[] = {{"TemplatesGatedSequencerTemplates", 44}, {"FileFilterTemplates", 66}};
    for (const auto &[item, kind] : items) {
        main->menu()->item(QString::fromLatin1(item))->trigger();
        TemplateWindow *w = TemplateWindow::existing(kind);
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        // Load menu entry 6 fills the list; row 1 is selected and Auto Dump turned on. The height
        // of 400 gives the three-row list of 368.
        w->ButLoad_PopMenu(6);
        w->tpGrid()->Row = 1;
        w->LedCheckClass1()->SetValue(true);
        w->LedCheckClass1_Clicked();
        w->Send(Layer::A);
        w->resize(w->width(), 400);
        QCoreApplication::processEvents();
        ASSERT_TRUE(saveScreenshot(*w, kind == 44 ? QStringLiteral("template-gated") : QStringLiteral("template-filter")));
        const QImage picture = w->grab().toImage();
        // The selected row's fill shows in the list.
        EXPECT_EQ(picture.pixel(100, 32 + 46 + 30) & 0xFFFFFF, 0x4E4E4Eu);
    }
}
