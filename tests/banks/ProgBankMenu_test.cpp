// The context menu of a bank slot: its entries with the copy buffer and the exchange, what each
// entry does, and, against the simulated instrument, the exchange and "Initialize ".
#include "BanksFixture.h"
#include "TravellingImage.h"

#include "controls/MesQ.h"
#include "app/ModPop_ProgBankMenu.h"
#include "controls/YesNoBox.h"
#include "core/app/CommandDispatch.h"
#include "support/FakeCommandTargets.h"
#include "core/app/Session.h"
#include "core/files/ScriptedDialogs.h"
#include "core/midi/Ver2Sysex.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

namespace {

// The initial program as a bank slot holds it.
QByteArray initialImage()
{
    V2_program fresh;
    fresh.INITIALIZE();
    return fresh.image();
}

class ProgBankMenuTest : public BanksFixture
{
protected:
    void SetUp() override
    {
        BanksFixture::SetUp();
        // The menu is answered here: its entries are kept, and the entry whose text is `choose`
        // is chosen (none: the menu closes without a choice).
        MenuTreePopup::setChooser([this](QMenu &menu) -> QAction * {
            entries.clear();
            QAction *chosen = nullptr;
            for (QAction *a : menu.actions()) {
                entries << (a->isSeparator() ? QStringLiteral("-") : a->text());
                if (!a->isSeparator() && a->text() == choose)
                    chosen = a;
            }
            return chosen;
        });
        App::setYesNoHook([this](QMessageBox &box) {
            questions << box.text();
            box.button(QMessageBox::No)->click();
        });
        ZZZZZ::setMOKBoxHook([this](MesQ &box) {
            questions << box.label()->text();
            box.cmdOK(0)->click();
        });
    }

    void TearDown() override
    {
        App::setYesNoHook({});
        ZZZZZ::setMOKBoxHook({});
        BanksFixture::TearDown();
    }

    // The menu of slot (bank, program), as the bank lists open it.
    void open(int bank, int program)
    {
        ModPop::ProgBankMenu(QStringLiteral("  ") + QString::fromLatin1(slotName(bank, program)) + QStringLiteral(" "),
                             bank, program);
    }

    QStringList entries;
    QString choose;
    QStringList questions;
};

QStringList menuOf(const QString &name, const QStringList &paste = {}, const QStringList &exchange = {})
{
    return QStringList{QStringLiteral("Copy ") + name} + paste + exchange
           + QStringList{QStringLiteral("Rename ") + name, "-", QStringLiteral("Save ") + name, "Load Program", "-",
                         "Initialize "};
}

} // namespace

TEST_F(ProgBankMenuTest, ThePasteEntryNamesWhatTheCopyBufferHolds)
{
    struct Case
    {
        int copied;
        QStringList paste;
    };
    const Case cases[] = {
        {0, {}},
        {1, {"Paste B0 P1"}},
        {2, {"Paste B0 P1 and B0 P2"}},
        {5, {"Paste B0 P1 ... B0 P5"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.copied);
        NewLibrary_Module::PLIB() = std::make_unique<Library_Class>();
        for (int i = 1; i <= c.copied; ++i)
            NewLibrary_Module::PLIB()->copy_Add_OneProgram(Declaration_Module::V2_PROG()[0][size_t(i)], i == 1);
        open(2, 7);
        EXPECT_EQ(entries, menuOf(QStringLiteral("B2 P7"), c.paste));
    }
    // "Initialize " names no program and ends with its blank.
    EXPECT_EQ(entries.constLast(), QStringLiteral("Initialize "));
}

TEST_F(ProgBankMenuTest, TheExchangeEntryNeedsAFirstSlotOtherThanThisOne)
{
    // No first slot: no entry; the slot becomes the second slot all the same.
    open(2, 7);
    EXPECT_EQ(entries, menuOf(QStringLiteral("B2 P7")));
    EXPECT_EQ(session().exchange.Exch_Bn_B, 2);
    EXPECT_EQ(session().exchange.Exch_Pr_B, 7);

    // The first slot elsewhere: the entry names both programs, between Paste and Rename.
    Bank_Module::Exchange_SetSource_A(0, 5);
    NewLibrary_Module::PLIB()->copy_Add_OneProgram(Declaration_Module::V2_PROG()[0][1], true);
    open(2, 7);
    EXPECT_EQ(entries, menuOf(QStringLiteral("B2 P7"), {"Paste B0 P1"}, {"Exchange B0 P5 <-> B2 P7"}));

    // The first slot is this slot: no entry, and the echo guard is lowered.
    session().exchange.EXCH_ENA = true;
    open(0, 5);
    EXPECT_EQ(entries, menuOf(QStringLiteral("B0 P5"), {"Paste B0 P1"}));
    EXPECT_FALSE(session().exchange.EXCH_ENA);
}

TEST_F(ProgBankMenuTest, ClosingWithoutAChoiceKeepsTheSecondSlotAndDoesNothing)
{
    Bank_Module::Exchange_SetSource_A(0, 5);
    const QByteArray before = image(3, 9);
    open(3, 9);
    EXPECT_EQ(session().exchange.Exch_Bn_B, 3);
    EXPECT_EQ(session().exchange.Exch_Pr_B, 9);
    EXPECT_EQ(session().exchange.Exch_Bn_A, 0);
    EXPECT_EQ(image(3, 9), before);
    EXPECT_TRUE(output.bytes().isEmpty());
}

TEST_F(ProgBankMenuTest, EachEntryRunsItsProgramCommandOnTheSlot)
{
    QStringList ran;
    FakeCommandTargets targets;
    targets.copyOneProgram = [&ran](const V2_program &p) { ran << QStringLiteral("copy ") + p.trimName(); };
    targets.pasteToBank = [&ran](qint64 b, qint64 p) { ran << QStringLiteral("paste %1 %2").arg(b).arg(p); };
    targets.renameBankProgram = [&ran](qint64 b, qint64 p) { ran << QStringLiteral("rename %1 %2").arg(b).arg(p); };
    NewLibrary_Module::PLIB()->copy_Add_OneProgram(Declaration_Module::V2_PROG()[0][1], true);
    ScriptedDialogs dialogs;
    struct Case
    {
        const char *entry;
        QString result;
    };
    const Case cases[] = {
        {"Copy B4 P100", "copy B4 P100"},
        {"Paste B0 P1", "paste 4 100"},
        {"Rename B4 P100", "rename 4 100"},
        {"Save B4 P100", "dialog Save Zarezev VER2 Program"},
        {"Load Program", "dialog Load VER 2 Program"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.entry);
        ran.clear();
        dialogs.asked.clear();
        choose = QString::fromLatin1(c.entry);
        open(4, 100);
        for (const ScriptedDialogs::Asked &a : dialogs.asked)
            ran << QStringLiteral("dialog ") + a.title;
        EXPECT_EQ(ran, QStringList{c.result});
    }
    EXPECT_TRUE(output.bytes().isEmpty());
    EXPECT_TRUE(questions.isEmpty());
}

TEST_F(ProgBankMenuTest, InitializeWritesTheInitialProgramWithoutAQuestion)
{
    choose = QStringLiteral("Initialize ");
    open(5, 3);
    EXPECT_EQ(image(5, 3), initialImage());
    EXPECT_EQ(output.bytes(), Ver2Sysex::programDump(5, 3, initialImage()));
    EXPECT_TRUE(questions.isEmpty());
}

#if __has_include("Ver2Simulator.h") && __has_include("support/JackServer.h")

#include "Ver2Simulator.h"
#include "support/JackServer.h"
#include "support/MidiGlobalsGuard.h"
#include "support/Patience.h"
#include "support/SimulatorConnection.h"
#include "controls/Program_Module_Selection.h"
#include "core/midi/MIDI_Module_Receive.h"
#include "core/midi/Program_Module_Dumps.h"
#include "core/midi/ZUZ_MIDI_Module_Router.h"

namespace {

class ProgBankMenuOverJack : public ProgBankMenuTest
{
protected:
    void SetUp() override
    {
        ProgBankMenuTest::SetUp();
        MIDI_Module::setOutput(nullptr); // the port layer installs the real output
        for (int b = 0; b < 8; ++b)
            for (int p = 0; p < 128; ++p)
                setImage(b, p, travelling(image(b, p)));
        ASSERT_NO_FATAL_FAILURE(startSimulatorOnJack(server, sim));
        ASSERT_NO_FATAL_FAILURE(connectToSimulator(sim, PatienceMs));
    }

    void TearDown() override
    {
        stopSimulatorOnJack(sim);
        ProgBankMenuTest::TearDown();
    }

    MidiGlobalsGuard globals;
    JackServer server;
    Ver2Simulator sim;
};

} // namespace

TEST_F(ProgBankMenuOverJack, TheExchangeEntryWritesBothSlotsIntoTheInstrument)
{
    const QByteArray u2p5 = image(1, 5);
    const QByteArray f1p9 = image(4, 9);
    sim.setProgram(1, 5, u2p5);
    sim.setProgram(4, 9, f1p9);
    sim.clearReceived();
    Bank_Module::Exchange_SetSource_A(1, 5);
    choose = QStringLiteral("Exchange B1 P5 <-> B4 P9");
    open(4, 9);
    ASSERT_TRUE(QTest::qWaitFor([&] { return sim.program(4, 9) == u2p5 && sim.program(1, 5) == f1p9; }, PatienceMs));
    EXPECT_EQ(sim.received().size(), 2);
    EXPECT_EQ(image(4, 9), u2p5);
    EXPECT_EQ(image(1, 5), f1p9);
    EXPECT_EQ(session().exchange.Exch_Bn_A, -1);
    EXPECT_EQ(session().exchange.Exch_Bn_B, -1);
}

// The right-click selects the slot, which asks the instrument for its program; the answer
// arrives while the menu is open, and the entries that name the program follow it.
TEST_F(ProgBankMenuOverJack, TheEntriesNameTheProgramTheInstrumentAnswersWith)
{
    sim.setProgram(2, 30, imageNamed("Instrument Pad", 0x21, 4));
    const QString before = QString::fromLatin1(slotName(2, 30));
    QStringList first;
    MenuTreePopup::setChooser([&](QMenu &menu) -> QAction * {
        const auto texts = [&menu] {
            QStringList all;
            for (QAction *a : menu.actions())
                all << (a->isSeparator() ? QStringLiteral("-") : a->text());
            return all;
        };
        first = texts();
        (void)QTest::qWaitFor([&] { return texts() != first; }, PatienceMs);
        entries = texts();
        return nullptr;
    });
    // The answer is taken as outside a bank receive.
    struct Routes
    {
        Routes() { ZUZ_MIDI_Module::installDumpHandlers(); }
        ~Routes()
        {
            ZUZ_MIDI_Module::routes() = {};
        }
    } routes;
    Program_Module::SelectBankProgram(2, 30);
    open(2, 30);
    EXPECT_EQ(first, menuOf(before));
    EXPECT_EQ(entries, menuOf(QStringLiteral("Instrument Pad")));
    // The menu is gone: a later change of the slot reaches nothing.
    NewLibrary_Module::UpdateProgramBanks(2);
}

TEST_F(ProgBankMenuOverJack, InitializeWritesTheInitialProgramIntoTheSlot)
{
    sim.clearReceived();
    choose = QStringLiteral("Initialize ");
    open(2, 64);
    ASSERT_TRUE(QTest::qWaitFor([&] { return sim.program(2, 64) == travelling(initialImage()); }, PatienceMs));
    EXPECT_EQ(sim.received().size(), 1);
    EXPECT_TRUE(questions.isEmpty());
}

#endif
