/*
 * Checks the message WrongFile::show gives for a file that is not of the kind expected.
 */
#include <gtest/gtest.h>

#include "core/files/WrongFile.h"
#include "support/MessageCapture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

TEST(WrongFile, TheMessageNamesTheFileAndTheKindItIsNotAndAFileGoneSaysNothing)
{
    MessageCapture messages;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("b c.syx"));
    WrongFile::show(path, QStringLiteral("VER 2 Program"));
    EXPECT_TRUE(messages.texts().isEmpty());

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // A path that names no file brings no message. Once the file exists, the message quotes its
    // native path, here one with a space in the name.
    WrongFile::show(path, QStringLiteral("VER 2 Program"));
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("The file \"%1\" is not a VER 2 Program file. Nothing was loaded.")
                                                .arg(QDir::toNativeSeparators(path))});
}
