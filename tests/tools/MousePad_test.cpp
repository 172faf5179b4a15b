/*
 * Tests the X-Y pad window, which the ShowXYPad command creates once and then shows again, reading
 * a stored preset from the preferences file only when it first builds the window. The close box
 * only hides the window. A single save-all step writes the current preset back to that same file.
 * Each test deletes any window left behind, gives the window commands a Qt timer, and works in its
 * own temporary folders, so every test begins as a fresh run.
 */
#include "app/QuitApp.h"
#include "app/Screenshots.h"
#include "core/app/App_PreferenceFiles.h"
#include "app/AppCommandTargets.h"
#include "core/app/CommandDispatch.h"
#include "core/midi/TimerService.h"
#include "core/app/Declaration_Module.h"
#include "controls/LedCheckBox.h"
#include "controls/QlbBut.h"
#include "core/model/Ver_2_Module.h"
#include "core/model/Ver_2_Module_Switches.h"
#include "support/TempFolders.h"
#include "tools/MousePad.h"
#include "controls/PadControl.h"
#include "controls/PadPresetClass.h"

#include <memory>
#include <QCloseEvent>
#include <QDir>
#include <QKeyEvent>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

namespace {

// Builds a 100-byte preset block: the name sits at the front with zero bytes after it, and a few
// bytes are set to 125 and 255. A file holding it gives the window a ninth preset captioned "Clock
// Devide".
QByteArray clockDevideBlock()
{
    QByteArray b(100, '\0');
    const QByteArray name("Clock Devide");
    std::copy(name.cbegin(), name.cend(), b.begin());
    b[61] = char(125);
    for (int offset : {70, 71, 80, 81})
        b[offset] = char(255);
    b[91] = char(125);
    return b;
}

// A fresh run as far as the window is concerned: no window, our own folders.
class PadWindow : public ::testing::Test
{
protected:
    // Loaded once for the whole suite, before any window is made.
    static void SetUpTestSuite() { Ver_2_Module::Load_X6_Parameters(); }
    void SetUp() override
    {
        // The first ShowXYPad in each test must build a new window, so any window from the
        // previous test is deleted here.
        delete MousePad::existing();
        targets = std::make_unique<AppCommandTargets>(TimerService::qt());
    }
    void TearDown() override
    {
        delete MousePad::existing();
        targets.reset();
    }

    // Writes the bytes under the window's file name in the preferences folder, where the window
    // reads and saves its preset.
    void writeFile(const QByteArray &bytes)
    {
        ASSERT_TRUE(App::Preference_File_Save_Bin(MousePad::FileName, bytes));
    }
    std::optional<QByteArray> file() { return App::Preference_File_Load_Bin(MousePad::FileName); }
    // The save-all's step for the file, when there is one.
    static std::optional<Additions_Module::SaveStep> padStep()
    {
        for (const Additions_Module::SaveStep &s : Additions_Module::saveSteps()) {
            if (s.name == MousePad::FileName)
                return s;
        }
        return std::nullopt;
    }

    TempFolders folders;
    std::unique_ptr<AppCommandTargets> targets;
};

TEST_F(PadWindow, TheFirstCommandMakesTheWindowCentredWithTheFactoryPanel)
{
    EXPECT_EQ(MousePad::existing(), nullptr);
    CommandTargets::windows()->ShowXYPad();
    MousePad *w = MousePad::existing();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("X-Y Pad"));
    EXPECT_EQ(w->size(), QSize(204, 399));
    EXPECT_EQ(w->PadC()->geometry(), QRect(10, 14, 184, 378));
    EXPECT_TRUE(w->windowFlags() & Qt::Tool);
    EXPECT_FALSE(w->windowFlags() & Qt::WindowMaximizeButtonHint);
    const QRect avail = QGuiApplication::primaryScreen()->availableGeometry();
    // The window is centred in the primary screen's available area, with integer division: for an
    // available width of 1920 at x 0, x is (1920 - 204) / 2 = 858.
    EXPECT_EQ(w->pos(), QPoint(avail.x() + (avail.width() - 204) / 2, avail.y() + (avail.height() - 399) / 2));
    EXPECT_EQ(w->PadC()->Presets()->Caption, QStringLiteral("Cutoff / Resonance"));
    // With no usable file, only the eight built-in presets are present.
    EXPECT_EQ(w->PadC()->PadPC().Size(), 8);
    // The window's own grey.
    const QImage shot = w->grab(QRect(0, 0, 5, 5)).toImage();
    EXPECT_EQ(shot.pixelColor(2, 2), QColor(0x292929));
}

TEST_F(PadWindow, TheCloseBoxHidesAndTheCommandBringsTheSameStateBack)
{
    writeFile(clockDevideBlock());
    CommandTargets::windows()->ShowXYPad();
    MousePad *w = MousePad::existing();
    ASSERT_NE(w, nullptr);
    // Changes the preset, the pad position and the place on screen, so the test can check that all
    // three survive a hide and show.
    w->PadC()->Set_Preset(4);
    w->PadC()->Pad_X = 33;
    w->move(w->pos() + QPoint(17, 9));
    const QPoint at = w->pos();
    // Another file now: a second command must not read it.
    writeFile(QByteArray(100, '\0'));
    // The close event is refused, so close() returns false and the window is only hidden.
    EXPECT_FALSE(w->close());
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(MousePad::existing(), w);
    EXPECT_EQ(file(), QByteArray(100, '\0')); // the close box writes nothing
    // Showing again reuses the hidden window and does not read the file a second time: the
    // zero-filled file is ignored and the nine presets remain.
    CommandTargets::windows()->ShowXYPad();
    EXPECT_EQ(MousePad::existing(), w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->pos(), at);
    EXPECT_EQ(w->PadC()->Presets()->Caption, QStringLiteral("LFO 1"));
    EXPECT_EQ(w->PadC()->Pad_X, 33);
    EXPECT_EQ(w->PadC()->PadPC().Size(), 9);
}

// A file of at least 100 bytes is used and one of 0 or 99 bytes is not; in the 150-byte case only
// the first 100 bytes are kept.
TEST_F(PadWindow, TheStoredPresetIsReadFromAtLeastAHundredBytes)
{
    const struct
    {
        int size;
        bool taken;
    } cases[] = {{0, false}, {99, false}, {100, true}, {150, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.size);
        // Each case needs a new window, because the file is read only when the window is made.
        delete MousePad::existing();
        QByteArray bytes = clockDevideBlock();
        // resize cuts the block short for sizes 0 and 99, and pads it with 0x33 bytes for 150.
        bytes.resize(c.size, '\x33');
        writeFile(bytes);
        CommandTargets::windows()->ShowXYPad();
        MousePad *w = MousePad::existing();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->PadC()->PadPC().Size(), c.taken ? 9 : 8);
        EXPECT_EQ(w->PadC()->Presets()->Caption,
                  c.taken ? QStringLiteral("Clock Devide") : QStringLiteral("Cutoff / Resonance"));
        EXPECT_EQ(w->GF_PADSET.size(), c.taken ? 100 : 0);
    }
}

TEST_F(PadWindow, QuittingWritesTheCurrentPresetAndARunWithoutTheWindowLeavesTheFile)
{
    // Before the window exists the save-all has no step for it (nothing else writes the file).
    writeFile("keep me");
    // A step may still be registered by a window from an earlier test; running it must succeed and
    // leave the file as it is.
    if (const auto step = padStep()) {
        EXPECT_TRUE(step->run()); // a step from an earlier window of this process does nothing
    }
    EXPECT_EQ(file(), QByteArray("keep me"));

    CommandTargets::windows()->ShowXYPad();
    MousePad *w = MousePad::existing();
    ASSERT_NE(w, nullptr);
    w->PadC()->Set_Preset(5);
    // The added preset is 70 bytes of 'n'. The file ends up with 60 of those bytes, then 255 at
    // byte 60, and the 3 given here appears at byte 81.
    w->PadC()->PadPC().AddPreset(QByteArray(70, 'n'), -1, 3, -1, -1);
    w->PadC()->Set_Preset(9);
    // The window is hidden before the step runs, and the preset is still written.
    w->hide();
    const auto step = padStep();
    ASSERT_TRUE(step.has_value());
    int steps = 0;
    for (const Additions_Module::SaveStep &s : Additions_Module::saveSteps())
        steps += s.name == MousePad::FileName;
    EXPECT_EQ(steps, 1);
    EXPECT_TRUE(step->run());
    const std::optional<QByteArray> written = file();
    ASSERT_TRUE(written.has_value());
    ASSERT_EQ(written->size(), 100);
    EXPECT_EQ(written->left(60), QByteArray(60, 'n'));
    EXPECT_EQ(quint8(written->at(60)), 255);
    EXPECT_EQ(quint8(written->at(81)), 3);

    // A file that cannot be written is reported as a failed step.
    QFile::remove(App::path_Preferences() + MousePad::FileName);
    ASSERT_TRUE(QDir(App::path_Preferences()).mkpath(MousePad::FileName));
    EXPECT_FALSE(step->run());

    // A window made anew after the first was deleted keeps the one step.
    delete MousePad::existing();
    CommandTargets::windows()->ShowXYPad();
    ASSERT_NE(MousePad::existing(), nullptr);
    steps = 0;
    for (const Additions_Module::SaveStep &s : Additions_Module::saveSteps())
        steps += s.name == MousePad::FileName;
    EXPECT_EQ(steps, 1);
}

TEST_F(PadWindow, SyncRefreshesNeverMakeTheWindowAndActivationShowsTheFlag)
{
    // Setting the sync flags while no window exists must not create one.
    Ver_2_Module::set_PAD_SYNC(true);
    Ver_2_Module::set_PAR_SYNC(false);
    EXPECT_EQ(MousePad::existing(), nullptr);

    CommandTargets::windows()->ShowXYPad();
    MousePad *w = MousePad::existing();
    ASSERT_NE(w, nullptr);
    Ver_2_Module::set_PAD_SYNC(true);
    EXPECT_TRUE(w->PadC()->ParSync()->Value);
    w->hide();
    // Setting PAR_SYNC also clears the pad's own flag while the window is hidden.
    Ver_2_Module::set_PAR_SYNC(true);
    EXPECT_FALSE(w->PadC()->ParSync()->Value);
    // Resets the global flag so it does not carry over into later tests.
    Ver_2_Module::PAR_SYNC() = false;
}

TEST_F(PadWindow, APictureOfTheWindowAfterADrag)
{
    CommandTargets::windows()->ShowXYPad();
    MousePad *w = MousePad::existing();
    ASSERT_NE(w, nullptr);
    // Dragging to (120, 40) places the cross-hair's vertical line at x 120 and its horizontal line
    // at y 40 within the pad.
    w->PadC()->Pad_Drag(120, 40);
    const QImage shot = w->grab().toImage();
    // The cross-hair crosses at the position: pad at (10 + 7, 14 + 4) in the window.
    EXPECT_EQ(shot.pixelColor(17 + 120, 18 + 100), QColor(0xEEBB51));
    EXPECT_EQ(shot.pixelColor(17 + 20, 18 + 40), QColor(0xEEBB51));
    EXPECT_TRUE(saveScreenshot(*w, QStringLiteral("xy_pad")));
}

TEST_F(PadWindow, KeysAreReportedHandled)
{
    CommandTargets::windows()->ShowXYPad();
    MousePad *w = MousePad::existing();
    ASSERT_NE(w, nullptr);
    // F9 stands in for any key, and the window accepts it.
    QKeyEvent unused(QEvent::KeyPress, Qt::Key_F9, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &unused);
    EXPECT_TRUE(unused.isAccepted());
}

} // namespace
