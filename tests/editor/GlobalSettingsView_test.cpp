// The global settings view of the main window, the hint shown on leaving it, and the help window.
#include "EditXFixture.h"

#include "core/app/Global_Module_Values.h"
#include "core/app/Key_Piano_Module.h"
#include "editor/GlbWarning.h"
#include "editor/Glob_Con.h"
#include "editor/Global_Module_Panel.h"
#include "editor/Global_Setup.h"
#include "editor/PGlobals_Module.h"
#include "editor/VirMainCont.h"
#include "core/midi/Ver2Sysex.h"
#include "support/FakeMenuPresenter.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Answers the next hint window once it shows: ticks its box as many times as asked (a second
// tick clears it again), then presses "OK". Counts the hints answered.
class HintAnswerer
{
public:
    void expect(int ticks)
    {
        m_ticks = ticks;
        QTimer::singleShot(0, &m_context, [this] { answer(); });
    }
    int answered = 0;
    QString title;
    QString text;

private:
    void answer()
    {
        auto *hint = qobject_cast<GlbWarning *>(QApplication::activeModalWidget());
        if (!hint) {
            // Not open yet: look again shortly.
            if (++m_tries < 200)
                QTimer::singleShot(10, &m_context, [this] { answer(); });
            return;
        }
        m_tries = 0;
        ++answered;
        title = hint->windowTitle();
        text = hint->StaticText1()->text();
        for (int i = 0; i < m_ticks; ++i)
            hint->CheckBox1()->click();
        hint->PushButton1()->click();
    }

    int m_ticks = 0;
    int m_tries = 0;
    QObject m_context; // ends the looking with the answerer
};

} // namespace

class GlobalSettingsView : public EditXFixture
{
protected:
    void SetUp() override
    {
        EditXFixture::SetUp();
        PGlobals_Module::ConstructMain();
        Global_Module::MAIN_PAR().fill(0);
        Key_Piano_Module::MIDI_CH() = 0;
    }

    void TearDown() override
    {
        Key_Piano_Module::MIDI_CH() = 0;
        delete Global_Setup::existing();
        EditXFixture::TearDown();
    }

    Glob_Con *panel() const { return window->glbC(); }

    // Every menu closes without a choice.
    FakeMenuPresenter presenter;
};

TEST_F(GlobalSettingsView, TheMenuItemAndTheGlobalsButtonShowThePanelAndAskForTheGlobals)
{
    AppCommandTargets targets(TimerService::qt()); // the views are switched through them
    openWindow();
    ASSERT_NE(panel(), nullptr);
    EXPECT_EQ(window->GlbC(), panel());
    EXPECT_TRUE(panel()->isHidden());
    EXPECT_EQ(panel()->geometry(), QRect(-47, -12100, 30, 82)); // parked since the opening
    QAction *item = window->menu()->item(QStringLiteral("mueMainSet"));
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isEnabled());
    window->GlbWarning = [] {};
    output.clear();
    item->trigger();
    EXPECT_FALSE(panel()->isHidden());
    EXPECT_EQ(panel()->geometry(), QRect(V2_FunctionsModule::Edit_Left(), 26, V2_FunctionsModule::Edit_Width(),
                                         V2_FunctionsModule::Edit_Height()));
    EXPECT_EQ(output.packets(), QList<QByteArray>{Ver2Sysex::globalRequest()});
    EXPECT_EQ(panel()->buffer().size(), panel()->size());
    // The panel follows the window's size while it shows.
    resizeArea(1200, 800);
    EXPECT_EQ(panel()->size(), QSize(V2_FunctionsModule::Edit_Width(), V2_FunctionsModule::Edit_Height()));
    EXPECT_EQ(panel()->buffer().size(), panel()->size());
}

TEST_F(GlobalSettingsView, AReceivedDumpIsShownWhetherThePanelShowsOrNot)
{
    openWindow();
    QByteArray values(26, '\0');
    values[0] = 5;
    values[2] = 3;
    values[16] = 16;
    values[20] = 1;
    Global_Module::Main_Dump(QByteArray("\xF0\x01\x2F\x0F", 4) + values + char(0xF7));
    EXPECT_EQ(Global_Module::MprV[0]->xCaption, QStringLiteral("-7"));
    EXPECT_EQ(Global_Module::MprV[2]->xCaption, QStringLiteral("Channel 3"));
    EXPECT_EQ(Global_Module::MprV[16]->xCaption, QStringLiteral("Arabian C"));
    EXPECT_EQ(Global_Module::MprV[20]->xValue, 1);
    EXPECT_EQ(Key_Piano_Module::MIDI_CH(), 2);
    EXPECT_TRUE(output.packets().isEmpty());
    // Shown later, the panel has the values in its picture.
    V2_FunctionsModule::OrganizeEdit(MainView::Globals);
    const QRect box = Global_Module::MprV[16]->rect();
    EXPECT_EQ(panel()->buffer().copy(box), Global_Module::MprV[16]->picture().convertToFormat(panel()->buffer().format()));
    // A dump while it shows repaints it.
    values[16] = 3;
    Global_Module::Main_Dump(QByteArray("\xF0\x01\x2F\x0F", 4) + values + char(0xF7));
    EXPECT_EQ(Global_Module::MprV[16]->xCaption, QStringLiteral("Meantone"));
    EXPECT_EQ(panel()->buffer().copy(box), Global_Module::MprV[16]->picture().convertToFormat(panel()->buffer().format()));
}

TEST_F(GlobalSettingsView, LeavingTheViewShowsTheHintUntilTheUserTicksItsBox)
{
    openWindow();
    GlbWarning::install(*window);
    HintAnswerer answerer;
    V2_FunctionsModule::OrganizeEdit(MainView::Globals);

    // Leaving without ticking: the hint each time.
    answerer.expect(0);
    V2_FunctionsModule::OrganizeEdit(MainView::Voice);
    EXPECT_EQ(answerer.answered, 1);
    EXPECT_EQ(answerer.title, QStringLiteral("Global Settings"));
    EXPECT_EQ(answerer.text, QStringLiteral("Please use GLOBAL button  on the unit to apply the changes by entering "
                                            "and exiting the Global mode.\n"));
    EXPECT_FALSE(V2_FunctionsModule::GlbNoShow());
    // Between two other views: no hint.
    V2_FunctionsModule::OrganizeEdit(MainView::Banks);
    V2_FunctionsModule::OrganizeEdit(MainView::Globals);
    answerer.expect(0);
    V2_FunctionsModule::OrganizeEdit(MainView::Morpher);
    EXPECT_EQ(answerer.answered, 2);

    // Ticked and cleared again: it stays away for the rest of the run.
    V2_FunctionsModule::OrganizeEdit(MainView::Globals);
    answerer.expect(2);
    V2_FunctionsModule::OrganizeEdit(MainView::Voice);
    EXPECT_EQ(answerer.answered, 3);
    EXPECT_TRUE(V2_FunctionsModule::GlbNoShow());
    V2_FunctionsModule::OrganizeEdit(MainView::Globals);
    answerer.expect(0);
    V2_FunctionsModule::OrganizeEdit(MainView::Voice);
    // The hint is a modal box shown inside OrganizeEdit: none came up, and none is open now.
    EXPECT_EQ(answerer.answered, 3);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(GlobalSettingsView, TheHintWindowsLayout)
{
    GlbWarning hint;
    EXPECT_EQ(hint.size(), QSize(362, 115));
    EXPECT_EQ(hint.minimumSize(), hint.maximumSize());
    EXPECT_TRUE(hint.isModal());
    EXPECT_EQ(hint.StaticText1()->geometry(), QRect(20, 14, 333, 67));
    EXPECT_EQ(hint.CheckBox1()->geometry(), QRect(27, 81, 161, 20));
    EXPECT_EQ(hint.CheckBox1()->text(), QStringLiteral("Don't show this again "));
    EXPECT_FALSE(hint.CheckBox1()->isChecked());
    EXPECT_EQ(hint.PushButton1()->geometry(), QRect(262, 80, 80, 22));
    EXPECT_EQ(hint.PushButton1()->text(), QStringLiteral("OK"));
    EXPECT_TRUE(hint.PushButton1()->isDefault());
}

TEST_F(GlobalSettingsView, TheHelpWindowIsOneWindowWhoseTextAreaFollowsItsSize)
{
    EXPECT_EQ(Global_Setup::existing(), nullptr);
    Global_Setup *help = Global_Setup::instance();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(help));
    EXPECT_EQ(help->windowTitle(), QStringLiteral("VER 2 Global Settings"));
    EXPECT_EQ(help->size(), QSize(644, 419));
    EXPECT_EQ(help->minimumSize(), QSize(64, 64));
    EXPECT_EQ(help->StaticText1()->text(), QStringLiteral("From Zarezev-6 Operation Manual:"));
    EXPECT_EQ(help->StaticText1()->geometry(), QRect(6, 0, 365, 20));
    // As laid out the text area ends 9 pixels above the bottom edge.
    EXPECT_EQ(help->EditField1()->geometry(), QRect(0, 27, 644, 383));
    EXPECT_TRUE(help->EditField1()->toPlainText().startsWith(QStringLiteral("To set a Global parameter:")));
    EXPECT_FALSE(help->EditField1()->isReadOnly());
    EXPECT_TRUE(help->EditField1()->tabChangesFocus());

    help->resize(700, 500);
    QCoreApplication::processEvents();
    EXPECT_EQ(help->EditField1()->geometry(), QRect(0, 27, 700, 473));
    help->resize(64, 64);
    QCoreApplication::processEvents();
    EXPECT_EQ(help->EditField1()->geometry(), QRect(0, 27, 64, 37));

    // A second use brings the same window, edits and all; closing it ends it.
    help->EditField1()->setPlainText(QStringLiteral("edited"));
    EXPECT_EQ(Global_Setup::instance(), help);
    EXPECT_EQ(help->EditField1()->toPlainText(), QStringLiteral("edited"));
    QPointer<Global_Setup> guard(help);
    help->close();
    ASSERT_TRUE(QTest::qWaitFor([&guard] { return guard.isNull(); }, 5000));
    EXPECT_EQ(Global_Setup::existing(), nullptr);
    Global_Setup *again = Global_Setup::instance();
    EXPECT_TRUE(again->EditField1()->toPlainText().startsWith(QStringLiteral("To set a Global parameter:")));
}
