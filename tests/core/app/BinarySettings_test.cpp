/*
 * Checks the binary preference blocks, each one a file named after the block in the preferences
 * folder under the config path, saved and loaded whole. A missing file loads as empty bytes. A
 * path that is not a readable file, or a file larger than MaxSettingsBlock, is refused, loads as
 * std::nullopt, is moved aside to a .bak with a message, and is replaced on the next save. Names
 * that are not plain file names are refused, load as empty bytes, and write nothing outside the
 * folder.
 */
#include "core/app/App_PreferenceFiles.h"
#include "core/files/Folders.h"
#include "support/MessageCapture.h"
#include "support/TempFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

TEST(BinarySettingsTest, BlocksGoRoundTheirOwnFiles)
{
    TempFolders folders;
    const QString folder = App::path_Preferences();
    EXPECT_EQ(folder, folders.configPath() + "/Corvanel/");
    // Removing the folder first lets the test show that a save creates it and that a missing block
    // loads as empty.
    QDir(folder).removeRecursively();

    EXPECT_EQ(App::Preference_File_Load_Bin("soundGen.prfn"), QByteArray());
    // Byte i holds i*7 cut to a char, for example i = 37 gives 259, stored as 3; since 7 and 256
    // share no factor, every byte value, zero included, appears in each run of 256.
    QByteArray gen(4096, '\0');
    for (int i = 0; i < gen.size(); ++i)
        gen[i] = char(i * 7);
    ASSERT_TRUE(App::Preference_File_Save_Bin("soundGen.prfn", gen));
    EXPECT_TRUE(QFileInfo(folder).isDir());
    ASSERT_TRUE(App::Preference_File_Save_Bin("soundPad.prfn", "pad"));
    EXPECT_EQ(App::Preference_File_Load_Bin("soundGen.prfn"), gen);
    EXPECT_EQ(App::Preference_File_Load_Bin("soundPad.prfn"), QByteArray("pad"));
    // Saving empty bytes leaves a block that loads as empty, and the other block's file is left as
    // it was.
    ASSERT_TRUE(App::Preference_File_Save_Bin("soundGen.prfn", QByteArray()));
    EXPECT_EQ(App::Preference_File_Load_Bin("soundGen.prfn"), QByteArray());
    EXPECT_EQ(App::Preference_File_Load_Bin("soundPad.prfn"), QByteArray("pad"));
}

TEST(BinarySettingsTest, BadFilesAndNamesAreRefused)
{
    TempFolders folders;
    const QString folder = App::path_Preferences();
    MessageCapture messages;
    // Something that is not a readable file, and a file too large to be a settings block: each
    // is refused, kept aside with a message, and the next save writes a new file in its place.
    ASSERT_TRUE(QDir(folder).mkpath("soundMorph.prfn"));
    // The save is refused rather than writing over what it could not read; the load gives
    // std::nullopt, not the empty bytes of a missing file, and by then the directory sits under
    // the .bak name.
    EXPECT_FALSE(App::Preference_File_Save_Bin("soundMorph.prfn", "x")); // not written over unread
    EXPECT_EQ(App::Preference_File_Load_Bin("soundMorph.prfn"), std::nullopt);
    EXPECT_TRUE(QFileInfo(folder + "soundMorph.prfn.bak").isDir());
    EXPECT_TRUE(App::Preference_File_Save_Bin("soundMorph.prfn", "x"));
    EXPECT_EQ(App::Preference_File_Load_Bin("soundMorph.prfn"), QByteArray("x"));
    QFile big(folder + "soundPad.prfn");
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    // One byte over the limit is enough to be refused.
    ASSERT_TRUE(big.resize(App::MaxSettingsBlock + 1));
    big.close();
    EXPECT_FALSE(App::Preference_File_Save_Bin("soundPad.prfn", "pad"));
    // The refused save leaves the oversized file as it was; the load then moves it to the .bak
    // name at the same size.
    EXPECT_EQ(QFileInfo(folder + "soundPad.prfn").size(), App::MaxSettingsBlock + 1);
    EXPECT_EQ(App::Preference_File_Load_Bin("soundPad.prfn"), std::nullopt);
    EXPECT_EQ(QFileInfo(folder + "soundPad.prfn.bak").size(), App::MaxSettingsBlock + 1);
    // One message for each file moved aside; the second names the .bak path of the oversized file.
    ASSERT_EQ(messages.texts().size(), 2);
    EXPECT_TRUE(messages.texts().at(1).contains(folder + "soundPad.prfn.bak")) << messages.texts().at(1).toStdString();

    // Empty, parent, escaping and subfolder names are refused on save and load as empty bytes
    // rather than std::nullopt.
    for (const char *name : {"", "..", "../escape.prfn", "sub/x.prfn"}) {
        EXPECT_FALSE(App::Preference_File_Save_Bin(name, "x")) << name;
        EXPECT_EQ(App::Preference_File_Load_Bin(name), QByteArray()) << name;
    }
    EXPECT_FALSE(QFileInfo::exists(folders.configPath() + "/escape.prfn"));
}
