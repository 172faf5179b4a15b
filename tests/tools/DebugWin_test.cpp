/*
 * Tests two developer windows. DebugWin is a log window; its print calls write text, and the
 * traffic calls also fill DebStr, which its copy button puts on the clipboard. DebCompB is a
 * compare window whose two lists take byte blocks in turn, naming and selecting the bytes that
 * differ. Each fixture deletes any existing window before and after a test, and closing either
 * window deletes it.
 */
#include "tools/DebCompB.h"
#include "tools/DebugWin.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

class DebugLog : public ::testing::Test
{
protected:
    void SetUp() override { delete DebugWin::existing(); }
    void TearDown() override { delete DebugWin::existing(); }
    // Reads the log's whole text area as plain text.
    static QString text() { return DebugWin::instance()->Text1()->toPlainText(); }
};

TEST_F(DebugLog, TheLoggingOperations)
{
    DebugWin *w = DebugWin::instance();
    EXPECT_EQ(DebugWin::existing(), w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Debug"));
    EXPECT_EQ(w->size(), QSize(491, 300));
    EXPECT_EQ(w->maximumWidth(), 491);

    struct Case
    {
        const char *what;
        std::function<void(DebugWin &)> call;
        QString text;
    };
    // Bytes print as a count in brackets, then each byte in upper-case hex without leading zeros
    // and a trailing space, then CR LF: 01 prints as "1 ".
    const Case cases[] = {
        {"PrintX of nothing", [](DebugWin &d) { d.PrintX(QByteArray()); }, QStringLiteral("(0) \r\n")},
        {"PrintX", [](DebugWin &d) { d.PrintX(hex("f0012f06f7")); }, QStringLiteral("(5) F0 1 2F 6 F7 \r\n")},
        {"PrintS then PrintIL 3 and 4",
         [](DebugWin &d) {
             d.PrintS(QStringLiteral("abc"));
             d.PrintIL(3);
             d.PrintIL(4);
         },
         QStringLiteral("abc\n 3 4")},
        {"PrintXL 2 of 10", [](DebugWin &d) { d.PrintXL(hex("0a0b0c0d0e0f10111213"), 2); }, QStringLiteral("(10) A B \r\n")},
        {"PrintXL past the end lists what is there", [](DebugWin &d) { d.PrintXL(hex("0102"), 5); },
         QStringLiteral("(2) 1 2 \r\n")},
        {"PrintC", [](DebugWin &d) { d.PrintC(10, 0, 255); }, QStringLiteral("A 0 FF\n")},
        {"PrintI", [](DebugWin &d) { d.PrintI(-12); }, QStringLiteral("-12\n")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared before each case, so every case's text stands alone.
        w->ClearD();
        c.call(*w);
        // The text area keeps CR LF as a line break of its own.
        EXPECT_EQ(text().replace(QStringLiteral("\r"), QString()), QString(c.text).replace(QStringLiteral("\r"), QString()));
        // None of these calls adds to DebStr, the traffic text that copy takes.
        EXPECT_TRUE(w->DebStr().isEmpty());
    }
    // The title shows the last PrintI value of the cases.
    EXPECT_EQ(w->windowTitle(), QStringLiteral("-12"));
}

TEST_F(DebugLog, TrafficReplacesTheTextAndCopyTakesOnlyTheTraffic)
{
    DebugWin *w = DebugWin::instance();
    w->Print(QStringLiteral("one"));
    w->Print(QStringLiteral("two"));
    // Print text is not traffic: with DebStr still empty, the copy leaves the clipboard empty.
    w->BevelButton1_Action();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString());
    // PrintXR marks a message "REC " and replaces the text area's contents with it; the title
    // keeps the last Print text.
    w->PrintXR(hex("f0012f06f7"));
    EXPECT_EQ(w->DebStr(), QByteArray("REC (5) F0 1 2F 6 F7 \r\n"));
    EXPECT_EQ(text().remove(QLatin1Char('\r')), QStringLiteral("REC (5) F0 1 2F 6 F7 \n"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("two"));
    w->PrintS(QStringLiteral("not traffic"));
    w->PrintXS(hex("f7"));
    w->BevelButton1_Action();
    // The PrintS text in between is left out; PrintXS lines are marked "TRN ".
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("REC (5) F0 1 2F 6 F7 \r\nTRN (1) F7 \r\n"));
    // Clear empties both.
    w->BevelButton2_Action();
    EXPECT_TRUE(text().isEmpty());
    EXPECT_TRUE(w->DebStr().isEmpty());
    w->BevelButton1_Action();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString());
    // Taller: the text area grows with it.
    w->resize(400, 500);
    // The text area keeps 20 px less than the window's height: 500 gives 480.
    EXPECT_EQ(w->Text1()->height(), 480);
    // Closing deletes the window.
    const QPointer<DebugWin> kept(w);
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(kept.isNull());
    EXPECT_EQ(DebugWin::existing(), nullptr);
}

class BlockCompare : public ::testing::Test
{
protected:
    void SetUp() override { delete DebCompB::existing(); }
    void TearDown() override { delete DebCompB::existing(); }
    static QStringList rows(int list)
    {
        QStringList out;
        for (int i = 0; i < DebCompB::instance()->ListB(list)->count(); ++i)
            out << DebCompB::instance()->ListB(list)->item(i)->text();
        return out;
    }
};

TEST_F(BlockCompare, LoadsAlternateAndDifferencesAreNamed)
{
    DebCompB *w = DebCompB::instance();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Zone deb "));
    EXPECT_EQ(w->stat()->text(), QStringLiteral("Untitled"));
    // Blocks go to the left list (0) and the right list (1) in turn; trig 1 means the next block
    // goes right. Each row is the index in five digits, " =  ", then the byte in decimal.
    w->CompareMEM(QByteArray("\x01\x02\x03", 3));
    EXPECT_EQ(rows(0), (QStringList{"00000 =  1", "00001 =  2", "00002 =  3"}));
    EXPECT_EQ(w->trig(), 1);
    EXPECT_EQ(w->stat()->text(), QString());

    QByteArray a(2048, '\0');
    for (int i = 0; i < a.size(); ++i)
        a[i] = char(i % 256);
    QByteArray b = a;
    b[3] = char(99);
    b[17] = char(200);
    w->CompareMEM(a);
    EXPECT_EQ(rows(1).size(), 2048);
    EXPECT_EQ(rows(1).at(7), QStringLiteral("00007 =  7"));
    // 2047 % 256 = 255.
    EXPECT_EQ(rows(1).at(2047), QStringLiteral("02047 =  255"));
    w->CompareMEM(b); // the left list again, compared with a
    // Differences are listed by index with a space before each; both lists select row 17, the last
    // of them.
    EXPECT_EQ(w->stat()->text(), QStringLiteral(" 3 17"));
    EXPECT_EQ(w->ListB(0)->currentRow(), 17);
    EXPECT_EQ(w->ListB(1)->currentRow(), 17);

    // A shorter block on the other side is never read past its end.
    w->CompareMEM(QByteArray(5, '\0')); // right: compared with b over 5 bytes
    // Only the shorter length is compared: b against five zero bytes differs at 1, 2, 3 (99) and
    // 4, while b[0] is 0 too.
    EXPECT_EQ(w->stat()->text(), QStringLiteral(" 1 2 3 4"));
    w->CompareMEM(b); // left: 2048 bytes against 5
    EXPECT_EQ(w->stat()->text(), QStringLiteral(" 1 2 3 4"));

    // Only the low byte of each value is listed: 256 gives 0 and 300 gives 44. The block goes
    // right, since the last one went left.
    w->CompareINT({0, 255, 256, 300});
    EXPECT_EQ(rows(1), (QStringList{"00000 =  0", "00001 =  255", "00002 =  0", "00003 =  44"}));
}

TEST_F(BlockCompare, TheScrollBarMovesOneSelectionThroughBothLists)
{
    DebCompB *w = DebCompB::instance();
    w->CompareMEM(QByteArray(10, '\0'));
    w->CompareMEM(QByteArray(4, '\0'));
    // After a click on the bar its maximum is 9, the last row of the 10-row left list.
    QTest::mousePress(w->ScrollBar1(), Qt::LeftButton, {}, QPoint(8, 50));
    QTest::mouseRelease(w->ScrollBar1(), Qt::LeftButton, {}, QPoint(8, 50));
    EXPECT_EQ(w->ScrollBar1()->maximum(), 9);
    w->ScrollBar1()->setValue(2);
    EXPECT_EQ(w->ListB(0)->currentRow(), 2);
    EXPECT_EQ(w->ListB(1)->currentRow(), 2);
    // Past the end of the right list: nothing selected there.
    w->ScrollBar1()->setValue(7);
    EXPECT_EQ(w->ListB(0)->currentRow(), 7);
    EXPECT_TRUE(w->ListB(1)->selectedItems().isEmpty());
    // Closing starts over in the left list.
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(DebCompB::existing(), nullptr);
    // A new window starts again with the left list, and its right list stays empty.
    DebCompB::instance()->CompareMEM(QByteArray(1, '\x05'));
    EXPECT_EQ(rows(0), QStringList{"00000 =  5"});
    EXPECT_TRUE(rows(1).isEmpty());
}

} // namespace
