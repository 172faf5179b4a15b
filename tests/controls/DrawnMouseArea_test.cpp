// The mouse routing shared by the drawn controls: which press keeps the drag and release, where
// an untaken press goes, and the wheel's sign.
#include <gtest/gtest.h>

#include "controls/DrawnMouseArea.h"
#include "support/PressCountingWidget.h"

#include <QStringList>
#include <QTest>
#include <QWheelEvent>

namespace {

// Records each callback as a line of text so a test can compare the whole call order; the two
// constructor flags choose whether a press is taken and whether an untaken press is still kept
// from the parent.
class Probe : public DrawnMouseArea
{
public:
    explicit Probe(bool takes, bool keepsEvery, QWidget *parent = nullptr)
        : DrawnMouseArea(parent), m_takes(takes)
    {
        setKeepsEveryPress(keepsEvery);
        // Tracking is on so that a move with no taken press reaches hoverAt, which the
        // untaken-press cases expect.
        setMouseTracking(true);
        resize(100, 100);
    }

    QStringList calls;

protected:
    bool pressAt(QPoint at, bool contextual) override
    {
        calls << QStringLiteral("press %1,%2%3").arg(at.x()).arg(at.y()).arg(contextual ? " ctx" : "");
        // The returned flag decides the routing: true turns the following move and release into
        // drag and up, false lets the move arrive as a hover.
        return m_takes;
    }
    void dragTo(QPoint at) override { calls << QStringLiteral("drag %1,%2").arg(at.x()).arg(at.y()); }
    void hoverAt(QPoint at) override { calls << QStringLiteral("hover %1,%2").arg(at.x()).arg(at.y()); }
    void releaseAt(QPoint at) override { calls << QStringLiteral("up %1,%2").arg(at.x()).arg(at.y()); }
    bool wheelAt(QPoint, int dx, int dy) override
    {
        calls << QStringLiteral("wheel %1,%2").arg(dx).arg(dy);
        // Accepting only vertical turns is why the two wheel events in the second test end with
        // different accepted states.
        return dy != 0;
    }

private:
    bool m_takes;
};

} // namespace

TEST(DrawnMouseArea, PressDragReleaseAndWhatReachesTheParent)
{
    struct Case {
        bool takes;
        bool keepsEvery;
        QStringList calls;
        int parentPresses;
        int parentReleases;
    };
    // Taken press: drag and up reach the probe and the parent sees nothing. Untaken press: the
    // move is a hover, no up is recorded, and the parent gets the press and release unless
    // keepsEvery holds them back.
    const QList<Case> cases = {
        {true, false, {"press 10,10", "drag 20,30", "up 20,30"}, 0, 0},
        {false, false, {"press 10,10", "hover 20,30"}, 1, 1},
        {false, true, {"press 10,10", "hover 20,30"}, 0, 0},
    };
    for (const Case &c : cases) {
        PressCountingWidget parent;
        parent.resize(200, 200);
        auto *probe = new Probe(c.takes, c.keepsEvery, &parent);
        parent.show();
        QTest::mousePress(probe, Qt::LeftButton, {}, QPoint(10, 10));
        QTest::mouseMove(probe, QPoint(20, 30));
        QTest::mouseRelease(probe, Qt::LeftButton, {}, QPoint(20, 30));
        EXPECT_EQ(probe->calls, c.calls) << c.takes << c.keepsEvery;
        EXPECT_EQ(parent.presses, c.parentPresses) << c.takes << c.keepsEvery;
        EXPECT_EQ(parent.releases, c.parentReleases) << c.takes << c.keepsEvery;
    }
}

TEST(DrawnMouseArea, RightClickIsContextualAndTheWheelCountsTowardTheUser)
{
    Probe probe(true, false);
    QTest::mousePress(&probe, Qt::RightButton, {}, QPoint(5, 6));
    QTest::mouseRelease(&probe, Qt::RightButton, {}, QPoint(5, 6));
    EXPECT_EQ(probe.calls, (QStringList{"press 5,6 ctx", "up 5,6"}));

    probe.calls.clear();
    // Qt's positive angle delta turns away from the user.
    QWheelEvent away(QPointF(5, 5), QPointF(5, 5), {}, QPoint(0, 120), Qt::NoButton, {}, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&probe, &away);
    EXPECT_TRUE(away.isAccepted());
    QWheelEvent sideways(QPointF(5, 5), QPointF(5, 5), {}, QPoint(120, 0), Qt::NoButton, {}, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&probe, &sideways);
    EXPECT_FALSE(sideways.isAccepted());
    // Both axes arrive negated: an angle delta of (0, 120) reaches wheelAt as 0, -120 and (120, 0)
    // as -120, 0; the first is accepted because dy is non-zero, the second is not.
    EXPECT_EQ(probe.calls, (QStringList{"wheel 0,-120", "wheel -120,0"}));
}
