// The one-instance scaffolding of the windows: making once, opening, bringing to front, and a
// destroyed window never reached again.
#include <QCoreApplication>
#include <QWidget>
#include <gtest/gtest.h>

#include "controls/SingleWindow.h"
#include "core/app/Session.h"
#include "support/SessionPerTest.h"

#include <QPointer>

namespace {

// Made only through its SingleWindow, as the program's windows are.
class HiddenWhenMade : public QWidget, public SingleWindow<HiddenWhenMade>
{
private:
    friend SingleWindow;
    HiddenWhenMade() = default;
};

class ShownWhenMade : public QWidget, public SingleWindow<ShownWhenMade, WhenMade::Shown>
{
private:
    friend SingleWindow;
    ShownWhenMade() = default;
};

// A window that names itself the one while it is built and forgets itself in its destructor,
// before its children go (their code may still ask for it).
class SelfHeld : public QWidget, public SingleWindow<SelfHeld>
{
public:
    // Notes what existing() gives while the window is built and while its child goes.
    SelfHeld(SelfHeld **seenWhileBuilt, SelfHeld **seenByChildGoing)
    {
        adopt(this);
        *seenWhileBuilt = existing();
        auto *child = new QObject(this);
        QObject::connect(child, &QObject::destroyed, [seenByChildGoing] { *seenByChildGoing = existing(); });
    }
    ~SelfHeld() override { forget(this); }
};

template <typename T>
void destroyTheOne()
{
    delete T::existing();
    ASSERT_EQ(T::existing(), nullptr);
}

class SingleWindowTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        destroyTheOne<HiddenWhenMade>();
        destroyTheOne<ShownWhenMade>();
        destroyTheOne<SelfHeld>();
    }
};

} // namespace

TEST_F(SingleWindowTest, InstanceMakesOneWindowAndDestroyingItLeavesNoPointer)
{
    EXPECT_EQ(HiddenWhenMade::existing(), nullptr);
    HiddenWhenMade *first = HiddenWhenMade::instance();
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->isVisible());
    EXPECT_EQ(HiddenWhenMade::instance(), first);
    EXPECT_EQ(HiddenWhenMade::existing(), first);

    delete first;
    EXPECT_EQ(HiddenWhenMade::existing(), nullptr);
    EXPECT_NE(HiddenWhenMade::instance(), nullptr);
}

TEST_F(SingleWindowTest, AShownWindowIsShownWhenMadeAndNotShownAgainAfterAHide)
{
    ShownWhenMade *window = ShownWhenMade::instance();
    EXPECT_TRUE(window->isVisible());
    window->hide();
    EXPECT_EQ(ShownWhenMade::instance(), window);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(SingleWindowTest, OpeningMakesShowsAndRaisesAndReopeningKeepsTheWindow)
{
    HiddenWhenMade *window = HiddenWhenMade::openWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    window->hide();
    EXPECT_EQ(HiddenWhenMade::openWindow(), window);
    EXPECT_TRUE(window->isVisible());
}

TEST_F(SingleWindowTest, AWindowClosedForDeletionIsForgottenOnceDeleted)
{
    HiddenWhenMade *window = HiddenWhenMade::openWindow();
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->close();
    // Deletion waits for the event loop; then nothing points at the window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(HiddenWhenMade::existing(), nullptr);
}

TEST_F(SingleWindowTest, AWindowHeldFromItsMakingIsGoneBeforeItsChildren)
{
    SelfHeld *seenWhileBuilt = nullptr;
    SelfHeld *seenByChildGoing = nullptr;
    auto *window = new SelfHeld(&seenWhileBuilt, &seenByChildGoing);
    seenByChildGoing = window;
    EXPECT_EQ(seenWhileBuilt, window);
    EXPECT_EQ(SelfHeld::existing(), window);
    delete window;
    EXPECT_EQ(seenByChildGoing, nullptr);
    EXPECT_EQ(SelfHeld::existing(), nullptr);
}

// The session in use holds the windows: a fresh one has none yet and makes its own, the one
// before it finds its window again afterwards, and a window that outlives its session forgets
// itself without reaching the session gone.
TEST_F(SingleWindowTest, EachSessionHasItsOwnWindowAndOneOutlivingItsSessionGoesSafely)
{
    HiddenWhenMade *earlier = HiddenWhenMade::instance();
    SelfHeld *outliving = nullptr;
    SelfHeld *seenWhileBuilt = nullptr;
    SelfHeld *seenByChildGoing = nullptr;
    {
        SessionScope fresh;
        EXPECT_EQ(HiddenWhenMade::existing(), nullptr);
        HiddenWhenMade *own = HiddenWhenMade::instance();
        EXPECT_NE(own, earlier);
        delete own;
        outliving = new SelfHeld(&seenWhileBuilt, &seenByChildGoing);
        EXPECT_EQ(SelfHeld::existing(), outliving);
    }
    EXPECT_EQ(HiddenWhenMade::existing(), earlier);
    EXPECT_EQ(SelfHeld::existing(), nullptr);
    delete outliving;
    EXPECT_EQ(HiddenWhenMade::existing(), earlier);
}

// A test's windows go as it ends, so none of them is shown in, or answers, the next test.
TEST_F(SingleWindowTest, TheWindowsATestLeavesAreDeletedAsItEnds)
{
    const ::testing::TestInfo &info = *::testing::UnitTest::GetInstance()->current_test_info();
    SessionPerTest perTest;
    perTest.OnTestStart(info);
    QPointer<HiddenWhenMade> hidden = HiddenWhenMade::openWindow();
    QPointer<ShownWhenMade> shown = ShownWhenMade::instance();
    perTest.OnTestEnd(info);
    EXPECT_TRUE(hidden.isNull());
    EXPECT_TRUE(shown.isNull());
    EXPECT_EQ(HiddenWhenMade::existing(), nullptr);
}
