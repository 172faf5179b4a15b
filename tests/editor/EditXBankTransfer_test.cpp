// The MIDI menu's Transmit Bank and Receive Bank items: greyed until the bank transfer has
// installed its targets, then each calls its target with its bank or kind.
#include "EditXFixture.h"

#include "controls/MesQ.h"
#include "core/app/CommandDispatch.h"
#include "support/FakeCommandTargets.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>

#include <memory>

namespace {

// Holds the command targets the bank-transfer items look for, plus the list of calls they record.
// Each target appends one string to calls, so a test compares that list with the call text it
// expects.
class EditXBankTransfer : public EditXFixture
{
protected:
    void TearDown() override
    {
        // Clears the targets and the MOK box hook set by AllFactoryPresetsAsksFirst, so neither
        // carries over to the next test.
        clearTargets();
        ZZZZZ::setMOKBoxHook({});
        EditXFixture::TearDown();
    }

    void clearTargets() { targets.reset(); }

    void installTargets()
    {
        targets = std::make_unique<FakeCommandTargets>();
        // The bank is recorded as given, so U1 records "transmit 0" and F5 records "transmit 4",
        // as in Items.
        targets->transmitBank = [this](int bank) { calls << QStringLiteral("transmit %1").arg(bank); };
        targets->transmitAllUser = [this] { calls << QStringLiteral("transmit user"); };
        targets->transmitAllFactoryCategorized = [this] { calls << QStringLiteral("transmit factory"); };
        // ReceiveKind is recorded by its integer value: U1 records "receive 1", all user banks
        // "receive 11" and all factory banks "receive 12".
        targets->receiveBank = [this](ReceiveKind kind) { calls << QStringLiteral("receive %1").arg(int(kind)); };
    }

    QAction *item(const char *name) { return window->menu()->item(QString::fromLatin1(name)); }

    QStringList calls;
    std::unique_ptr<FakeCommandTargets> targets;
};

struct Item
{
    const char *name;
    const char *call;
};

// Each item name with the exact call text its trigger must record. The categorized factory item is
// left out because it asks a question before it calls.
const Item Items[] = {
    {"TransmitBankProgramBankU1", "transmit 0"}, {"TransmitBankProgramBankU4", "transmit 3"},
    {"TransmitBankProgramBankF5", "transmit 4"}, {"TransmitBankProgramBankF8", "transmit 7"},
    {"TransmitBankAllBanks", "transmit user"},   {"ReceiveBankProgramBankU1", "receive 1"},
    {"ReceiveBankProgramBankU4", "receive 4"},   {"ReceiveBankAllBanks", "receive 11"},
    {"ReceiveBankProgramBankF1", "receive 5"},   {"ReceiveBankProgramBankF4", "receive 8"},
    {"ReceiveBankAllFactoryBanks", "receive 12"},
};

TEST_F(EditXBankTransfer, ItemsAreGreyedWithoutTargetsAndCallThemWhenInstalled)
{
    clearTargets();
    openWindow();
    // With no targets installed, the window opens with every listed item disabled.
    for (const Item &i : Items)
        EXPECT_FALSE(item(i.name)->isEnabled()) << i.name;
    EXPECT_FALSE(item("TransmitBankAllFactoryBanksCategorized")->isEnabled());
    // The window is deleted so that the next openWindow builds a new one, which takes its enabled
    // state from the targets installed by then.
    delete window;

    installTargets();
    openWindow();
    for (const Item &i : Items) {
        SCOPED_TRACE(i.name);
        // Cleared for each item, so each trigger must record exactly one call.
        calls.clear();
        ASSERT_TRUE(item(i.name)->isEnabled());
        item(i.name)->trigger();
        EXPECT_EQ(calls, QStringList{QLatin1String(i.call)});
    }
}

TEST_F(EditXBankTransfer, AllFactoryPresetsAsksFirst)
{
    installTargets();
    openWindow();
    // The answer is the index of the button to click. Button 0 is expected to stop the transmit
    // and button 1 to let it through.
    for (int answer : {0, 1}) {
        SCOPED_TRACE(answer);
        calls.clear();
        QString question;
        bool noShown = true;
        ZZZZZ::setMOKBoxHook([&](MesQ &box) {
            question = box.label()->text();
            // Button 2's visibility is noted so the test can require that the question shows no
            // third button.
            noShown = box.cmdOK(2)->isVisible();
            box.cmdOK(answer)->click();
        });
        item("TransmitBankAllFactoryBanksCategorized")->trigger();
        EXPECT_EQ(question, QStringLiteral("Factory Programs F-1 to F-4 will be replaced with categorized factory programs."));
        EXPECT_FALSE(noShown);
        EXPECT_EQ(calls, answer == 1 ? QStringList{QStringLiteral("transmit factory")} : QStringList{});
    }
}

} // namespace
