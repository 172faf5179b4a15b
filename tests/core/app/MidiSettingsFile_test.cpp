/*
 * Tests the MIDI settings file that ReadWrite_MIDI writes and reads. The file holds ten text
 * lines: three port numbers, three port names, then four on/off options, mapped onto
 * session().ports, session().midiOptions and Declarations::XP_ON(). MidiGlobalsGuard::reset() runs
 * between a write and a read, so the values checked can only have come from the file. The last two
 * tests cover the helpers the reader uses to split lines and to read a leading number.
 */
#include "core/app/Preferences_Module.h"
#include "core/app/Session.h"
#include "core/files/Folders.h"
#include "support/MidiGlobalsGuard.h"
#include "support/TempFolders.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

class MidiSettingsFile : public ::testing::Test
{
protected:
    // The settings file's path under the application folder, where ReadWrite_MIDI reads and
    // writes.
    QString path() const { return app_App_Path() + QStringLiteral("qlbzuzv2.ini"); }

    void writeFile(const QByteArray &text)
    {
        // Creates the folder first, so the open can succeed even when the folder does not exist
        // yet.
        QDir().mkpath(app_App_Path());
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }

    QByteArray readFile() const
    {
        QFile f(path());
        // A missing file reads as empty bytes.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    TempFolders folders;
    MidiGlobalsGuard globals;
};

TEST_F(MidiSettingsFile, WritesTenLinesInTheirOrderAndReadsThemBack)
{
    // ports and options are references into the session, so the checks after the read see what
    // ReadWrite_MIDI stored.
    MIDI_Module::PortState &ports = session().ports;
    MIDI_Module::Options &options = session().midiOptions;
    ports.MIDI_IN_NUMBER = 2;
    ports.MIDI_OUT_NUMBER = -1;
    ports.MIDI_KBD_NUMBER = 7;
    ports.MIDI_IN_STRING = QStringLiteral("ver2:ver2 out");
    ports.MIDI_KBD_STRING = QStringLiteral("Keys:Keys MIDI 1");
    ports.MIDI_OUT_STRING = QStringLiteral("ver2:ver2 in");
    options.ClockOn = true;
    options.RealTmCnt = false;
    options.VsysexOn = true;
    Declarations::XP_ON() = false;

    ASSERT_TRUE(Preferences_Module::ReadWrite_MIDI(Preferences_Module::Access::Write));
    // Numbers go in, out, keyboard but names go in, keyboard, out. Each option is written as on or
    // off, in the order clock, real-time, sysex, XP.
    EXPECT_EQ(readFile(), QByteArray("2\n-1\n7\nver2:ver2 out\nKeys:Keys MIDI 1\nver2:ver2 in\non\noff\non\noff\n"));

    MidiGlobalsGuard::reset();
    EXPECT_TRUE(Preferences_Module::ReadWrite_MIDI(Preferences_Module::Access::Read));
    EXPECT_EQ(ports.MIDI_IN_NUMBER, 2);
    EXPECT_EQ(ports.MIDI_OUT_NUMBER, -1);
    EXPECT_EQ(ports.MIDI_KBD_NUMBER, 7);
    EXPECT_EQ(ports.MIDI_IN_STRING, QStringLiteral("ver2:ver2 out"));
    EXPECT_EQ(ports.MIDI_KBD_STRING, QStringLiteral("Keys:Keys MIDI 1"));
    EXPECT_EQ(ports.MIDI_OUT_STRING, QStringLiteral("ver2:ver2 in"));
    EXPECT_TRUE(options.ClockOn);
    EXPECT_FALSE(options.RealTmCnt);
    EXPECT_TRUE(options.VsysexOn);
    EXPECT_FALSE(Declarations::XP_ON());
}

TEST_F(MidiSettingsFile, ReadsTheOptionLinesByTheirOwnRules)
{
    struct Case
    {
        const char *text;
        bool clockBefore;
        bool clock, realTime, sysex, xp;
    };
    // Clock becomes on or off only for those words and otherwise keeps clockBefore. Real-time is
    // on unless its line is off, and sysex and XP are on only for on. The words match in any case:
    // OFF clears real-time, and ON and On set sysex and XP.
    const Case cases[] = {
        {"0\n0\n0\na\nb\nc\non\non\non\non\n", false, true, true, true, true},
        {"0\n0\n0\na\nb\nc\noff\noff\noff\noff\n", false, false, false, false, false},
        // Any text but "on" leaves the clock thru as it was; real-time update is on unless "off".
        {"0\n0\n0\na\nb\nc\nyes\nyes\nyes\nyes\n", true, true, true, false, false},
        {"0\n0\n0\na\nb\nc\nOFF\nOFF\nON\nOn\n", false, false, false, true, true},
        // A short file: the missing lines read as empty.
        {"0\n0\n0\n", false, false, true, false, false},
    };
    for (const Case &c : cases) {
        MidiGlobalsGuard::reset();
        session().midiOptions.ClockOn = c.clockBefore;
        session().midiOptions.VsysexOn = true;
        Declarations::XP_ON() = true;
        writeFile(c.text);
        EXPECT_TRUE(Preferences_Module::ReadWrite_MIDI(Preferences_Module::Access::Read));
        SCOPED_TRACE(c.text);
        EXPECT_EQ(session().midiOptions.ClockOn, c.clock);
        EXPECT_EQ(session().midiOptions.RealTmCnt, c.realTime);
        EXPECT_EQ(session().midiOptions.VsysexOn, c.sysex);
        EXPECT_EQ(Declarations::XP_ON(), c.xp);
    }
}

TEST_F(MidiSettingsFile, ShortFileEmptiesTheMissingNames)
{
    session().ports.MIDI_OUT_STRING = QStringLiteral("old:out");
    session().ports.MIDI_KBD_STRING = QStringLiteral("old:kbd");
    // CRLF line ends split like LF, and the keyboard number 3 is read though the names after the
    // in name are missing.
    writeFile("1\r\n2\r\n3\r\nin:port\r\n");
    EXPECT_TRUE(Preferences_Module::ReadWrite_MIDI(Preferences_Module::Access::Read));
    EXPECT_EQ(session().ports.MIDI_IN_STRING, QStringLiteral("in:port"));
    EXPECT_EQ(session().ports.MIDI_KBD_STRING, QString());
    EXPECT_EQ(session().ports.MIDI_OUT_STRING, QString());
    EXPECT_EQ(session().ports.MIDI_KBD_NUMBER, 3);
}

TEST_F(MidiSettingsFile, MissingOrOverlongFileLeavesEverythingAsItWas)
{
    session().ports.MIDI_OUT_STRING = QStringLiteral("kept:out");
    session().ports.MIDI_IN_NUMBER = 5;
    // No file yet: the read still reports success and changes nothing.
    EXPECT_TRUE(Preferences_Module::ReadWrite_MIDI(Preferences_Module::Access::Read));
    EXPECT_EQ(session().ports.MIDI_OUT_STRING, QStringLiteral("kept:out"));
    EXPECT_EQ(session().ports.MIDI_IN_NUMBER, 5);

    QByteArray text = "9\n9\n9\nx:in\nx:kbd\nx:out\non\noff\non\non\n";
    for (int i = 10; i < 42; ++i)
        text += "\n";
    writeFile(text); // 42 lines: more than the reader holds
    EXPECT_TRUE(Preferences_Module::ReadWrite_MIDI(Preferences_Module::Access::Read));
    EXPECT_EQ(session().ports.MIDI_OUT_STRING, QStringLiteral("kept:out"));
    EXPECT_EQ(session().ports.MIDI_IN_NUMBER, 5);
    // A file this long is rejected whole, so even its clock line's on is not taken.
    EXPECT_FALSE(session().midiOptions.ClockOn);
}

TEST_F(MidiSettingsFile, NameWithLineBreakCannotShiftTheLaterLines)
{
    session().ports.MIDI_IN_STRING = QStringLiteral("evil:port\non");
    ASSERT_TRUE(Preferences_Module::ReadWrite_MIDI(Preferences_Module::Access::Write));
    MidiGlobalsGuard::reset();
    EXPECT_TRUE(Preferences_Module::ReadWrite_MIDI(Preferences_Module::Access::Read));
    // The written name's line break comes back as a space, so its extra text cannot be read as the
    // keyboard name or the clock option.
    EXPECT_EQ(session().ports.MIDI_IN_STRING, QStringLiteral("evil:port on"));
    EXPECT_EQ(session().ports.MIDI_KBD_STRING, QString());
    EXPECT_FALSE(session().midiOptions.ClockOn);
}

TEST_F(MidiSettingsFile, FailedWriteIsReportedAndKeepsNoHalfFile)
{
    // A folder where the file should be: nothing can be written there.
    QDir().mkpath(path());
    // With a folder in the way the write reports false, and the folder is left in place.
    EXPECT_FALSE(Preferences_Module::ReadWrite_MIDI(Preferences_Module::Access::Write));
    EXPECT_TRUE(QFileInfo(path()).isDir());
}

TEST(MidiSettingsLines, SplitsOnEveryLineEnd)
{
    using Preferences_Module::SplitLines;
    // Empty text is one empty line, a trailing line end adds no empty line, and \r\n, \r and \n
    // each end a line while an empty line between them is kept.
    EXPECT_EQ(SplitLines(""), QStringList{QString()});
    EXPECT_EQ(SplitLines("a"), QStringList{"a"});
    EXPECT_EQ(SplitLines("a\n"), QStringList{"a"});
    EXPECT_EQ(SplitLines("a\r\nb\rc\n\nd"), (QStringList{"a", "b", "c", "", "d"}));
}

TEST(MidiSettingsLines, NumberAtTheStartOfALine)
{
    // Reads an optional sign and leading digits after a leading space, stopping at the first other
    // character. No digits give 0, and overflow saturates at plus or minus 9223372036854775807;
    // -3.7 gives -3.
    const struct
    {
        const char *line;
        qint64 value;
    } cases[] = {
        {"12", 12},    {"-1", -1},      {"+4", 4},   {"-3.7", -3}, {"7 ports", 7}, {" 5", 5},
        {"", 0},       {"abc", 0},      {"-", 0},    {"x12", 0},   {"99999999999999999999999", 9223372036854775807LL},
        {"-99999999999999999999999", -9223372036854775807LL},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Preferences_Module::LineNumber(QString::fromLatin1(c.line)), c.value) << c.line;
}

} // namespace
