/*
 * Tests reading and writing the preference files. ver2rf.ini holds 34 lines of colours, controls
 * and editor window values; ver2pro.ini holds 49 lines with MIDI ports, channel and velocity;
 * qlbzuzv2.ini holds MIDI settings. Each ReadWrite_* function takes an Access that says whether to
 * read the file into globals or write those globals out. Tests put a file, read it, then write it
 * back and compare lines or bytes, so lines the code does not interpret must survive the round
 * trip. The fixture resets the globals before and after each test, which stops one test's values
 * reaching the next.
 */
#include "core/app/Declarations.h"
#include "core/app/Key_Piano_Module.h"
#include "core/app/Prefer_Module.h"
#include "core/app/Preferences_Module.h"
#include "core/app/Preferences_Module_Editor.h"
#include "core/app/Session.h"
#include "core/files/Folders.h"
#include "core/files/ZZZZZ_Files.h"
#include "core/midi/MIDI_Module_Options.h"
#include "core/midi/MIDI_Module_Ports.h"
#include "support/BadFiles.h"
#include "support/MessageCapture.h"
#include "support/TempFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <tuple>

using namespace Preferences_Module;

namespace {

// Puts back the start values of the globals these files feed: wheel step 1 in Pref_Control, MIDI
// channel 0, velocity 100, empty ports and default editor preferences. Tests compare against these
// values for lines that are missing or refused.
void resetPreferenceGlobals()
{
    Prefer_Module::Pref_Control() = {1};
    Prefer_Module::PrefColor() = {};
    Declarations::ssA() = {};
    Key_Piano_Module::MIDI_CH() = 0;
    Key_Piano_Module::MIDIVolume() = 100;
    session().ports = {};
    editorPrefs() = {};
}

// Reads a written file as lines. A file that cannot be opened gives an empty list.
QStringList linesOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(file.readAll());
    // One trailing newline is dropped; without this, a file ending in '\n' would split into an
    // extra empty last line and the line counts would be off by one.
    if (text.endsWith('\n'))
        text.chop(1);
    return text.split('\n');
}

class PreferencesFilesTest : public ::testing::Test
{
protected:
    void SetUp() override { resetPreferenceGlobals(); }
    void TearDown() override { resetPreferenceGlobals(); }

    // The same path the ReadWrite_* functions read from, since files put here are what they read.
    QString path(const QString &name) const { return app_App_Path() + name; }
    // An ASSERT inside this void helper returns only from the helper, so a failed save ends the
    // put but not the calling test.
    void put(const QString &name, const QByteArray &text) { ASSERT_TRUE(ZZZZZ::Save_Settings(path(name), text)); }

    TempFolders folders;
};

// A "ver2rf.ini" of `count` lines, line n holding `value(n)`.
QByteArray rfFile(int count, const std::function<QString(int)> &value)
{
    // Every line ends in CRLF, while other tests put LF files, so the readers are exercised with
    // both line endings.
    QByteArray text;
    for (int n = 0; n < count; ++n)
        text += value(n).toUtf8() + "\r\n";
    return text;
}

} // namespace

TEST_F(PreferencesFilesTest, EditorOptionsGoRoundTheFile)
{
    Prefer_Module::PrefColor()[0] = "carried";
    Prefer_Module::Pref_Control()[0] = -1;
    Prefer_Module::Pref_Control()[1] = 2;
    Prefer_Module::Pref_Control()[20] = 9;
    editorPrefs().ED_TYPE = 3;
    editorPrefs().ED_V_SCALE = 4;
    editorPrefs().ED_H_SCALE = 5;
    editorPrefs().ED_WIN_L = -20;
    editorPrefs().ED_WIN_T = 30;
    editorPrefs().ED_WIN_W = 1100;
    editorPrefs().ED_WIN_H = 700;
    ASSERT_TRUE(ReadWrite_PREF(Preferences_Module::Access::Write));
    const QStringList lines = linesOf(path("ver2rf.ini"));
    ASSERT_EQ(lines.size(), 34);
    EXPECT_EQ(lines.at(0), "carried");
    EXPECT_EQ(lines.at(6), "-1");
    EXPECT_EQ(lines.at(7), "2");
    EXPECT_EQ(lines.at(26), "9");
    EXPECT_EQ(lines.mid(27), (QStringList{"3", "4", "5", "-20", "30", "1100", "700"}));

    // The globals are cleared before the read, so every value checked below must have come from
    // the file.
    resetPreferenceGlobals();
    EXPECT_TRUE(ReadWrite_PREF(Preferences_Module::Access::Read));
    EXPECT_EQ(Prefer_Module::PrefColor()[0], "carried");
    EXPECT_EQ(Prefer_Module::Pref_Control()[0], -1);
    EXPECT_EQ(Prefer_Module::Pref_Control()[1], 2);
    EXPECT_EQ(Prefer_Module::Pref_Control()[20], 9);
    const EditorPrefs &e = editorPrefs();
    EXPECT_EQ((std::array{e.ED_TYPE, e.ED_V_SCALE, e.ED_H_SCALE}), (std::array<qint64, 3>{3, 4, 5}));
    EXPECT_EQ((std::array{e.ED_WIN_L, e.ED_WIN_T, e.ED_WIN_W, e.ED_WIN_H}), (std::array{-20, 30, 1100, 700}));
}

// A file as earlier versions wrote it is read whole and written back byte for byte; a window
// size beyond the range of a pixel count is read as the nearest one.
TEST_F(PreferencesFilesTest, AnOldFileIsWrittenBackUnchanged)
{
    QByteArray old;
    for (const char *colour : {"&h000000", "&hFFFFFF", "&h336699", "&h808080", "&hC0C0C0", "&h102030"})
        old += QByteArray(colour) + '\n';
    old += "-1\n";
    for (int n = 1; n < 21; ++n)
        old += QByteArray::number(n * 3) + '\n';
    // These lines are 27-33: type 2, vertical scale -7, then horizontal scale 9000000000, which
    // stays whole because ED_H_SCALE is 64-bit. They end with window left, top, width and height.
    old += "2\n-7\n9000000000\n-12\n40\n1180\n760\n";
    put("ver2rf.ini", old);
    ASSERT_TRUE(ReadWrite_PREF(Preferences_Module::Access::Read));
    EXPECT_EQ(editorPrefs().ED_H_SCALE, 9000000000);
    EXPECT_EQ((std::array{editorPrefs().ED_WIN_L, editorPrefs().ED_WIN_T, editorPrefs().ED_WIN_W, editorPrefs().ED_WIN_H}),
              (std::array{-12, 40, 1180, 760}));
    ASSERT_TRUE(ReadWrite_PREF(Preferences_Module::Access::Write));
    QFile written(path("ver2rf.ini"));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // The written bytes equal the LF-ended input exactly, so a read followed by a write changes
    // nothing in this file.
    EXPECT_EQ(written.readAll(), old);

    struct Case
    {
        const char *line;
        int width;
    };
    const Case cases[] = {
        {"99999999999", std::numeric_limits<int>::max()},
        {"-99999999999", std::numeric_limits<int>::min()},
        {"2147483647", std::numeric_limits<int>::max()},
    };
    for (const Case &c : cases) {
        editorPrefs() = {};
        // Every other line is empty, so only the width is set.
        put("ver2rf.ini", rfFile(34, [&](int n) { return n == 32 ? QString::fromLatin1(c.line) : QString(); }));
        ASSERT_TRUE(ReadWrite_PREF(Preferences_Module::Access::Read));
        EXPECT_EQ(editorPrefs().ED_WIN_W, c.width) << c.line;
    }
}

TEST_F(PreferencesFilesTest, MissingOrUnreadableLinesKeepTheirValues)
{
    struct Case
    {
        const char *what;
        QByteArray text;
        qint64 wheel;
        qint64 knob;
        qint64 width;
    };
    const Case cases[] = {
        {"empty file", "", 1, 0, 0},
        {"short file", rfFile(8, [](int n) { return n == 7 ? QString("1") : QString(); }), 1, 1, 0},
        {"wheel step 0", rfFile(34, [](int n) { return n == 6 ? QString("0") : QString("12"); }), 1, 12, 12},
        {"text for numbers", rfFile(34, [](int) { return QString("wide"); }), 1, 0, 0},
        {"number with trailing text", rfFile(34, [](int n) { return n == 32 ? QString(" 900px") : QString(); }), 1, 0, 900},
        {"50 lines", rfFile(50, [](int) { return QString("-1"); }), 1, 0, 0},
    };
    for (const Case &c : cases) {
        // Each case is reset first, so a value left by the previous case cannot pass for a kept
        // default.
        resetPreferenceGlobals();
        put("ver2rf.ini", c.text);
        EXPECT_TRUE(ReadWrite_PREF(Preferences_Module::Access::Read));
        EXPECT_EQ(Prefer_Module::Pref_Control()[0], c.wheel) << c.what;
        EXPECT_EQ(Prefer_Module::Pref_Control()[1], c.knob) << c.what;
        EXPECT_EQ(editorPrefs().ED_WIN_W, c.width) << c.what;
    }
}

TEST_F(PreferencesFilesTest, MidiPreferencesCarryTheirLinesAndCheckTheirRanges)
{
    QStringList in(49);
    in[0] = "first";
    in[1] = "second";
    in[2] = "3";
    in[3] = "4";
    in[4] = "5";
    in[29] = "9";
    in[32] = "64";
    in[48] = "last";
    put("ver2pro.ini", in.join('\n').toUtf8());
    EXPECT_TRUE(ReadWrite_INI(Preferences_Module::Access::Read));
    EXPECT_EQ(session().ports.MIDI_IN_NUMBER, 3);
    EXPECT_EQ(session().ports.MIDI_OUT_NUMBER, 4);
    EXPECT_EQ(session().ports.MIDI_KBD_NUMBER, 5);
    EXPECT_EQ(Key_Piano_Module::MIDI_CH(), 9);
    EXPECT_EQ(Key_Piano_Module::MIDIVolume(), 64);

    ASSERT_TRUE(ReadWrite_INI(Preferences_Module::Access::Write));
    const QStringList out = linesOf(path("ver2pro.ini"));
    ASSERT_EQ(out.size(), 49);
    // All 49 lines come back as read, whether or not their values were used.
    EXPECT_EQ(out, in);

    struct Case
    {
        const char *channel;
        const char *velocity;
        int expectedChannel;
        qint64 expectedVelocity;
    };
    const Case cases[] = {
        {"16", "0", 15, 100},   // channel limited to 0-15; velocity 0 would silence every note
        {"-3", "128", 0, 100},
        {"", "", 0, 100},       // missing: defaults stay
        {"15", "1", 15, 1},
    };
    for (const Case &c : cases) {
        resetPreferenceGlobals();
        // Only 33 lines, which shows a file shorter than 49 lines is still read for the channel
        // and the velocity.
        QStringList lines(33);
        lines[29] = c.channel;
        lines[32] = c.velocity;
        put("ver2pro.ini", lines.join('\n').toUtf8());
        EXPECT_TRUE(ReadWrite_INI(Preferences_Module::Access::Read));
        EXPECT_EQ(Key_Piano_Module::MIDI_CH(), c.expectedChannel) << c.channel;
        EXPECT_EQ(Key_Piano_Module::MIDIVolume(), c.expectedVelocity) << c.velocity;
    }
}

TEST_F(PreferencesFilesTest, ATooLongMidiPreferencesFileGivesNoValuesButKeepsItsLines)
{
    // Every line holds 7, which would be a valid channel and velocity, so the defaults staying
    // shows that nothing was taken from the 120-line file.
    QStringList in(120, "7");
    in[0] = "head";
    in[48] = "tail";
    put("ver2pro.ini", in.join('\n').toUtf8());
    EXPECT_TRUE(ReadWrite_INI(Preferences_Module::Access::Read));
    EXPECT_EQ(Key_Piano_Module::MIDI_CH(), 0);
    EXPECT_EQ(Key_Piano_Module::MIDIVolume(), 100);
    ASSERT_TRUE(ReadWrite_INI(Preferences_Module::Access::Write));
    const QStringList out = linesOf(path("ver2pro.ini"));
    EXPECT_EQ(out.at(0), "head");
    EXPECT_EQ(out.at(48), "tail");
}

TEST_F(PreferencesFilesTest, FirstWriteWithoutAFile)
{
    ASSERT_TRUE(ReadWrite_INI(Preferences_Module::Access::Write));
    const QStringList out = linesOf(path("ver2pro.ini"));
    ASSERT_EQ(out.size(), 49);
    EXPECT_EQ(out.at(0), "");
    EXPECT_EQ(out.at(32), "100");
    // Only the file written is there.
    EXPECT_FALSE(QFileInfo::exists(path("ver2rf.ini")));
}

TEST_F(PreferencesFilesTest, AWriteThatFailsKeepsThePreviousFile)
{
    put("ver2rf.ini", "old\n");
    // A folder in the way of the temporary file makes the write fail, root or not.
    ASSERT_TRUE(QDir(app_App_Path()).mkpath("ver2pro.ini"));
    EXPECT_FALSE(ReadWrite_INI(Preferences_Module::Access::Write));
    EXPECT_TRUE(QFileInfo(path("ver2pro.ini")).isDir());
    // The failed write leaves the folder standing, and the other file is still written in full,
    // with 34 lines replacing the one-line file put.
    EXPECT_TRUE(ReadWrite_PREF(Preferences_Module::Access::Write));
    EXPECT_EQ(linesOf(path("ver2rf.ini")).size(), 34);
}

TEST(EditXBoundsTest, PlacesTheMainWindowFromTheStoredSize)
{
    struct Case
    {
        qint64 storedW, storedH;
        QSize available;
        QRect expected;
    };
    const QRect layout(5, 6, 1024, 746);
    // A stored size that fits is centred: 1100x700 in 1440x877 gives x = (1440-1100)/2 = 170 and y
    // = 88. With no stored size, the window sits at the layout corner (5,6) at height 746. Its
    // width is 1124 when the screen is at least 1124 wide, 1074 when the screen is 1025-1123, and
    // the layout's 1024 otherwise. A stored 499x700 gives the layout rectangle itself.
    const Case cases[] = {
        {1100, 700, {1440, 877}, {170, 88, 1100, 700}},
        {1200, 800, {1280, 800}, {40, 6, 1200, 746}},
        {1200, 700, {1100, 900}, {5, 100, 1074, 700}},
        {0, 0, {1440, 900}, {5, 6, 1124, 746}},
        {0, 0, {1124, 900}, {5, 6, 1124, 746}},
        {0, 0, {1123, 900}, {5, 6, 1074, 746}},
        {0, 0, {1025, 900}, {5, 6, 1074, 746}},
        {0, 0, {1024, 900}, {5, 6, 1024, 746}},
        {499, 700, {1000, 900}, {5, 6, 1024, 746}},
        {2000, 700, {1600, 1200}, {5, 250, 1124, 700}},
    };
    for (const Case &c : cases) {
        editorPrefs().ED_WIN_W = c.storedW;
        editorPrefs().ED_WIN_H = c.storedH;
        EXPECT_EQ(EditXBounds(layout, c.available), c.expected) << c.storedW << "x" << c.storedH;
    }
    // This test has no fixture, so the stored size is cleared here to keep it from reaching later
    // tests.
    editorPrefs() = {};
}

// The fuzz target reads and writes the settings as texts, without the files: the texts must be
// what the file readers take and the file writers write, for each of the three files.
TEST_F(PreferencesFilesTest, TextsAreWhatTheFilesHold)
{
    // The MIDI settings file sets globals the fixture does not reset.
    const auto saved = std::tuple(session().ports, session().midiOptions, Declarations::XP_ON());
    // Each row pairs a file with its ReadWrite_* function and with the text parser and text
    // producer that work without files. The MIDI text mixes a CRLF first line with LF lines, so
    // both endings must parse alike.
    const struct
    {
        QString name;
        bool (*readWrite)(Access);
        void (*parse)(const QByteArray &);
        QByteArray (*text)();
        QByteArray file;
    } cases[] = {
        {"qlbzuzv2.ini", ReadWrite_MIDI, ParseMidiText, MidiText, "3\r\n4\n5\nIn A\nKbd B\nOut C\non\noff\non\noff\n"},
        {"ver2rf.ini", ReadWrite_PREF, ParsePrefText, PrefText, rfFile(34, [](int n) { return QString::number(n % 7 == 0 ? 1 : n); })},
        {"ver2pro.ini", ReadWrite_INI, ParseIniText, IniText, "first\nsecond\n7\n8\n9\n"},
    };
    for (const auto &c : cases) {
        resetPreferenceGlobals();
        put(c.name, c.file);
        ASSERT_TRUE(c.readWrite(Access::Read));
        ASSERT_TRUE(c.readWrite(Access::Write));
        QFile written(path(c.name));
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        const QByteArray fromFile = written.readAll();
        // The text produced after reading the file must equal the bytes then written from that
        // same state.
        EXPECT_EQ(c.text(), fromFile) << qPrintable(c.name);

        resetPreferenceGlobals();
        // Parsing the same bytes directly, with no file, must leave the same state, which is shown
        // by producing identical text.
        c.parse(c.file);
        EXPECT_EQ(c.text(), fromFile) << qPrintable(c.name);
    }
    std::tie(session().ports, session().midiOptions, Declarations::XP_ON()) = saved;
}

// A settings file that cannot be read is kept aside at start with a message, and the quit's
// write puts a new file in its place instead of replacing it unseen.
TEST_F(PreferencesFilesTest, AnUnreadableSettingsFileIsKeptAsideBeforeTheQuitWritesANewOne)
{
    using Access = Preferences_Module::Access;
    struct Row
    {
        QString name;
        std::function<bool(Access)> readWrite;
    };
    const Row rows[] = {
        {MIDI_File_Name(), ReadWrite_MIDI},
        {INI_File_Name(), ReadWrite_INI},
        {PREF_File_Name(), ReadWrite_PREF},
    };
    // Each pass makes one of three kinds of unreadable file under a settings name and runs the
    // read and then the write on it.
    BadFiles bad;
    for (const Row &row : rows) {
        for (BadFiles::Kind kind : {BadFiles::Kind::Sparse2GB, BadFiles::Kind::Fifo, BadFiles::Kind::LinkToZero}) {
            SCOPED_TRACE(row.name.toStdString() + " " + BadFiles::name(kind));
            MessageCapture messages;
            QString why;
            ASSERT_TRUE(bad.make(kind, path(row.name), "x", &why)) << why.toStdString();
            EXPECT_TRUE(row.readWrite(Access::Read));
            // There must be exactly one message, and it must name the .bak path where the file was
            // set aside.
            ASSERT_EQ(messages.texts().size(), 1);
            EXPECT_TRUE(messages.texts().first().contains(path(row.name) + ".bak")) << messages.texts().first().toStdString();
            EXPECT_TRUE(row.readWrite(Access::Write));
            // After the write, a regular file, not a link, stands at the settings name.
            EXPECT_TRUE(QFileInfo(path(row.name)).isFile());
            EXPECT_FALSE(QFileInfo(path(row.name)).isSymLink());
            const QFileInfo kept(path(row.name) + ".bak");
            // The kept .bak may be a dangling symlink, for which QFileInfo::exists follows the
            // link and reports false; isSymLink covers that case.
            EXPECT_TRUE(kept.exists() || kept.isSymLink());
            if (kind == BadFiles::Kind::Sparse2GB) {
                // The sparse file is kept at its full 2 GB size.
                EXPECT_EQ(kept.size(), qint64(2) * 1024 * 1024 * 1024);
            }
            EXPECT_TRUE(bad.devicesIntact());
            // Both files are removed, so the next kind starts with neither the settings file nor a
            // backup.
            QFile::remove(path(row.name) + ".bak");
            QFile::remove(path(row.name));
        }
    }
}
