// The '08 importer window, offscreen: switches in move, copy and paste, copy and paste, the
// context menus, opening and the menu keys.
#include <gtest/gtest.h>

#include "app/AppCommandTargets.h"
#include "controls/MesQ.h"
#include "controls/YesNoBox.h"
#include "core/app/Declaration_Module.h"
#include "core/app/Declarations.h"
#include "controls/LedCheckBox.h"
#include "controls/MenuTreePopup.h"
#include "controls/QlbBut.h"
#include "core/files/Library_Class.h"
#include "library/NewLibrary_Module.h"
#include "core/midi/MidiSenders.h"
#include "core/midi/RecordingMidiOutput.h"
#include "core/midi/TimerService.h"
#include "core/model/V2_program.h"
#include "core/model/Ver_2_Module.h"
#include "core/model/newUpdateModule.h"
#include "z08/Z8_Export.h"
#include "z08/Z8_MIDI_MOdule.h"
#include "z08/Z8_Module.h"
#include "z08/Z8_V2_Conv_Module.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <optional>

namespace {

// Marks the effect bytes of every Ver2 slot, so a kept effect can be told from a cleared one.
constexpr char FxMarker = char(0x33);
// Marks every gated step, so a kept Ver2 sequence can be told from a copied '08 one.
constexpr char StepMarker = char(0x22);

// A Ver2 program named after its slot, with marked effect bytes and gated steps.
QByteArray slotImage(int bank, int slot)
{
    // Initialized before naming, so "Slot b-p" names show in menus and questions, for example
    // "Slot 0-10".
    V2_program p;
    p.INITIALIZE();
    p.SetNameA(QByteArray("Slot ") + QByteArray::number(bank) + "-" + QByteArray::number(slot));
    // Layer A starts at 0 and layer B at 1024; in each, bytes 115–121 are the effects and 140–203
    // the 64 gated steps.
    for (int layer : {0, 1024}) {
        for (int k = 0; k < 7; ++k)
            p.setByteAt(layer + 115 + k, quint8(FxMarker));
        for (int n = 0; n < 64; ++n)
            p.setByteAt(layer + 140 + n, quint8(StepMarker));
    }
    return p.image();
}

// Runs the importer window offscreen with MIDI recorded and every dialog and popup menu answered
// by hooks, so each test scripts its replies and reads what was asked.
class Z8ExportTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // Loads the parameter table only when its first entry is empty, so it is loaded once per
        // run.
        if (!Ver_2_Module::ParV[0])
            Ver_2_Module::Load_X6_Parameters();
    }

    void SetUp() override
    {
        // Every byte sent goes into output, which tests clear and count.
        MIDI_Module::setOutput(&output);
        // Built again for each test and reset in TearDown.
        targets.emplace(TimerService::qt()); // the paste's transmit goes through them
        newUpdateModule::UNDO_PARAM() = UndoClass();
        // A new library for each test, so COPY_COUNT starts from nothing.
        NewLibrary_Module::PLIB() = std::make_unique<Library_Class>();
        V2_program::setCategoryNameProvider([](qint64 c) { return NewLibrary_Module::Default_Category(c); });
        for (int b = 0; b < 8; ++b)
            for (int p = 0; p < 128; ++p)
                Declaration_Module::V2_PROG()[size_t(b)][size_t(p)].SetData(slotImage(b, p));
        Declaration_Module::EVL_EDIT().SetData(slotImage(7, 127));
        Declarations::GONOT() = false;
        Z8_Module::Cur_V2_Bank() = 0;
        Z8_Module::Cur_Z8_Prog() = 0;
        Z8_Module::Cur_V2_Prog() = 0;
        // Records each question; answers Yes only when yesAnswers still has an entry and its first
        // is true, so an empty list means No.
        App::setYesNoHook([this](QMessageBox &box) {
            questions << box.text();
            const bool yes = !yesAnswers.isEmpty() && yesAnswers.takeFirst();
            box.button(yes ? QMessageBox::Yes : QMessageBox::No)->click();
        });
        // Records the text and clicks button mokAnswer; 0 is used as Cancel, 1 to go ahead.
        ZZZZZ::setMOKBoxHook([this](MesQ &box) {
            questions << box.label()->text();
            box.cmdOK(mokAnswer)->click();
        });
        // Records the captions of the shown menu and returns the action at menuChoice, or null
        // when menuChoice is out of range, as with -1.
        MenuTreePopup::setChooser([this](QMenu &menu) -> QAction * {
            shownMenu.clear();
            for (QAction *a : menu.actions())
                shownMenu << a->text();
            return menuChoice >= 0 && menuChoice < menu.actions().size() ? menu.actions().at(menuChoice) : nullptr;
        });
    }

    // Hooks are removed and globals reset so the next test starts from the defaults SetUp assumes.
    void TearDown() override
    {
        delete Z8_Export::existing();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        App::setYesNoHook({});
        ZZZZZ::setMOKBoxHook({});
        MenuTreePopup::setChooser({});
        MIDI_Module::setOutput(nullptr);
        V2_program::setCategoryNameProvider({});
        NewLibrary_Module::PLIB().reset();
        Z8_Module::Cur_V2_Bank() = 0;
        targets.reset();
    }

    // showWindow creates the window or reuses the one that is open; existing() returns it.
    Z8_Export *open()
    {
        Z8_Export::showWindow();
        return Z8_Export::existing();
    }

    // Selects the rows (block selection off: each row added).
    static void select(QTableWidget *list, const QList<int> &rows)
    {
        list->clearSelection();
        for (int r : rows)
            list->selectionModel()->select(list->model()->index(r, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    // Switch which alone is turned on, in the order GSA, GSB, FXA, FXB used by SwitchCase::which;
    // -1 turns all four off.
    void setSwitches(Z8_Export *w, int which)
    {
        LedCheckClassLb *all[] = {w->checkGSA(), w->checkGSB(), w->checkFXA(), w->checkFXB()};
        for (int i = 0; i < 4; ++i)
            all[i]->SetValue(i == which);
    }

    // An '08 program 1 whose two layers hold different gated sequences.
    static void markSource()
    {
        // '08 program 1 gets rising values in layer A (bytes 120–183) and falling ones in layer B
        // (320–383), so a sequence copied into the wrong layer fails the check.
        Z8_program &z = *Z8_Module::Z8_PROG()[0];
        for (int n = 0; n < 64; ++n) {
            z.Data[120 + n] = char(n + 1);
            z.Data[320 + n] = char(100 - n);
        }
    }

    RecordingMidiOutput output;
    std::optional<AppCommandTargets> targets;
    QStringList questions;
    QList<bool> yesAnswers;
    int mokAnswer = 1;
    QStringList shownMenu;
    int menuChoice = -1;
};

// What each switch alone does, by its caption: "Effect Settings" keeps the layer's effects,
// "VER2 Geted Seq" keeps the Ver2's gated sequence (else the '08 one is copied).
struct SwitchCase
{
    const char *name;
    int which; // 0 GSA, 1 GSB, 2 FXA, 3 FXB, -1 none
    bool keepFxA, copySeqA, keepFxB, copySeqB;
};
// A "VER2 Geted Seq" switch turns the sequence copy off for its layer, an "Effect Settings" switch
// keeps that layer's effects; with none on, effects are cleared and both sequences copied.
const SwitchCase kSwitches[] = {
    {"none", -1, false, true, false, true},
    {"VER2 Geted Seq A", 0, false, false, false, true},
    {"VER2 Geted Seq B", 1, false, true, false, false},
    {"Effect Settings A", 2, true, true, false, true},
    {"Effect Settings B", 3, false, true, true, true},
};

// Checks a converted program against the case; `before` is what the target held.
void expectSwitches(const V2_program &p, const QByteArray &before, const SwitchCase &c)
{
    // The source is always '08 program 1; each layer's effects are either what the target held or
    // seven zeros, and its sequence either the source's or what the target held.
    const Z8_program &z = *Z8_Module::Z8_PROG()[0];
    EXPECT_EQ(p.image().mid(115, 7), c.keepFxA ? before.mid(115, 7) : QByteArray(7, '\0'));
    EXPECT_EQ(p.image().mid(1139, 7), c.keepFxB ? before.mid(1139, 7) : QByteArray(7, '\0'));
    EXPECT_EQ(p.image().mid(140, 64), c.copySeqA ? z.Data.mid(120, 64) : before.mid(140, 64));
    EXPECT_EQ(p.image().mid(1164, 64), c.copySeqB ? z.Data.mid(320, 64) : before.mid(1164, 64));
}

} // namespace

TEST_F(Z8ExportTest, EachSwitchInMoveCopyAndPaste)
{
    // Copy and paste convert onto an initialized program, not onto a bank slot, so that is their
    // "before".
    V2_program initial;
    initial.INITIALIZE();
    for (const SwitchCase &c : kSwitches) {
        SCOPED_TRACE(c.name);
        Z8_Export *w = open();
        markSource();
        setSwitches(w, c.which);

        // Move: '08 program 1 into U1 slot 5, converted in place.
        const QByteArray before = Declaration_Module::V2_PROG()[0][5].image();
        select(w->Z8Grid(), {0});
        select(w->V2Grid(), {5});
        w->ButtEx_Action();
        expectSwitches(Declaration_Module::V2_PROG()[0][5], before, c);
        // Slot 5 is restored so the next case starts from the same content.
        Declaration_Module::V2_PROG()[0][5].SetData(before);

        // Copy: onto the initial program.
        select(w->Z8Grid(), {0});
        w->Z8_CopyFromBank();
        // One selected row gives one copied program.
        ASSERT_EQ(NewLibrary_Module::PLIB()->COPY_COUNT, 1);
        expectSwitches(NewLibrary_Module::PLIB()->COPY[0], initial.image(), c);

        // Paste into U2 (Yes), the transmit declined (No).
        Z8_Module::Cur_V2_Bank() = 1;
        // The first Yes replaces user bank 2, the No declines the transmit offered after it.
        yesAnswers = {true, false};
        w->Z8_PasteToBank();
        expectSwitches(Declaration_Module::V2_PROG()[1][0], initial.image(), c);
        Z8_Module::Cur_V2_Bank() = 0;
        for (int p = 0; p < 128; ++p)
            Declaration_Module::V2_PROG()[1][size_t(p)].SetData(slotImage(1, p));
        // The next case opens a new window, with its switches as at a first opening.
        delete w;
    }
}

// Even with all four switches on, the audition clears the effects and keeps both Ver2 sequences,
// and sends one 2344-byte dump.
TEST_F(Z8ExportTest, AuditionKeepsEveryFlagFalse)
{
    Z8_Export *w = open();
    markSource();
    for (LedCheckClassLb *s : {w->checkGSA(), w->checkGSB(), w->checkFXA(), w->checkFXB()})
        s->SetValue(true);
    const QByteArray before = Declaration_Module::EVL_EDIT().image();
    output.clear();
    select(w->Z8Grid(), {0});
    EXPECT_EQ(Z8_Module::Cur_Z8_Prog(), 0);
    const V2_program &edit = Declaration_Module::EVL_EDIT();
    EXPECT_EQ(edit.image().mid(115, 7), QByteArray(7, '\0'));
    EXPECT_EQ(edit.image().mid(1139, 7), QByteArray(7, '\0'));
    EXPECT_EQ(edit.image().mid(140, 64), before.mid(140, 64));
    EXPECT_EQ(edit.image().mid(1164, 64), before.mid(1164, 64));
    EXPECT_EQ(output.bytes().size(), 2344);

    // Off: only the row is recorded.
    w->AutoBLD()->SetValue(false);
    output.clear();
    select(w->Z8Grid(), {4});
    EXPECT_EQ(Z8_Module::Cur_Z8_Prog(), 4);
    EXPECT_TRUE(output.bytes().isEmpty());
}

// A selection of several rows gives a single menu entry "Copy: first... to last", and choosing it
// copies each selected row.
TEST_F(Z8ExportTest, CopyRows3And9)
{
    Z8_Export *w = open();
    select(w->Z8Grid(), {2, 8});
    menuChoice = 0;
    w->Z8Grid_ConstructContextualMenu(QPoint(10, 10));
    ASSERT_EQ(shownMenu.size(), 1);
    EXPECT_EQ(shownMenu.at(0), QStringLiteral("Copy: A 003... to A 009"));
    ASSERT_EQ(NewLibrary_Module::PLIB()->COPY_COUNT, 2);
    EXPECT_EQ(NewLibrary_Module::PLIB()->COPY[0].trimName(), QStringLiteral("A 003"));
    EXPECT_EQ(NewLibrary_Module::PLIB()->COPY[1].trimName(), QStringLiteral("A 009"));

    // One row: two blanks and the untrimmed name.
    select(w->Z8Grid(), {4});
    menuChoice = -1;
    w->Z8Grid_ConstructContextualMenu(QPoint(10, 10));
    EXPECT_EQ(shownMenu.at(0), QStringLiteral("Copy:   A 005           "));
    EXPECT_EQ(NewLibrary_Module::PLIB()->COPY_COUNT, 2);

    // The Ver2 list offers the copied programs and pastes them from its selected row.
    select(w->V2Grid(), {10});
    menuChoice = -1;
    w->V2Grid_ConstructContextualMenu(QPoint(10, 10));
    ASSERT_EQ(shownMenu.size(), 2);
    EXPECT_TRUE(shownMenu.at(0).startsWith(QStringLiteral("Copy: U 1 P 11  Slot 0-10")));
    EXPECT_EQ(shownMenu.at(1), QStringLiteral("Paste A 003 and A 009"));
}

// Paste asks before replacing the bank; No leaves it as it was. With Yes the bank is written and
// the question is asked again, here declined.
TEST_F(Z8ExportTest, PasteAsksThenOffersTheTransmit)
{
    Z8_Export *w = open();
    Z8_Module::Cur_V2_Bank() = 1;
    yesAnswers = {false};
    w->Z8_PasteToBank();
    EXPECT_EQ(questions, QStringList({QStringLiteral("This will replace User Bank 2. Are you sure?")}));
    EXPECT_EQ(Declaration_Module::V2_PROG()[1][0].image(), slotImage(1, 0));

    questions.clear();
    yesAnswers = {true, false};
    w->Z8_PasteToBank();
    EXPECT_EQ(questions, QStringList({QStringLiteral("This will replace User Bank 2. Are you sure?"),
                                      QStringLiteral("This will replace User Bank 2. Are you sure?")}));
    for (int i : {0, 127})
        EXPECT_EQ(Declaration_Module::V2_PROG()[1][size_t(i)].trimName(),
                  QString::fromLatin1(Z8_Module::Z8_PROG()[size_t(i)]->Name()).trimmed());
    EXPECT_EQ(w->V2Grid()->item(0, 1)->text().trimmed(), QStringLiteral("A 001"));
}

TEST_F(Z8ExportTest, OpeningClosingBanksAndHeadings)
{
    Z8_Export *w = open();
    EXPECT_EQ(Z8_Module::ImporterLists::installed(), w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Zarezev~8 Program Importer"));
    // Both lists are 474 pixels high.
    EXPECT_EQ(w->Z8Grid()->height(), 474);
    EXPECT_EQ(w->V2Grid()->height(), 474);
    EXPECT_EQ(w->Z8Grid()->item(0, 0)->text(), QStringLiteral("001"));
    // Column 0 numbers rows from 001, column 3 holds the program index from 0.
    EXPECT_EQ(w->Z8Grid()->item(127, 3)->text(), QStringLiteral("127"));
    EXPECT_EQ(w->V2Grid()->item(0, 0)->text(), QStringLiteral("U1- 001"));
    EXPECT_EQ(w->mnuTRNZ8()->text(), QStringLiteral("Transmit Zarezev '08 Bank to Zarezev VER 2 User Bank 1"));
    EXPECT_TRUE(w->checkGSA()->Caption == QStringLiteral("VER2 Geted Seq A"));
    EXPECT_TRUE(w->AutoBLD()->Value);

    // Factory bank B, then opening again keeps it.
    Z8_Module::Z8_PreLoad_Factory_B();
    EXPECT_EQ(w->Z8Grid()->item(0, 1)->text().trimmed(), QStringLiteral("B 001"));
    Z8_Export::showWindow();
    EXPECT_EQ(Z8_Export::existing(), w);
    EXPECT_EQ(w->Z8Grid()->item(0, 1)->text().trimmed(), QStringLiteral("B 001"));

    // "User 3".
    emit w->ButV2(2)->Changed();
    EXPECT_EQ(Z8_Module::Cur_V2_Bank(), 2);
    EXPECT_EQ(w->V2Grid()->item(0, 0)->text(), QStringLiteral("U3- 001"));
    EXPECT_EQ(w->V2Grid()->item(127, 0)->text(), QStringLiteral("U3- 128"));
    EXPECT_TRUE(w->mnuTRNZ8()->text().endsWith(QLatin1Char('3')));

    // A heading click keeps the rows in program order.
    emit w->Z8Grid()->horizontalHeader()->sectionClicked(1);
    emit w->V2Grid()->horizontalHeader()->sectionClicked(1);
    for (int r : {0, 64, 127}) {
        EXPECT_EQ(w->Z8Grid()->item(r, 3)->text(), QString::number(r));
        EXPECT_EQ(w->V2Grid()->item(r, 3)->text(), QString::number(r));
    }

    // Closed and opened again: bank A, the last user bank, the switches as at the first opening.
    w->checkFXA()->SetValue(true);
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(Z8_Export::existing());
    // Closing uninstalls the window from the importer lists.
    EXPECT_EQ(Z8_Module::ImporterLists::installed(), nullptr);
    w = open();
    EXPECT_EQ(w->Z8Grid()->item(0, 1)->text().trimmed(), QStringLiteral("A 001"));
    EXPECT_EQ(w->V2Grid()->item(0, 0)->text(), QStringLiteral("U3- 001"));
    EXPECT_FALSE(w->checkFXA()->Value);
}

TEST_F(Z8ExportTest, MenuKeysRunTheirCommands)
{
    Z8_Export *w = open();
    // A question box takes the focus while it shows: the window is made active for each key.
    const auto press = [w](Qt::Key key) {
        QApplication::setActiveWindow(w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        QTest::keyClick(w, key, Qt::ControlModifier);
    };

    select(w->Z8Grid(), {6});
    press(Qt::Key_C);
    ASSERT_EQ(NewLibrary_Module::PLIB()->COPY_COUNT, 1);
    EXPECT_EQ(NewLibrary_Module::PLIB()->COPY[0].trimName(), QStringLiteral("A 007"));

    yesAnswers = {false};
    // Ctrl+V asks the paste question, declined.
    press(Qt::Key_V);
    EXPECT_EQ(questions.size(), 1);

    yesAnswers = {false};
    // Ctrl+T asks to replace user bank 1, declined.
    press(Qt::Key_T);
    EXPECT_EQ(questions.size(), 2);
    EXPECT_EQ(questions.last(), QStringLiteral("This will replace User Bank 1. Are you sure?"));

    // A QPointer turns null once the window is deleted, so it shows that Ctrl+W closed it.
    const QPointer<Z8_Export> window(w);
    press(Qt::Key_W);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
}

// A letter typed in a list keeps the selection on row 0 instead of searching, and sends MIDI
// holding a 0x90 byte.
TEST_F(Z8ExportTest, LettersInAListPlayInsteadOfSearching)
{
    Z8_Export *w = open();
    select(w->Z8Grid(), {0});
    output.clear();
    QTest::keyClick(w->Z8Grid(), Qt::Key_Z, Qt::NoModifier, 'z');
    EXPECT_EQ(Z8_Export::listIndex(w->Z8Grid()), 0);
    EXPECT_TRUE(output.bytes().contains(char(0x90))) << output.bytes().toHex().constData();
}

TEST_F(Z8ExportTest, MoveAsksAndPacesItsDumps)
{
    Z8_Export *w = open();
    select(w->Z8Grid(), {0, 4, 8});
    select(w->V2Grid(), {19});
    // Cancel writes nothing and sends nothing.
    mokAnswer = 0; // Cancel
    output.clear();
    w->ButtEx_Action();
    ASSERT_EQ(questions.size(), 1);
    // The question names the first and last target slots, "Slot 0-19... to ... Slot 0-21", and the
    // bank.
    EXPECT_TRUE(questions.at(0).startsWith(QStringLiteral("Write/Replace Program: \nU 1 P 20  Slot 0-19... to U 1 P 22  Slot 0-21\n in the VER2 USER 1 Bank?")))
        << questions.at(0).toStdString();
    EXPECT_TRUE(output.bytes().isEmpty());
    EXPECT_EQ(Declaration_Module::V2_PROG()[0][19].image(), slotImage(0, 19));

    mokAnswer = 1;
    w->ButtEx_Action();
    EXPECT_EQ(Declaration_Module::V2_PROG()[0][19].trimName(), QStringLiteral("A 001"));
    EXPECT_EQ(Declaration_Module::V2_PROG()[0][20].trimName(), QStringLiteral("A 005"));
    EXPECT_EQ(Declaration_Module::V2_PROG()[0][21].trimName(), QStringLiteral("A 009"));
    EXPECT_EQ(w->V2Grid()->item(20, 1)->text().trimmed(), QStringLiteral("A 005"));
    // The first dump leaves at once, the others wait for the spooler.
    EXPECT_EQ(Z8_V2_Conv_Module::waitingDumps(), 2);
    ASSERT_TRUE(QTest::qWaitFor([] { return !Z8_V2_Conv_Module::isSending(); }, 5000));
    // After the spooler empties, three program dumps with this header have been sent.
    EXPECT_EQ(output.bytes().count(QByteArray("\xF0\x01\x2F\x02", 4)), 3);
}
