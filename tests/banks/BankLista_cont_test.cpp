// The banks panel on its own: layout, headings, row pictures per view mode, the category
// pop-up and slot menu of a row, file drops and keys.
#include "BanksFixture.h"

#include "core/app/Session.h"
#include "support/FakeBankListHooks.h"
#include "banks/BankLista_cont.h"
#include "controls/ProgramRows.h"
#include "controls/SkinFonts.h"
#include "support/FakeFileServices.h"
#include "core/files/ZUZ_FileL_Module_Frames.h"
#include "core/midi/Ver2Sysex.h"
#include "support/TempFolders.h"

#include <QFile>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QTest>
#include <QUrl>

namespace {

class BanksPanel : public BanksFixture
{
protected:
    void SetUp() override
    {
        BanksFixture::SetUp();
        // The panel takes its timers from the manual clock, so the echo-window test can move time
        // by hand with advance() instead of waiting in real time.
        panel = std::make_unique<BankLista_cont>(nullptr, clock.timers());
        panel->resize(1910, 400);
        panel->show();
        // Grabbing pixels and clicking into the lists only give the expected results once the
        // panel is on screen and laid out at its 1910 by 400 size.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
    }

    void TearDown() override
    {
        // The panel is destroyed before the fixture tears down, so it goes while the store and
        // session it draws from still exist.
        panel.reset();
        BanksFixture::TearDown();
    }

    QImage grabPanel()
    {
        // The grab is converted to Format_RGB32 because every expected image in these tests is
        // built in that format, and the images are compared whole.
        return panel->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    ManualClock clock;
    std::unique_ptr<BankLista_cont> panel;
};

// The list height is the panel height less 24, but never under 20. For example, 400 gives 376, 45
// gives 21, and both 44 and 30 give 20. Each list stands 20 pixels down, at x = index times 240,
// and is 230 wide, which leaves a 10-pixel gap between lists.
TEST_F(BanksPanel, ListsStandSideBySideAndFollowThePanelHeight)
{
    struct Case
    {
        int panelHeight;
        int listHeight;
    };
    for (const Case c : {Case{400, 376}, Case{30, 20}, Case{44, 20}, Case{45, 21}}) {
        panel->resize(1910, c.panelHeight);
        EXPECT_EQ(panel->getGridH(), c.listHeight) << c.panelHeight;
        for (int i = 0; i < 8; ++i) {
            List_Box_Class *list = panel->PgGrid(i);
            ASSERT_NE(list, nullptr);
            EXPECT_EQ(list->geometry(), QRect(i * 240, 20, 230, c.listHeight)) << i << " at " << c.panelHeight;
            EXPECT_EQ(list->ListCount(), 128) << i;
        }
    }
    // Indices outside 0 to 7 give no list rather than a wrong one.
    EXPECT_EQ(panel->PgGrid(-1), nullptr);
    EXPECT_EQ(panel->PgGrid(8), nullptr);
    // A negative mode leaves the lists where they are.
    panel->PgGrid(3)->move(5, 5);
    panel->setGridMode(-1);
    EXPECT_EQ(panel->PgGrid(3)->pos(), QPoint(5, 5));
    // A mode of 0 or more puts the moved list back in its place: list 3 returns to 3 × 240 = 720.
    panel->setGridMode(5);
    EXPECT_EQ(panel->PgGrid(3)->pos(), QPoint(720, 20));
}

// slotName(b, p) is the fixture's name for each slot. Corners and the middle of every bank are
// checked against it.
TEST_F(BanksPanel, OpeningThePanelLeavesTheLoadedStoreAlone)
{
    // The store was filled before the panel was made (as the start-up fills it before the
    // main window opens): nothing of it is read again from the data files.
    for (int b = 0; b < 8; ++b)
        for (int p : {0, 64, 127})
            EXPECT_EQ(Declaration_Module::V2_PROG()[size_t(b)][size_t(p)].trimName(), QString::fromLatin1(slotName(b, p)));
}

TEST_F(BanksPanel, TheListsAnswerTheirIndexAsBankAndTheRowAsProgram)
{
    for (int i = 0; i < 8; ++i) {
        List_Box_Class *list = panel->PgGrid(i);
        for (int row : {0, 9, 127}) {
            // The bank comes from the list's index and not from the row, so the same row in two
            // lists gives two banks.
            EXPECT_EQ(list->get_BankNo(row), i);
            EXPECT_EQ(list->get_ProgNo(row), row);
        }
    }
}

TEST_F(BanksPanel, EachHeadingStandsFourPixelsRightOfItsList)
{
    const QImage shot = grabPanel();
    const QStringList headings = {"USER 1",    "USER 2",    "USER 3",    "USER 4",
                                  "FACTORY 1", "FACTORY 2", "FACTORY 3", "FACTORY 4"};
    // Each expected strip is the 230 by 20 top of one column. It is drawn with the same font,
    // colour and baseline (x 4, y 16) that the panel is expected to use.
    for (int i = 0; i < 8; ++i) {
        QImage expected(230, 20, QImage::Format_RGB32);
        expected.fill(QColor(0x20, 0x21, 0x24));
        QPainter g(&expected);
        g.setFont(SkinFonts::Font(QStringLiteral("System"), 14, true));
        g.setPen(QColor(0xD7, 0xD7, 0xD7));
        g.drawText(4, 16, headings[i]);
        g.end();
        EXPECT_EQ(shot.copy(i * 240, 0, 230, 20), expected) << qPrintable(headings[i]);
    }
    // The gap between two lists is the panel's background.
    EXPECT_EQ(shot.pixelColor(235, 200), QColor(0x20, 0x21, 0x24));
}

TEST_F(BanksPanel, RowsAreDrawnFromTheStoreInTheStyleOfTheViewMode)
{
    List_Box_Class *list = panel->PgGrid(5);
    // Row 3 is the selected one. Each case therefore draws row 3 with selection on and row 4 with
    // it off, through the row == 3 argument below.
    list->setListindex(3);
    using Draw = std::function<void(V2_program &, bool, int, QPainter &, const QRect &)>;
    struct Case
    {
        int mode;
        Draw draw;
    };
    const QList<Case> cases = {
        {0, [](V2_program &p, bool sel, int row, QPainter &g, const QRect &r) {
             // Mode 0 uses the expanded drawer, which takes an extra 24 that the other two modes
             // don't take. The 5 passed to every drawer is the list's bank.
             ProgramRows::ROW_DRAW_exp(p, sel, 5, row, g, r, 24);
         }},
        {1, [](V2_program &p, bool sel, int row, QPainter &g, const QRect &r) {
             ProgramRows::ROW_DRAW_nn(p, sel, 5, row, g, r);
         }},
        {2, [](V2_program &p, bool sel, int row, QPainter &g, const QRect &r) {
             ProgramRows::ROW_DRAW_ncat(p, sel, 5, row, g, r);
         }},
    };
    for (const Case &c : cases) {
        // The view mode is set through the library module and not on the list. The list's row
        // height has to follow it, so this also checks that the list is told about the change.
        NewLibrary_Module::Change_List_View_Mode(c.mode);
        EXPECT_EQ(list->RowHeight(), NewLibrary_Module::rowsHeightOfMode(c.mode));
        const QImage shot = list->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        for (int row : {3, 4}) {
            const QRect cell = list->visualRect(list->model()->index(row, 0));
            ASSERT_FALSE(cell.isEmpty());
            QImage expected(cell.size(), QImage::Format_RGB32);
            // Expected cells start black, as the viewport does, so only what the drawer paints
            // differs from the background.
            expected.fill(Qt::black);
            QPainter g(&expected);
            c.draw(Declaration_Module::V2_PROG()[5][size_t(row)], row == 3, row, g, QRect(QPoint(0, 0), cell.size()));
            g.end();
            EXPECT_EQ(shot.copy(cell), expected) << "mode " << c.mode << " row " << row;
        }
    }
    // A position under the last row is black and never reaches the store.
    QImage under(230, 48, QImage::Format_RGB32);
    under.fill(Qt::white);
    QPainter g(&under);
    // Row 128 is one past the last row, 0 to 127. The call still reports it handled the paint, and
    // it turns the whole white image black.
    EXPECT_TRUE(list->CellBackgroundPaint(g, 128, 0, under.rect()));
    g.end();
    QImage black(under.size(), QImage::Format_RGB32);
    black.fill(Qt::black);
    EXPECT_EQ(under, black);
}

TEST_F(BanksPanel, ACategoryChosenForARowWritesThatSlot)
{
    QList<int> refreshed;
    // The returned registration keeps the callback attached until it is reset, which collects
    // every bank that the panel asks to redraw.
    auto refresher = NewLibrary_Module::addBankListRefresher([&](int bank) { refreshed << bank; });
    List_Box_Class *list = panel->PgGrid(3);
    list->setListindex(7);
    const QRect cell = list->visualRect(list->model()->index(7, 0));
    // The value the fixture's category pop-up answers with; the slot's category byte is expected
    // to become this number.
    pick = 12;
    // x = width - 69 inside the list, y = 21 inside the row.
    const QPoint inZone(list->width() - 69, cell.y() + 21);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, inZone);
    // The callback is detached at once, so only the redraws caused by the click are counted.
    refresher.reset();
    EXPECT_EQ(image(3, 7)[ProgramLayout::CategoryByte], 12);
    EXPECT_EQ(refreshed, QList<int>{3});
    ASSERT_FALSE(output.bytes().isEmpty());
    // Only the start of the message is checked. Its fifth and sixth bytes, 03 and 07, are the bank
    // and program of the written slot.
    EXPECT_TRUE(output.bytes().startsWith(QByteArray("\xF0\x01\x2F\x02\x03\x07", 6)));
    // Outside the zone no menu comes.
    output.clear();
    pick = 4;
    // x 10 is far left of the zone, so the new pick of 4 must not reach the slot and nothing is
    // sent.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(10, cell.y() + 30));
    EXPECT_EQ(image(3, 7)[ProgramLayout::CategoryByte], 12);
    EXPECT_TRUE(output.bytes().isEmpty());
}

TEST_F(BanksPanel, AContextClickOffersTheSlotMenuWithTheTrimmedName)
{
    QList<std::tuple<QString, int, int>> asked;
    FakeBankListHooks hooks;
    hooks.progBankMenu = [&](const QString &name, int bank, int program) { asked << std::tuple(name, bank, program); };
    // The test expects row 10 of list 2 to be reported as bank 2, program 10, with the stored name
    // trimmed to "B2 P10".
    panel->PgGrid(2)->Event_CellClick(10, 0, 5, 5, true);
    EXPECT_EQ(asked, (QList<std::tuple<QString, int, int>>{{QStringLiteral("B2 P10"), 2, 10}}));
}

TEST_F(BanksPanel, AnAllBanksFileDroppedGoesToTheBankLoader)
{
    TempFolders folders;
    QList<QByteArray> loaded;
    FakeFileServices services;
    services.onLoadBanksToBanks = [&](const QByteArray &images, const QString &, int bank) {
        loaded << images;
        EXPECT_EQ(bank, -1);
    };
    // The payload is one mebibyte of 0x11. The good file frames it with AllBanksFrame, and the
    // loader is expected to receive the payload without the frame.
    const QByteArray payload(1048576, '\x11');
    const QString good = folders.dataPath() + QStringLiteral("/four.ver_2");
    const QString shortFile = folders.dataPath() + QStringLiteral("/short.ver_2");
    const QString other = folders.dataPath() + QStringLiteral("/four.txt");
    // Three files: a framed payload with the right extension, a file of only "VER2", and the same
    // good frame under a .txt name. Only the first should load.
    for (const auto &[path, bytes] : {std::pair(good, ZUZ_FileL_Module::AllBanksFrame(payload)),
                                      std::pair(shortFile, QByteArray("VER2")),
                                      std::pair(other, ZUZ_FileL_Module::AllBanksFrame(payload))}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    const auto drop = [this](const QString &path) {
        QMimeData data;
        if (!path.isEmpty())
            data.setUrls({QUrl::fromLocalFile(path)});
        else
            data.setText(QStringLiteral("drag prx prg"));
        // As a drag does it: the drop goes where the entering drag was accepted.
        QDragEnterEvent enter(QPoint(100, 5), Qt::CopyAction, &data, Qt::LeftButton, {});
        // The enter event goes first because the drop is only delivered where the drag was
        // accepted on entry.
        QCoreApplication::sendEvent(panel.get(), &enter);
        QDropEvent event(QPointF(100, 5), Qt::CopyAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(panel.get(), &event);
    };
    // An empty path sends text instead of file URLs, so a drop without files is also shown to load
    // nothing.
    drop(QString());
    drop(shortFile);
    drop(other);
    EXPECT_TRUE(loaded.isEmpty());
    const QByteArray before = image(0, 0);
    drop(good);
    ASSERT_EQ(loaded.size(), 1);
    EXPECT_EQ(loaded.first(), payload);
    // Handing the payload to the loader must not by itself change the slots of the store.
    EXPECT_EQ(image(0, 0), before); // the store is not changed by the drop
}

TEST_F(BanksPanel, EveryKeyIsUsedUpByThePanel)
{
    for (int key : {int(Qt::Key_Z), int(Qt::Key_Q), int(Qt::Key_F5)}) {
        // F5 carries no text, while letters carry their lower-case character. Every press starts
        // unaccepted, so the check shows the panel accepting it.
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, key == Qt::Key_F5 ? QString() : QString(QChar(key).toLower()));
        press.setAccepted(false);
        QCoreApplication::sendEvent(panel.get(), &press);
        EXPECT_TRUE(press.isAccepted()) << key;
        // The release reuses the press's text, so the key that started a note is the one that ends
        // it.
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, press.text());
        QCoreApplication::sendEvent(panel.get(), &release);
    }
    // "z" plays a note and its release ends it.
    EXPECT_TRUE(output.bytes().contains(char(0x90)));
}

TEST_F(BanksPanel, TheTimerEndsTheEchoWindowOnce)
{
    // Firing the action by hand first shows that it lowers the flag even when no timer has started
    // it.
    panel->TimerEX_Action();
    EXPECT_FALSE(session().exchange.EXCH_ENA);
    session().exchange.EXCH_ENA = true;
    ASSERT_EQ(session().exchange.exchangeTimer, &panel->TimerEX());
    session().exchange.exchangeTimer->start(Bank_Module::ExchangeEchoMs);
    // At 499 ms the flag is still up and at 500 it falls, so the window lasts exactly
    // ExchangeEchoMs when that is 500 ms.
    clock.advance(499);
    EXPECT_TRUE(session().exchange.EXCH_ENA);
    clock.advance(1);
    EXPECT_FALSE(session().exchange.EXCH_ENA);
    // The cast holds because the panel was built on clock.timers(), so its timer is one of the
    // manual ones. The count shows the timer does not repeat.
    EXPECT_EQ(static_cast<ManualTimer &>(panel->TimerEX()).fireCount(), 1);
}

} // namespace
