// The category box: the highlight of the current category, its texts, clicks on either area,
// the hover colour and drags.
#include <gtest/gtest.h>

#include "core/app/ProgramDragItem.h"
#include "library/CatBox_Class.h"

#include <QDragEnterEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QTest>

namespace {

// Fake owner: it reports category 3 as current and a fixed background colour, captions each box
// "Cat <index>", and returns a count text that tests can change. Every click, popup and notice is
// appended to events, so a test can compare both which callbacks ran and their order.
class CatBoxOwner : public CatBox_Class::Owner
{
public:
    qint64 current = 3;
    QStringList events;
    QString count = QStringLiteral("(7)");
    qint64 getCurCat(CatBox_Class &) override { return current; }
    QColor getBackColor(CatBox_Class &) override { return QColor::fromRgb(0x282828); }
    QString GetCaption(CatBox_Class &box) override { return QStringLiteral("Cat %1").arg(box.index()); }
    QString getNumOfItems(CatBox_Class &) override { return count; }
    void Notify(CatBox_Class &, const QString &text) override { events << QStringLiteral("Notify:") + text; }
    void MouseDown_Name(CatBox_Class &) override { events << QStringLiteral("MouseDown_Name"); }
    void MouseDown_NUM(CatBox_Class &) override { events << QStringLiteral("MouseDown_NUM"); }
    void PopUp_Name(CatBox_Class &, int, int) override { events << QStringLiteral("PopUp_Name"); }
    void PopUp_Num(CatBox_Class &, int, int) override { events << QStringLiteral("PopUp_Num"); }
};

// Redraws the label before reading, so the pixel reflects the owner's current answers. The alpha
// byte is masked off so only RGB is compared.
QRgb at(CatBox_Class &box, int x, int y)
{
    box.DrawLab();
    return box.BackG.pixel(x, y) & 0xFFFFFF;
}

// Boxes 2 and 4 sit on either side of the current category 3. Only box 3 changes the name-area
// pixel (100,18) and the corner (0,0). The count-area pixel (171,1) takes the owner's background
// colour in every box.
TEST(CatBoxTest, OnlyTheCurrentCategoryIsHighlighted)
{
    CatBoxOwner owner;
    for (int i : {2, 3, 4}) {
        CatBox_Class box(i);
        box.setOwner(&owner);
        EXPECT_EQ(box.width(), 210);
        EXPECT_EQ(at(box, 100, 18), i == 3 ? 0x0078D7u : 0x000000u) << i;
        EXPECT_EQ(at(box, 0, 0), i == 3 ? 0x000000u : 0x2C2C2Cu) << i;
        EXPECT_EQ(at(box, 171, 1), 0x282828u);
    }
}

// Scans the count area (columns 170-209, rows 0-19) for pixels that are not the owner's
// background. It checks that the text's bounding columns leave roughly equal margins, for both a
// one-character and a three-character count.
TEST(CatBoxTest, TheCountIsCentredInItsBox)
{
    CatBoxOwner owner;
    CatBox_Class box(1);
    box.setOwner(&owner);
    for (const QString &count : {QStringLiteral("-"), QStringLiteral("(7)")}) {
        owner.count = count;
        box.DrawLab();
        // Starting left past the area and right before it makes the ASSERT_GE below fail when no
        // text pixel is found.
        int left = 210;
        int right = -1;
        for (int x = 170; x < 210; ++x)
            for (int y = 0; y < 20; ++y)
                if ((box.BackG.pixel(x, y) & 0xFFFFFF) != 0x282828u) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        ASSERT_GE(right, left) << count.toStdString();
        // Left margin is left-170 and right margin is 209-right. For example, text covering
        // 180..197 gives 10 and 12, a difference of 2, which passes.
        EXPECT_LE(std::abs((left - 170) - (209 - right)), 3) << count.toStdString();
    }
}

// Column 169 is the last of the name area and 170 the first of the count area. A press on the name
// fires the name handler and then the count handler, while a press on the count fires only the
// count handler. The right button follows the same pattern with the popups.
TEST(CatBoxTest, ClicksOnEitherArea)
{
    CatBoxOwner owner;
    CatBox_Class box(5);
    box.setOwner(&owner);
    struct Case
    {
        Qt::MouseButton button;
        int x;
        QStringList events;
    };
    const QList<Case> cases{
        {Qt::LeftButton, 169, {"MouseDown_Name", "MouseDown_NUM"}},
        {Qt::LeftButton, 170, {"MouseDown_NUM"}},
        {Qt::RightButton, 169, {"PopUp_Name", "PopUp_Num"}},
        {Qt::RightButton, 170, {"PopUp_Num"}},
    };
    for (const Case &c : cases) {
        owner.events.clear();
        QTest::mousePress(&box, c.button, {}, QPoint(c.x, 10));
        EXPECT_EQ(owner.events, c.events) << c.x;
    }
}

// Entering changes the text colour and leaving restores white, sending a notice with empty text.
// Entering alone sends no notice.
TEST(CatBoxTest, HoverColourAndDragNotices)
{
    CatBoxOwner owner;
    CatBox_Class box(5);
    box.setOwner(&owner);
    QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), QPointF(10, 10));
    QCoreApplication::sendEvent(&box, &enter);
    EXPECT_EQ(box.textcolor.rgb() & 0xFFFFFF, 0xFFE9D2u);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&box, &leave);
    EXPECT_EQ(box.textcolor.rgb() & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(owner.events, QStringList{QStringLiteral("Notify:")});

    owner.events.clear();
    QMimeData data;
    // A drag entry is only tested with data written as a program drag item.
    ProgramDragItem::write(data, {QStringLiteral("drag lib  prg"), ProgramDragItem::thisRun(), 1});
    QDragEnterEvent dragEnter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&box, &dragEnter);
    EXPECT_TRUE(dragEnter.isAccepted());
    QDragLeaveEvent dragLeave;
    QCoreApplication::sendEvent(&box, &dragLeave);
    // The drag entry notifies "Drag to " and the drag leave clears the notice, in that order.
    EXPECT_EQ(owner.events, (QStringList{QStringLiteral("Notify:Drag to "), QStringLiteral("Notify:")}));
}

} // namespace
