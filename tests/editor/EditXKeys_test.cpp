// The main window's Sequencer menu and its keys: the menu items and their function keys, the
// digit keys, Ctrl+Z / Ctrl+Y, and computer-keyboard playing with its key releases.
#include "EditXFixture.h"

#include "support/FakeCommandTargets.h"
#include "controls/KeyboardKeys.h"
#include "core/app/Key_Piano_Module.h"
#include "core/app/Key_Play_Module.h"
#include "core/midi/MidiSenders.h"
#include "core/midi/PacedSendQueue.h"
#include "support/SwitchCases.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

using namespace SwitchCases;

namespace {

QByteArray msg(int status, int data1, int data2)
{
    QByteArray m;
    m.append(char(status)).append(char(data1)).append(char(data2));
    return m;
}

// The main window in front with the keyboard, the Command key read as the program reads it.
class EditXKeys : public EditXFixture
{
protected:
    void SetUp() override
    {
        EditXFixture::SetUp();
        MIDI_Module::pacedQueue().clear();
        KeyboardKeys::install();
        Key_Piano_Module::MIDI_CH() = 0;
        Key_Piano_Module::octave() = 48;
        Key_Piano_Module::MIDIVolume() = 100;
        Key_Play_Module::NOTE_KEY().fill(false);
        openWindow();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        window->setFocus();
        output.clear();
    }

    void TearDown() override
    {
        Key_Piano_Module::CommandKey::install(nullptr);
        Key_Play_Module::NOTE_KEY().fill(false);
        MIDI_Module::pacedQueue().clear();
        EditXFixture::TearDown();
    }

    // Records four steps of byte 22 (10 -> 20 -> 30 -> 40 -> 50) and undoes two: the byte is 30
    // with two steps each way, so a second undo or redo would show.
    void twoStepsEachWay()
    {
        newUpdateModule::UNDO_PARAM().ResetTotal();
        V2_program &edit = Declaration_Module::EVL_EDIT();
        for (int value = 10; value < 50; value += 10) {
            edit.setByteAt(22, value);
            newUpdateModule::UNDO_PARAM().Add_Data(QStringLiteral("step"));
        }
        edit.setByteAt(22, 50);
        newUpdateModule::UNDO_PARAM().Function_Undo();
        newUpdateModule::UNDO_PARAM().Function_Undo();
        ASSERT_EQ(edit.byteAt(22), 30);
        output.clear();
    }

    bool sentANote() const
    {
        for (const QByteArray &packet : output.packets()) {
            if ((quint8(packet.at(0)) & 0xE0) == 0x80)
                return true;
        }
        return false;
    }

    void sendKey(QEvent::Type type, Qt::Key key, const QString &text, bool autoRepeat)
    {
        QKeyEvent event(type, key, Qt::NoModifier, text, autoRepeat);
        QApplication::sendEvent(window, &event);
    }
};

Qt::Key functionKey(char key)
{
    switch (key) {
    case '6': return Qt::Key_F6;
    case '7': return Qt::Key_F7;
    case '8': return Qt::Key_F8;
    case '9': return Qt::Key_F9;
    default: return Qt::Key_unknown; // the A+B item has no key
    }
}

// Each command three ways: its menu item, its function key (the item's shortcut) and its digit
// key (the keyboard shortcuts); the same NRPNs and state every time, no undo step.
TEST_F(EditXKeys, SequencerMenuItemsFunctionKeysAndDigitsSwitchTheSame)
{
    for (const Case &c : cases()) {
        for (const char *way : {"item", "function key", "digit"}) {
            const QString item = mainMenuItem(c.key);
            SCOPED_TRACE(::testing::PrintToString(c) + " by " + way + " (" + item.toStdString() + ")");
            const QString w = QString::fromLatin1(way);
            if (w == QLatin1String("function key") && functionKey(c.key) == Qt::Key_unknown)
                continue;
            setState(c.before);
            output.clear();
            if (w == QLatin1String("item"))
                window->menu()->item(item)->trigger();
            else if (w == QLatin1String("function key"))
                QTest::keyClick(window, functionKey(c.key));
            else
                QTest::keyClick(window, c.key);
            EXPECT_EQ(sentNrpns(output), c.sent);
            EXPECT_EQ(currentState(), c.after);
            EXPECT_EQ(newUpdateModule::UNDO_PARAM().undoCount(), 0);
        }
    }
}

TEST_F(EditXKeys, ShowSequencerItemsWaitGreyedForTheSequencerWindow)
{
    // No sequencer window yet: the items are greyed and their keys used up, not taken as the
    // digits 7 and 8 (arpeggiator of layer B, sequencer of layer A).
    setState({0, 0, 0, 0});
    EXPECT_FALSE(window->menu()->item(QStringLiteral("ParametersSequencerA"))->isEnabled());
    EXPECT_FALSE(window->menu()->item(QStringLiteral("ParametersSequencerB"))->isEnabled());
    QTest::keyClick(window, Qt::Key_7, Qt::ControlModifier);
    QTest::keyClick(window, Qt::Key_8, Qt::ControlModifier);
    EXPECT_TRUE(output.packets().isEmpty()) << "Ctrl+7 / Ctrl+8 are no digit shortcuts";
    EXPECT_EQ(currentState(), (State{0, 0, 0, 0}));

    // The window targets are installed: the items are bound when the menu looks again.
    QList<qint64> shown;
    FakeCommandTargets targets;
    targets.showSequencer = [&shown](Layer layer) { shown << layerNumber(layer); };
    window->bindWaitingItems();
    EXPECT_TRUE(window->menu()->item(QStringLiteral("ParametersSequencerA"))->isEnabled());
    QTest::keyClick(window, Qt::Key_7, Qt::ControlModifier);
    window->menu()->item(QStringLiteral("ParametersSequencerB"))->trigger();
    EXPECT_EQ(shown, (QList<qint64>{0, 1}));
    EXPECT_TRUE(output.packets().isEmpty());
}

// Undo and redo run exactly once whichever way the key arrives: Ctrl+Z and Ctrl+Y through the
// menu items' keys, Ctrl+Shift+Z / Ctrl+Shift+Y ("Z", "Y") through the keyboard shortcuts.
TEST_F(EditXKeys, CtrlZAndCtrlYUndoAndRedoOnce)
{
    struct Row {
        const char *name;
        Qt::Key key;
        char ascii; // typed as this character when not 0
        Qt::KeyboardModifiers modifiers;
        int byteAfter; // 30 unchanged, 20 undone once, 40 redone once
        int undoSteps, redoSteps;
    };
    const Row rows[] = {
        {"Ctrl+Z", Qt::Key_Z, 0, Qt::ControlModifier, 20, 1, 3},
        {"Ctrl+'Z'", Qt::Key_Z, 'Z', Qt::ControlModifier, 20, 1, 3},
        {"Ctrl+Shift+Z", Qt::Key_Z, 0, Qt::ControlModifier | Qt::ShiftModifier, 20, 1, 3},
        {"Ctrl+Y", Qt::Key_Y, 0, Qt::ControlModifier, 40, 3, 1},
        {"Ctrl+'Y'", Qt::Key_Y, 'Y', Qt::ControlModifier, 40, 3, 1},
        {"Ctrl+Shift+Y", Qt::Key_Y, 0, Qt::ControlModifier | Qt::ShiftModifier, 40, 3, 1},
        // Without Ctrl: "Z" is no note and no command; "y" is nothing.
        {"'Z'", Qt::Key_Z, 'Z', Qt::NoModifier, 30, 2, 2},
        {"y", Qt::Key_Y, 0, Qt::NoModifier, 30, 2, 2},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        twoStepsEachWay();
        if (r.ascii)
            QTest::keyClick(window, r.ascii, r.modifiers);
        else
            QTest::keyClick(window, r.key, r.modifiers);
        EXPECT_EQ(Declaration_Module::EVL_EDIT().byteAt(22), r.byteAfter);
        EXPECT_EQ(newUpdateModule::UNDO_PARAM().undoCount(), r.undoSteps);
        EXPECT_EQ(newUpdateModule::UNDO_PARAM().redoCount(), r.redoSteps);
        EXPECT_FALSE(sentANote());
    }
}

TEST_F(EditXKeys, NoteKeysPlayUntilReleasedAndAutoRepeatSendsNothing)
{
    Key_Piano_Module::MIDI_CH() = 2;
    sendKey(QEvent::KeyPress, Qt::Key_Z, QStringLiteral("z"), false);
    sendKey(QEvent::KeyRelease, Qt::Key_Z, QStringLiteral("z"), true);
    sendKey(QEvent::KeyPress, Qt::Key_Z, QStringLiteral("z"), true);
    EXPECT_EQ(output.packets(), QList<QByteArray>({msg(0x92, 48, 100)}));
    sendKey(QEvent::KeyRelease, Qt::Key_Z, QStringLiteral("z"), false);
    EXPECT_EQ(output.packets(), QList<QByteArray>({msg(0x92, 48, 100), msg(0x82, 48, 100)}));

    // Released with Shift down (the event's text is then "Z"): still z's note off.
    output.clear();
    QTest::keyPress(window, Qt::Key_M);
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_M, Qt::ShiftModifier, QStringLiteral("M"));
    QApplication::sendEvent(window, &up);
    EXPECT_EQ(output.packets(), QList<QByteArray>({msg(0x92, 59, 100), msg(0x82, 59, 100)}));

    // Releases of keys that are not held, or play nothing, send nothing.
    output.clear();
    QTest::keyClick(window, Qt::Key_Q);
    sendKey(QEvent::KeyRelease, Qt::Key_X, QStringLiteral("x"), false);
    QTest::keyClick(window, 'Z');
    EXPECT_TRUE(output.packets().isEmpty());
}

TEST_F(EditXKeys, AKeyWithCtrlHeldNeverPlays)
{
    // Ctrl+X, Ctrl+M, Ctrl+Space: no note, no silence.
    QTest::keyClick(window, Qt::Key_X, Qt::ControlModifier);
    QTest::keyClick(window, Qt::Key_M, Qt::ControlModifier);
    QTest::keyClick(window, Qt::Key_Space, Qt::ControlModifier);
    EXPECT_TRUE(output.packets().isEmpty());
    // Ctrl+O is no octave step.
    QTest::keyClick(window, Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(Key_Piano_Module::octave(), 48);
}

TEST_F(EditXKeys, TheKeyOfAGreyedItemIsUsedUpNotPlayedAsItsDigit)
{
    // "Global Settings" (Ctrl+9) greyed: Ctrl+9 must not switch sequencer B as "9" would.
    window->menu()->item(QStringLiteral("mueMainSet"))->setEnabled(false);
    const qint64 before = Declaration_Module::EVL_EDIT().SequencerState_B;
    QTest::keyClick(window, Qt::Key_9, Qt::ControlModifier);
    EXPECT_EQ(Declaration_Module::EVL_EDIT().SequencerState_B, before);
    EXPECT_TRUE(output.packets().isEmpty());
    // The plain digit still switches.
    QTest::keyClick(window, Qt::Key_9);
    EXPECT_NE(Declaration_Module::EVL_EDIT().SequencerState_B, before);
}

TEST_F(EditXKeys, LosingTheKeyboardLetsHeldNotesGo)
{
    QTest::keyPress(window, Qt::Key_C);
    output.clear();
    QEvent deactivate(QEvent::WindowDeactivate);
    QApplication::sendEvent(window, &deactivate);
    EXPECT_EQ(output.packets(), QList<QByteArray>({msg(0x80, 52, 100)}));
    // Its release, arriving later, sends nothing more.
    QTest::keyRelease(window, Qt::Key_C);
    EXPECT_EQ(output.packets().size(), 1);
}

} // namespace

TEST_F(EditXKeys, AfterEscapeClosesAMenuNoteKeysPlayAndSpaceSilences)
{
    QMenuBar *bar = window->menuBar();
    int menus = 0;
    for (QAction *title : bar->actions()) {
        QMenu *menu = title->menu();
        if (!menu || !title->isVisible())
            continue;
        ++menus;
        SCOPED_TRACE(title->text().toStdString());
        // Opened with a click on its title, closed with Escape.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(title).center());
        ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }, 5000));
        QTest::keyClick(menu, Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !menu->isVisible(); }, 5000));
        QCoreApplication::processEvents();
        // The keys go to the widget of the window that has the keyboard, as a person's typing
        // does once the window is in front again.
        QWidget *keys = window->focusWidget() ? window->focusWidget() : window;
        EXPECT_NE(keys, bar);
        output.clear();
        QTest::keyClick(keys, Qt::Key_Z);
        EXPECT_EQ(output.packets(), QList<QByteArray>({msg(0x90, 48, 100), msg(0x80, 48, 100)}));
        output.clear();
        QTest::keyClick(keys, Qt::Key_Space);
        EXPECT_TRUE(output.packets().contains(msg(0xB0, 0x7B, 0x00)));
        EXPECT_TRUE(output.packets().contains(msg(0xBF, 0x7B, 0x00)));
        EXPECT_FALSE(menu->isVisible());
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        if (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
    }
    EXPECT_EQ(menus, 10);
}

// A menu closed with Escape, then the pointer moved onto the next title and a click there: the
// click opens that menu at once, for every pair of neighbouring titles.
TEST_F(EditXKeys, AfterEscapeTheFirstClickOnAnotherMenuOpensIt)
{
    QMenuBar *bar = window->menuBar();
    QList<QAction *> titles;
    for (QAction *title : bar->actions()) {
        if (title->menu() && title->isVisible())
            titles << title;
    }
    ASSERT_GE(titles.size(), 2);
    for (qsizetype i = 0; i + 1 < titles.size(); ++i) {
        QMenu *first = titles[i]->menu();
        QMenu *next = titles[i + 1]->menu();
        SCOPED_TRACE((titles[i]->text() + QStringLiteral(" then ") + titles[i + 1]->text()).toStdString());
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(titles[i]).center());
        ASSERT_TRUE(QTest::qWaitFor([&] { return first->isVisible(); }, 5000));
        QTest::keyClick(first, Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !first->isVisible(); }, 5000));
        QCoreApplication::processEvents();
        const QPoint at = bar->actionGeometry(titles[i + 1]).center();
        QTest::mouseMove(bar, at);
        QCoreApplication::processEvents();
        QTest::mouseClick(bar, Qt::LeftButton, {}, at);
        EXPECT_TRUE(QTest::qWaitFor([&] { return next->isVisible(); }, 5000)) << "the first click was lost";
        QCoreApplication::processEvents();
        EXPECT_TRUE(next->isVisible());
        next->close();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activePopupWidget() == nullptr; }, 5000));
        QCoreApplication::processEvents();
    }
}

// In full screen the menu bar is hidden; every enabled item's shortcut still runs its item, as
// it does in a window.
TEST_F(EditXKeys, EveryMenuShortcutWorksInFullScreenAsInAWindow)
{
    QStringList chosen;
    const auto run = window->menu()->chosen;
    window->menu()->chosen = [&chosen](const QString &name, int) { chosen << name; };
    int checked = 0;
    for (const bool full : {false, true}) {
        if (full) {
            run(QStringLiteral("DisplayFullScreen"), -1);
            ASSERT_TRUE(window->isFullScreen());
            ASSERT_FALSE(window->menuBar()->isVisible());
            window->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        }
        for (QAction *item : window->menu()->commandItems()) {
            if (item->shortcut().isEmpty() || !item->isEnabled())
                continue;
            SCOPED_TRACE((item->objectName() + (full ? QStringLiteral(" in full screen") : QString())).toStdString());
            chosen.clear();
            QTest::keySequence(window, item->shortcut());
            EXPECT_EQ(chosen, QStringList{item->objectName()});
            ++checked;
        }
    }
    EXPECT_GE(checked, 2 * 10);
}
