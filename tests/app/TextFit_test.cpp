// Every text of the dialogs fits its box: the Snapshots window with the longest names and
// categories, the Rename window, Preferences and the question box.
#include "SnapshotsFixture.h"
#include "core/app/Session.h"
#include "support/TextFit.h"

#include "controls/MesQ.h"
#include "app/PrefWin.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

using DialogTexts = SnapshotsFixture;

// Puts each overflow report on its own line, so a failed expectation prints every text that does
// not fit as a separate line.
QString joined(const QStringList &lines)
{
    return lines.join(QLatin1Char('\n'));
}

} // namespace

TEST_F(DialogTexts, SnapshotsWindowWithEveryCategory)
{
    // One snapshot per category, each with a name of the full 20 letters.
    for (int category = 0; category < 26; ++category)
        QSnapShots::AddSnapShot(namedProgram(QStringLiteral("Analog Brass Section"), category, category));
    // The test waits until the window is exposed before it measures, so the texts are checked in
    // the window as shown.
    SNAP::showSnapshots();
    SNAP &w = *SNAP::existing();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // The status label gets a long message so that its text is measured along with the rows.
    w.Stat()->setText(QStringLiteral("Not sent: no MIDI output"));
    // The counter is reset so the lower bound below counts only the texts of this window.
    TextFit::checkedTexts = 0;
    const QStringList found = TextFit::overflowsUnder(&w);
    // Three texts for each of the 26 snapshots plus four others: 26 * 3 + 4 = 82.
    EXPECT_GE(TextFit::checkedTexts, 26 * 3 + 4);
    EXPECT_TRUE(found.isEmpty()) << qPrintable(joined(found));
}

TEST_F(DialogTexts, RenameWindowWithEveryCategory)
{
    for (int category = 0; category < 26; ++category) {
        SCOPED_TRACE(category);
        QSnapShots::AddSnapShot(namedProgram(QStringLiteral("Analog Brass Section"), category, category));
        renwin *w = renwin::instance();
        // Each pass adds one snapshot and renames the newest, whose index is SnapPrgCount - 1. On
        // the first pass the count is 1, so the index is 0.
        w->Set_Rename(session().snapshots.SnapPrg.back(), 0, session().snapshots.SnapPrgCount - 1, QStringLiteral("SN"));
        TextFit::checkedTexts = 0;
        const QStringList found = TextFit::overflowsUnder(w);
        EXPECT_GE(TextFit::checkedTexts, 4); // the two labels and the two buttons
        EXPECT_TRUE(found.isEmpty()) << qPrintable(joined(found));
        delete w;
    }
}

TEST_F(DialogTexts, PreferencesWindow)
{
    PrefWin *w = PrefWin::showPreferences();
    ASSERT_NE(w, nullptr);
    TextFit::checkedTexts = 0;
    const QStringList found = TextFit::overflowsUnder(w);
    EXPECT_GT(TextFit::checkedTexts, 5);
    EXPECT_TRUE(found.isEmpty()) << qPrintable(joined(found));
    w->close();
}

TEST_F(DialogTexts, QuestionBoxWithEveryButton)
{
    QStringList found;
    // The hook runs while the box is open. It measures the box's texts, then clicks cmdOK(1),
    // which gives the answer the expectation below requires to be Answer::OK.
    ZZZZZ::setMOKBoxHook([&](MesQ &box) {
        TextFit::checkedTexts = 0;
        found = TextFit::overflowsUnder(&box);
        EXPECT_GE(TextFit::checkedTexts, 4);
        box.cmdOK(1)->click();
    });
    EXPECT_EQ(ZZZZZ::MOKBox(QStringLiteral("Would you like to save changes to the library?"), true, true, true),
              ZZZZZ::Answer::OK);
    // Clearing the hook keeps it from intercepting question boxes opened later.
    ZZZZZ::setMOKBoxHook({});
    // found was filled by reference inside the hook, so it is only checked once MOKBox has
    // returned.
    EXPECT_TRUE(found.isEmpty()) << qPrintable(joined(found));
}
