// The main window's first size and place: stored bounds place it, centred on its screen; without
// them it only takes its size, and the window system places it with its title bar on the screen.
#include "controls/Preferences_Module_Window.h"
#include "core/app/Preferences_Module_Editor.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

struct Stored
{
    const char *what;
    int width;
    int height;
    bool placed; // the program chooses the window's corner
};

class EditXPositionTest : public ::testing::TestWithParam<Stored>
{
protected:
    void SetUp() override { kept = Preferences_Module::editorPrefs(); }
    void TearDown() override { Preferences_Module::editorPrefs() = kept; }
    Preferences_Module::EditorPrefs kept;
};

} // namespace

TEST_P(EditXPositionTest, StoredBoundsPlaceTheWindowAndWithoutThemTheWindowSystemDoes)
{
    const Stored &c = GetParam();
    Preferences_Module::editorPrefs() = {};
    Preferences_Module::editorPrefs().ED_WIN_W = c.width;
    Preferences_Module::editorPrefs().ED_WIN_H = c.height;
    QWidget window;
    const QSize free = QGuiApplication::primaryScreen()->availableGeometry().size();
    const QRect expected = Preferences_Module::EditXBounds(window.geometry(), free);

    Preferences_Module::set_EditXposition(&window);

    EXPECT_EQ(window.size(), expected.size());
    EXPECT_EQ(window.testAttribute(Qt::WA_Moved), c.placed);
    if (c.placed) {
        EXPECT_EQ(window.pos(), expected.topLeft());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Bounds, EditXPositionTest,
    ::testing::Values(Stored{"none", 0, 0, false}, Stored{"too small to count", 300, 300, false},
                      Stored{"fitting the screen", 520, 510, true}),
    [](const ::testing::TestParamInfo<Stored> &info) {
        std::string name = info.param.what;
        std::erase(name, ' ');
        return name;
    });
