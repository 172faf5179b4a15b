// The show and hide of the two generator views: the once-only preparation, the settings file
// read on the first showing and written by every hide after it (and by the quit), each view
// with its own file, and the pad's layer-sync box.
#include "EditXFixture.h"

#include "core/app/App_PreferenceFiles.h"
#include "generator/GenFilters_cont.h"
#include "controls/GeneratorView.h"
#include "generator/MorpherCont.h"
#include "controls/PadControl.h"
#include "core/model/Ver_2_Module_Switches.h"

#include "controls/LedCheckBox.h"

#include <QDir>
#include <QFile>
#include <QTableWidget>

namespace {

// A generator view that records what the view switch asks of it.
class RecordingView : public GeneratorView
{
public:
    // The view starts hidden, so the tests can see showGeneratorView make it visible.
    explicit RecordingView(QWidget *parent)
        : GeneratorView(parent)
        , panel(new GenFilters_cont(this))
    {
        panel->Event_Open();
        setVisible(false);
    }

    // Counts preparations; the tests expect this count to stay 1 however often the view is shown.
    void OpenMe() override
    {
        ++opened;
        Loaded = true;
    }
    // Sets the geometry directly, so the tests can compare geometry() with the edit area and y()
    // after a hide.
    void setBounds(int left, int top, int width, int height) override { setGeometry(left, top, width, height); }
    GenFilters_cont *GFT() const { return panel; }
    GeneratParClass *GEN_OBJ() const override { return panel->GEN_OBJ(); }
    // Settings go to the real filter panel, so ticks and group boxes read from the file show in
    // GFT().
    void LoadPref() override { panel->LoadPref(); }
    PadControl *PadC() const override { return nullptr; }
    // Records each pad block handed over; a loaded file gives one 100-byte block from offset 2000.
    void padLoad(const QByteArray &block) override { padBlocks << block; }
    // A fixed fill of 0x42, so a written file's last 100 bytes show that the pad's block was
    // saved.
    QByteArray padSave() override { return QByteArray(100, char(0x42)); }
    // Records every sync value the view switch passes, in order.
    void padSetSync(bool on) override { sync << on; }
    void settingsLoaded() override { ++loadedNotices; }

    GenFilters_cont *panel;
    int opened = 0;
    int loadedNotices = 0;
    QList<QByteArray> padBlocks;
    QList<bool> sync;
};

QString prefFile(const QString &name)
{
    return App::path_Preferences() + name;
}

// An empty array when the file cannot be opened, so a missing file reads as size 0.
QByteArray readFile(const QString &name)
{
    QFile f(prefFile(name));
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

// An ASSERT inside a helper returning void ends only the helper; the calling test carries on.
void writeFile(const QString &name, const QByteArray &bytes)
{
    QDir().mkpath(App::path_Preferences());
    QFile f(prefFile(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// A settings file: entry `excluded` ticked, group box 2 on, the pad block filled with `pad`.
QByteArray settingsFile(int excluded, char pad, int size = 2100)
{
    // For size 999 only the excluded byte is set; for 2099 byte 1002 is set and the pad fills 2000
    // to 2098; only the default 2100 gives a full 100-byte pad block.
    QByteArray bytes(size, 0);
    bytes[excluded] = 1;
    if (size > 1002)
        bytes[1000 + 2] = 1;
    for (int i = 2000; i < 2100 && i < size; ++i)
        bytes[i] = pad;
    return bytes;
}

class GeneratorViews : public EditXFixture
{
protected:
    void SetUp() override
    {
        EditXFixture::SetUp();
        openWindow();
        // Both views are children of the central widget, so they are deleted with the window.
        genetics = new RecordingView(window->centralWidget());
        morpher = new RecordingView(window->centralWidget());
    }
    void TearDown() override
    {
        // The tests change this program-wide flag, so it is reset for the next test.
        Ver_2_Module::PadLayer_SYNC() = false;
        EditXFixture::TearDown();
    }

    RecordingView *genetics = nullptr;
    RecordingView *morpher = nullptr;
};

} // namespace

TEST_F(GeneratorViews, SettingsFileByWhatTheFolderHolds)
{
    struct Case {
        const char *name;
        int fileSize; // -1: no file
        bool loaded;
    };
    // Only a file of exactly 2100 bytes is read; the 999- and 2099-byte files are ignored like a
    // missing one, yet Pref_Loaded is set in every case.
    const Case cases[] = {
        {"no file", -1, false},
        {"999 bytes", 999, false},
        {"2099 bytes", 2099, false},
        {"2100 bytes", 2100, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case's hide leaves a 2100-byte file behind, so each case starts from none.
        QFile::remove(prefFile("soundMorph.prfn"));
        // A fresh view per case, because a view reads the file only on its first showing.
        auto *view = new RecordingView(window->centralWidget());
        if (c.fileSize >= 0)
            writeFile("soundMorph.prfn", settingsFile(10, 0x33, c.fileSize));
        // 88 selects soundMorph.prfn; 77 selects soundGen.prfn, as EachViewKeepsItsOwnFile shows.
        V2_FunctionsModule::showGeneratorView(*view, 88);
        EXPECT_EQ(view->opened, 1);
        EXPECT_TRUE(view->isVisible());
        EXPECT_EQ(view->geometry(), QRect(V2_FunctionsModule::Edit_Left(), 26, V2_FunctionsModule::Edit_Width(),
                                          V2_FunctionsModule::Edit_Height()));
        EXPECT_TRUE(view->GFT()->GEN_OBJ()->Pref_Loaded);
        EXPECT_EQ(view->GFT()->isTicked(10), c.loaded);
        // Group box 2 follows byte 1002 of the file.
        EXPECT_EQ(view->GFT()->EXCLF(2)->Value, c.loaded);
        EXPECT_EQ(view->loadedNotices, c.loaded ? 1 : 0);
        EXPECT_EQ(view->padBlocks, c.loaded ? QList<QByteArray>{QByteArray(100, char(0x33))} : QList<QByteArray>{});

        // Leaving writes the whole file with the pad's block.
        V2_FunctionsModule::hideGeneratorView(*view, 88);
        EXPECT_FALSE(view->isVisible());
        EXPECT_EQ(view->y(), -10100);
        const QByteArray written = readFile("soundMorph.prfn");
        ASSERT_EQ(written.size(), 2100);
        // An unloaded view writes 0 here, so a short file is replaced by a full 2100-byte one.
        EXPECT_EQ(written.at(10), c.loaded ? 1 : 0);
        EXPECT_EQ(written.mid(2000), QByteArray(100, char(0x42)));
        // Deleted by hand so the views of earlier cases do not pile up in the central widget.
        delete view;
    }
}

TEST_F(GeneratorViews, SecondShowingReadsNothingAndHideBeforeShowingWritesNothing)
{
    // A hide before any showing writes no file but still moves the view to y -10100.
    V2_FunctionsModule::hideGeneratorView(*morpher, 88);
    EXPECT_FALSE(QFile::exists(prefFile("soundMorph.prfn")));
    EXPECT_EQ(morpher->y(), -10100);

    V2_FunctionsModule::showGeneratorView(*morpher, 88);
    V2_FunctionsModule::hideGeneratorView(*morpher, 88);
    // Written after the first showing, so a read on the second showing would show up as tick 20.
    writeFile("soundMorph.prfn", settingsFile(20, 0x11));
    V2_FunctionsModule::showGeneratorView(*morpher, 88);
    EXPECT_EQ(morpher->opened, 1);
    EXPECT_FALSE(morpher->GFT()->isTicked(20));
    EXPECT_TRUE(morpher->padBlocks.isEmpty());
    // The next hide writes what the panel holds over the file.
    V2_FunctionsModule::hideGeneratorView(*morpher, 88);
    // The hide writes the panel's state, clearing the tick the file had.
    EXPECT_EQ(readFile("soundMorph.prfn").at(20), 0);
}

TEST_F(GeneratorViews, EachViewKeepsItsOwnFile)
{
    V2_FunctionsModule::showGeneratorView(*genetics, 77);
    V2_FunctionsModule::showGeneratorView(*morpher, 88);
    // A tick in row r of the grid's column 1 lands at byte r of that view's file.
    genetics->GFT()->PPGrid()->item(5, 1)->setCheckState(Qt::Checked);
    morpher->GFT()->PPGrid()->item(7, 1)->setCheckState(Qt::Checked);
    V2_FunctionsModule::hideGeneratorView(*genetics, 77);
    V2_FunctionsModule::hideGeneratorView(*morpher, 88);
    const QByteArray gen = readFile("soundGen.prfn");
    const QByteArray morph = readFile("soundMorph.prfn");
    ASSERT_EQ(gen.size(), 2100);
    ASSERT_EQ(morph.size(), 2100);
    EXPECT_EQ(gen.at(5), 1);
    EXPECT_EQ(gen.at(7), 0);
    EXPECT_EQ(morph.at(5), 0);
    EXPECT_EQ(morph.at(7), 1);
}

TEST_F(GeneratorViews, PadSyncFollowsTheProgramWideChoice)
{
    // The flag reaches padSetSync on every showing, repeated showings without a hide included.
    for (bool on : {true, false, true}) {
        Ver_2_Module::PadLayer_SYNC() = on;
        V2_FunctionsModule::showGeneratorView(*morpher, 88);
    }
    EXPECT_EQ(morpher->sync, (QList<bool>{true, false, true}));
}

TEST_F(GeneratorViews, TheWindowsMorpherSavesAtQuit)
{
    // Never shown: the quit writes nothing.
    EXPECT_TRUE(V2_FunctionsModule::saveGeneratorViews());
    EXPECT_FALSE(QFile::exists(prefFile("soundMorph.prfn")));

    // Showing the window's own morpher view loads it, so the quit that follows has something to
    // save.
    V2_FunctionsModule::OrganizeEdit(MainView::Morpher);
    auto *view = qobject_cast<MorpherCont *>(window->Morpher());
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->isVisible());
    EXPECT_TRUE(view->Loaded);
    view->GFT()->PPGrid()->item(12, 1)->setCheckState(Qt::Checked);
    // Quitting while the view shows keeps the change.
    EXPECT_TRUE(V2_FunctionsModule::saveGeneratorViews());
    const QByteArray written = readFile("soundMorph.prfn");
    ASSERT_EQ(written.size(), 2100);
    EXPECT_EQ(written.at(12), 1);
    // Byte 59 is set although the test ticked only row 12.
    EXPECT_EQ(written.at(59), 1) << "the morpher's default exclusions";
    EXPECT_FALSE(QFile::exists(prefFile("soundGen.prfn")));

    // A write that fails is reported.
    QFile::remove(prefFile("soundMorph.prfn"));
    // Opening a folder for writing fails, so the save reports false and posts a message naming the
    // file.
    QDir().mkpath(prefFile("soundMorph.prfn")); // a folder where the file should be
    EXPECT_FALSE(V2_FunctionsModule::saveGeneratorViews());
    ASSERT_FALSE(messages.texts().isEmpty());
    EXPECT_TRUE(messages.texts().last().contains("soundMorph.prfn"));
    // Removed so later tests can write the file again.
    QDir(prefFile("soundMorph.prfn")).removeRecursively();
}

TEST_F(GeneratorViews, TheMorphersPadShowsTheLayerSyncOnEveryShowing)
{
    auto *view = qobject_cast<MorpherCont *>(window->Morpher());
    ASSERT_NE(view, nullptr);
    for (bool on : {true, false}) {
        Ver_2_Module::PadLayer_SYNC() = on;
        V2_FunctionsModule::OrganizeEdit(MainView::Morpher);
        EXPECT_EQ(view->PadC()->ParSync()->Value, on);
        // Switching back to the voice view makes the next OrganizeEdit a new showing.
        V2_FunctionsModule::OrganizeEdit(MainView::Voice);
    }
}
