// The save commands of the running program: a typed name without its kind's extension gets it,
// so the load of that kind lists the file; a name that has one of the kind's extensions keeps it.
#include "ShellFixture.h"
#include "core/app/Session.h"

#include "core/app/CommandDispatch.h"
#include "editor/EditX.h"
#include "controls/MenuEdit.h"
#include "core/files/File_Manager.h"
#include "core/files/QSnapShots.h"
#include "core/files/ZUZ_FileL_Module_Snapshots.h"
#include "core/files/ScriptedDialogs.h"
#include "core/model/ProgramLayout.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>

#include <functional>

namespace {

// The snapshot list as a run of the program starts with it.
void noSnapshots()
{
    // The snapshot list goes back to a new run's state, so the snapshot this test adds is gone
    // before the next test starts.
    session().snapshots.SnapPrg.clear();
    session().snapshots.SnapPrgCount = 0;
    session().snapshots.SnapShots_PreLoaded = false;
    session().snapshots.SnapShots_Modified = false;
    session().snapshots.SnapShots_FileHeld = false;
}

// Runs the started program's own save commands; each save dialog takes its name from
// dialogs.answer.
class SaveExtensions : public ShellFixture
{
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        // Cleared before the start, so the program starts with no snapshots.
        noSnapshots();
        ASSERT_NO_FATAL_FAILURE(startApp());
        // The started window must be the editor, because trigger reaches the menu through it.
        main = qobject_cast<EditX *>(window.get());
        ASSERT_NE(main, nullptr);
    }

    void TearDown() override
    {
        ShellFixture::TearDown();
        // Cleared after the shell ends, so the next test starts with an empty list too.
        noSnapshots();
    }

    // index picks one of several items that share a name; in the cases below, 0 and 1 are two
    // program banks, 1 being U2.
    void trigger(const char *item, int index = -1)
    {
        QAction *action = main->menu()->item(QString::fromLatin1(item), index);
        ASSERT_NE(action, nullptr) << item;
        // A disabled item would do nothing when triggered, and the test would only fail later at
        // the missing file.
        ASSERT_TRUE(action->isEnabled()) << item;
        action->trigger();
    }

    EditX *main = nullptr;
    ScriptedDialogs dialogs;
};

TEST_F(SaveExtensions, EverySaveAddsItsKindsExtensionWhenTheNameHasNone)
{
    // One snapshot from the first program's image gives the snapshot save something to write: 26
    // bytes plus one program image.
    V2_program snapshot;
    snapshot.SetData(Declaration_Module::V2_PROG()[0][0].image());
    QSnapShots::AddSnapShot(snapshot);
    const QString folder = folders.dataPath() + QStringLiteral("/saved/");
    ASSERT_TRUE(QDir().mkpath(folder));
    const struct
    {
        const char *what;
        std::function<void()> save;
        const char *typed;
        const char *written;
        // Expected file size in bytes; -1 leaves the size unchecked.
        qint64 size;
    } cases[] = {
        {"Save Program Bank U2", [this] { trigger("SaveProgramBankProgramBank", 1); }, "bankU2", "bankU2.ver2_b", 300288},
        {"Save Program Bank U2 as SysEx", [this] { trigger("SaveProgramBankProgramBank", 1); }, "bankU2.SYX",
         "bankU2.SYX", 300288},
        {"a dotted name is no extension", [this] { trigger("SaveProgramBankProgramBank", 0); }, "my.bank",
         "my.bank.ver2_b", 300288},
        {"Save of a bank slot's program", [] { ModPop::ProgramListMenu(ProgramCommand::SaveSlot, 1, 5); }, "slot",
         "slot.ver2_p", ProgramLayout::ImageSize},
        {"Save All VER 2 Data", [this] { trigger("FileSaveAllvr2Data"); }, "all", "all.ver_2", -1},
        {"Save All Data as Sysex file", [this] { trigger("FileSaveAllDataasSysexfile"); }, "all", "all.syx", 1201152},
        {"Snapshots' Save Programs", [] { (void)File_Manager::Save_Snap_Shots(QString()); }, "snaps",
         "snaps.ver2_l", 26 + ProgramLayout::ImageSize},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        dialogs.answer = folder + QString::fromLatin1(c.typed);
        const QString written = folder + QString::fromLatin1(c.written);
        // Removed before and after each case, so a file left by an earlier case or run cannot pass
        // the exists check.
        QFile::remove(written);
        c.save();
        const QFileInfo file(written);
        ASSERT_TRUE(file.exists()) << QDir(folder).entryList(QDir::Files).join(QLatin1Char(' ')).toStdString();
        if (c.size >= 0) {
            EXPECT_EQ(file.size(), c.size);
        }
        // When the extension was added, the bare typed name must not also have been written.
        if (written != dialogs.answer) {
            EXPECT_FALSE(QFileInfo::exists(dialogs.answer));
        }
        QFile::remove(written);
    }
    // A "could not" message means some save failed, even when its file exists.
    EXPECT_TRUE(messages.texts().filter(QStringLiteral("could not")).isEmpty()) << messages.texts().join('\n').toStdString();
}

} // namespace
