/*
 * Checks that the wrong-file message names the file's path and the kind it is not, and says
 * nothing was loaded.
 */
#include <gtest/gtest.h>

#include "files/WrongFile.h"
#include "support/MessageCapture.h"

TEST(WrongFile, TheMessageNamesTheFileAndTheKindItIsNot)
{
    MessageCapture messages;
    WrongFile::show(QStringLiteral("/a/b c.syx"), QStringLiteral("VER 2 Program"));
    EXPECT_EQ(messages.texts(),
              QStringList{QStringLiteral("The file \"/a/b c.syx\" is not a VER 2 Program file. Nothing was loaded.")});
}
