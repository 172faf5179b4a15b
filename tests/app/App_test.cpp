/*
 * Checks that, while a TempFolders exists, Qt's writable app data and generic config locations lie
 * under its temporary folders.
 */
#include <QStandardPaths>
#include <gtest/gtest.h>

#include "support/TempFolders.h"

TEST(TempFoldersTest, PointsDataAndConfigAtTemporaryFolders)
{
    TempFolders folders;
    EXPECT_TRUE(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).startsWith(folders.dataPath()));
    EXPECT_TRUE(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation).startsWith(folders.configPath()));
}
