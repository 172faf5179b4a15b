// The library file read into category blocks a slice at a time, and called off on request.
#include <gtest/gtest.h>

#include "core/files/ZUZ_FileL_Module_Library.h"
#include "FileTestHelpers.h"

#include <QTemporaryDir>

#include <array>
#include <atomic>

using namespace FileTest;

namespace {

TEST(LibraryReadTest, ARaisedStopCallsTheReadOffAndLeavesTheBlocks)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("lib.ini"));
    // Large enough to be read a slice at a time; every record in category 2.
    const qint64 records = ZUZ_FileL_Module::LibraryStreamFromBytes / 2048 + 10;
    QByteArray record(2048, 'r');
    record[234] = 2;
    QByteArray file = ZUZ_FileL_Module::LibrStart;
    for (qint64 k = 0; k < records; ++k)
        file += record;
    file += ZUZ_FileL_Module::LibrEnd + ZUZ_FileL_Module::CategoryHeader(0) + QByteArray(120, 'n')
            + ZUZ_FileL_Module::CategoryHeader(29);
    ASSERT_TRUE(writeRaw(path, file));

    std::array<QByteArray, ZUZ_FileL_Module::LibraryCategories> blocks;
    blocks[2] = QByteArray(2048, 'k');
    std::atomic<bool> stop = true;
    const auto called = ZUZ_FileL_Module::LibraryReadFile(path, file.size(), blocks, &stop);
    EXPECT_TRUE(called.read.stopped);
    EXPECT_FALSE(called.read.failed);
    EXPECT_EQ(called.read.added, 0);
    EXPECT_EQ(blocks[2], QByteArray(2048, 'k'));

    stop = false;
    const auto read = ZUZ_FileL_Module::LibraryReadFile(path, file.size(), blocks, &stop);
    EXPECT_FALSE(read.read.stopped);
    EXPECT_FALSE(read.read.failed);
    EXPECT_EQ(read.read.added, records);
    EXPECT_EQ(blocks[2].size(), (records + 1) * 2048);
}

} // namespace
