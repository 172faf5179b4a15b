// The Program Bank Names window: the text of a bank by the two options, the four-bank texts,
// the font switch, the clipboard, the one window and its opening from the File menu.
#include "BanksFixture.h"

#include "editor/EditXFixture.h"

#include "app/AppCommandTargets.h"
#include "banks/BankPreview.h"
#include "core/midi/TimerService.h"
#include "controls/SkinFonts.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

// The fixture opens the single window through showWindow and keeps the pointer that existing()
// returns. Teardown closes it again, so each test starts without one.
class BankNames : public BanksFixture
{
protected:
    void SetUp() override
    {
        BanksFixture::SetUp();
        BankPreview::showWindow();
        window = BankPreview::existing();
        ASSERT_NE(window, nullptr);
    }

    void TearDown() override
    {
        closeWindow();
        BanksFixture::TearDown();
    }

    void closeWindow()
    {
        if (BankPreview *w = BankPreview::existing()) {
            w->close();
            // The check retries while events are processed, because the window need not be gone
            // the moment close returns.
            QTRY_VERIFY(BankPreview::existing() == nullptr);
        }
    }

    void setOptions(bool numbers, bool categories)
    {
        // Each check box is set directly, so the options apply to the next text that is built and
        // don't rebuild the current one.
        window->CheckB_num()->setChecked(numbers);
        window->CheckB_cat()->setChecked(categories);
    }

    QString shown() const { return window->EditField1()->toPlainText(); }

    // A name as stored: 20 bytes, filled with blanks.
    static QByteArray padded(const QByteArray &name) { return name.leftJustified(20, ' '); }

    // Splitting on '\n' keeps a trailing empty entry after a final line end. One bank's text of
    // heading, empty line and 128 rows therefore splits into 131 entries.
    static QStringList lines(const QString &text) { return text.split(QLatin1Char('\n')); }

    static void setSlot(int bank, int program, const QByteArray &name, int category)
    {
        // The whole slot image is replaced, so name and category are set together without touching
        // the other banks.
        Declaration_Module::V2_PROG()[size_t(bank)][size_t(program)].SetData(imageNamed(name, 0, category));
    }

    BankPreview *window = nullptr;
};

// The size is fixed because minimum equals maximum, and the window has no maximize button. Bank
// buttons sit in two rows of four, at x = 38 + 60 × (i mod 4) and y 10 or 34. For example, button
// 5 is at (98, 34).
TEST_F(BankNames, TheWindowOpensWithItsLayoutAndNoText)
{
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Program Bank Names"));
    EXPECT_EQ(window->size(), QSize(497, 385));
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(window->isModal());
    const QStringList captions = {"U - 1", "U - 2", "U - 3", "U - 4", "F - 1", "F - 2", "F - 3", "F - 4"};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(window->pBut(i)->text(), captions[i]);
        EXPECT_EQ(window->pBut(i)->geometry(), QRect(38 + 60 * (i % 4), i < 4 ? 10 : 34, 60, 22)) << i;
    }
    EXPECT_EQ(window->pBut(8), nullptr);
    EXPECT_EQ(window->QlbButU()->text(), QStringLiteral("All User Banks"));
    EXPECT_EQ(window->QlbButF()->text(), QStringLiteral("All Factory Banks"));
    EXPECT_EQ(window->oks()->geometry(), QRect(434, 343, 55, 22));
    EXPECT_TRUE(window->oks()->isDefault());
    EXPECT_EQ(window->scl()->text(), QStringLiteral("Copy to clipboard"));
    EXPECT_EQ(window->EditField1()->geometry(), QRect(38, 71, 308, 294));
    EXPECT_TRUE(window->CheckB_num()->isChecked());
    EXPECT_FALSE(window->CheckB_cat()->isChecked());
    EXPECT_EQ(window->EditField1()->font().family(), SkinFonts::MonoFamily);
    // A fresh window starts with numbers on, categories off, the mono font and no text.
    EXPECT_TRUE(shown().isEmpty());
    // Copying now puts an empty text on the clipboard.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    window->scl()->click();
    // Copying replaces the clipboard even when the text is empty.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString());
}

TEST_F(BankNames, ARowIsBuiltFromTheOptionsOfTheMoment)
{
    setSlot(2, 8, "Ninth", 0);                 // row 9, category 0
    setSlot(2, 9, "  Tenth  ", 3);             // row 10, "Strings"
    setSlot(2, 99, "Hundredth", 40);           // row 100, a category byte out of range
    setSlot(2, 4, "", 5);                      // row 5, a name of 20 blanks
    // Without categories the name is trimmed on both sides. With categories it keeps leading
    // blanks, is padded to 20, and is followed by four spaces and the category's name when the
    // category is known. Numbers are two digits with a zero for rows under 10, and three digits
    // from row 100.
    struct Case
    {
        bool numbers, categories;
        int row;          // 1-128
        QByteArray line;  // the whole line
    };
    const QList<Case> cases = {
        {true, false, 9, "09 Ninth"},
        {true, false, 10, "10 Tenth"},
        {true, false, 100, "100 Hundredth"},
        {true, false, 5, "05 "},
        {false, false, 10, "Tenth"},
        {false, false, 5, ""},
        {false, true, 9, padded("Ninth")},
        {false, true, 10, padded("  Tenth") + "    Strings"},
        {false, true, 5, padded("") + "    Bright Lead"},
        {true, true, 9, "09 " + padded("Ninth")},
        {true, true, 10, "10 " + padded("  Tenth") + "    Strings"},
        {true, true, 100, "100 " + padded("Hundredth")},
    };
    for (const Case &c : cases) {
        setOptions(c.numbers, c.categories);
        // PrintBank builds the text from the options in force now, which is why the options are
        // set before each call.
        const QStringList rows = lines(window->PrintBank(2));
        ASSERT_EQ(rows.size(), 2 + 128 + 1);
        // Entry 0 is the heading and entry 1 is empty, so the row numbered 9 is at index 10.
        EXPECT_EQ(rows.at(1 + c.row).toUtf8(), c.line) << c.numbers << c.categories << " row " << c.row;
    }
    // The category byte above 25 was put right while the categories were read.
    EXPECT_EQ(image(2, 99)[ProgramLayout::CategoryByte], 0);
}

TEST_F(BankNames, ABankButtonShowsItsHeadingAndItsRows)
{
    struct Case
    {
        int button;
        const char *heading;
    };
    // The buttons are clicked out of order, so each text is shown to depend only on the button
    // clicked and not on the one clicked before.
    for (const Case c : {Case{4, "Bank F - 1"}, Case{3, "Bank U - 4"}, Case{7, "Bank F - 4"}, Case{0, "Bank U - 1"}}) {
        window->pBut(c.button)->click();
        const QString text = shown();
        EXPECT_TRUE(text.endsWith(QLatin1Char('\n'))) << c.heading;
        const QStringList rows = lines(text);
        ASSERT_EQ(rows.size(), 131) << c.heading;
        EXPECT_EQ(rows.at(0), QString::fromLatin1(c.heading));
        EXPECT_EQ(rows.at(1), QString());
        EXPECT_EQ(rows.at(2), QStringLiteral("01 ") + QString::fromLatin1(slotName(c.button, 0)));
        // The last row is numbered 128 with three digits and holds program 127.
        EXPECT_EQ(rows.at(129), QStringLiteral("128 ") + QString::fromLatin1(slotName(c.button, 127)));
        EXPECT_EQ(rows.at(130), QString());
    }
}

TEST_F(BankNames, AllBanksOfAKindGiveFourBanksEachFollowedByTwoEmptyLines)
{
    struct Case
    {
        QPushButton *button;
        int first;
        const char *kind;
    };
    for (const Case c : {Case{window->QlbButU(), 0, "U"}, Case{window->QlbButF(), 4, "F"}}) {
        c.button->click();
        const QStringList rows = lines(shown());
        // Each bank: heading, empty line, 128 rows, two empty lines.
        ASSERT_EQ(rows.size(), 4 * 132 + 1) << c.kind;
        int headings = 0, programs = 0;
        for (int b = 0; b < 4; ++b) {
            const int at = b * 132;
            EXPECT_EQ(rows.at(at), QStringLiteral("Bank %1 - %2").arg(QLatin1String(c.kind)).arg(b + 1));
            EXPECT_EQ(rows.at(at + 1), QString());
            EXPECT_EQ(rows.at(at + 2), QStringLiteral("01 ") + QString::fromLatin1(slotName(c.first + b, 0)));
            EXPECT_EQ(rows.at(at + 130), QString());
            EXPECT_EQ(rows.at(at + 131), QString());
        }
        for (const QString &row : rows) {
            headings += row.startsWith(QStringLiteral("Bank "));
            // Every slot name from the fixture contains " P", so 512 matches means 4 × 128 program
            // rows and no others.
            programs += row.contains(QStringLiteral(" P"));
        }
        EXPECT_EQ(headings, 4);
        EXPECT_EQ(programs, 512);
    }
    // One bank's button afterwards replaces the whole text.
    window->pBut(1)->click();
    EXPECT_EQ(lines(shown()).size(), 131);
    EXPECT_EQ(lines(shown()).first(), QStringLiteral("Bank U - 2"));
}

TEST_F(BankNames, TheOptionsChangeTheFontOnlyAndTheClipboardTakesTheEditedText)
{
    window->pBut(5)->click();
    const QString text = shown();
    // Changing an option leaves the shown text as it is. Only the font changes: it stays mono
    // while numbers or categories are checked, as tested here, and becomes 12-pixel sans once both
    // are off.
    window->CheckB_cat()->setChecked(true);
    EXPECT_EQ(shown(), text);
    EXPECT_EQ(window->EditField1()->font().family(), SkinFonts::MonoFamily);
    window->CheckB_num()->setChecked(false);
    EXPECT_EQ(shown(), text);
    window->CheckB_cat()->setChecked(false);
    EXPECT_EQ(shown(), text);
    EXPECT_EQ(window->EditField1()->font().family(), SkinFonts::SansFamily);
    EXPECT_EQ(window->EditField1()->font().pixelSize(), 12);
    // The user's edits go to the clipboard with the rest, line ends and all.
    window->EditField1()->moveCursor(QTextCursor::Start);
    window->EditField1()->insertPlainText(QStringLiteral("My list\n"));
    window->scl()->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("My list\n") + text);
    // The last slot name ends in P127, and the line end after it reaches the clipboard too.
    EXPECT_TRUE(QGuiApplication::clipboard()->text().endsWith(QStringLiteral("P127\n")));
}

TEST_F(BankNames, OneWindowWhichOkDestroysSoTheNextOpensAfresh)
{
    window->pBut(0)->click();
    window->CheckB_num()->setChecked(false);
    window->CheckB_cat()->setChecked(true);
    // A second showWindow returns the same window with its text and options unchanged.
    BankPreview::showWindow();
    EXPECT_EQ(BankPreview::existing(), window);
    EXPECT_FALSE(shown().isEmpty());
    EXPECT_TRUE(window->CheckB_cat()->isChecked());
    // OK destroys the window, which the retrying check below waits for. The next showWindow then
    // builds a new one with the default options, no text and the mono font.
    window->oks()->click();
    QTRY_VERIFY(BankPreview::existing() == nullptr);
    BankPreview::showWindow();
    window = BankPreview::existing();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(shown().isEmpty());
    EXPECT_TRUE(window->CheckB_num()->isChecked());
    EXPECT_FALSE(window->CheckB_cat()->isChecked());
    EXPECT_EQ(window->EditField1()->font().family(), SkinFonts::MonoFamily);
    // The close box destroys it as OK does.
    window->close();
    QTRY_VERIFY(BankPreview::existing() == nullptr);
}

// The main window's File menu item opens the window once its opener is installed.
class BankNamesMenu : public EditXFixture
{
protected:
    void TearDown() override
    {
        // This fixture doesn't close the window, so any window left behind is deleted before the
        // main window's fixture tears down.
        if (BankPreview *w = BankPreview::existing())
            delete w;
        EditXFixture::TearDown();
    }
};

TEST_F(BankNamesMenu, TheFileMenuItemOpensTheOneWindow)
{
    // The targets object lives for the whole test, so both triggers of the menu item go through
    // it.
    AppCommandTargets targets(TimerService::qt());
    openWindow();
    QAction *item = window->menu()->item(QStringLiteral("FileProgramBankNames"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), QStringLiteral("Program Bank Names"));
    ASSERT_TRUE(item->isEnabled());
    item->trigger();
    BankPreview *names = BankPreview::existing();
    ASSERT_NE(names, nullptr);
    EXPECT_TRUE(names->isVisible());
    // A second trigger brings back the same window instead of making another.
    item->trigger();
    EXPECT_EQ(BankPreview::existing(), names);
}

} // namespace
