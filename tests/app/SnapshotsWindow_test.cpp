// The Snapshots window: the list, sending, renaming, categories, copy and paste, the file menu
// and clearing, and what of it survives the next start.
#include "SnapshotsFixture.h"
#include "Screenshots.h"
#include "core/app/Key_Piano_Module.h"
#include "core/app/Session.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPalette>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

namespace {

QPoint cellCenter(SNAP &w, int row, int column)
{
    return w.SnGrid()->visualItemRect(w.SnGrid()->item(row, column)).center();
}

void click(SNAP &w, int row, int column)
{
    QTest::mouseClick(w.SnGrid()->viewport(), Qt::LeftButton, {}, cellCenter(w, row, column));
}

// A double-click as the list receives it: a click, then the double-click event. (Synthesised
// double-clicks depend on the timing of the clicks before them.)
void doubleClick(SNAP &w, int row, int column)
{
    const QPoint pos = cellCenter(w, row, column);
    QTest::mouseClick(w.SnGrid()->viewport(), Qt::LeftButton, {}, pos);
    QMouseEvent dbl(QEvent::MouseButtonDblClick, pos, w.SnGrid()->viewport()->mapToGlobal(pos), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w.SnGrid()->viewport(), &dbl);
}

// A contextual click on a row: the press, then the menu request that follows it.
void contextClick(SNAP &w, int row)
{
    const QPoint pos = cellCenter(w, row, 1);
    QTest::mousePress(w.SnGrid()->viewport(), Qt::RightButton, {}, pos);
    QTest::mouseRelease(w.SnGrid()->viewport(), Qt::RightButton, {}, pos);
    QContextMenuEvent menu(QContextMenuEvent::Mouse, pos, w.SnGrid()->viewport()->mapToGlobal(pos));
    QCoreApplication::sendEvent(w.SnGrid()->viewport(), &menu);
}

int selectedRow(SNAP &w)
{
    const QModelIndexList rows = w.SnGrid()->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

class DarkAppearance
{
public:
    DarkAppearance() : m_old(QApplication::palette())
    {
        QPalette dark;
        dark.setColor(QPalette::Window, QColor(0x2B2B2B));
        dark.setColor(QPalette::WindowText, QColor(0xE0E0E0));
        dark.setColor(QPalette::Base, QColor(0x1E1E1E));
        dark.setColor(QPalette::AlternateBase, QColor(0x2A2A2A));
        dark.setColor(QPalette::Text, QColor(0xE0E0E0));
        dark.setColor(QPalette::Button, QColor(0x3A3A3A));
        dark.setColor(QPalette::ButtonText, QColor(0xE0E0E0));
        dark.setColor(QPalette::Highlight, QColor(0x3D6FB4));
        dark.setColor(QPalette::HighlightedText, QColor(0xFFFFFF));
        QApplication::setPalette(dark);
        QCoreApplication::processEvents();
    }
    ~DarkAppearance()
    {
        QApplication::setPalette(m_old);
        QCoreApplication::processEvents();
    }

private:
    QPalette m_old;
};

} // namespace

using SnapshotsWindow = SnapshotsFixture;

// The whole way through: stored snapshots, an added one, a send, renames, a category, copy and
// paste, then a new start; then clearing, and another start.
TEST_F(SnapshotsWindow, AddSendRenameCopyPasteClearAndRestart)
{
    const QList<QByteArray> stored{namedImage(QStringLiteral("Warm Pad"), 24, 1),
                                   namedImage(QStringLiteral("Bass One"), 8, 2)};
    ASSERT_TRUE(writeSnapshotFile(stored));

    // "View Snap Shots" opens the window with the stored snapshots.
    ModPop::AccessPRO(LibrarianCode::Snapshots);
    SNAP *w = SNAP::existing();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Snapshots"));
    EXPECT_TRUE(Declaration_Module::Win_Open_SN());
    EXPECT_EQ(w->CurSnap, -1);
    EXPECT_EQ(w->Stat()->text(), QStringLiteral("-"));
    EXPECT_EQ(rows(*w), (QStringList{row(1, "Warm Pad", "Pads"), row(2, "Bass One", "Soft Bass")}));
    EXPECT_FALSE(session().snapshots.SnapShots_Modified);

    // "Add Snapshot" appends the edit buffer as row 3.
    ModPop::AccessPRO(LibrarianCode::SnapshotOfEditBuffer);
    EXPECT_EQ(rows(*w).value(2), row(3, "Edit Buffer", "Keys"));
    EXPECT_TRUE(session().snapshots.SnapShots_Modified);

    // A click in the "Send" column sends the snapshot into the edit buffer, then All Notes Off.
    output.clear();
    click(*w, 1, SNAP::ColSend);
    EXPECT_EQ(output.bytes(), editDump(session().snapshots.SnapPrg[1]) + silence());
    EXPECT_EQ(Declaration_Module::EVL_EDIT().getData(), stored[1]);
    EXPECT_EQ(w->Stat()->text(), QStringLiteral("Sent: Bass One"));
    EXPECT_TRUE(w->TimerStat()->isActive());
    EXPECT_EQ(w->TimerStat()->interval(), 1000);
    EXPECT_FALSE(Declarations::GONOT());
    EXPECT_EQ(selectedRow(*w), 1);
    EXPECT_EQ(w->CurSnap, 1);
    w->TimerStat_Action();
    EXPECT_EQ(w->Stat()->text(), QString());

    // Rename row 3 through the Rename window, with a new category.
    contextClick(*w, 2);
    EXPECT_EQ(menuTexts, (QStringList{"Copy 002 Edit Buffer", "Paste", "Rename 002 Edit Buffer"}));
    EXPECT_EQ(selectedRow(*w), 1) << "a contextual click does not select";
    choice = QStringLiteral("Rename");
    contextClick(*w, 2);
    renwin *rename = renwin::existing();
    ASSERT_NE(rename, nullptr);
    EXPECT_EQ(rename->EText()->text(), QStringLiteral("Edit Buffer"));
    EXPECT_EQ(rename->Categ()->text(), QStringLiteral("Keys"));
    rename->EText()->setText(QStringLiteral("Renamed Snap"));
    choice = QStringLiteral("Pads");
    QTest::mouseClick(rename->Categ(), Qt::LeftButton);
    EXPECT_EQ(rename->Categ()->text(), QStringLiteral("Pads"));
    QTest::mouseClick(rename->PushButton2(), Qt::LeftButton);
    EXPECT_EQ(renwin::existing(), nullptr);
    EXPECT_EQ(rows(*w).value(2), row(3, "Renamed Snap", "Pads"));

    // A category chosen in the "Category" column; closing the menu without a choice changes nothing.
    choice.clear();
    click(*w, 0, SNAP::ColCategory);
    EXPECT_EQ(menuTexts.size(), 26);
    EXPECT_EQ(rows(*w).value(0), row(1, "Warm Pad", "Pads"));
    choice = QStringLiteral("Bells");
    click(*w, 0, SNAP::ColCategory);
    EXPECT_EQ(rows(*w).value(0), row(1, "Warm Pad", "Bells"));

    // A name typed in place after a double-click: 20 bytes are kept, the cell shows all.
    doubleClick(*w, 0, SNAP::ColProgram);
    auto *editor = w->SnGrid()->viewport()->findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("Typed In Place 12345678"));
    EXPECT_EQ(session().snapshots.SnapPrg[0].Name(), QByteArray("Typed In Place 12345"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents(); // the list ends the editing after the key
    EXPECT_EQ(w->SnGrid()->item(0, 1)->text(), QStringLiteral("Typed In Place 12345678"));
    EXPECT_FALSE(w->SnGrid()->item(0, 1)->flags().testFlag(Qt::ItemIsEditable));
    EXPECT_EQ(w->lastrow, 0);

    // Copy from the menu of row 2 while row 1 is selected: the copy is row 2's snapshot.
    click(*w, 0, SNAP::ColNo);
    ASSERT_EQ(selectedRow(*w), 0);
    choice = QStringLiteral("Copy");
    contextClick(*w, 1);
    ASSERT_EQ(NewLibrary_Module::PLIB()->COPY_COUNT, 1);
    EXPECT_EQ(NewLibrary_Module::PLIB()->COPY[0].getData(), stored[1]);

    // Paste, twice: the buffer stays.
    choice = QStringLiteral("Paste");
    contextClick(*w, 1);
    EXPECT_TRUE(menuTexts.contains(QStringLiteral("Paste Bass One")));
    contextClick(*w, 1);
    EXPECT_EQ(rows(*w).mid(3), (QStringList{row(4, "Bass One", "Soft Bass"), row(5, "Bass One", "Soft Bass")}));
    EXPECT_EQ(NewLibrary_Module::PLIB()->COPY_COUNT, 1);

    // A new start lists everything as it was left.
    const QStringList before = rows(*w);
    quitAndRestart();
    ModPop::AccessPRO(LibrarianCode::Snapshots);
    w = SNAP::existing();
    QStringList expected = before;
    expected[0] = row(1, "Typed In Place 12345", "Bells");
    EXPECT_EQ(rows(*w), expected);

    // "Clear the list", then a new start in which nothing is added: the list stays empty.
    choice = QStringLiteral("Clear the list");
    QTest::mouseClick(w->PushFile(), Qt::LeftButton);
    EXPECT_EQ(menuTexts, (QStringList{"Save Programs", "Load Programs", "Clear the list"}));
    EXPECT_EQ(w->SnGrid()->rowCount(), 0);
    EXPECT_EQ(session().snapshots.SnapPrgCount, 0);
    quitAndRestart();
    ModPop::AccessPRO(LibrarianCode::Snapshots);
    EXPECT_EQ(SNAP::existing()->SnGrid()->rowCount(), 0);
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('\n').toStdString();
}

// Each change made in the window alone, in a run that adds nothing, is there at the next start.
TEST_F(SnapshotsWindow, ChangesWithoutAnAdditionSurviveTheNextStart)
{
    struct Case
    {
        const char *what;
        std::function<void(SnapshotsFixture &, SNAP &)> change;
        QStringList after;
    };
    const QList<Case> cases{
        {"clear", [](SnapshotsFixture &f, SNAP &w) { f.choice = "Clear the list"; w.PushFile_Action(); }, {}},
        {"category", [](SnapshotsFixture &f, SNAP &w) { f.choice = "Organs"; click(w, 0, SNAP::ColCategory); },
         {row(1, "Lead", "Organs")}},
        {"rename in place",
         [](SnapshotsFixture &, SNAP &w) {
             w.SnGrid()->selectRow(0);
             w.RenameOne(QStringLiteral("Other"));
         },
         {row(1, "Other", "Keys")}},
        {"rename window",
         [](SnapshotsFixture &, SNAP &w) {
             w.CurSnap = 0;
             w.mnuRename();
             renwin::existing()->EText()->setText(QStringLiteral("Window Name"));
             renwin::existing()->PushButton2_Action();
         },
         {row(1, "Window Name", "Keys")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(writeSnapshotFile({namedImage(QStringLiteral("Lead"), 1)}));
        ModPop::AccessPRO(LibrarianCode::Snapshots);
        c.change(*this, *SNAP::existing());
        EXPECT_TRUE(session().snapshots.SnapShots_Modified);
        quitAndRestart();
        ModPop::AccessPRO(LibrarianCode::Snapshots);
        EXPECT_EQ(rows(*SNAP::existing()), c.after);
        quitAndRestart();
    }
}

TEST_F(SnapshotsWindow, ContextualMenuTextsAndWhenThereIsNone)
{
    for (int i = 0; i < 12; ++i)
        QSnapShots::AddSnapShot(namedProgram(QStringLiteral("  Snap %1  ").arg(i + 1), 0, i));
    SNAP &w = *SNAP::instance();

    contextClick(w, 11);
    EXPECT_EQ(menuTexts.value(0), QStringLiteral("Copy 011 Snap 12"));

    // Two programs copied elsewhere: the paste item names both.
    NewLibrary_Module::PLIB()->copy_Add_OneProgram(namedProgram("A", 0), true);
    NewLibrary_Module::PLIB()->copy_Add_OneProgram(namedProgram("B", 0), false);
    contextClick(w, 0);
    EXPECT_EQ(menuTexts, (QStringList{"Copy 000 Snap 1", "Paste A and B", "Rename 000 Snap 1"}));
    choice = QStringLiteral("Paste");
    contextClick(w, 0);
    EXPECT_EQ(w.SnGrid()->rowCount(), 14);

    // A damaged snapshot: the items carry no label and do nothing.
    session().snapshots.SnapPrg[2].SetData(session().snapshots.SnapPrg[2].image().chopped(1));
    menuTexts.clear();
    choice = QStringLiteral("Copy");
    contextClick(w, 2);
    EXPECT_EQ(menuTexts, (QStringList{"Copy", "Paste A and B", "Rename"}));
    EXPECT_EQ(NewLibrary_Module::PLIB()->COPY_COUNT, 2);
    w.mnuRename();
    EXPECT_EQ(renwin::existing(), nullptr);

    // No current snapshot (none yet, or the list was cleared under it): no menu at all.
    MenuNode menu;
    w.CurSnap = -1;
    EXPECT_FALSE(w.SnGrid_ConstructContextualMenu(menu));
    w.CurSnap = 13;
    w.ClearTheList();
    EXPECT_FALSE(w.SnGrid_ConstructContextualMenu(menu));
    w.mnuCopy();
    w.SendOne();
    EXPECT_EQ(NewLibrary_Module::PLIB()->COPY_COUNT, 2);
}

TEST_F(SnapshotsWindow, SendAndEditButtons)
{
    for (int i = 0; i < 3; ++i)
        QSnapShots::AddSnapShot(namedProgram(QStringLiteral("Snap %1").arg(i + 1), 0, i));
    SNAP::showSnapshots();
    SNAP &w = *SNAP::existing();

    // Nothing clicked or selected yet: "Send" and "Edit" do nothing.
    output.clear();
    QTest::mouseClick(w.PushSend(), Qt::LeftButton);
    QTest::mouseClick(w.PushEdit(), Qt::LeftButton);
    EXPECT_TRUE(output.bytes().isEmpty());
    EXPECT_TRUE(w.isVisible());

    // A selected row: "Send" sends it without All Notes Off, and the status text stays.
    w.SnGrid()->selectRow(2);
    QTest::mouseClick(w.PushSend(), Qt::LeftButton);
    EXPECT_EQ(output.bytes(), editDump(session().snapshots.SnapPrg[2]));
    EXPECT_EQ(w.Stat()->text(), QStringLiteral("Sent: Snap 3"));
    EXPECT_FALSE(w.TimerStat()->isActive());

    // Return presses the default button.
    output.clear();
    QTest::keyClick(&w, Qt::Key_Return);
    EXPECT_EQ(output.bytes(), editDump(session().snapshots.SnapPrg[2]));

    // A click in the "No." column selects and silences only.
    output.clear();
    click(w, 0, SNAP::ColNo);
    EXPECT_EQ(output.bytes(), silence());
    EXPECT_EQ(selectedRow(w), 0);

    // "Edit" sends the selected snapshot, hides the window and shows the editor.
    bool mainShown = false;
    targets.showMainWindow = [&] { mainShown = true; };
    output.clear();
    QTest::mouseClick(w.PushEdit(), Qt::LeftButton);
    EXPECT_EQ(output.bytes(), editDump(session().snapshots.SnapPrg[0]));
    EXPECT_EQ(Declaration_Module::EVL_EDIT().getData(), session().snapshots.SnapPrg[0].getData());
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(mainShown);

    // While received data is applied, clicks only select.
    SNAP::showSnapshots();
    output.clear();
    Declarations::GONOT() = true;
    click(w, 1, SNAP::ColSend);
    Declarations::GONOT() = false;
    EXPECT_TRUE(output.bytes().isEmpty());
    EXPECT_EQ(selectedRow(w), 1);

    // A damaged snapshot is never sent.
    session().snapshots.SnapPrg[1].SetData(session().snapshots.SnapPrg[1].image().chopped(10));
    click(w, 1, SNAP::ColSend);
    QTest::mouseClick(w.PushSend(), Qt::LeftButton);
    QTest::mouseClick(w.PushEdit(), Qt::LeftButton);
    EXPECT_TRUE(output.bytes().isEmpty());
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(SnapshotsWindow, FileMenuSavesAndLoadsProgramLists)
{
    SNAP &w = *SNAP::instance();
    const QString path = folders.dataPath() + QStringLiteral("/list.ver2_l");
    dialogs.answer = path;

    choice = QStringLiteral("Save Programs");
    w.PushFile_Action();
    EXPECT_EQ(messages.texts(), QStringList{"Nothing to save."});
    EXPECT_FALSE(QFile::exists(path));

    QSnapShots::AddSnapShot(namedProgram("One", 3, 1));
    QSnapShots::AddSnapShot(namedProgram("Two", 4, 2));
    session().snapshots.SnapShots_Modified = false;
    w.PushFile_Action();
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.size(), 26 + 2 * 2048);
    EXPECT_EQ(dialogs.asked.last().title, QStringLiteral("Save VER 2 Program Library"));
    EXPECT_TRUE(dialogs.asked.last().suggestedName.isEmpty());
    EXPECT_FALSE(session().snapshots.SnapShots_Modified);

    // Loading appends the file's programs behind the list, equal ones included.
    choice = QStringLiteral("Load Programs");
    w.PushFile_Action();
    EXPECT_EQ(dialogs.asked.last().title, QStringLiteral("Load VER 2 Programs"));
    EXPECT_EQ(rows(w), (QStringList{row(1, "One", "Strings"), row(2, "Two", "Soft Lead"), row(3, "One", "Strings"),
                                    row(4, "Two", "Soft Lead")}));
    EXPECT_TRUE(session().snapshots.SnapShots_Modified);

    // A cancelled dialog or a file too short to hold a list adds nothing.
    dialogs.answer.clear();
    w.PushFile_Action();
    QFile tiny(path);
    ASSERT_TRUE(tiny.open(QIODevice::WriteOnly));
    tiny.write(QByteArray(199, 'x'));
    tiny.close();
    dialogs.answer = path;
    w.PushFile_Action();
    EXPECT_EQ(w.SnGrid()->rowCount(), 4);
}

TEST_F(SnapshotsWindow, HidingKeepsTheWindowAndAdditionsStillAppendRows)
{
    QSnapShots::AddSnapShot(namedProgram("Before", 0));
    EXPECT_EQ(SNAP::existing(), nullptr) << "adding does not create the window";
    SNAP::showSnapshots();
    SNAP *w = SNAP::existing();
    w->SnGrid()->selectRow(0);
    w->close();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(SNAP::existing(), w);

    ModPop::AccessPRO(LibrarianCode::SnapshotOfEditBuffer);
    ModPop::AccessPRO(LibrarianCode::Snapshots);
    EXPECT_EQ(SNAP::existing(), w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(rows(*w), (QStringList{row(1, "Before", "- Not Assigned -"), row(2, "Edit Buffer", "Keys")}));
    EXPECT_EQ(w->CurSnap, 0);

    // Header clicks never sort.
    QTest::mouseClick(w->SnGrid()->horizontalHeader()->viewport(), Qt::LeftButton, {}, QPoint(60, 5));
    EXPECT_EQ(w->SnGrid()->item(0, 1)->text().trimmed(), QStringLiteral("Before"));
}

TEST_F(SnapshotsWindow, LayoutAndResizing)
{
    SNAP &w = *SNAP::instance();
    EXPECT_EQ(w.size(), QSize(387, 389));
    EXPECT_EQ(w.minimumWidth(), 387);
    EXPECT_EQ(w.maximumWidth(), 387);
    EXPECT_EQ(w.minimumHeight(), 312);
    EXPECT_EQ(w.PushFile()->geometry(), QRect(12, 3, 56, 20));
    EXPECT_EQ(w.Stat()->geometry(), QRect(80, 1, 172, 20));
    EXPECT_EQ(w.PushEdit()->geometry(), QRect(256, 3, 56, 20));
    EXPECT_EQ(w.PushSend()->geometry(), QRect(322, 3, 56, 20));
    EXPECT_TRUE(w.PushSend()->isDefault());
    EXPECT_EQ(w.SnGrid()->geometry(), QRect(8, 27, 371, 355));
    const QStringList headers{"No.", "Program", "Category", "Send"};
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(w.SnGrid()->horizontalHeaderItem(c)->text(), headers[c]);
    EXPECT_EQ(w.SnGrid()->columnWidth(0), 38);
    EXPECT_EQ(w.SnGrid()->columnWidth(1), 160);
    EXPECT_EQ(w.SnGrid()->columnWidth(3), 55);

    w.show();
    w.resize(387, 600);
    EXPECT_EQ(w.SnGrid()->geometry(), QRect(8, 27, 371, 600 - 27 - 14));
    EXPECT_EQ(w.PushSend()->geometry(), QRect(322, 3, 56, 20));
}

// Light: black window, dark rows in two shades, coloured texts. Dark: the platform's colours.
TEST_F(SnapshotsWindow, LightAndDarkAppearance)
{
    QSnapShots::AddSnapShot(namedProgram("Warm Pad", 24, 1));
    QSnapShots::AddSnapShot(namedProgram("Bass One", 8, 2));
    QSnapShots::AddSnapShot(namedProgram("Bright Lead", 5, 3));
    SNAP &w = *SNAP::instance();
    w.show();
    w.SnGrid()->selectRow(1);

    const QImage light = w.grab().toImage();
    EXPECT_TRUE(saveScreenshot(w, QStringLiteral("snapshots_light")));
    EXPECT_EQ(light.pixelColor(2, 200), QColor(Qt::black));
    const QPoint grid = w.SnGrid()->viewport()->mapTo(&w, QPoint(0, 0));
    const QRect row0 = w.SnGrid()->visualItemRect(w.SnGrid()->item(0, 1)).translated(grid);
    const QRect row2 = w.SnGrid()->visualItemRect(w.SnGrid()->item(2, 1)).translated(grid);
    EXPECT_EQ(light.pixelColor(row0.right() - 2, row0.bottom() - 1), QColor(0x353535));
    EXPECT_EQ(light.pixelColor(row2.right() - 2, row2.bottom() - 1), QColor(0x353535));
    const QRect row2Send = w.SnGrid()->visualItemRect(w.SnGrid()->item(2, 3)).translated(grid);
    EXPECT_NE(light.pixelColor(row2Send.topLeft() + QPoint(10, 8)), QColor(0x353535)) << "send picture";

    EXPECT_EQ(SnapshotCellDelegate::lightRowColor(1), QColor(0x242424));
    EXPECT_EQ(SnapshotCellDelegate::textColor(false, true, 2), QColor(Qt::black));
    EXPECT_EQ(SnapshotCellDelegate::textColor(false, false, 1), QColor(Qt::white));
    EXPECT_EQ(SnapshotCellDelegate::textColor(true, false, 0), QColor(0xEEC139));
    EXPECT_FALSE(SnapshotCellDelegate::textColor(true, true, 1).isValid());
    EXPECT_EQ(SnapshotCellDelegate::textColor(true, true, 2), QColor(0x6098D7));

    DarkAppearance dark;
    const QImage darkImage = w.grab().toImage();
    EXPECT_TRUE(saveScreenshot(w, QStringLiteral("snapshots_dark")));
    EXPECT_EQ(darkImage.pixelColor(2, 200), QColor(0x2B2B2B));
    EXPECT_NE(darkImage.pixelColor(row0.right() - 2, row0.bottom() - 1), QColor(0x353535));
}

// Keys typed into the window play and switch as everywhere: a note sounds until its key goes up,
// the digit keys switch the edit buffer's arpeggiators and sequencers.
TEST_F(SnapshotsWindow, KeysPlayNotesAndSwitchArpeggiators)
{
    Key_Piano_Module::MIDI_CH() = 0;
    Key_Piano_Module::octave() = 48;
    Key_Piano_Module::MIDIVolume() = 100;
    SNAP::showSnapshots();
    SNAP &w = *SNAP::existing();
    output.clear();
    QTest::keyPress(&w, Qt::Key_V);
    QTest::keyRelease(&w, Qt::Key_V);
    EXPECT_EQ(output.packets(), QList<QByteArray>({QByteArray::fromHex("903564"), QByteArray::fromHex("803564")}));

    Declaration_Module::EVL_EDIT().setByteAt(136, 0);
    QTest::keyClick(&w, Qt::Key_6);
    EXPECT_EQ(Declaration_Module::EVL_EDIT().byteAt(136), 1);
    EXPECT_EQ(output.packets().size(), 2 + 4) << "NRPN 172 follows the note";

    // A note still held when the window loses the keyboard ends then.
    output.clear();
    QTest::keyPress(&w, Qt::Key_B);
    QEvent deactivate(QEvent::WindowDeactivate);
    QApplication::sendEvent(&w, &deactivate);
    EXPECT_EQ(output.packets(), QList<QByteArray>({QByteArray::fromHex("903764"), QByteArray::fromHex("803764")}));
}

// After a click on a row the list has the keyboard: the playing keys, the digits of the
// arpeggiator switches and Return keep doing what they do in the window.
TEST_F(SnapshotsWindow, AfterAClickOnARowTheKeysStillPlay)
{
    Key_Piano_Module::MIDI_CH() = 0;
    Key_Piano_Module::octave() = 48;
    Key_Piano_Module::MIDIVolume() = 100;
    QSnapShots::AddSnapShot(namedProgram("Sun", 3, 1));
    QSnapShots::AddSnapShot(namedProgram("Zed", 4, 2));
    SNAP::showSnapshots();
    SNAP &w = *SNAP::existing();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    const struct
    {
        const char *what;
        Qt::Key key;
        QList<QByteArray> sent; // empty: checked below
    } cases[] = {
        {"a playing key", Qt::Key_V, {QByteArray::fromHex("903564"), QByteArray::fromHex("803564")}},
        {"the first letter of a row's name", Qt::Key_Z, {QByteArray::fromHex("903064"), QByteArray::fromHex("803064")}},
        {"the arpeggiator A digit", Qt::Key_6, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        click(w, 0, 1);
        ASSERT_EQ(QApplication::focusWidget(), w.SnGrid());
        output.clear();
        Declaration_Module::EVL_EDIT().setByteAt(136, 0);
        QTest::keyClick(QApplication::focusWidget(), c.key);
        if (!c.sent.isEmpty())
            EXPECT_EQ(output.packets(), c.sent);
        else
            EXPECT_EQ(Declaration_Module::EVL_EDIT().byteAt(136), 1);
        // The typed key did not move the list's selection.
        EXPECT_EQ(w.SnGrid()->currentRow(), 0);
    }
}

TEST_F(SnapshotsWindow, TheStatusSaysSentOnlyWhenTheOutputTookTheProgram)
{
    QSnapShots::AddSnapShot(namedProgram(QStringLiteral("Snap 1"), 0, 0));
    SNAP::showSnapshots();
    SNAP &w = *SNAP::existing();
    struct Case
    {
        const char *what;
        bool withOutput;
        int failFrom;
        QString status;
    };
    const Case cases[] = {
        {"no MIDI output open", false, -1, QStringLiteral("Not sent: no MIDI output")},
        {"the port refuses the first packet", true, 0, QStringLiteral("Not sent: Snap 1")},
        {"the port takes it", true, -1, QStringLiteral("Sent: Snap 1")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        output.clear();
        output.failFrom(c.failFrom);
        MIDI_Module::setOutput(c.withOutput ? &output : nullptr);
        // The "Send" column and the "Send" button.
        w.Stat()->setText(QStringLiteral("-"));
        click(w, 0, SNAP::ColSend);
        EXPECT_EQ(w.Stat()->text(), c.status);
        w.Stat()->setText(QStringLiteral("-"));
        w.SnGrid()->selectRow(0);
        QTest::mouseClick(w.PushSend(), Qt::LeftButton);
        EXPECT_EQ(w.Stat()->text(), c.status);
    }
    output.failFrom(-1);
    MIDI_Module::setOutput(&output);
}
