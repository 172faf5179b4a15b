// The Snap Shots menu of the main window: a snapshot of the edit buffer, and the Snapshots window.
#include "EditXFixture.h"
#include "core/app/Session.h"

#include "app/AppFileServices.h"
#include "app/SNAP.h"
#include "core/files/QSnapShots.h"
#include "core/files/ZUZ_FileL_Module_Snapshots.h"
#include "support/FakeCommandTargets.h"

#include <QTableWidget>

namespace {

class EditXSnapShotsMenu : public EditXFixture
{
protected:
    FakeCommandTargets targets; // the "View Snap Shots" command opens the window
    AppFileServices services;   // a snapshot added while it shows gets its row at once

    void SetUp() override
    {
        EditXFixture::SetUp();
        startRun();
        targets.showSnapshots = [] { SNAP::showSnapshots(); };
    }
    void TearDown() override
    {
        delete SNAP::existing();
        startRun();
        EditXFixture::TearDown();
    }
    static void startRun()
    {
        session().snapshots.SnapPrg.clear();
        session().snapshots.SnapPrgCount = 0;
        session().snapshots.SnapShots_PreLoaded = false;
        session().snapshots.SnapShots_Modified = false;
        Declaration_Module::Win_Open_SN() = false;
    }
};

} // namespace

TEST_F(EditXSnapShotsMenu, AddSnapshotThenViewSnapShots)
{
    openWindow();
    EXPECT_FALSE(window->_SnapShotAddSnapshot_Action()) << "left to the application menu";

    // Two in a row: two equal snapshots; no window yet, nothing sent.
    output.clear();
    window->runMenuCommand(QStringLiteral("SnapShotAddSnapshot"));
    ASSERT_EQ(session().snapshots.SnapPrgCount, 2);
    EXPECT_EQ(session().snapshots.SnapPrg[0].getData(), Declaration_Module::EVL_EDIT().getData());
    EXPECT_EQ(session().snapshots.SnapPrg[1].getData(), Declaration_Module::EVL_EDIT().getData());
    EXPECT_TRUE(session().snapshots.SnapShots_Modified);
    EXPECT_EQ(SNAP::existing(), nullptr);
    EXPECT_TRUE(output.packets().isEmpty());

    window->runMenuCommand(QStringLiteral("SnapShotViewSnapShots"));
    SNAP *snap = SNAP::existing();
    ASSERT_NE(snap, nullptr);
    EXPECT_TRUE(snap->isVisible());
    EXPECT_EQ(snap->SnGrid()->rowCount(), 2);

    // While the window is hidden, a new snapshot still gets its row.
    snap->close();
    window->runMenuCommand(QStringLiteral("SnapShotAddSnapshot"));
    EXPECT_EQ(snap->SnGrid()->rowCount(), 3);
    EXPECT_EQ(snap->SnGrid()->item(2, 0)->text(), QStringLiteral("3"));
    window->runMenuCommand(QStringLiteral("SnapShotViewSnapShots"));
    EXPECT_EQ(SNAP::existing(), snap);
    EXPECT_TRUE(snap->isVisible());
}
