#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <gtest/gtest.h>

#include "core/files/SaveInProgress.h"
#include "support/NamedTemporary.h"
#include "support/TempFolders.h"
#include "FileTestHelpers.h"

using namespace FileTest;

namespace {

// Copies a user may keep beside a data file, some of them named as a save's temporary file is.
const char *const UsersCopies[] = {
    "ver2_user.dat.backup", "ver2_user.dat.261217", "ver2_user.dat.old123", "ver2_user.dat.BACKUP",
    "ver2_user.dat.copy01", "ver2_user.dat.Ab12Cd", "ver2_user.dat.bak",    "ver2_user.dat.bak.2",
};

struct SaveCase
{
    const char *name;
    bool throughLink; // the saved path is a link to the data file in another folder
};

const SaveCase Saves[] = {
    {"the file itself", false},
    {"a link to it", true},
};

} // namespace

// An end that cuts a save short removes the temporary file that save was writing, found by what
// it is, not by its name: the user's copies beside it stay, whatever they are called, and so do
// the old file and a link named as a temporary file.
TEST(SaveInProgress, AnEndRemovesTheSavesOwnTemporaryFileAndNothingElse)
{
    for (const SaveCase &c : Saves) {
        SCOPED_TRACE(c.name);
        TempFolders folders;
        const QString data = folders.dataPath();
        const QString file = data + QStringLiteral("/ver2_user.dat");
        ASSERT_TRUE(writeRaw(file, "old contents"));
        for (const char *copy : UsersCopies)
            ASSERT_TRUE(writeRaw(data + QLatin1Char('/') + QLatin1String(copy), "the user's copy"));
        QString saved = file;
        if (c.throughLink) {
            saved = folders.configPath() + QStringLiteral("/ver2_user.dat");
            ASSERT_TRUE(QFile::link(file, saved));
        }

        QSaveFile save(saved);
        ASSERT_TRUE(save.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        ASSERT_EQ(save.write("new contents"), 12);
        {
            const SaveInProgress::Mark mark(saved, save.handle());
            ASSERT_TRUE(mark.recorded());
            const QString temporary = nameTheTemporary(data, QStringLiteral("ver2_user.dat"), int(save.handle()));
            ASSERT_FALSE(temporary.isEmpty()) << "the temporary file could not be named";
            const QString lookAlike = data + QStringLiteral("/ver2_user.dat.Lnk001");
            ASSERT_TRUE(QFile::link(temporary, lookAlike));

            EXPECT_EQ(SaveInProgress::removeTemporaries(), 1);
            EXPECT_FALSE(QFileInfo::exists(temporary)) << temporary.toStdString() << " was left";
            EXPECT_TRUE(QFileInfo(lookAlike).isSymLink()) << "a link named as a temporary file was removed";
            EXPECT_EQ(SaveInProgress::removeTemporaries(), 0);
        }
        save.cancelWriting();

        EXPECT_EQ(readRaw(file), "old contents");
        for (const char *copy : UsersCopies)
            EXPECT_EQ(readRaw(data + QLatin1Char('/') + QLatin1String(copy)), "the user's copy") << copy;
        if (c.throughLink) {
            EXPECT_TRUE(QFileInfo(saved).isSymLink());
        }
    }
}

// With no save going on, or once it has ended, nothing is removed: not even a file named as a
// temporary file that is the one the ended save wrote.
TEST(SaveInProgress, NothingIsRemovedOnceTheSaveHasEnded)
{
    TempFolders folders;
    const QString data = folders.dataPath();
    for (const char *copy : UsersCopies)
        ASSERT_TRUE(writeRaw(data + QLatin1Char('/') + QLatin1String(copy), "the user's copy"));
    EXPECT_EQ(SaveInProgress::removeTemporaries(), 0);

    const QString file = data + QStringLiteral("/ver2_user.dat");
    QString temporary;
    {
        QSaveFile save(file);
        ASSERT_TRUE(save.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        {
            const SaveInProgress::Mark mark(file, save.handle());
            ASSERT_TRUE(mark.recorded());
            temporary = nameTheTemporary(data, QStringLiteral("ver2_user.dat"), int(save.handle()));
            ASSERT_FALSE(temporary.isEmpty());
        }
        EXPECT_EQ(SaveInProgress::removeTemporaries(), 0);
        EXPECT_TRUE(QFileInfo::exists(temporary));
        save.cancelWriting();
    }
    for (const char *copy : UsersCopies)
        EXPECT_EQ(readRaw(data + QLatin1Char('/') + QLatin1String(copy)), "the user's copy") << copy;
}
