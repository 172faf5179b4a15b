// The Rename window for a snapshot: layout, opening, the category choice, OK and Cancel.
#include "app/AppCategoryNames.h"
#include "app/AppFileServices.h"
#include "app/SNAP.h"
#include "core/app/Declaration_Module.h"
#include "core/app/Session.h"
#include "banks/renwin.h"
#include "controls/MenuTreePopup.h"
#include "core/files/QSnapShots.h"
#include "core/files/ZUZ_FileL_Module_Snapshots.h"
#include "core/files/Library_Class.h"
#include "library/NewLibrary_Module.h"
#include "core/model/ProgramLayout.h"
#include "core/model/V2_program.h"
#include "support/ProgramImages.h"
#include "support/TempFolders.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Each test starts with exactly two snapshots and opens the window on one of them with code "SN".
// reset() clears the session's snapshot state and the Snapshots window flag both before and after
// each test.
class RenameWindow : public ::testing::Test
{
protected:
    TempFolders folders;
    AppCategoryNames categoryNames; // the category menu shows the library's names
    AppFileServices services;       // a renamed snapshot's row is redrawn in the Snapshots window
    // A value of -1 means the chooser selects nothing and the category stays as it was.
    qint64 pick = -1; // the category the next category menu chooses; -1 closes it

    void SetUp() override
    {
        // The list is cleared first so the two snapshots added below sit at indices 0 and 1.
        reset();
        NewLibrary_Module::PLIB() = std::make_unique<Library_Class>();
        V2_program::setCategoryNameProvider([](qint64 c) { return NewLibrary_Module::Default_Category(c); });
        MenuTreePopup::setChooser([this](QMenu &menu) -> QAction * {
            for (QAction *a : menu.actions())
                if (pick >= 0 && a->data().toLongLong() == pick)
                    return a;
            return nullptr;
        });
        V2_program p;
        // Snapshot 0 shows as "Lead" once trimmed, with category 4 ("Soft Lead").
        p.SetData(imageNamed("  Lead  ", '\x11', 4));
        QSnapShots::AddSnapShot(p);
        p.SetData(imageNamed("Pad", '\x11', 40)); // a category byte out of range
        QSnapShots::AddSnapShot(p);
        // Cleared after the adds, so SnapShots_Modified shows only what the rename itself does.
        session().snapshots.SnapShots_Modified = false;
    }
    void TearDown() override
    {
        // Both windows are removed so that instance() in the next test starts over.
        delete renwin::existing();
        delete SNAP::existing();
        MenuTreePopup::setChooser({});
        V2_program::setCategoryNameProvider({});
        NewLibrary_Module::PLIB().reset();
        reset();
    }
    static void reset()
    {
        session().snapshots.SnapPrg.clear();
        session().snapshots.SnapPrgCount = 0;
        session().snapshots.SnapShots_PreLoaded = false;
        session().snapshots.SnapShots_Modified = false;
        Declaration_Module::Win_Open_SN() = false;
    }
    static renwin &openFor(qint64 index)
    {
        renwin *w = renwin::instance();
        // For snapshots the bank is 0 and the number is the snapshot's index in SnapPrg.
        w->Set_Rename(session().snapshots.SnapPrg[size_t(index)], 0, index, QStringLiteral("SN"));
        return *w;
    }
    static QByteArray name(qint64 index) { return session().snapshots.SnapPrg[size_t(index)].Name(); }
    static qint64 category(qint64 index) { return session().snapshots.SnapPrg[size_t(index)].Cat(); }
};

} // namespace

TEST_F(RenameWindow, LayoutAndOpening)
{
    renwin &w = openFor(0);
    // The title ends with a blank.
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Rename "));
    EXPECT_EQ(w.size(), QSize(291, 101));
    EXPECT_TRUE(w.isModal());
    EXPECT_EQ(w.PushButton1()->text(), QStringLiteral("Cancel"));
    EXPECT_EQ(w.PushButton1()->geometry(), QRect(71, 68, 69, 22));
    EXPECT_EQ(w.PushButton2()->text(), QStringLiteral("OK"));
    EXPECT_EQ(w.PushButton2()->geometry(), QRect(152, 68, 69, 22));
    EXPECT_TRUE(w.PushButton2()->isDefault());
    EXPECT_EQ(w.EText()->geometry(), QRect(42, 14, 209, 23));
    EXPECT_EQ(w.Categ()->geometry(), QRect(163, 40, 108, 20));
    EXPECT_EQ(w.Categ1()->geometry(), QRect(40, 40, 111, 20));
    EXPECT_EQ(w.Categ1()->text(), QStringLiteral("Program Category:"));

    EXPECT_EQ(w.Typex(), QStringLiteral("SN"));
    EXPECT_EQ(w.ProgX(), 0);
    EXPECT_EQ(w.EText()->text(), QStringLiteral("Lead"));
    // The whole name starts selected, so typing replaces it.
    EXPECT_EQ(w.EText()->selectedText(), QStringLiteral("Lead"));
    EXPECT_EQ(w.Categ()->text(), QStringLiteral("Soft Lead"));
    EXPECT_TRUE(w.Categ()->isVisible());
    // instance() hands back the window already open instead of making a second one.
    EXPECT_EQ(renwin::instance(), &w) << "one window at a time";
}

TEST_F(RenameWindow, OkWritesNameAndCategoryCancelChangesNothing)
{
    struct Case
    {
        const char *what;
        QString typed;
        qint64 picked;
        bool ok;
        QByteArray name;
        qint64 category;
    };
    // picked = -1 leaves the category alone; 12 is chosen through the label, the others through
    // the category text. Names are stored padded or cut to 20 bytes, and leading blanks are kept.
    const QList<Case> cases{
        {"ok, new category", "Brass Stab", 12, true, "Brass Stab          ", 12},
        {"ok, unchanged", "Lead", -1, true, "Lead                ", 4},
        {"ok, long name cut", "Twenty Five Characters!!", -1, true, "Twenty Five Characte", 4},
        {"ok, leading blanks kept", "  Lo", -1, true, "  Lo                ", 4},
        {"ok, empty", "", -1, true, QByteArray(20, ' '), 4},
        {"cancel after a category", "Other", 7, false, "  Lead              ", 4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Snapshot 0 is restored on every pass because earlier cases rename it.
        session().snapshots.SnapPrg[0].SetData(imageNamed("  Lead  ", '\x11', 4));
        session().snapshots.SnapShots_Modified = false;
        renwin &w = openFor(0);
        w.EText()->setText(c.typed);
        pick = c.picked;
        QTest::mouseClick(c.picked == 12 ? w.Categ1() : w.Categ(), Qt::LeftButton);
        if (c.picked >= 0) {
            EXPECT_EQ(w.Categ()->text(), NewLibrary_Module::Default_Category(c.picked));
        }
        QTest::mouseClick(c.ok ? w.PushButton2() : w.PushButton1(), Qt::LeftButton);
        EXPECT_EQ(renwin::existing(), nullptr);
        EXPECT_EQ(name(0), c.name);
        EXPECT_EQ(category(0), c.category);
        // OK marks the snapshots modified even when the name and category did not change. Cancel
        // never does.
        EXPECT_EQ(session().snapshots.SnapShots_Modified, c.ok);
        EXPECT_EQ(name(1), QByteArray("Pad                 ")) << "other snapshots untouched";
    }
}

TEST_F(RenameWindow, CategoryOutOfRangeOpensAsTheFirstAndTheRowIsRedrawn)
{
    SNAP &list = *SNAP::instance();
    renwin &w = openFor(1);
    // Category 40 is out of range, so the window shows the first category, and the snapshot's
    // category byte already reads 0 when the window opens.
    EXPECT_EQ(w.Categ()->text(), QStringLiteral("- Not Assigned -"));
    EXPECT_EQ(session().snapshots.SnapPrg[1].image().at(ProgramLayout::CategoryByte), 0);
    w.EText()->setText(QStringLiteral("Pad Two"));
    w.PushButton2_Action();
    // Only row 1 of the Snapshots grid is redrawn, with the padded new name. Row 0 keeps its
    // blanks.
    EXPECT_EQ(list.SnGrid()->item(1, 1)->text(), QStringLiteral("Pad Two             "));
    EXPECT_EQ(list.SnGrid()->item(0, 1)->text(), QStringLiteral("  Lead              "));

    // A snapshot that went away meanwhile is left alone.
    renwin &again = openFor(1);
    // The list is emptied while the window is open, so there is no snapshot 1 when OK is pressed.
    // OK then only closes the window.
    list.ClearTheList();
    again.PushButton2_Action();
    EXPECT_EQ(renwin::existing(), nullptr);
}

TEST_F(RenameWindow, OtherCodesOnlyClose)
{
    V2_program edit;
    edit.SetData(imageNamed("Edit", '\x11', 2));
    renwin &w = *renwin::instance();
    // "LL" given through Set_Rename rather than Set_RenameLib. OK closes the window and leaves the
    // program's bytes as they were.
    w.Set_Rename(edit, 0, 0, QStringLiteral("LL"));
    w.EText()->setText(QStringLiteral("New"));
    w.PushButton2_Action();
    EXPECT_EQ(renwin::existing(), nullptr);
    EXPECT_EQ(edit.getData(), imageNamed("Edit", '\x11', 2));
}
