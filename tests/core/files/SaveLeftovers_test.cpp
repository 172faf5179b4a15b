#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include "core/files/SaveLeftovers.h"
#include "support/TempFolders.h"
#include "FileTestHelpers.h"

using namespace FileTest;

namespace {

const QStringList OwnNames = {QStringLiteral("ver2_user.dat"), QStringLiteral("ver2rf.ini")};

struct NameCase
{
    const char *fileName;
    bool leftover;
};

// What a save cut short leaves is "<own name>." and six letters or digits; nothing else.
const NameCase Names[] = {
    {"ver2_user.dat.aB3xY9", true},
    {"ver2rf.ini.000000", true},
    {"ver2_user.dat", false},          // the data file itself
    {"ver2_user.dat.bak", false},      // a damaged file kept aside
    {"ver2_user.dat.bak.2", false},
    {"ver2_user.dat.aB3xY", false},    // five
    {"ver2_user.dat.aB3xY9z", false},  // seven
    {"ver2_user.dat.aB3-Y9", false},   // not a letter or digit
    {"ver2_user.dat_aB3xY9", false},   // no dot
    {"other.dat.aB3xY9", false},       // not one of the names
    {"ver2_user.da.aB3xY9", false},
    {".aB3xY9", false},
};

} // namespace

TEST(SaveLeftovers, OnlyATemporaryFileOfAnOwnNameIsALeftover)
{
    for (const NameCase &c : Names) {
        SCOPED_TRACE(c.fileName);
        EXPECT_EQ(SaveLeftovers::isLeftoverOf(QString::fromLatin1(c.fileName), OwnNames), c.leftover);
    }
}

// The leftovers go; every other file stays, and so does a folder or a link with a leftover's
// name (the program made neither).
TEST(SaveLeftovers, RemovesTheLeftoversAndNothingElse)
{
    TempFolders folders;
    const QString dir = folders.dataPath() + QStringLiteral("/");
    for (const NameCase &c : Names)
        ASSERT_TRUE(writeRaw(dir + QString::fromLatin1(c.fileName), QByteArray(64, 'x')));
    ASSERT_TRUE(QDir(dir).mkdir(QStringLiteral("ver2rf.ini.folder")));
    ASSERT_TRUE(writeRaw(dir + "elsewhere.dat", "kept"));
    ASSERT_TRUE(QFile::link(dir + "elsewhere.dat", dir + "ver2rf.ini.lnk123"));

    const QStringList removed = SaveLeftovers::remove(dir, OwnNames);

    EXPECT_EQ(removed.size(), 2) << removed.join(QLatin1Char(' ')).toStdString();
    for (const NameCase &c : Names) {
        SCOPED_TRACE(c.fileName);
        EXPECT_EQ(QFileInfo::exists(dir + QString::fromLatin1(c.fileName)), !c.leftover);
    }
    EXPECT_TRUE(QFileInfo(dir + "ver2rf.ini.folder").isDir());
    EXPECT_TRUE(QFileInfo(dir + "ver2rf.ini.lnk123").isSymLink());
    EXPECT_EQ(readRaw(dir + "elsewhere.dat"), "kept");
    // A folder that is not there, or no names: nothing happens.
    EXPECT_TRUE(SaveLeftovers::remove(dir + "none/", OwnNames).isEmpty());
    EXPECT_TRUE(SaveLeftovers::remove(dir, {}).isEmpty());
}
