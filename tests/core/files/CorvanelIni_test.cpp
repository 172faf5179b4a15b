// "corvanel.ini": read only when it is a regular file of sane size, never written over when it
// could not be read, never written through a link to anything but a regular file.
#include "core/files/CorvanelIni.h"
#include "core/files/Folders.h"
#include "support/BadFileTest.h"
#include "support/FinishesWithin.h"
#include "support/TempFolders.h"
#include "FileTestHelpers.h"

#include <QFileInfo>
#include <gtest/gtest.h>

#include <chrono>

using namespace FileTest;

namespace {

const QByteArray GoodIni = "[About]\nProductPage=https://example.com/ver2\nHelpPage=https://example.com/help\n";

class CorvanelIniTest : public BadFileTest
{
};

} // namespace

TEST(CorvanelIniValuesTest, ValuesGoRoundTheFileAndOthersStay)
{
    TempFolders folders;
    const QString path = CorvanelIni::path();
    EXPECT_EQ(path, folders.configPath() + "/Corvanel/corvanel.ini");
    EXPECT_FALSE(CorvanelIni::value("About/ProductPage").isValid());

    ASSERT_TRUE(writeRaw(path, GoodIni));
    EXPECT_EQ(CorvanelIni::value("About/ProductPage").toString(), "https://example.com/ver2");
    ASSERT_TRUE(CorvanelIni::setValue("FileDialogs/Program Bank", "/home/someone/banks, old"));
    EXPECT_EQ(CorvanelIni::value("FileDialogs/Program Bank").toString(), "/home/someone/banks, old");
    EXPECT_EQ(CorvanelIni::value("About/HelpPage").toString(), "https://example.com/help");
    // The texts alone, as the file would hold them.
    const QByteArray text = readRaw(path);
    EXPECT_EQ(CorvanelIni::valueIn(text, "About/ProductPage").toString(), "https://example.com/ver2");
    const std::optional<QByteArray> changed = CorvanelIni::withValue(text, "About/ProductPage", "https://example.org/");
    ASSERT_TRUE(changed.has_value());
    EXPECT_EQ(CorvanelIni::valueIn(*changed, "About/ProductPage").toString(), "https://example.org/");
    EXPECT_EQ(readRaw(path), text); // the file itself is not touched by the text functions
}

TEST(CorvanelIniValuesTest, AnAddressWithCommasReadsAsWrittenAlsoAfterTheDialogsWroteTheFile)
{
    TempFolders folders;
    const QString path = CorvanelIni::path();
    struct Case
    {
        const char *line;
        const char *text;
    };
    const Case cases[] = {
        {"https://example.com/p?a=1,2", "https://example.com/p?a=1,2"},
        {"https://example.com/p?a=1,2,3&b=,", "https://example.com/p?a=1,2,3&b=,"},
        {"\"https://example.com/p?a=1,2\"", "https://example.com/p?a=1,2"},
        {"https://example.com/plain", "https://example.com/plain"},
        {"", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        ASSERT_TRUE(writeRaw(path, QByteArray("[About]\nProductPage=") + c.line + "\nHelpPage=" + c.line + "\n"));
        EXPECT_EQ(CorvanelIni::text("About/ProductPage"), QString::fromUtf8(c.text));
        EXPECT_EQ(CorvanelIni::text("About/HelpPage"), QString::fromUtf8(c.text));
        // The dialogs' folder written into the same file leaves the addresses as they read.
        ASSERT_TRUE(CorvanelIni::setValue("FileDialogs/Program Bank", "/home/someone/banks"));
        EXPECT_EQ(CorvanelIni::text("About/ProductPage"), QString::fromUtf8(c.text));
        EXPECT_EQ(CorvanelIni::text("About/HelpPage"), QString::fromUtf8(c.text));
    }
    EXPECT_TRUE(CorvanelIni::text("About/Missing").isEmpty());

    // An element with a NUL in it: written back in QSettings' own form, which reads back as a
    // list of variants; the text stays the same.
    ASSERT_TRUE(writeRaw(path, QByteArray("[About]\nProductPage=https://example.com/p?a=1,x") + QByteArray(1, '\0') +
                                   "y\n"));
    const QString before = CorvanelIni::text("About/ProductPage");
    EXPECT_TRUE(before.startsWith("https://example.com/p?a=1,x")) << before.toStdString();
    ASSERT_TRUE(CorvanelIni::setValue("FileDialogs/Program Bank", "/home/someone/banks"));
    EXPECT_EQ(CorvanelIni::text("About/ProductPage"), before);
}

TEST_P(CorvanelIniTest, ABadFileGivesNoValuesIsNeverWaitedForAndStaysAsItWas)
{
    const BadFiles::Kind kind = GetParam();
    if (!BadFiles::makesSense(kind))
        GTEST_SKIP() << "root reads every file";
    const QString path = CorvanelIni::path();
    QString why;
    ASSERT_TRUE(bad.make(kind, path, GoodIni, &why)) << why.toStdString();
    const bool wasLink = QFileInfo(path).isSymLink();
    const qint64 size = QFileInfo(path).size();

    QVariant value;
    ASSERT_TRUE(finishesWithin(std::chrono::seconds(10), path, [&value] { value = CorvanelIni::value("About/ProductPage"); }))
        << "the reader blocked";
    if (kind == BadFiles::Kind::Truncated)
        EXPECT_FALSE(value.toString().contains("ver2")); // what is left of the line is no address
    else
        EXPECT_FALSE(value.isValid()) << value.toString().toStdString();

    // Only a file that could be read as a settings file is written again; garbage stays too.
    const bool writable = kind == BadFiles::Kind::Empty || kind == BadFiles::Kind::Truncated;
    EXPECT_EQ(CorvanelIni::setValue("FileDialogs/Program Bank", "/somewhere"), writable);
    EXPECT_EQ(QFileInfo(path).isSymLink(), wasLink);
    if (!writable && !wasLink) {
        EXPECT_EQ(QFileInfo(path).size(), size);
    }
    EXPECT_TRUE(bad.devicesIntact());
    EXPECT_FALSE(QFileInfo::exists(path + ".bak"));
}

INSTANTIATE_TEST_SUITE_P(Kinds, CorvanelIniTest, ::testing::ValuesIn(BadFiles::All), BadFileTest::caseName);
