// The Program Bank Manager offscreen: its geometry after opening, its one instance, inactive
// lists, the arrow to the library, drags between its lists and boxes, the category menu and
// the renaming of categories.
#include "PBankFixture.h"
#include "core/app/Session.h"

#include "app/Screenshots.h"

#include "core/app/CommandDispatch.h"
#include "support/FakeCommandTargets.h"
#include "app/AppCommandTargets.h"
#include "core/midi/TimerService.h"
#include "banks/CatBankCont.h"
#include "controls/ArrowButton.h"
#include "controls/LedCheckBox.h"
#include "core/midi/Ver2Sysex.h"

#include <QLabel>
#include <QLineEdit>

namespace {

using PBank = PBankFixture;

// Opens the window and compares every listed control with a fixed rectangle, then shrinks the
// content area to check which parts stretch.
TEST_F(PBank, GeometryAfterOpening)
{
    P_BANK &win = w();
    // The content area opens at 1025 by 760 and may not be shrunk below 400 by 200.
    EXPECT_EQ(win.content()->size(), QSize(1025, 760));
    EXPECT_EQ(win.content()->minimumSize(), QSize(400, 200));
    EXPECT_EQ(win.windowTitle(), QStringLiteral("Program Bank Manager"));
    // openRuns counts how often the window's opening steps ran; one fresh window must have run
    // them exactly once.
    EXPECT_EQ(win.openRuns(), 1);
    // Pairs a label for failure output with a control and the rectangle it must have.
    struct Case
    {
        const char *name;
        QWidget *control;
        QRect rect;
    };
    // The library list's height is read back from itself, so that case checks only its left edge,
    // top and width.
    const QList<Case> cases{
        {"PrgGrid", win.PrgGrid(), {6, 70, 376, 670}},
        {"LibGrid left", win.LibGrid(), {674, 70, 307, win.LibGrid()->height()}},
        {"but_ARROW_toLib", win.but_ARROW_toLib(), {398, 87, 34, 141}},
        {"but_ARROW_toBank", win.but_ARROW_toBank(), {398, 245, 34, 141}},
        {"but_Lib_AddCur", win.but_Lib_AddCur(), {463, 3, 140, 18}},
        {"CurCLab", win.CurCLab(), {674, 44, 354, 20}},
        {"NotifyT", win.NotifyT(), {485, 40, 172, 14}},
        {"but_Bank_LOAD", win.but_Bank_LOAD(), {6, 3, 60, 18}},
        {"but_Bank_SAVE", win.but_Bank_SAVE(), {70, 3, 60, 18}},
        {"but_Bank_REC", win.but_Bank_REC(), {134, 3, 60, 18}},
        {"but_Bank_TRAN", win.but_Bank_TRAN(), {198, 3, 60, 18}},
        {"PushEdB", win.PushEdB(), {322, 3, 60, 18}},
        {"but_Lib_NEW", win.but_Lib_NEW(), {677, 3, 56, 18}},
        {"but_Lib_LOAD", win.but_Lib_LOAD(), {738, 3, 56, 18}},
        {"but_Lib_SAVE", win.but_Lib_SAVE(), {799, 3, 56, 18}},
        {"but_Lib_IMPORT", win.but_Lib_IMPORT(), {859, 3, 56, 18}},
        {"PushEdL", win.PushEdL(), {919, 3, 56, 18}},
        {"AutoBLD", win.AutoBLD(), {122, 24, 130, 16}},
        {"AutoLAA", win.AutoLAA(), {689, 26, 116, 16}},
        {"ButB 0", win.ButB(0), {6, 45, 43, 18}},
        {"ButB 3", win.ButB(3), {147, 45, 43, 18}},
        {"ButB 4", win.ButB(4), {198, 45, 43, 18}},
        {"ButB 7", win.ButB(7), {339, 45, 43, 18}},
        {"CatBox 0", win.CatBox(0), {448, 70, 210, 20}},
        {"CatBox 1", win.CatBox(1), {448, 93, 210, 20}},
        {"CatBox 25", win.CatBox(25), {448, 645, 210, 20}},
    };
    // Each mismatch reports the case's name, so a failed rectangle shows which control moved.
    for (const Case &c : cases)
        EXPECT_EQ(c.control->geometry(), c.rect) << c.name;
    // The category boxes step 23 pixels down from y 70, so box 1 sits at 93 and box 25 at 70 + 23
    // × 25 = 645.
    for (int i = 0; i < P_BANK::CategoryBoxes; ++i)
        EXPECT_TRUE(win.CatBox(i)->isVisible()) << i;
    // The rename field stays hidden until a rename is chosen from a box's menu, and CatToChange
    // starts at 0.
    EXPECT_FALSE(win.CatText()->isVisible());
    EXPECT_EQ(win.CatToChange, 0);

    // Buttons 0 to 3 stand 47 pixels apart from x 6 (6 + 47 × 3 = 147), and buttons 4 to 7 do the
    // same from x 198, which leaves a wider gap between the two groups.
    const QStringList captions{"U 1", "U 2", "U 3", "U 4", "F 1", "F 2", "F 3", "F 4"};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(win.ButB(i)->Caption, captions[i]);
        EXPECT_EQ(win.ButB(i)->CommandFlag, QlbBut::NoCommand);
        EXPECT_EQ(win.ButB(i)->Style, 202);
    }
    EXPECT_EQ(win.but_Lib_AddCur()->Caption, QStringLiteral("Add Current Program"));
    EXPECT_EQ(win.but_Lib_AddCur()->toolTip(), QStringLiteral("Add current program to Library"));
    EXPECT_EQ(win.AutoBLD()->Caption, QStringLiteral("Use Loaded Data"));
    EXPECT_EQ(win.AutoLAA()->tSize, 10);
    EXPECT_FALSE(win.AutoBLD()->Value);
    EXPECT_FALSE(win.AutoLAA()->Value);
    // Facing 1 points the upper arrow toward the library and Facing 0 points the lower one toward
    // the bank.
    EXPECT_EQ(win.but_ARROW_toLib()->Facing, 1);
    EXPECT_EQ(win.but_ARROW_toBank()->Facing, 0);
    // Only the two lists take the keyboard.
    for (QWidget *child : win.content()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        // The rename field is exempt as well, so only the library list, the bank list and the
        // rename field may hold focus among the direct children.
        const bool list = child == win.LibGrid() || child == win.PrgGrid() || child == win.CatText();
        if (!list) {
            // The class name in the failure output identifies which child took a focus policy
            // other than NoFocus.
            EXPECT_EQ(child->focusPolicy(), Qt::NoFocus) << child->metaObject()->className();
        }
    }

    // A smaller window stretches the bank list only; the buttons stay.
    win.content()->resize(1025, 200);
    // The bank list keeps 70 pixels above it and 20 below it: at 760 it is 760 − 90 = 670 high, so
    // at 200 it is 200 − 90 = 110.
    EXPECT_EQ(win.PrgGrid()->height(), 110);
    // The last bank button keeps its rectangle, so the buttons are anchored to the top and not to
    // the bottom.
    EXPECT_EQ(win.ButB(7)->geometry(), QRect(339, 45, 43, 18));
}

// Choosing a bank button sets the current bank and retitles only the tooltips of the bank-side
// buttons.
TEST_F(PBank, TheBankButtonsRetitleTheBankSide)
{
    P_BANK &win = w();
    // Index 5 is the button captioned "F 2", so the tooltips that depend on the bank say "Factory
    // 2", while the load tooltip stays the same for every bank.
    win.ButB(5)->Clicked();
    EXPECT_EQ(session().slot.Cur_SBn, 5);
    EXPECT_EQ(win.but_Bank_LOAD()->toolTip(), QStringLiteral("Load Bank"));
    EXPECT_EQ(win.but_Bank_SAVE()->toolTip(), QStringLiteral("Save Factory 2 Bank"));
    EXPECT_EQ(win.but_Bank_REC()->toolTip(), QStringLiteral("Receive Factory 2 Bank"));
    EXPECT_EQ(win.but_Bank_TRAN()->toolTip(), QStringLiteral("Send Factory 2 Bank to Zarezev VER2"));
    // Nothing goes to the instrument.
    EXPECT_TRUE(output.bytes().isEmpty());
}

// The window is a single instance: a close only hides it, and the next request shows that same
// object again without rebuilding it.
TEST_F(PBank, CommandFiveHundredOneShowsTheOneWindowAndCloseHidesIt)
{
    // The application's command targets stay alive for the whole test, and ModPop::AccessPRO is
    // called only while they exist.
    AppCommandTargets targets(TimerService::qt());
    ModPop::AccessPRO(LibrarianCode::BankManager);
    P_BANK *first = P_BANK::existing();
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->isVisible());
    // Category 3 is made current before the close, so the label checked after the reopen proves
    // that the hidden window kept its state.
    lib().Current_Cat = 3;
    first->DISPLAY_CATS();
    // close() returns false, which means the close was refused and the window was only hidden;
    // existing() still returns the same pointer afterwards.
    EXPECT_FALSE(first->close());
    EXPECT_FALSE(first->isVisible());
    EXPECT_EQ(P_BANK::existing(), first);
    ModPop::AccessPRO(LibrarianCode::BankManager);
    EXPECT_EQ(P_BANK::existing(), first);
    EXPECT_TRUE(first->isVisible());
    // Showing the window again does not run its opening steps a second time.
    EXPECT_EQ(first->openRuns(), 1);
    EXPECT_EQ(first->CurCLab()->text(), QStringLiteral("Strings"));
}

TEST_F(PBank, InactiveListsIgnorePressesButTakeDrops)
{
    P_BANK &win = w();
    // The window is deactivated before any input, so presses must be ignored from the first one
    // onward.
    win.Event_Deactivate();
    // The selection is cleared first, so any selection seen after the click could only come from
    // the press itself.
    selectRows(*win.PrgGrid(), {});
    QTest::mouseClick(win.PrgGrid()->viewport(), Qt::LeftButton, {}, rowPoint(*win.PrgGrid(), 2));
    EXPECT_TRUE(win.PrgGrid()->get_Selected().isEmpty());
    EXPECT_TRUE(output.bytes().isEmpty());

    // A library program dropped on the inactive bank list is written there.
    addRecords(2, "Lib", 1);
    // The one record added above went into category 2, so that category is made current to show it
    // in the library list.
    lib().Current_Cat = 2;
    win.DISPLAY_CATS();
    selectRows(*win.LibGrid(), {0});
    // startDrag returns an empty result when no drag item was produced, and that is why the next
    // line asserts it.
    const auto item = startDrag(*win.LibGrid(), [&](QDrag &d) { return win.LibGrid_DragRow(d, 0); });
    ASSERT_TRUE(item);
    dropAt(*win.PrgGrid()->viewport(), rowPoint(*win.PrgGrid(), 9), *item);
    // getItem takes the row first and the category second; the dropped record must land in slot 9
    // of bank 0 unchanged, and a single row raises no yes/no question.
    EXPECT_EQ(image(0, 9), lib().getItem(0, 2));
    EXPECT_TRUE(yesNoQuestions.isEmpty());

    // Activation lets presses through again and shows the current program without sending it.
    output.clear();
    // With Cur_SPr set to 4, activation selects row 4 to match it, but it must not send that
    // program to the instrument.
    session().slot.Cur_SPr = 4;
    win.Event_Activate();
    EXPECT_EQ(win.PrgGrid()->get_Selected(), QList<int>{4});
    EXPECT_TRUE(output.bytes().isEmpty());
    // Once the window is active again, the same press on row 2 selects that row and also updates
    // the session's current program.
    QTest::mouseClick(win.PrgGrid()->viewport(), Qt::LeftButton, {}, rowPoint(*win.PrgGrid(), 2));
    EXPECT_EQ(win.PrgGrid()->get_Selected(), QList<int>{2});
    EXPECT_EQ(session().slot.Cur_SPr, 2);
}

// The fixture gives each bank-0 slot p the category p % 26, and the arrow files programs into the
// library by that category.
TEST_F(PBank, TheArrowToTheLibrary)
{
    P_BANK &win = w();
    // One row: its own category, which becomes current.
    selectRows(*win.PrgGrid(), {7});
    // With one selected row the program goes straight into its own category, asks no question, and
    // makes that category current.
    win.but_ARROW_toLib()->Action();
    // Slot 7 of bank 0 has category (0 + 7) % 26 = 7.
    const int own = (0 + 7) % 26;
    EXPECT_EQ(names(own), QList<QByteArray>{slotName(0, 7)});
    EXPECT_EQ(lib().Current_Cat, own);
    EXPECT_EQ(win.CurCLab()->text(), NewLibrary_Module::Default_Category(own));
    EXPECT_TRUE(questions.isEmpty());

    // Several rows: the question, then OK own categories, NO category 0, Cancel nothing.
    struct Case
    {
        int answer;
        QList<qint64> categories; // where slots 30 and 31 end up; empty: nowhere
    };
    // Answer 1 (OK) files slots 30 and 31 under categories 4 and 5, answer 2 (No) files both under
    // category 0, and answer 0 (Cancel) files nothing.
    const QList<Case> cases{{1, {30 % 26, 31 % 26}}, {2, {0, 0}}, {0, {}}};
    for (const Case &c : cases) {
        // The library is cleared and category 9 made current on each pass, so the totals count
        // only this pass and show whether the current category moved.
        lib().ClearAll();
        lib().Current_Cat = 9;
        questions.clear();
        answer = c.answer;
        selectRows(*win.PrgGrid(), {30, 31});
        win.but_ARROW_toLib_Action();
        EXPECT_EQ(questions, QStringList{"Sort programs into corresponding library categories?"}) << c.answer;
        // Summing over all Library_Class::Categories gives the number of records added anywhere: 2
        // for OK or No, 0 for Cancel.
        qint64 total = 0;
        for (qint64 k = 0; k < Library_Class::Categories; ++k)
            total += lib().getCatSize(k);
        EXPECT_EQ(total, c.categories.size()) << c.answer;
        // Slot 30 + k must be found in the k-th expected category.
        for (int k = 0; k < c.categories.size(); ++k)
            EXPECT_TRUE(names(c.categories[k]).contains(slotName(0, 30 + k))) << c.answer << " " << k;
        // Unlike the single-row case, moving several rows leaves the current category where it
        // was.
        EXPECT_EQ(lib().Current_Cat, 9);
    }
    // The bank's slots are not changed by reading their categories.
    EXPECT_EQ(image(0, 30), imageNamed(slotName(0, 30), char(30 % 100), 30 % 26));
}

TEST_F(PBank, DragsBetweenTheListsAndTheBoxes)
{
    P_BANK &win = w();
    // addRecords returns the three records it stored in category 4, named "Lib 0" to "Lib 2".
    const QList<QByteArray> records = addRecords(4, "Lib", 3);
    lib().Current_Cat = 4;
    win.DISPLAY_CATS();
    ListBox_ProgLib_Class &libList = *win.LibGrid();
    ListBox_Prog_Class &bankList = *win.PrgGrid();
    // Selects the given library rows and starts a drag from row from; it yields nothing when no
    // drag item was produced.
    const auto libDrag = [&](std::initializer_list<int> rows, int from) {
        selectRows(libList, rows);
        return startDrag(libList, [&](QDrag &d) { return win.LibGrid_DragRow(d, from); });
    };

    {
        SCOPED_TRACE("one library row onto a bank row: one dump, no question");
        const auto item = libDrag({1}, 1);
        ASSERT_TRUE(item);
        dropAt(*bankList.viewport(), rowPoint(bankList, 20), *item);
        EXPECT_TRUE(yesNoQuestions.isEmpty());
        // Each written slot sends exactly one program dump, addressed by bank and slot.
        EXPECT_EQ(sentSysex(), QList<QByteArray>{Ver2Sysex::programDump(0, 20, records[1])});
        EXPECT_EQ(image(0, 20), records[1]);
    }
    {
        // Only slots 126 and 127 exist past row 126 of the 128-slot bank, so of three rows just
        // two are written; the question shows them as the one-based P 127 and P 128.
        SCOPED_TRACE("three onto row 126: a question, Yes writes two");
        output.clear();
        const auto item = libDrag({0, 1, 2}, 0);
        ASSERT_TRUE(item);
        dropAt(*bankList.viewport(), rowPoint(bankList, 126), *item);
        EXPECT_EQ(yesNoQuestions, QStringList{"Replace Presets: U 1 P 127 B0 P126... to  U 1 P 128 B0 P127?"});
        // The dumps go out in the background, so the check waits up to 3000 ms for dm() to report
        // none pending before reading the output.
        EXPECT_TRUE(QTest::qWaitFor([&] { return dm().pendingDumps() == 0; }, 3000));
        EXPECT_EQ(sentSysex(), (QList<QByteArray>{Ver2Sysex::programDump(0, 126, records[0]),
                                                  Ver2Sysex::programDump(0, 127, records[1])}));
        EXPECT_EQ(image(0, 126), records[0]);
        EXPECT_EQ(image(0, 127), records[1]);
    }
    {
        // The drag item carries the record's bytes as they were when the drag started, so a rename
        // made before the drop does not reach the slot or the dump.
        SCOPED_TRACE("a record renamed during the drag is written as it was at the drag start");
        output.clear();
        const QByteArray before = lib().getItem(2, 4);
        const auto item = libDrag({2}, 2);
        ASSERT_TRUE(item);
        // set_Name and ReplaceItem take the category first and the row second, the reverse of
        // getItem.
        lib().set_Name(4, 2, QStringLiteral("Renamed Meanwhile"));
        dropAt(*bankList.viewport(), rowPoint(bankList, 30), *item);
        EXPECT_EQ(image(0, 30), before);
        EXPECT_EQ(sentSysex(), QList<QByteArray>{Ver2Sysex::programDump(0, 30, before)});
        EXPECT_NE(lib().getItem(2, 4), before);
        // Putting the original record back keeps the blocks that follow working on the unrenamed
        // names.
        lib().ReplaceItem(4, 2, before);
    }
    {
        // A drop from row 0 onto row 2 exchanges the two records and leaves row 1 where it is.
        SCOPED_TRACE("a swap inside the library");
        const auto item = libDrag({0}, 0);
        ASSERT_TRUE(item);
        dropAt(*libList.viewport(), rowPoint(libList, 2), *item);
        EXPECT_EQ(names(4), (QList<QByteArray>{"Lib 2", "Lib 1", "Lib 0"}));
    }
    {
        // After the swap, rows 0 and 1 hold "Lib 2" and "Lib 1"; they leave category 4, take
        // category byte 8 and keep their order.
        SCOPED_TRACE("library rows onto a box move there; the current category stays");
        const auto item = libDrag({0, 1}, 0);
        ASSERT_TRUE(item);
        dropAt(*win.CatBox(8), QPoint(20, 10), *item);
        EXPECT_EQ(names(4), QList<QByteArray>{"Lib 0"});
        EXPECT_EQ(names(8), (QList<QByteArray>{"Lib 2", "Lib 1"}));
        EXPECT_EQ(lib().get_Cat(8, 0), 8);
        EXPECT_EQ(lib().Current_Cat, 4);
    }
    {
        // Bank programs dropped on a box are copied into that category with the box's category
        // byte, while the slots themselves keep 40 % 26 = 14.
        SCOPED_TRACE("bank rows onto box 5 get category byte 5");
        selectRows(bankList, {40, 41});
        const auto item = startDrag(bankList, [&](QDrag &d) { return win.PrgGrid_DragRow(d, 40); });
        ASSERT_TRUE(item);
        dropAt(*win.CatBox(5), QPoint(20, 10), *item);
        EXPECT_EQ(names(5), (QList<QByteArray>{slotName(0, 40), slotName(0, 41)}));
        EXPECT_EQ(lib().get_Cat(5, 0), 5);
        EXPECT_EQ(lib().get_Cat(5, 1), 5);
        EXPECT_EQ(lib().Current_Cat, 4);
        // The slots keep their own category.
        EXPECT_EQ(image(0, 40).at(ProgramLayout::CategoryByte), char(40 % 26));
    }
    {
        // A drag that carries only a file URL is not accepted when it enters the bank list.
        SCOPED_TRACE("a file dropped on the bank list is refused");
        QMimeData file;
        file.setUrls({QUrl::fromLocalFile(folders.dataPath() + QStringLiteral("/bank.syx"))});
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &file, Qt::LeftButton, {});
        QCoreApplication::sendEvent(bankList.viewport(), &enter);
        EXPECT_FALSE(enter.isAccepted());
    }
}

// A box's menu always has four entries, paste, clear, rename and reset; an empty string means that
// entry is not offered.
TEST_F(PBank, TheCategoryMenuEntries)
{
    P_BANK &win = w();
    struct Case
    {
        const char *what;
        int box;
        std::function<void()> prepare;
        QStringList entries;
    };
    V2_program a, b, c;
    // The names carry leading and trailing spaces so the paste entry can show that they are
    // trimmed.
    a.SetData(imageNamed("  Alpha ", 1));
    b.SetData(imageNamed("Beta", 2));
    c.SetData(imageNamed("Gamma  ", 3));
    const QList<Case> cases{
        {"empty buffer, empty category, default name", 1, [] {}, {"", "", "Rename -Keys- Category", ""}},
        {"one program copied, 7 records",
         2,
         [&] {
             // One program copied gives "Paste:" with its trimmed name, and seven records in
             // category 2 bring up the clear entry.
             lib().copy_Add_OneProgram(a, true);
             addRecords(2, "Org", 7);
         },
         {"Paste: Alpha", "Clear Organs Category", "Rename -Organs- Category", ""}},
        {"three copied",
         3,
         [&] { lib().copy_Add_Programs({&a, &b, &c}, true); },
         {"Paste: Alpha ... Gamma", "", "Rename -Strings- Category", ""}},
        {"the name differs in case only", 4, [&] { lib().Cat_Label[4] = QStringLiteral("SOFT lead"); },
         {"", "", "Rename -SOFT lead- Category", ""}},
        {"a new name", 5, [&] { lib().Cat_Label[5] = QStringLiteral("Shiny"); },
         {"", "", "Rename -Shiny- Category", "Reset Category Name to -Bright Lead-"}},
        {"category 0", 0, [] {}, {"", "", "Rename -- Not Assigned -- Category", ""}},
    };
    // COPY_COUNT is reset before each case's prepare step, so a buffer left by an earlier case
    // does not carry over into the next one.
    for (const Case &c : cases) {
        lib().COPY_COUNT = 0;
        c.prepare();
        EXPECT_EQ(win.CatBox_PopUpEntries(c.box), c.entries) << c.what;
    }

    // Paste of one program makes the box's category current; of three keeps it and the buffer.
    lib().Current_Cat = 1;
    // Choice 0 is paste: with one copied program it adds that program and makes the box's category
    // current.
    lib().copy_Add_OneProgram(a, true);
    win.CatBox_PopUpChoice(6, 0);
    EXPECT_EQ(names(6), QList<QByteArray>{"Alpha"});
    EXPECT_EQ(lib().Current_Cat, 6);
    lib().copy_Add_Programs({&a, &b, &c}, true);
    // Pasting three twice appends six records, which shows the buffer survives a paste; the last
    // one, at row 5, carries category 7.
    win.CatBox_PopUpChoice(7, 0);
    win.CatBox_PopUpChoice(7, 0);
    EXPECT_EQ(names(7), (QList<QByteArray>{"Alpha", "Beta", "Gamma", "Alpha", "Beta", "Gamma"}));
    EXPECT_EQ(lib().get_Cat(7, 5), 7);
    EXPECT_EQ(lib().Current_Cat, 6);
    // Clear empties at once; the current category stays and its list hides.
    win.CatBox_PopUpChoice(6, 1);
    EXPECT_EQ(lib().getCatSize(6), 0);
    EXPECT_EQ(lib().Current_Cat, 6);
    EXPECT_FALSE(win.LibGrid()->isVisible());
    // Reset brings the default name back.
    win.CatBox_PopUpChoice(5, 3);
    EXPECT_EQ(lib().Cat_Label[5], QStringLiteral("Bright Lead"));
}

TEST_F(PBank, RenamingCategories)
{
    P_BANK &win = w();
    // The start-up's targets rename the buttons of every category view of the banks.
    AppCommandTargets targets(TimerService::qt());
    CatBankCont mainView;
    mainView.show();
    struct Case
    {
        const char *what;
        QString typed;
        QString stored; // empty: the old name stays
    };
    // A stored name is 2 to 20 UTF-8 bytes: shorter input keeps the old name, longer input is cut
    // to 20 bytes, and a cut never splits a character; "é" alone is 2 bytes, and 19 letters + "é"
    // would need 21, so the cut falls at 19.
    const QString twenty = QStringLiteral("ABCDEFGHIJKLMNOPQRST");
    const QList<Case> cases{
        {"1 byte", QStringLiteral("A"), {}},
        {"empty", QString(), {}},
        {"2 bytes", QStringLiteral("AB"), QStringLiteral("AB")},
        {"20 bytes", twenty, twenty},
        {"25 bytes", twenty + QStringLiteral("UVWXY"), twenty},
        {"one two-byte character", QStringLiteral("\u00e9"), QStringLiteral("\u00e9")},
        {"byte 20 inside a character", QStringLiteral("ABCDEFGHIJKLMNOPQRS\u00e9Z"), QStringLiteral("ABCDEFGHIJKLMNOPQRS")},
    };
    // Each case starts from label "Strings" on the current category 3, so every case's outcome is
    // measured against the same old name.
    for (const Case &c : cases) {
        lib().Cat_Label[3] = QStringLiteral("Strings");
        lib().Current_Cat = 3;
        win.DISPLAY_CATS();
        // Choice 2 is rename: the field opens over box 3 at y 70 + 23 × 3 = 139, 170 wide instead
        // of the box's 210, holding the current label.
        win.CatBox_PopUpChoice(3, 2);
        ASSERT_TRUE(win.CatText()->isVisible()) << c.what;
        EXPECT_EQ(win.CatText()->text(), QStringLiteral("Strings"));
        EXPECT_EQ(win.CatText()->geometry(), QRect(448, 70 + 23 * 3, 170, 20));
        win.CatText()->setText(c.typed);
        QTest::keyClick(win.CatText(), Qt::Key_Return);
        EXPECT_FALSE(win.CatText()->isVisible()) << c.what;
        // An empty stored value in the table means the rename was rejected and "Strings" must
        // remain.
        const QString expected = c.stored.isEmpty() ? QStringLiteral("Strings") : c.stored;
        EXPECT_EQ(lib().Cat_Label[3], expected) << c.what;
        EXPECT_LE(lib().Cat_Label[3].toUtf8().size(), 20) << c.what;
        EXPECT_EQ(win.CurCLab()->text(), expected) << c.what;
        // The main view's category button follows the rename along with the window's own label.
        EXPECT_EQ(mainView.ButC(3)->Caption, expected) << c.what;
    }

    // Category 0 opens no field; Escape leaves the field open; Enter commits.
    win.CatBox_PopUpChoice(0, 2);
    EXPECT_FALSE(win.CatText()->isVisible());
    win.CatBox_PopUpChoice(7, 2);
    win.CatText()->setText(QStringLiteral("Typed"));
    QTest::keyClick(win.CatText(), Qt::Key_Escape);
    EXPECT_TRUE(win.CatText()->isVisible());
    // Another box's rename drops what was typed.
    win.CatBox_PopUpChoice(9, 2);
    EXPECT_EQ(lib().Cat_Label[7], QStringLiteral("Sync"));
    EXPECT_EQ(win.CatText()->text(), QStringLiteral("Bright Bass"));
    win.CatText()->setText(QStringLiteral("Fat Bass"));
    // The keypad Enter key commits just as Return does.
    QTest::keyClick(win.CatText(), Qt::Key_Enter);
    EXPECT_EQ(lib().Cat_Label[9], QStringLiteral("Fat Bass"));
    // A click on a box commits too.
    win.CatBox_PopUpChoice(10, 2);
    win.CatText()->setText(QStringLiteral("Acid"));
    // Clicking another box both commits the pending rename of box 10 and makes box 12 the current
    // category.
    QTest::mouseClick(win.CatBox(12), Qt::LeftButton, {}, QPoint(20, 10));
    EXPECT_EQ(lib().Cat_Label[10], QStringLiteral("Acid"));
    EXPECT_EQ(lib().Current_Cat, 12);
    // No program changed its category byte.
    for (int p = 0; p < 128; ++p)
        EXPECT_EQ(image(0, p).at(ProgramLayout::CategoryByte), char(p % 26));
}

// The library file is read while the window is already up: the library side, its label and the
// category boxes fill once the read is over.
TEST_F(PBank, TheLibrarySideFillsWhenTheFileHasBeenRead)
{
    {
        // The library is built and saved inside its own scope, so the file is complete on disk
        // before the read starts.
        Library_Class saved;
        for (int k = 0; k < 3; ++k)
            saved.AddItem(imageNamed("Read " + QByteArray::number(k), char(k + 1), 0), 0);
        saved.Cat_Label[0] = QStringLiteral("Read Unsorted");
        ASSERT_TRUE(saved.PreSave_Lib());
    }
    // makeLibrary starts an asynchronous read; loading() is still true after the window opens, so
    // the window is built before any records exist.
    NewLibrary_Module::makeLibrary();
    ASSERT_TRUE(lib().loading());
    P_BANK &win = w();
    ASSERT_TRUE(lib().loading());
    EXPECT_EQ(win.LibGrid()->rowCount(), 0);
    // The test waits up to 20000 ms for the read to finish, after which the window's library side
    // must show the three records without being reopened.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !lib().loading(); }, 20000));
    EXPECT_EQ(win.LibGrid()->rowCount(), 3);
    EXPECT_EQ(win.CurCLab()->text(), QStringLiteral("Read Unsorted"));
}

TEST_F(PBank, ClicksOnTheBoxes)
{
    P_BANK &win = w();
    addRecords(6, "Six", 2);
    // Box 6's two records fill the library list, and the move destination follows the selected
    // category.
    QTest::mouseClick(win.CatBox(6), Qt::LeftButton, {}, QPoint(169, 10));
    EXPECT_EQ(lib().Current_Cat, 6);
    EXPECT_EQ(win.LibGrid()->rowCount(), 2);
    EXPECT_EQ(win.LibGrid()->Cur_MoveTo, 6);
    // The count zone chooses only the destination.
    QTest::mouseClick(win.CatBox(2), Qt::LeftButton, {}, QPoint(170, 10));
    EXPECT_EQ(lib().Current_Cat, 6);
    EXPECT_EQ(win.LibGrid()->Cur_MoveTo, 2);
    // While the window is inactive a click does nothing.
    win.Event_Deactivate();
    QTest::mouseClick(win.CatBox(3), Qt::LeftButton, {}, QPoint(20, 10));
    EXPECT_EQ(lib().Current_Cat, 6);
    // The notice names the box.
    static_cast<CatBox_Class::Owner &>(win).Notify(*win.CatBox(1), QStringLiteral("Drag to "));
    EXPECT_EQ(win.NotifyT()->text(), QStringLiteral("Drag to Keys"));
    static_cast<CatBox_Class::Owner &>(win).Notify(*win.CatBox(1), QString());
    EXPECT_EQ(win.NotifyT()->text(), QStringLiteral("Keys"));
}

TEST_F(PBank, TheEditButtons)
{
    P_BANK &win = w();
    // Counts only organizeEdit calls made with MainView::Voice.
    int views = 0;
    int mains = 0;
    FakeCommandTargets targets;
    targets.organizeEdit = [&](MainView view) { views += view == MainView::Voice; };
    targets.showMainWindow = [&] { ++mains; };
    // LIVEEDIT is switched on here, and it is restored at the end together with EVL_EDIT so that
    // later tests start from clean global state.
    Declaration_Module::LIVEEDIT() = true;
    // The library side with no selected row does nothing.
    win.PushEdL()->Clicked();
    EXPECT_TRUE(win.isVisible());
    EXPECT_TRUE(output.bytes().isEmpty());
    addRecords(0, "Zero", 2);
    lib().Current_Cat = 0;
    win.DISPLAY_CATS();
    selectRows(*win.LibGrid(), {1});
    // With row 1 selected, the record goes out as an edit-buffer dump, the window hides, and the
    // voice edit view and main window are each requested once.
    win.PushEdL()->Clicked();
    EXPECT_FALSE(win.isVisible());
    EXPECT_EQ(sentSysex(), QList<QByteArray>{Ver2Sysex::editBufferDump(lib().getItem(1, 0))});
    EXPECT_EQ(views, 1);
    EXPECT_EQ(mains, 1);
    Declaration_Module::LIVEEDIT() = false;
    Declaration_Module::EVL_EDIT() = V2_program();
}

} // namespace

namespace {

TEST_F(PBank, PictureOfTheWindow)
{
    // Twelve records in category 1 and three in category 5 give the picture a full list and a box
    // with a count.
    addRecords(1, "Piano", 12);
    addRecords(5, "Lead", 3);
    lib().Current_Cat = 1;
    P_BANK &win = w();
    win.DISPLAY_CATS();
    selectRows(*win.LibGrid(), {2});
    selectRows(*win.PrgGrid(), {4});
    // Grabs only the content area, which has the same 1025 by 760 size that it opens with.
    const QImage picture = win.content()->grab().toImage();
    EXPECT_EQ(picture.size(), QSize(1025, 760));
    // The background and the current category's highlight.
    EXPECT_EQ(picture.pixel(430, 740) & 0xFFFFFF, P_BANK::BackgroundColour);
    // The point (548, 103) lies inside box 1, the current category, so it must show the highlight
    // colour.
    EXPECT_EQ(picture.pixel(448 + 100, 93 + 10) & 0xFFFFFF, 0x0078D7u);
    // Saves the grabbed content area as a screenshot named "bank_manager".
    EXPECT_TRUE(saveScreenshot(*win.content(), QStringLiteral("bank_manager")));
}

} // namespace
