/*
 * Tests the preferences window against two stored choices in Prefer_Module::Pref_Control(): index
 * 0 holds the mouse-wheel direction shown in ECcom(0), and index 1 holds the knob motion shown in
 * ECcom(1). The fixture saves the whole array before each test, sets wheel 1 and knob 0, and
 * restores it afterwards, so no test sees another's values. The tests cover the fixed layout,
 * Event_Activate showing stored values without writing them, item choices and exactly typed item
 * texts storing values, and a single window whose choices outlive it.
 */
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include "Screenshots.h"
#include "app/PrefWin.h"
#include "core/app/Prefer_Module.h"

namespace {

class PrefWinTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_saved = Prefer_Module::Pref_Control();
        Prefer_Module::Pref_Control()[0] = 1;
        Prefer_Module::Pref_Control()[1] = 0;
    }
    void TearDown() override
    {
        // A window still open is deleted, because showPreferences() would otherwise hand the next
        // test this one's window.
        if (PrefWin *w = PrefWin::instance())
            delete w;
        Prefer_Module::Pref_Control() = m_saved;
    }

    std::array<qint64, 21> m_saved{};
};

TEST_F(PrefWinTest, LayoutTextsAndItems)
{
    PrefWin *w = PrefWin::showPreferences();
    EXPECT_EQ(w->windowTitle(), "Preferences");
    // Equal minimum and maximum sizes keep the window from being resized.
    EXPECT_EQ(w->minimumSize(), w->maximumSize());
    EXPECT_EQ(w->width(), 492);
    EXPECT_FALSE(w->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(w->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(w->windowFlags() & Qt::WindowCloseButtonHint);

    ASSERT_EQ(w->tabPanel()->count(), 1);
    EXPECT_EQ(w->tabPanel()->tabText(0), "Editor Controls");
    EXPECT_EQ(w->tabPanel()->size(), QSize(452, 269));
    EXPECT_EQ(w->ST(4)->text(), "Mouse wheel value adjustment:");
    EXPECT_EQ(w->ST(5)->text(), "Knob value adjustments");

    // Places in the window area below the menu bar.
    QWidget *area = w->tabPanel()->parentWidget();
    // The tab panel sits at x 20 and is 452 wide, which leaves 20 on each side of the 492-wide
    // area (20 + 452 + 20).
    EXPECT_EQ(area->size(), QSize(492, 311));
    EXPECT_EQ(w->tabPanel()->geometry(), QRect(20, 14, 452, 269));
    // Each control's origin is mapped into area coordinates, so nested controls compare against
    // area-relative rectangles.
    auto placeOf = [area](QWidget *c) { return QRect(c->mapTo(area, QPoint(0, 0)), c->size()); };
    EXPECT_EQ(placeOf(w->ST(4)), QRect(43, 79, 201, 20));
    EXPECT_EQ(placeOf(w->ECcom(0)), QRect(256, 79, 202, 20));
    EXPECT_EQ(placeOf(w->ST(5)), QRect(43, 111, 201, 20));
    EXPECT_EQ(placeOf(w->ECcom(1)), QRect(256, 111, 202, 20));

    const QStringList wheel = {"Scroll Down to Increase values", "Scroll Up to Increase values"};
    const QStringList knob = {"Circular motion", "Linear - vertical motion", "Linear -vertical/horizontal"};
    for (int i = 0; i < 2; ++i) {
        QStringList items;
        for (int k = 0; k < w->ECcom(i)->count(); ++k)
            items << w->ECcom(i)->itemText(k);
        EXPECT_EQ(items, i == 0 ? wheel : knob);
        EXPECT_TRUE(w->ECcom(i)->isEditable());
        EXPECT_EQ(w->ECcom(i)->completer(), nullptr);
    }
    QPushButton *ok = nullptr;
    for (QPushButton *b : w->findChildren<QPushButton *>())
        if (b->text() == "OK")
            ok = b;
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(placeOf(ok), QRect(361, 284, 80, 22));
    EXPECT_FALSE(ok->isDefault());
    EXPECT_TRUE(saveScreenshot(*w, QStringLiteral("preferences")));
}

TEST_F(PrefWinTest, ActivationShowsStoredValues)
{
    struct Case
    {
        qint64 wheel;
        qint64 knob;
        const char *wheelText;
        const char *knobText;
    };
    // Only wheel 1 shows "Scroll Down"; -1, 0 and 5 all show "Scroll Up". Knob values 0 to 2 pick
    // items by index, and the out-of-range 9 leaves the text empty.
    const Case cases[] = {
        {1, 0, "Scroll Down to Increase values", "Circular motion"},
        {-1, 2, "Scroll Up to Increase values", "Linear -vertical/horizontal"},
        {0, 1, "Scroll Up to Increase values", "Linear - vertical motion"},
        {5, 9, "Scroll Up to Increase values", ""},
    };
    PrefWin *w = PrefWin::showPreferences();
    for (const Case &c : cases) {
        Prefer_Module::Pref_Control()[0] = c.wheel;
        Prefer_Module::Pref_Control()[1] = c.knob;
        w->Event_Activate();
        EXPECT_EQ(w->ECcom(0)->currentText(), c.wheelText);
        EXPECT_EQ(w->ECcom(1)->currentText(), c.knobText);
        // Showing the values changes none of them.
        EXPECT_EQ(Prefer_Module::Pref_Control()[0], c.wheel);
        EXPECT_EQ(Prefer_Module::Pref_Control()[1], c.knob);
    }
}

TEST_F(PrefWinTest, ChoicesStoreTheirValues)
{
    Prefer_Module::Pref_Control()[0] = 0;
    PrefWin *w = PrefWin::showPreferences();
    w->Event_Activate();
    // A stored 0 shows as "Scroll Up", yet choosing that item below stores -1, so 0 can be shown
    // but is never written back.
    EXPECT_EQ(w->ECcom(0)->currentText(), "Scroll Up to Increase values");

    w->ECcom(0)->setCurrentIndex(0);
    EXPECT_EQ(Prefer_Module::Pref_Control()[0], 1);
    w->ECcom(0)->setCurrentIndex(1);
    EXPECT_EQ(Prefer_Module::Pref_Control()[0], -1);
    w->ECcom(1)->setCurrentIndex(2);
    EXPECT_EQ(Prefer_Module::Pref_Control()[1], 2);
    w->ECcom(1)->setCurrentIndex(1);
    EXPECT_EQ(Prefer_Module::Pref_Control()[1], 1);
}

TEST_F(PrefWinTest, TypedTextChangesValueOnlyWhenItMatchesAnItem)
{
    PrefWin *w = PrefWin::showPreferences();
    Prefer_Module::Pref_Control()[1] = 1;
    w->Event_Activate();
    QLineEdit *edit = w->ECcom(1)->lineEdit();
    edit->clear();
    // "Circular" alone matches no item, so the value stays 1; adding " motion" matches item 0 and
    // stores 0. The extra "x" and Return change nothing, and a count still at 3 shows that Return
    // added no item.
    QTest::keyClicks(edit, QStringLiteral("Circular"));
    EXPECT_EQ(Prefer_Module::Pref_Control()[1], 1);
    QTest::keyClicks(edit, QStringLiteral(" motion"));
    EXPECT_EQ(Prefer_Module::Pref_Control()[1], 0);
    QTest::keyClicks(edit, QStringLiteral("x"));
    EXPECT_EQ(Prefer_Module::Pref_Control()[1], 0);
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(Prefer_Module::Pref_Control()[1], 0);
    EXPECT_EQ(w->ECcom(1)->count(), 3);
}

TEST_F(PrefWinTest, OneWindowAndClosingKeepsChoices)
{
    PrefWin *first = PrefWin::showPreferences();
    EXPECT_EQ(PrefWin::showPreferences(), first);
    first->ECcom(0)->setCurrentIndex(1);
    first->ECcom(1)->setCurrentIndex(2);
    first->close(); // the close box and OK both close and destroy it
    // close() only schedules the deletion; running the posted DeferredDelete events carries it
    // out, so instance() can be checked for null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(PrefWin::instance(), nullptr);
    EXPECT_EQ(Prefer_Module::Pref_Control()[0], -1);
    EXPECT_EQ(Prefer_Module::Pref_Control()[1], 2);

    PrefWin *second = PrefWin::showPreferences();
    // The new window shows the first one's stored indices 1 and 2, so the choices live in
    // Pref_Control rather than in the window.
    second->Event_Activate();
    EXPECT_EQ(second->ECcom(0)->currentIndex(), 1);
    EXPECT_EQ(second->ECcom(1)->currentIndex(), 2);
    for (QPushButton *b : second->findChildren<QPushButton *>())
        if (b->text() == "OK")
            b->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(PrefWin::instance(), nullptr);
}

} // namespace
