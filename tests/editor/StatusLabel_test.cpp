// The drawn status line: its caption texts for transmitted and received parameter changes, and
// what it draws before and after it has a picture.
#include "controls/Back_Module.h"
#include "editor/StatusLabel.h"
#include "core/model/QlbVirCont.h"
#include "core/model/Ver_2_Module.h"
#include "support/PressCountingWidget.h"

#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class StatusLabelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Back_Module::SetEditBack();
        if (!Ver_2_Module::ParV[0])
            Ver_2_Module::Load_X6_Parameters();
        // A program NRPN that belongs to a parameter, and one in range that belongs to none.
        for (qint64 n = 1; n < 1024; ++n) {
            const qint64 index = Ver_2_Module::PampAt(n);
            if (index > 0 && mapped < 0)
                mapped = n;
            if (index == 0 && unmapped < 0)
                unmapped = n;
        }
        ASSERT_GT(mapped, 0);
        ASSERT_GT(unmapped, 0);
    }

    static QString caption(qint64 index) { return Ver_2_Module::ParV[size_t(index)]->Caption; }

    qint64 mapped = -1;
    qint64 unmapped = -1;
};

} // namespace

TEST_F(StatusLabelTest, CaptionTexts)
{
    const qint64 index = Ver_2_Module::PampAt(mapped);
    struct Case
    {
        bool received;
        qint64 nrpn;
        qint64 value;
        QString first;
        QString second;
    };
    const QString num = QString::number(mapped);
    const QString unum = QString::number(unmapped);
    const Case cases[] = {
        {false, mapped, 5, QStringLiteral("Trn PAR:%1 - NRPN: %2 Val: 5").arg(index).arg(mapped), caption(index)},
        {false, unmapped, 1, QStringLiteral("Trn PAR:0 - NRPN: %1 Val: 1").arg(unmapped), caption(0)},
        {false, 1024, 7, QStringLiteral("Trn  NRPN: 1024 Val: 7"), {}},
        {false, 0, -3, QStringLiteral("Trn PAR:0 - NRPN: 0 Val: -3"), caption(0)},
        {false, -5, 2, QStringLiteral("Trn PAR: ??? - NRPN: -5 Val: 2"), {}},
        {true, mapped, 9, QStringLiteral("Rec PAR:%1 - NRPN: %2 Val: 9").arg(index).arg(mapped), caption(index)},
        {true, 0, 4, QStringLiteral("Rec PAR:0 - NRPN: 0 Val: 4"), caption(0)},
        {true, unmapped, 3, QStringLiteral("Rec PAR: ??? - NRPN: %1 Val: 3").arg(unmapped), {}},
        {true, 1024, 6, QStringLiteral("Rec MAIN PAR:0 - NRPN: 1024 Val: 6"), {}},
        {true, 4098, 16, QStringLiteral("Rec MAIN PAR:3074 - NRPN: 4098 Val: 16"), {}},
        {true, -1, -1, QStringLiteral("Rec PAR: ??? - NRPN: -1 Val: -1"), {}},
        {true, 999999, 1, QStringLiteral("Rec MAIN PAR:998975 - NRPN: 999999 Val: 1"), {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.first.toStdString());
        const StatusLabel::Lines lines =
            c.received ? StatusLabel::ReceivedLines(c.nrpn, c.value) : StatusLabel::TransmittedLines(c.nrpn, c.value);
        EXPECT_EQ(lines.first, c.first);
        EXPECT_EQ(lines.second, c.second);
    }
}

TEST_F(StatusLabelTest, DrawsNothingBeforeItIsInitialised)
{
    StatusLabel label;
    label.resize(200, 30);
    label.Caption(QStringLiteral("text"));
    label.CaptionREC(-7, 1); // a negative number indexes nothing
    label.CaptionTRN(5000, 1);
    EXPECT_TRUE(label.PPP.isNull());
    EXPECT_EQ(label.xCaption, QStringLiteral("Trn  NRPN: 5000 Val: 1"));
    label.grab(); // paints without a picture
}

TEST_F(StatusLabelTest, PlainAndTwoLineDrawing)
{
    StatusLabel label;
    label.resize(120, 30);
    label.InitializeMe(QStringLiteral("Ready"), QStringLiteral("Courier"), 12, QColor(0xFF, 0, 0), true, 2,
                       QColor(0, 0, 0xFF));
    EXPECT_EQ(label.PPP.size(), QSize(120, 30));
    EXPECT_EQ(label.xCaption, QStringLiteral("Ready"));
    EXPECT_EQ(label.PPP.pixelColor(110, 28), QColor(0, 0, 0xFF)); // the background fill

    label.Caption(QString());
    for (int x = 0; x < 120; x += 7)
        EXPECT_EQ(label.PPP.pixelColor(x, 10), QColor(0, 0, 0xFF)) << x;

    label.CaptionREC(1024, 1);
    EXPECT_EQ(label.FontSize, 16); // stays for later plain captions
    EXPECT_NE(label.PPP.pixelColor(110, 28), QColor(0, 0, 0xFF)); // the panel texture now

    // A larger label keeps its picture's size.
    label.setBounds(0, 0, 300, 40);
    EXPECT_EQ(label.PPP.size(), QSize(120, 30));
    EXPECT_EQ(label.size(), QSize(300, 40));
}

// A click on the status line stays there: the panel it sits on sees neither press nor release.
TEST_F(StatusLabelTest, AClickGoesNoFurther)
{
    PressCountingWidget panel;
    panel.resize(200, 60);
    auto *label = new StatusLabel(&panel);
    label->setGeometry(10, 10, 120, 30);
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseClick(&panel, Qt::LeftButton, {}, QPoint(150, 50));
    EXPECT_EQ(panel.presses, 1);
    EXPECT_EQ(panel.releases, 1);
}
