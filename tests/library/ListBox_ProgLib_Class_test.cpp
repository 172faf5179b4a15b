// The library list: rows of the current category, audition by selection and by the send icon,
// its commands as the library stores before and after, the context menu's texts, its height and
// its rows' names beside the send icon.
#include "core/app/Session.h"
#include <gtest/gtest.h>

#include "controls/RecordingPaintDevice.h"
#include "core/files/ScriptedDialogs.h"
#include "support/FakeCommandTargets.h"
#include "support/ProgramImages.h"
#include "support/TempFolders.h"
#include "controls/MesQ.h"
#include "core/app/Declaration_Module.h"
#include "core/app/Declarations.h"
#include "core/files/Library_Class.h"
#include "library/ListBox_ProgLib_Class.h"
#include "library/NewLibrary_Module.h"
#include "core/midi/MidiSenders.h"
#include "core/midi/Program_Module.h"
#include "core/midi/RecordingMidiOutput.h"
#include "core/midi/Ver2Sysex.h"
#include "core/model/ProgramLayout.h"
#include "core/model/Ver_2_Module.h"

#include <QAbstractItemDelegate>
#include <QLabel>
#include <QPushButton>

namespace {

// Stands in for the window that holds the list. It answers the list's questions from plain fields
// and counts category changes.
class ListOwner : public ListBox_ProgLib_Class::Owner
{
public:
    // Read by the list through isAUTO: true makes a selection audition, false leaves sending to
    // the icon zone.
    bool autoAudition = false;
    // Parent height the list sizes itself against; the height test expects at most 670 from it.
    qint64 height = 760;
    int changes = 0;
    ListBox_ProgLib_Class *list = nullptr;
    bool isAUTO() override { return autoAudition; }
    qint64 getParentHeight() override { return height; }
    // Redisplays the library's current category, so a move of one row that switches Current_Cat
    // shows up in the list.
    void ChangeCategory() override
    {
        ++changes;
        if (list)
            list->fun_DisplayCat(NewLibrary_Module::PLIB()->Current_Cat);
    }
};

// Each test gets a fresh library, a recording MIDI output and a 900 by 760 window that holds the
// list.
class ListBoxProgLibTest : public ::testing::Test
{
protected:
    TempFolders folders;
    RecordingMidiOutput output;
    QWidget window;
    ListBox_ProgLib_Class *list = nullptr;
    ListOwner owner;
    // Index of the button the message-box hook clicks. In these tests 0 cancels, 1 takes the first
    // choice and 2 the other choice.
    int answer = 1;
    // Label texts of every message box shown, so a test can count the questions asked.
    QStringList questions;

    static void SetUpTestSuite()
    {
        // Loads the parameter tables only if they are not loaded yet, since they are shared by all
        // tests in the process.
        if (!Ver_2_Module::ParV[0])
            Ver_2_Module::Load_X6_Parameters();
    }

    void SetUp() override
    {
        // Replaces the shared library, so no records or copy buffer carry over from an earlier
        // test.
        NewLibrary_Module::PLIB() = std::make_unique<Library_Class>();
        MIDI_Module::setOutput(&output);
        Declaration_Module::LIVEEDIT() = true;
        window.resize(900, 760);
        list = new ListBox_ProgLib_Class(&window);
        list->setGeometry(500, 70, 307, 400);
        owner.list = list;
        list->setOwner(&owner);
        // Answers each message box at once with the fixture's answer and records its text; without
        // this hook the box would wait for a user.
        ZZZZZ::setMOKBoxHook([this](MesQ &box) {
            questions << box.label()->text();
            box.cmdOK(answer)->click();
        });
    }
    // Puts back every global the fixture or a test changed: the hook, output, library, the
    // applying flag and the edit buffer.
    void TearDown() override
    {
        ZZZZZ::setMOKBoxHook({});
        MIDI_Module::setOutput(nullptr);
        NewLibrary_Module::PLIB().reset();
        Declarations::GONOT() = false;
        Declaration_Module::LIVEEDIT() = false;
        Declaration_Module::EVL_EDIT() = V2_program();
    }
    Library_Class &lib() { return *NewLibrary_Module::PLIB(); }
    // Adds one record per name, filled with the name's first letter, then shows the category so
    // the list has rows.
    void fill(qint64 category, const QList<QByteArray> &names)
    {
        for (const QByteArray &name : names)
            lib().AddItem(imageNamed(name, name.at(0)), category);
        list->fun_DisplayCat(category);
    }
    // Stored names are padded to their full length, so they are trimmed before comparing.
    QList<QByteArray> names(qint64 category)
    {
        QList<QByteArray> out;
        for (qint64 k = 0; k < lib().getCatSize(category); ++k)
            out << lib().get_Name(category, k).trimmed();
        return out;
    }
    // Clears first, so the given rows become the whole selection.
    void select(const QList<int> &rows)
    {
        list->selectionModel()->clearSelection();
        for (int row : rows)
            list->selectionModel()->select(list->model()->index(row, 0), QItemSelectionModel::Select);
    }
};

// Each case sits one pixel on either side of an edge of the send icon's zone. In rows of 48 the
// zone is x 241..282 and y 8..22. In rows of 20 it is x 228..269 and y 3..17. In rows of 32 it is
// x 228..269 and y 9..23. So the zone is 42 pixels wide and 15 high in each height.
TEST_F(ListBoxProgLibTest, TheSendIconZone)
{
    struct Case
    {
        int height;
        int width;
        int x;
        int y;
        bool hit;
    };
    const QList<Case> cases{
        {48, 307, 240, 15, false}, {48, 307, 241, 15, true}, {48, 307, 282, 15, true}, {48, 307, 283, 15, false},
        {48, 307, 260, 7, false},  {48, 307, 260, 8, true},  {48, 307, 260, 22, true}, {48, 307, 260, 23, false},
        {20, 307, 227, 10, false}, {20, 307, 228, 10, true}, {20, 307, 269, 10, true}, {20, 307, 270, 10, false},
        {20, 307, 240, 2, false},  {20, 307, 240, 3, true},  {20, 307, 240, 17, true}, {20, 307, 240, 18, false},
        {32, 307, 227, 15, false}, {32, 307, 228, 15, true}, {32, 307, 269, 15, true}, {32, 307, 270, 15, false},
        {32, 307, 240, 8, false},  {32, 307, 240, 9, true},  {32, 307, 240, 23, true}, {32, 307, 240, 24, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ListBox_ProgLib_Class::inSendIcon(c.height, c.width, c.x, c.y), c.hit)
            << c.height << " " << c.x << "," << c.y;
}

// The list is 307 wide with rows 48 high here, so x 250, y 15 lies inside the icon zone and x 100
// does not.
TEST_F(ListBoxProgLibTest, AuditionBySelectionAndByTheIcon)
{
    fill(3, {"Alpha", "Beta"});
    const QByteArray beta = lib().getItem(1, 3);
    // Auto on: a selection sends one edit-buffer dump equal to the record.
    owner.autoAudition = true;
    list->setSelectedRow(1);
    EXPECT_EQ(output.bytes(), Ver2Sysex::editBufferDump(beta));
    EXPECT_EQ(Declaration_Module::EVL_EDIT().image().mid(0, 2046), beta.mid(0, 2046));
    EXPECT_FALSE(Declarations::GONOT());
    // A click on the icon of the selected row does nothing more.
    output.clear();
    // Returns true for a hit on the icon even though auto audition already sent this row, and
    // sends nothing more.
    EXPECT_TRUE(list->Event_CellClick(1, 0, 250, 15));
    EXPECT_TRUE(output.bytes().isEmpty());
    // Auto off: only the icon zone sends, also for the selected row.
    owner.autoAudition = false;
    list->setSelectedRow(0);
    EXPECT_TRUE(output.bytes().isEmpty());
    // A click outside the icon returns false and sends nothing.
    EXPECT_FALSE(list->Event_CellClick(0, 0, 100, 15));
    EXPECT_TRUE(output.bytes().isEmpty());
    EXPECT_TRUE(list->Event_CellClick(0, 0, 250, 15));
    EXPECT_EQ(output.bytes(), Ver2Sysex::editBufferDump(lib().getItem(0, 3)));
    // Nothing is sent under the applying flag.
    output.clear();
    owner.autoAudition = true;
    Declarations::GONOT() = true;
    list->setSelectedRow(1);
    EXPECT_TRUE(output.bytes().isEmpty());
    Declarations::GONOT() = false;
    // A row without a record sends nothing.
    lib().ClearCat(3);
    list->send_LibSelection(0);
    owner.autoAudition = false;
    list->send_LibSelection(1);
    EXPECT_TRUE(output.bytes().isEmpty());
}

TEST_F(ListBoxProgLibTest, ContextMenuTexts)
{
    // Five records named so that a first and a last row can be told apart in the menu texts.
    fill(2, {"Brass", "B2", "B3", "B4", "Last"});
    select({});
    // With no rows selected there is no menu text at all.
    EXPECT_TRUE(list->popUpTexts().isEmpty());
    select({0});
    // The row's number, two spaces and the name padded to its full length.
    const QString brass = QStringLiteral("1  Brass               ");
    EXPECT_EQ(list->popUpTexts(),
              (QStringList{QStringLiteral("Copy: ") + brass, QString(), QStringLiteral("Cut: ") + brass,
                           QStringLiteral("Delete: ") + brass, QStringLiteral("Rename: ") + brass,
                           QStringLiteral("-"), QStringLiteral("Select All"), QString(), QString(), QString(),
                           QString()}));
    select({0, 1, 2, 3, 4});
    // Puts rows 1 and 4 of category 2 into the copy buffer, which the Paste text then names.
    lib().copy_Add_ProgramsFromLib({1, 4}, 2, true);
    const QStringList texts = list->popUpTexts();
    ASSERT_EQ(texts.size(), 11);
    // Several selected rows show as the first and the last, joined by " ... ".
    EXPECT_EQ(texts[0], QStringLiteral("Copy: ") + brass + QStringLiteral(" ... 5  Last                "));
    EXPECT_EQ(texts[1], QStringLiteral("Paste: B2 and Last"));
}

TEST_F(ListBoxProgLibTest, CommandsAsStoresBeforeAndAfter)
{
    // Moving rows 0 and 2 of (A, B, C) to (X) leaves (B) and (X, A, C).
    lib().AddItem(imageNamed("X", 'x'), 4);
    fill(1, {"A", "B", "C"});
    select({0, 2});
    // Moved records are appended to the target in their row order, after the X already there.
    list->fun_MoveFromCurCatToOtherCat(4);
    EXPECT_EQ(names(1), (QList<QByteArray>{"B"}));
    EXPECT_EQ(names(4), (QList<QByteArray>{"X", "A", "C"}));
    // Each moved record has its own category rewritten to the target's number.
    EXPECT_EQ(lib().get_Cat(4, 1), 4);
    EXPECT_EQ(lib().Current_Cat, 1);
    // One row moved: the list follows it.
    select({0});
    // Category 1 now holds only B. Moving this one row makes category 4 current, while the two-row
    // move above left it at 1.
    list->fun_MoveFromCurCatToOtherCat(4);
    EXPECT_EQ(lib().Current_Cat, 4);

    // Cut, then paste twice.
    list->fun_DisplayCat(4);
    select({1, 3});
    // Command 2, Cut, takes A and B out of (X, A, C, B) and puts them in the copy buffer.
    list->runPopUpCommand(2);
    EXPECT_EQ(names(4), (QList<QByteArray>{"X", "C"}));
    // Command 1, Paste, appends the buffer to the shown category. The second paste shows that
    // pasting keeps the buffer, which still counts 2.
    list->runPopUpCommand(1);
    list->fun_Add_FromCopyToLib(4);
    EXPECT_EQ(names(4), (QList<QByteArray>{"X", "C", "A", "B", "A", "B"}));
    EXPECT_EQ(lib().COPY_COUNT, 2);

    // A bank slot with category byte 30 goes to category 0; the slot is unchanged.
    V2_program &slot = Declaration_Module::V2_PROG()[2][3];
    slot.SetData(imageNamed("Thirty", 't', 30));
    const QByteArray before = slot.image();
    // Copies bank 2's slot 3 into the library. The record gets a category the library keeps, while
    // the bank slot stays byte for byte as it was.
    list->fun_Add_ProgramsFromBankToLIB({3}, 2, -1);
    EXPECT_EQ(names(0), (QList<QByteArray>{"Thirty"}));
    EXPECT_EQ(slot.image(), before);
}

// Rename asks the installed windows for the Rename window on the selected item of the shown
// category; with no item selected, or no windows installed, nothing is asked.
TEST_F(ListBoxProgLibTest, RenameAsksForTheRenameWindowOnTheSelectedItem)
{
    fill(3, {"A", "B", "C"});
    select({1});
    // Runs with no command targets installed, so nothing can record the request.
    list->RenameItem();

    QList<QPair<qint64, qint64>> asked;
    FakeCommandTargets targets;
    targets.renameLibraryItem = [&asked](qint64 category, qint64 item) { asked.append({category, item}); };
    select({});
    list->RenameItem();
    EXPECT_TRUE(asked.isEmpty());
    select({2});
    list->RenameItem();
    // The request names the shown category and the selected row.
    EXPECT_EQ(asked, (QList<QPair<qint64, qint64>>{{3, 2}}));
}

// Fills bank 1 with 128 programs whose category bytes run 0..29 over and over.
TEST_F(ListBoxProgLibTest, AddTheBankAnsweredCancelNoAndOk)
{
    session().slot.Cur_SBn = 1;
    for (int p = 0; p < 128; ++p)
        Declaration_Module::V2_PROG()[1][size_t(p)].SetData(imageNamed("S" + QByteArray::number(p), 's', p % 30));
    answer = 0;
    // Cancel returns false and leaves the library empty.
    EXPECT_FALSE(list->fun_Add_BankToLib());
    EXPECT_FALSE(lib().hasData());
    answer = 2;
    // Answer 2 puts all 128 programs in category 0 and leaves each bank slot's own category byte,
    // 5 for slot 5.
    EXPECT_TRUE(list->fun_Add_BankToLib());
    EXPECT_EQ(lib().getCatSize(0), 128);
    EXPECT_EQ(Declaration_Module::V2_PROG()[1][5].image().at(234), 5);
    lib().ClearAll();
    answer = 1;
    // Answer 1 files each program under its category. Category 5 gets slots 5, 35, 65, 95 and 125.
    // Category 0 gets its own five (0, 30, 60, 90, 120) plus four slots from each of four other
    // byte values.
    EXPECT_TRUE(list->fun_Add_BankToLib());
    EXPECT_EQ(lib().getCatSize(5), 5);
    EXPECT_EQ(lib().getCatSize(0), 5 + 4 * 4);
    session().slot.Cur_SBn = 0;
}

TEST_F(ListBoxProgLibTest, NewLibraryAnsweredCancelNoOkAndSavedOkAndCancelled)
{
    ScriptedDialogs dialogs;
    const auto filled = [this] {
        lib().ClearAll();
        lib().AddItem(imageNamed("Keep", 'k'), 6);
        lib().Current_Cat = 6;
    };
    // Each round starts from a library holding one record in category 6, shown as current.
    filled();
    answer = 0;
    // Cancel keeps the record.
    EXPECT_FALSE(list->fun_New_Library());
    EXPECT_EQ(lib().getCatSize(6), 1);
    answer = 2;
    // Answer 2 clears the library without asking for a file and resets the current category to 0.
    EXPECT_TRUE(list->fun_New_Library());
    EXPECT_FALSE(lib().hasData());
    EXPECT_EQ(lib().Current_Cat, 0);
    EXPECT_TRUE(dialogs.asked.isEmpty());
    filled();
    answer = 1;
    dialogs.answer = folders.dataPath() + QStringLiteral("/saved.ver2_l");
    // Answer 1 asks once for a file to save to; with a path given, the library is then cleared.
    EXPECT_TRUE(list->fun_New_Library());
    EXPECT_FALSE(lib().hasData());
    EXPECT_EQ(dialogs.asked.size(), 1);
    filled();
    dialogs.answer.clear();
    // An empty path from the save dialog stops the command, and the record stays.
    EXPECT_FALSE(list->fun_New_Library());
    EXPECT_EQ(lib().getCatSize(6), 1);
    // One message box for each of the four commands.
    EXPECT_EQ(questions.size(), 4);
}

// What the list's delegate draws for its rows, in the viewport's coordinates.
RecordingPaintDevice::Record drawnRows(ListBox_ProgLib_Class &list)
{
    QWidget *port = list.viewport();
    // At least one pixel each way, so a viewport with no size still gets a device to paint on.
    RecordingPaintDevice device(std::max(port->width(), 1), std::max(port->height(), 1));
    QPainter g(&device);
    for (int row = 0; row < list.model()->rowCount(); ++row) {
        const QModelIndex index = list.model()->index(row, 0);
        QStyleOptionViewItem option;
        option.rect = list.visualRect(index);
        option.state = QStyle::State_Enabled;
        if (list.selectionModel()->isSelected(index))
            option.state |= QStyle::State_Selected;
        // Save and restore keep one row's painter state from reaching the next row.
        g.save();
        list.itemDelegateForIndex(index)->paint(&g, option, index);
        g.restore();
    }
    g.end();
    return device.record;
}

TEST_F(ListBoxProgLibTest, NamesEndBeforeTheSendIcon)
{
    // Names of the full 20 letters: the widest capitals, and names as users give them.
    const QByteArray widest(ProgramLayout::NameLength, 'W');
    const QList<QByteArray> realistic{"Analog Brass Section", "Warm Strings Pad 2", "Fat Detuned Lead",
                                      "Big Polysynth Stack"};
    const QList<QByteArray> names = QList<QByteArray>{widest} + realistic;
    for (const QByteArray &name : names) {
        // The name is then written over the whole name field, padded with spaces to full length,
        // so it replaces whatever imageNamed put there.
        QByteArray image = imageNamed(name, '\0', 4);
        image.replace(ProgramLayout::NameB, ProgramLayout::NameLength, name.leftJustified(ProgramLayout::NameLength));
        lib().AddItem(image, 4);
    }
    const QList<int> rowHeights{NewLibrary_Module::ExpandedRowsHeight, NewLibrary_Module::CategoriesRowsHeight,
                                NewLibrary_Module::NamesRowsHeight};
    for (const int rowHeight : rowHeights) {
        for (const bool autoAudition : {false, true}) {
            SCOPED_TRACE(testing::Message() << "rows " << rowHeight << (autoAudition ? ", auto" : ", icon"));
            owner.autoAudition = autoAudition;
            list->setDefaultRowHeight(rowHeight);
            list->fun_DisplayCat(4);
            select({1});
            // Every record of category 4 has a row.
            ASSERT_EQ(list->model()->rowCount(), names.size());
            const RecordingPaintDevice::Record drawn = drawnRows(*list);
            // The send icon is the picture as high as its 15 pixels, one per row while auto
            // audition is off.
            std::vector<QRectF> icons;
            for (const auto &picture : drawn.pictures)
                if (qRound(picture.target.height()) == 15)
                    icons.push_back(picture.target);
            ASSERT_EQ(icons.size(), autoAudition ? 0 : size_t(names.size()));
            for (const QRectF &icon : icons)
                for (const auto &text : drawn.texts)
                    EXPECT_FALSE(text.box.adjusted(1, 0, -1, 0).intersects(icon))
                        << qPrintable(text.text) << " spans x " << text.box.left() << ".." << text.box.right()
                        << ", the icon " << icon.left() << ".." << icon.right();
            // Every text inside the row; the realistic names whole (layer B's too in Expanded rows).
            const double right = list->viewport()->width();
            for (const auto &text : drawn.texts)
                EXPECT_LE(text.box.right(), right + 1) << qPrintable(text.text);
            for (const QByteArray &name : realistic) {
                const auto whole = std::count_if(drawn.texts.begin(), drawn.texts.end(), [&name](const auto &text) {
                    return text.text.trimmed() == QString::fromLatin1(name);
                });
                // Expanded rows draw the name twice, once for each layer; the other modes draw it
                // once.
                EXPECT_EQ(whole, rowHeight == NewLibrary_Module::ExpandedRowsHeight ? 2 : 1) << name.constData();
            }
        }
    }
}

TEST_F(ListBoxProgLibTest, HeightFollowsTheWindow)
{
    struct Case
    {
        int rowHeight;
        int rows;
        int height;
    };
    // Expected height is rows times row height plus 4, up to 670. 13 rows of 48 give 624 + 4 =
    // 628, and 33 rows of 20 give 660 + 4 = 664. 14 rows of 48 (676) and 34 rows of 20 (684) stop
    // at 670.
    for (const Case &c : QList<Case>{{48, 13, 628}, {48, 14, 670}, {20, 33, 664}, {20, 34, 670}}) {
        lib().ClearAll();
        list->setDefaultRowHeight(c.rowHeight);
        for (int k = 0; k < c.rows; ++k)
            lib().AddItem(imageNamed("R", 'r'), 8);
        list->fun_DisplayCat(8);
        EXPECT_EQ(list->height(), c.height) << c.rowHeight << " " << c.rows;
    }
    // The last case left 34 records in category 8.
    EXPECT_EQ(list->fun_getCatSizeString(8), QStringLiteral("(34)"));
    // An empty category reads "-", and showing it hides the list.
    EXPECT_EQ(list->fun_getCatSizeString(9), QStringLiteral("-"));
    list->fun_DisplayCat(9);
    EXPECT_FALSE(list->isVisibleTo(&window));
}

} // namespace
