// The file dialogs open in the folder last used for their kind of file, else in the documents
// folder, never in the working folder.
#include "support/FinishesWithin.h"
#include "support/TempFolders.h"

#include "app/QtFileDialogs.h"
#include "core/files/FileType.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <sys/stat.h>

namespace {

// Runs a dialog; while it is open, records its folder, picks `chooseIn/name` (or cancels when
// chooseIn is empty).
struct DialogRun
{
    QString folder;
    QString result;
};

DialogRun run(bool save, const FileFilter &filter, const QString &chooseIn, const QString &name)
{
    DialogRun r;
    bool seen = false;
    std::function<void()> answer = [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog) {
            QTimer::singleShot(10, answer);
            return;
        }
        seen = true;
        r.folder = dialog->directory().absolutePath();
        if (chooseIn.isEmpty()) {
            dialog->reject();
            return;
        }
        dialog->setDirectory(chooseIn);
        dialog->selectFile(QDir(chooseIn).filePath(name));
        static_cast<QDialog *>(dialog)->accept(); // QFileDialog::accept checks the choice
    };
    QTimer::singleShot(0, answer);
    QtFileDialogs dialogs;
    r.result = save ? dialogs.saveFile(QStringLiteral("Save"), filter, name)
                    : dialogs.openFile(QStringLiteral("Open"), filter, QString());
    EXPECT_TRUE(seen);
    return r;
}

} // namespace

TEST(QtFileDialogsTest, EachKindOfFileOpensWhereItWasLastUsed)
{
    TempFolders folders;
    // The documents folder is made and removed below: a home folder of the test's own, so the
    // user's real documents are never touched, nor a second test run's.
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    const auto restoreHome = qScopeGuard([&oldHome] { qputenv("HOME", oldHome); });
    ASSERT_EQ(QDir::homePath(), home.path());
    QTemporaryDir work, elsewhere;
    const QString documents = QDir::home().filePath(QStringLiteral("Documents"));
    ASSERT_TRUE(QDir().mkpath(documents));
    const QString oldCurrent = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(work.path()));
    QFile banks(QDir(elsewhere.path()).filePath(QStringLiteral("mine.ver2_b")));
    ASSERT_TRUE(banks.open(QIODevice::WriteOnly));
    banks.close();

    const FileFilter bankFilter = V2_FileTypes::V2_ProgramBank();
    const FileFilter programFilter = V2_FileTypes::X6_SingleProgram();
    const QString canonicalDocuments = QFileInfo(documents).canonicalFilePath();

    struct Step
    {
        const char *what;
        bool save;
        FileFilter filter;
        QString chooseIn; // empty: cancel
        QString name;
        QString expectedFolder;
    };
    const Step steps[] = {
        {"a first open starts in the documents folder", false, bankFilter, {}, {}, canonicalDocuments},
        {"a bank chosen in another folder", false, bankFilter, elsewhere.path(), QStringLiteral("mine.ver2_b"),
         canonicalDocuments},
        {"banks now open in that folder", false, bankFilter, {}, {}, QFileInfo(elsewhere.path()).canonicalFilePath()},
        {"another kind of file still starts in the documents folder", true, programFilter, {}, QStringLiteral("x.ver2_p"),
         canonicalDocuments},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.what);
        const DialogRun r = run(s.save, s.filter, s.chooseIn, s.name);
        EXPECT_EQ(QFileInfo(r.folder).canonicalFilePath(), s.expectedFolder);
        EXPECT_NE(QFileInfo(r.folder).canonicalFilePath(), QFileInfo(work.path()).canonicalFilePath());
        EXPECT_EQ(r.result.isEmpty(), s.chooseIn.isEmpty());
    }

    // A remembered folder that is gone: the documents folder again.
    QtFileDialogs::rememberFolder(bankFilter, QDir(work.path()).filePath(QStringLiteral("gone/x.ver2_b")));
    EXPECT_EQ(QFileInfo(QtFileDialogs::startFolder(bankFilter)).canonicalFilePath(), canonicalDocuments);
    // Without a documents folder: the home folder, not the working folder.
    ASSERT_TRUE(QDir(documents).removeRecursively());
    EXPECT_EQ(QtFileDialogs::startFolder(programFilter), QDir::homePath());
    QDir::setCurrent(oldCurrent);
}

// A settings file that is a FIFO no one writes to: the dialogs neither wait for it nor write
// into or over it.
TEST(QtFileDialogsTest, ASettingsFileThatIsAFifoIsLeftAlone)
{
    TempFolders folders;
    const QString settings = QDir(folders.configPath()).filePath(QStringLiteral("Corvanel/corvanel.ini"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(settings).path()));
    ASSERT_EQ(::mkfifo(QFile::encodeName(settings).constData(), 0600), 0);
    const FileFilter filter = V2_FileTypes::V2_ProgramBank();

    QString folder;
    ASSERT_TRUE(finishesWithin(std::chrono::seconds(10), settings, [&] { folder = QtFileDialogs::startFolder(filter); }))
        << "the start folder waited for the FIFO";
    EXPECT_FALSE(folder.isEmpty());

    QtFileDialogs::rememberFolder(filter, QDir(folders.dataPath()).filePath(QStringLiteral("x.ver2_b")));
    struct stat st = {};
    ASSERT_EQ(::lstat(QFile::encodeName(settings).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}
