// The program search: its list of the 1024 bank programs, matching, what a match sends, its
// keys, and a pick from the list.
#include "core/app/Session.h"
#include "banks/BanksFixture.h"

#include "controls/QlbBut.h"
#include "library/ProgSearch.h"
#include "library/VIMSearchCombo.h"
#include "core/midi/Ver2Sysex.h"
#include "support/Patience.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <tuple>

namespace {

class ProgSearchTest : public BanksFixture
{
protected:
    void TearDown() override
    {
        delete ProgSearch::existing();
        BanksFixture::TearDown();
    }
    ProgSearch &open()
    {
        ProgSearch::ShowMe();
        return *ProgSearch::existing();
    }
    static void name(int bank, int program, const QByteArray &text)
    {
        setImage(bank, program, imageNamed(text, 1, 3));
    }
    // Each slot named after itself but for the names given, U1 P1 selected, nothing sent: how
    // every case of a table starts.
    void anew(std::initializer_list<std::tuple<int, int, QByteArray>> names)
    {
        fillBankStore();
        for (const auto &[bank, program, text] : names)
            name(bank, program, text);
        session().slot.Cur_SBn = 0;
        session().slot.Cur_SPr = 0;
        output.clear();
    }
    // How many program requests for the slot went out.
    int requests(int bank, int program) const
    {
        return int(output.bytes().count(Ver2Sysex::programRequest(bank, program)));
    }
};

TEST_F(ProgSearchTest, TheListHoldsTheBankPrograms)
{
    ProgSearch &w = open();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Search"));
    EXPECT_EQ(w.size(), QSize(320, 116));
    VIMSearchCombo &box = *w.SearchBox_prg();
    ASSERT_EQ(box.count(), 1024);
    EXPECT_EQ(box.ListUBound, 1023);
    EXPECT_EQ(box.SearchMode, QStringLiteral("4"));
    const QList<std::pair<int, int>> tags{{0, 0}, {127, 127}, {128, 1000}, {1023, 7127}};
    for (const auto &[row, tag] : tags)
        EXPECT_EQ(box.ENO[size_t(row)], tag) << row;
    EXPECT_EQ(box.itemText(128), QString::fromLatin1(slotName(1, 0)));
    EXPECT_EQ(box.currentText(), QString());
    EXPECT_EQ(w.STAT()->text(), QStringLiteral("Search for Program:"));
    EXPECT_EQ(w.ButSend()->Caption, QStringLiteral("OK"));
    // Opening again shows the same window.
    ProgSearch::ShowMe();
    EXPECT_EQ(ProgSearch::existing(), &w);
    EXPECT_TRUE(output.bytes().isEmpty());
}

TEST_F(ProgSearchTest, AMatchSelectsTheProgram)
{
    name(2, 5, "  Warm Pad   ");
    name(6, 9, "Warm Pad");
    ProgSearch &w = open();
    VIMSearchCombo &box = *w.SearchBox_prg();
    // No match, an empty text: nothing.
    box.setEditText(QStringLiteral("Warm Pa"));
    box.setEditText(QString());
    EXPECT_TRUE(output.bytes().isEmpty());
    EXPECT_EQ(w.STAT()->text(), QStringLiteral("Search for Program:"));
    // Letter case ignored; of two slots the first.
    box.setEditText(QStringLiteral("wARM pad"));
    EXPECT_EQ(session().slot.Cur_SBn, 2);
    EXPECT_EQ(session().slot.Cur_SPr, 5);
    EXPECT_EQ(w.STAT()->text(), QStringLiteral("U 3 P 6   Warm Pad"));
    const QByteArray sent = output.bytes();
    EXPECT_TRUE(sent.contains(QByteArray("\xB0\x20\x02", 3)));
    EXPECT_TRUE(sent.contains(QByteArray("\xC0\x05", 2)));
    EXPECT_EQ(requests(2, 5), 1);
    EXPECT_EQ(requests(6, 9), 0);
    // The same name again is the selection already made: nothing goes out again.
    box.setEditText(QStringLiteral("Warm Pad"));
    EXPECT_EQ(requests(2, 5), 1);
    EXPECT_EQ(session().slot.Cur_SBn, 2);
    EXPECT_EQ(session().slot.Cur_SPr, 5);
    EXPECT_EQ(box.FindSelected(QStringLiteral("F4")), -1);
}

TEST_F(ProgSearchTest, APickAppliesThePickedSlotOnce)
{
    name(0, 3, "Twin");
    name(4, 7, "Twin");
    ProgSearch &w = open();
    const QPointer<ProgSearch> window(&w);
    VIMSearchCombo &box = *w.SearchBox_prg();
    const int row = 4 * 128 + 7;
    box.showPopup();
    const QModelIndex picked = box.model()->index(row, 0);
    box.view()->scrollTo(picked);
    box.view()->setCurrentIndex(picked);
    // A click on the row picks it and leaves the window open.
    QTest::mouseClick(box.view()->viewport(), Qt::LeftButton, {}, box.view()->visualRect(picked).center());
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(window.isNull());
    ASSERT_FALSE(box.view()->isVisible());
    EXPECT_EQ(requests(4, 7), 1);
    EXPECT_EQ(requests(0, 3), 0);
    EXPECT_EQ(session().slot.Cur_SBn, 4);
    EXPECT_EQ(session().slot.Cur_SPr, 7);
    EXPECT_EQ(w.STAT()->text(), QStringLiteral("F 1 P 8   Twin"));
    // Typing afterwards matches again: the lists follow at once, and the instrument, which
    // never answers here, gets it when the reply time-out of the pick has run out.
    box.setEditText(QString::fromLatin1(slotName(3, 100)));
    EXPECT_EQ(session().slot.Cur_SBn, 3);
    EXPECT_EQ(session().slot.Cur_SPr, 100);
    EXPECT_EQ(requests(3, 100), 0);
    EXPECT_TRUE(QTest::qWaitFor([this] { return requests(3, 100) == 1; }, PatienceMs));
    EXPECT_EQ(requests(4, 7), 1);
}

TEST_F(ProgSearchTest, Keys)
{
    struct Case
    {
        const char *what;
        Qt::Key key;
        QString textAfter; // of "Ab" typed first
        bool closes;
    };
    const QList<Case> cases{
        {"printable", Qt::Key_C, QStringLiteral("Abc"), false},
        {"Backspace", Qt::Key_Backspace, QStringLiteral("A"), false},
        {"Tab", Qt::Key_Tab, QStringLiteral("Ab"), false},
        {"Esc", Qt::Key_Escape, {}, true},
        {"Return", Qt::Key_Return, {}, true},
    };
    for (const Case &c : cases) {
        ProgSearch &w = open();
        const QPointer<ProgSearch> window(&w);
        QLineEdit *field = w.SearchBox_prg()->lineEdit();
        field->setFocus();
        QTest::keyClicks(field, QStringLiteral("Ab"));
        QTest::keyClick(field, c.key);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(window.isNull(), c.closes) << c.what;
        if (window) {
            EXPECT_EQ(field->text().left(c.textAfter.size()), c.textAfter) << c.what;
            delete window.data();
        }
    }
}

TEST_F(ProgSearchTest, ReturnAppliesTheNamedRowThenCloses)
{
    name(1, 16, "Choir");
    ProgSearch &w = open();
    const QPointer<ProgSearch> window(&w);
    QLineEdit *field = w.SearchBox_prg()->lineEdit();
    {
        // Typed without matching on the way (the match would already apply it).
        const QSignalBlocker blocker(w.SearchBox_prg());
        field->setText(QStringLiteral("choir"));
    }
    QTest::keyClick(field, Qt::Key_Return);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(requests(1, 16), 1);
    EXPECT_EQ(session().slot.Cur_SBn, 1);
    EXPECT_EQ(session().slot.Cur_SPr, 16);
}

TEST_F(ProgSearchTest, OneReturnTakesTheCompletedNameAndCloses)
{
    // A name's first letters typed where the keyboard types (the box, which hands its keys to
    // its field): the rest of the name shows selected in the field, and one Return or Enter
    // selects that program and closes the window, as it does for a whole typed name; Esc
    // closes it too.
    const struct
    {
        const char *what;
        QString typed;
        Qt::Key key;
        int bank;
        int program;
        QByteArray name;
    } cases[] = {
        {"prefix, Return", QStringLiteral("hl"), Qt::Key_Return, 3, 40, "HLead Saw"},
        {"prefix in another case, Enter", QStringLiteral("hL"), Qt::Key_Enter, 6, 2, "hlPluck"},
        {"whole name, Return", QStringLiteral("hlpluck"), Qt::Key_Return, 1, 100, "hlPluck"},
        {"prefix, Esc", QStringLiteral("hl"), Qt::Key_Escape, 2, 64, "HLead Saw"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        anew({{c.bank, c.program, c.name}});
        ProgSearch &w = open();
        const QPointer<ProgSearch> window(&w);
        VIMSearchCombo &box = *w.SearchBox_prg();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        ASSERT_EQ(QApplication::focusWidget(), &box);
        QTest::keyClicks(QApplication::focusWidget(), c.typed);
        ASSERT_EQ(box.lineEdit()->text().compare(QString::fromLatin1(c.name), Qt::CaseInsensitive), 0);
        EXPECT_EQ(box.lineEdit()->selectedText(), QString::fromLatin1(c.name.mid(c.typed.size())));
        QTest::keyClick(QApplication::focusWidget(), c.key);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(window.isNull()) << "one key closes";
        delete window.data();
        if (c.key == Qt::Key_Escape)
            continue;
        EXPECT_EQ(requests(c.bank, c.program), 1);
        EXPECT_EQ(session().slot.Cur_SBn, c.bank);
        EXPECT_EQ(session().slot.Cur_SPr, c.program);
    }
}

TEST_F(ProgSearchTest, ReturnInTheOpenListPicksTheRowThenCloses)
{
    // The list opened and a name's first letters typed into it: its first match is current,
    // and one key picks that program and closes the window, as Return in the box does.
    const struct
    {
        const char *what;
        Qt::Key key;
        int bank;
        int program;
        QByteArray name;
    } cases[] = {
        {"Return", Qt::Key_Return, 1, 16, "Choir"},
        {"Enter", Qt::Key_Enter, 5, 9, "Warm Pad"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        name(c.bank, c.program, c.name);
        ProgSearch &w = open();
        const QPointer<ProgSearch> window(&w);
        VIMSearchCombo &box = *w.SearchBox_prg();
        box.showPopup();
        ASSERT_TRUE(box.view()->isVisible());
        QTest::keyClicks(box.view(), QString::fromLatin1(c.name.left(2)));
        ASSERT_EQ(box.view()->currentIndex().row(), c.bank * 128 + c.program);
        QTest::keyClick(box.view(), c.key);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(requests(c.bank, c.program), 1);
        EXPECT_EQ(session().slot.Cur_SBn, c.bank);
        EXPECT_EQ(session().slot.Cur_SPr, c.program);
        EXPECT_TRUE(window.isNull()) << "one key picks and closes";
        delete window.data();
    }
}

TEST_F(ProgSearchTest, TheOpenListShowsTheBoxsNameAndReturnTakesWhatItShows)
{
    // Letters typed where the keyboard types (the box), the drop-down list opened with Alt+Down
    // and keys pressed where they then go: the list opens on the name in the box, highlighted
    // and in view, without changing the box's text and without sending the program again; one
    // Return or Enter takes the row highlighted, or with none highlighted what the box shows,
    // and closes the window.
    constexpr int Bank = 3;
    constexpr int Program = 40;
    const struct
    {
        const char *what;
        QString typed;
        bool listed; // the box's name is in the list
        int downs; // Down keys pressed in the open list
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int takenProgram; // of bank Bank; -1: nothing taken
    } cases[] = {
        {"prefix, Return", QStringLiteral("zi"), true, 0, Qt::Key_Return, {}, Program},
        {"whole name, Return", QStringLiteral("zither lead"), true, 0, Qt::Key_Return, {}, Program},
        {"other prefix, keypad Enter", QStringLiteral("wa"), true, 0, Qt::Key_Enter, Qt::KeypadModifier, Program + 1},
        {"name not listed, Return", QStringLiteral("qq"), false, 0, Qt::Key_Return, {}, -1},
        {"prefix, Down, Return", QStringLiteral("zi"), true, 1, Qt::Key_Return, {}, Program + 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        anew({{Bank, Program, "Zither Lead"}, {Bank, Program + 1, "Warm Pad"}});
        ProgSearch &w = open();
        const QPointer<ProgSearch> window(&w);
        VIMSearchCombo &box = *w.SearchBox_prg();
        QAbstractItemView *list = box.view();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        ASSERT_EQ(QApplication::focusWidget(), &box);
        QTest::keyClicks(&box, c.typed);
        const QString shown = box.lineEdit()->text();
        const QByteArray sentWhileTyping = output.bytes();
        const int typedRow = box.FindSelected(shown);
        ASSERT_EQ(typedRow >= 0, c.listed) << shown.toStdString();

        const QSignalSpy applied(&box, &VIMSearchCombo::FOUND);
        QTest::keyClick(&box, Qt::Key_Down, Qt::AltModifier);
        ASSERT_TRUE(list->isVisible());
        EXPECT_EQ(box.lineEdit()->text().toStdString(), shown.toStdString()) << "opening keeps the text and its case";
        EXPECT_EQ(applied.count(), 0) << "opening selects nothing";
        EXPECT_EQ(output.bytes(), sentWhileTyping) << "opening sends nothing";
        if (c.listed) {
            const QModelIndex current = list->currentIndex();
            EXPECT_EQ(current.row(), typedRow);
            EXPECT_TRUE(list->selectionModel()->isSelected(current)) << "highlighted";
            EXPECT_TRUE(list->viewport()->rect().contains(list->visualRect(current))) << "in view";
        } else {
            EXPECT_TRUE(list->selectionModel()->selectedIndexes().isEmpty()) << "no row highlighted";
        }
        for (int i = 0; i < c.downs; ++i)
            QTest::keyClick(list, Qt::Key_Down);
        if (c.downs > 0) {
            EXPECT_EQ(list->currentIndex().row(), typedRow + c.downs);
            EXPECT_TRUE(list->selectionModel()->isSelected(list->currentIndex()));
        }
        QTest::keyClick(list, c.key, c.modifiers);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(window.isNull()) << "one key closes";
        delete window.data();

        if (c.takenProgram < 0) {
            EXPECT_TRUE(output.bytes().isEmpty()) << "nothing selected, nothing sent";
            EXPECT_EQ(session().slot.Cur_SBn, 0);
            EXPECT_EQ(session().slot.Cur_SPr, 0);
            continue;
        }
        // The program taken is the one selected in the bank lists and the last one sent, once.
        EXPECT_EQ(session().slot.Cur_SBn, Bank);
        EXPECT_EQ(session().slot.Cur_SPr, c.takenProgram);
        const QByteArray sent = output.bytes();
        const qsizetype bankSelect = sent.lastIndexOf(QByteArray("\xB0\x20", 2));
        const qsizetype programChange = sent.lastIndexOf('\xC0');
        ASSERT_GE(bankSelect, 0);
        ASSERT_GE(programChange, 0);
        ASSERT_LT(bankSelect + 2, sent.size());
        ASSERT_LT(programChange + 1, sent.size());
        EXPECT_EQ(sent.at(bankSelect + 2), char(Bank));
        EXPECT_EQ(sent.at(programChange + 1), char(c.takenProgram));
        EXPECT_EQ(requests(Bank, c.takenProgram), 1);
        EXPECT_EQ(requests(0, 0), 0) << "the list's first row";
    }
}

TEST_F(ProgSearchTest, OkClosesAndANewWindowReadsTheStoreAgain)
{
    ProgSearch &w = open();
    const QPointer<ProgSearch> window(&w);
    w.ButSend()->Clicked();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    EXPECT_TRUE(output.bytes().isEmpty());
    name(7, 127, "Last One");
    EXPECT_EQ(open().SearchBox_prg()->itemText(1023), QStringLiteral("Last One"));
}

} // namespace
