#include "ShellFixture.h"

#include "controls/MenuBarApp.h"
#include "editor/ConnectionDisplays.h"
#include "controls/Miscellinous.h"
#include "controls/drag_Class_Prg.h"
#include "app/Startup.h"
#include "app/TerminationSignals.h"
#include "core/app/Preferences_Module.h"
#include "core/app/Preferences_Module_Editor.h"
#include "core/app/Session.h"
#include "banks/PstLoader.h"
#include "controls/Back_Module.h"
#include "controls/KnobFilm.h"
#include "controls/QlbVirContPainter.h"
#include "editor/EditACon.h"
#include "editor/EditX.h"
#include "editor/Group_Class.h"
#include "controls/MenuEdit.h"
#include "core/files/ZUZ_FileL_Module_Snapshots.h"
#include "core/files/Library_Class.h"
#include "library/NewLibrary_Module.h"
#include "core/midi/Program_Module_Dumps.h"
#include "core/midi/MIDI_Module_Receive.h"
#include "core/midi/ClientCloser.h"
#include "core/midi/FakeMidiBackend.h"
#include "core/midi/HeldCloseNotice.h"
#include "core/midi/HeldCloseNoticeOnClock.h"
#include "core/midi/MIDI_OSX_Module.h"
#include "core/midi/MidiInPort.h"
#include "core/midi/N_o_t_e_s.h"
#include "core/midi/PortSearch.h"
#include "core/midi/SingleShotTimer.h"
#include "core/midi/Ver2Sysex.h"
#include "core/model/ProgramLayout.h"
#include "core/midi/MidiSenders.h"
#include "core/midi/ZUZ_MIDI_Module_Router.h"
#include "core/model/InitialProgram.h"
#include "core/model/Ver_2_Module.h"
#include "phantom/PhantomClass.h"
#include "support/EventLoopTurns.h"
#include "support/FakeReceiveTargets.h"
#include "support/FakeUserMessage.h"
#include "support/Patience.h"
#include "tools/VPiano.h"
#include "support/ProgramImages.h"

#include <QAction>
#include <QPointer>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QTest>
#include <QProcess>
#include <QTimer>
#include <QScreen>

#include <csignal>
#include <thread>
#include <cstdio>

#include <sys/stat.h>

namespace {

const QStringList SaveOrder = {"sequencers off",       "qlbzuzv2.ini",  "ver2_user.dat", "ver2_factory.dat",
                               "zarezevver2lib.ini",   "generator settings", "window bounds", "ver2pro.ini",
                               "ver2rf.ini",           "ver2phantombanks.dat", "MIDI client"};

const QStringList SettingsFiles = {QStringLiteral("qlbzuzv2.ini"), QStringLiteral("ver2pro.ini"),
                                   QStringLiteral("ver2rf.ini")};

// The NRPN bytes of one parameter on channel 1.
QByteArray nrpn(int number, int value)
{
    return QByteArray::fromRawData("\xB0", 1) + char(99) + char(number >> 7) + '\xB0' + char(98)
           + char(number & 0x7F) + '\xB0' + char(6) + char(value >> 7) + '\xB0' + char(38) + char(value & 0x7F);
}

} // namespace

using StartupTest = ShellFixture;

// The voice view opens with the program shown once: every group panel on the screen has its
// members painted into its picture once (by the program display, not also by the arranging of
// the view before it) and is painted on the screen once by the first paint pass. Panels on the
// other pages of the view are left alone until a page shows them, and are filled then.
TEST_F(StartupTest, EachPanelIsPaintedOnceDuringTheStartUp)
{
    startApp();
    auto *edit = qobject_cast<EditX *>(window.get());
    ASSERT_NE(edit, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(edit));
    QCoreApplication::processEvents();
    int onScreen = 0;
    int elsewhere = 0;
    for (EditACon *layer : {edit->edpA(), edit->edpB()}) {
        for (int g = 1; g <= 15; ++g) {
            const Group_Class *panel = layer->ParGroupA(g);
            ASSERT_NE(panel, nullptr) << g;
            // A panel right of the page's own column that the edge would cut stays hidden.
            ASSERT_EQ(panel->isVisible, layer->groupShown(g)) << g;
            const int expected = panel->visibleRegion().isEmpty() ? 0 : 1;
            (expected ? onScreen : elsewhere) += 1;
            EXPECT_EQ(panel->memberFills(), expected) << "layer " << layerNumber(layer->LayerInx) << " group " << g;
            EXPECT_EQ(panel->screenPaints(), expected) << "layer " << layerNumber(layer->LayerInx) << " group " << g;
        }
    }
    EXPECT_GE(onScreen, 10);
    EXPECT_GE(elsewhere, 10);

    // The modulation page brings the LFO panels into view: filled once, and painted.
    Group_Class *lfoA = edit->edpA()->ParGroupA(6);
    Group_Class *lfoB = edit->edpB()->ParGroupA(6);
    ASSERT_TRUE(lfoA->visibleRegion().isEmpty());
    edit->Group_Select(3);
    QCoreApplication::processEvents();
    for (Group_Class *lfo : {lfoA, lfoB}) {
        EXPECT_FALSE(lfo->visibleRegion().isEmpty());
        EXPECT_EQ(lfo->memberFills(), 1);
        EXPECT_GE(lfo->screenPaints(), 1);
        // Its picture shows the last member painted (nothing lies over it) as that member's own.
        QlbVirCont *last = nullptr;
        for (qint64 index : lfo->CntNo) {
            QlbVirCont *member = Ver_2_Module::ParV[size_t(index)].get();
            if (member && member->Visible && member->hasGeometry())
                last = member;
        }
        ASSERT_NE(last, nullptr);
        ASSERT_NE(QlbVirContPainter::of(*last), nullptr);
        EXPECT_EQ(lfo->BUFF.copy(int(last->Left), int(last->Top), int(last->Width), int(last->Height)),
                  QlbVirContPainter::of(*last)->ImageX.convertToFormat(lfo->BUFF.format()));
    }
}

TEST_F(StartupTest, FirstRunBuildsTheGlobalStateAndOpensTheWindow)
{
    startApp();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), "Corvanel");
    EXPECT_EQ(Prefer_Module::Pref_Control()[0], 1);
    EXPECT_EQ(Key_Piano_Module::MIDIVolume(), 100);
    EXPECT_EQ(Key_Piano_Module::octave(), 48);
    EXPECT_EQ(Key_Piano_Module::MIDI_CH(), 0);
    EXPECT_TRUE(Declaration_Module::LIVEEDIT());
    EXPECT_TRUE(Declarations::MACX());
    EXPECT_TRUE(Declaration_Module::EVL_EDIT().OK());
    EXPECT_EQ(Declaration_Module::EVL_EDIT().getData(), InitialProgram::image());
    EXPECT_NE(Ver_2_Module::ParV[0], nullptr);
    EXPECT_EQ(Declarations::QHEAD, QByteArray("\xF0\x01\x2F", 3));
    EXPECT_EQ(session().bankReceive.Receive_TYPE, -1);
    ASSERT_TRUE(Miscellinous::DRAG_P());
    EXPECT_EQ(Miscellinous::DRAG_P()->DRAG_COUNT, 0);
    EXPECT_EQ(Miscellinous::DRAG_P()->exPr_A, -1);
    EXPECT_EQ(Miscellinous::DRAG_P()->exPr_B, -1);
    EXPECT_FALSE(Back_Module::Shared().ParGBack.isNull());
    EXPECT_EQ(Additions_Module::KnobFilmImage().size(), QSize(Additions_Module::KnobFilmWidth, 56));
    EXPECT_TRUE(Additions_Module::KnobFilmImage().hasAlphaChannel());
    // Without a MIDI service the start-up says so once and still completes.
    EXPECT_EQ(messages.texts(), QStringList{MIDI_OSX_Module::NoClientMessage});
    // No stored size: the default width for the screen's free width.
    const int freeWidth = window->screen()->availableGeometry().width();
    EXPECT_EQ(window->width(), Preferences_Module::DefaultEditXWidth(freeWidth));
    // Nothing is written at start.
    for (const QString &name : SettingsFiles)
        EXPECT_FALSE(QFileInfo::exists(appFile(name))) << name.toStdString();
}

TEST_F(StartupTest, TheMidiSetupWindowIsMadeHiddenAndTheMenuItemShowsIt)
{
    startApp();
    MIDI_IO *setup = MIDI_IO::existing();
    ASSERT_NE(setup, nullptr);
    EXPECT_FALSE(setup->isVisible());
    EXPECT_TRUE(session().setupWindow.Win_MIDI_IO);
    // The probe reaches its status line.
    MIDI_Module::Poll();
    EXPECT_EQ(setup->StatC()->text(), QStringLiteral("Not Connected"));
    auto *main = static_cast<EditX *>(window.get());
    QAction *item = main->menu()->item(QStringLiteral("meuMIDISet"));
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isEnabled());
    item->trigger();
    EXPECT_TRUE(setup->isVisible());
    EXPECT_EQ(MIDI_IO::existing(), setup);
}

// The program shows its window first and opens the MIDI connection once the window has been
// painted: the MIDI setup window and the service's message come after the paint, once.
TEST_F(StartupTest, TheProgramOpensMidiOnceItsWindowHasBeenPainted)
{
    window.reset(App::startUp(App::MidiStart::AfterFirstPaint));
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(MIDI_IO::existing(), nullptr);
    EXPECT_TRUE(messages.texts().isEmpty());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    ASSERT_TRUE(QTest::qWaitFor([] { return MIDI_IO::existing() != nullptr; }, 5000));
    EXPECT_FALSE(MIDI_IO::existing()->isVisible());
    EXPECT_EQ(messages.texts(), QStringList{MIDI_OSX_Module::NoClientMessage});
    // Nothing is left to open.
    EXPECT_TRUE(App::finishStartUp());
    // The turns of the event loop the start waits for after the paint have passed.
    ASSERT_TRUE(runEventLoopTurns(2, 5000));
    EXPECT_EQ(messages.texts(), QStringList{MIDI_OSX_Module::NoClientMessage});
}

TEST_F(StartupTest, TheStepsRunInTheirOrderWithMidiLast)
{
    QStringList names;
    for (const auto &step : App::startSteps())
        names << step.name;
    EXPECT_EQ(names, (QStringList{"skin pictures", "undo store", "poly sequencer view model", "parameter table", "received parameter queue",
                                  "program drag manager", "program library", "mouse-wheel default", "preferences and knob film strip", "edit buffer",
                                  "phantom banks", "poly sequence access", "gated sequencer steps",
                                  "port search", "MIDI connection"}));
}

TEST_F(StartupTest, TheReceivedParameterQueueStepLeavesNothingHalfReceived)
{
    MIDI_Module::ReceiveState &received = session().receive;
    received.PAR_MSB = 3;
    received.PAR_LSB = 4;
    received.PRMC.Add(3 * 128 + 4, 5);
    for (const auto &step : App::startSteps()) {
        if (step.name == QStringLiteral("received parameter queue")) {
            ASSERT_TRUE(step.run());
        }
    }
    EXPECT_EQ(received.PAR_MSB, MIDI_Module::NoNumber);
    EXPECT_EQ(received.PAR_LSB, MIDI_Module::NoNumber);
    EXPECT_TRUE(received.PRMC.isEmpty());
}

TEST_F(StartupTest, StoredPreferencesAreReadAndSizeTheWindow)
{
    Preferences_Module::editorPrefs().ED_WIN_W = 700;
    Preferences_Module::editorPrefs().ED_WIN_H = 520;
    Key_Piano_Module::MIDIVolume() = 77;
    Prefer_Module::Pref_Control()[0] = -1;
    ASSERT_TRUE(Preferences_Module::ReadWrite_PREF(Preferences_Module::Access::Write));
    ASSERT_TRUE(Preferences_Module::ReadWrite_INI(Preferences_Module::Access::Write));
    resetShellGlobals();

    startApp();
    EXPECT_EQ(Prefer_Module::Pref_Control()[0], -1);
    EXPECT_EQ(Key_Piano_Module::MIDIVolume(), 77);
    const QSize free = window->screen()->availableGeometry().size();
    if (free.width() >= 700 && free.height() - 20 >= 520) {
        EXPECT_EQ(window->size(), QSize(700, 520));
        // Centred; the platform may shift the window by its frame.
        EXPECT_NEAR(window->x(), (free.width() - 700) / 2, 4);
    }
}

using QuitTest = ShellFixture;

TEST_F(QuitTest, YesStopsTheSequencersAndWritesTheFilesInOrder)
{
    startApp();
    answerQuit(QMessageBox::Yes);
    window->setGeometry(12, 34, 1100, 700);

    EXPECT_TRUE(window->close());
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(askedText, "Are you sure you want to exit?");
    EXPECT_TRUE(Additions_Module::QUITED());
    EXPECT_EQ(recorded.bytes(), nrpn(164, 0) + nrpn(2212, 0));

    const auto &report = Additions_Module::lastSaveAll();
    EXPECT_EQ(report.ran, SaveOrder);
    EXPECT_TRUE(report.failed.isEmpty());
    EXPECT_EQ(fileLines(appFile("qlbzuzv2.ini")).size(), 10);
    EXPECT_EQ(fileLines(appFile("ver2pro.ini")).size(), 49);
    const QStringList rf = fileLines(appFile("ver2rf.ini"));
    ASSERT_EQ(rf.size(), 34);
    EXPECT_EQ(rf.mid(0, 6), QStringList(6));
    EXPECT_EQ(rf.at(6), "1");
    EXPECT_EQ(rf.mid(7, 23), QStringList(23, "0"));
    EXPECT_EQ(rf.mid(30), (QStringList{"12", "34", "1100", "700"}));
    // The settings files are written in the order of the steps: the MIDI settings first.
    EXPECT_LE(QFileInfo(appFile("qlbzuzv2.ini")).lastModified(), QFileInfo(appFile("ver2pro.ini")).lastModified());
    EXPECT_LE(QFileInfo(appFile("ver2pro.ini")).lastModified(), QFileInfo(appFile("ver2rf.ini")).lastModified());
    // The phantom banks last, into the preferences folder: the one initial bank of a first run.
    const QString phantom = PhantomClass::Path_PhantomData();
    EXPECT_EQ(QFileInfo(phantom).size(), 262144 + 10 + 18);
    EXPECT_LE(QFileInfo(appFile("ver2rf.ini")).lastModified(), QFileInfo(phantom).lastModified());
    EXPECT_EQ(MIDI_OSX_Module::client(), nullptr);
    // The bank files hold the store loaded at start; the unchanged snapshots are not written.
    for (const char *name : {"ver2_user.dat", "ver2_factory.dat"})
        EXPECT_GT(QFileInfo(appFile(name)).size(), 4 * 128 * 2048) << name;
    // The library, unchanged since the start (no file: empty, with the default names), is not
    // written.
    EXPECT_FALSE(QFileInfo::exists(appFile("zarezevver2lib.ini")));
    EXPECT_FALSE(QFileInfo::exists(appFile("zv2snap.ini")));
}

// A quit that comes before the MIDI connection has been opened opens it first: the MIDI
// settings it writes are the saved ones, not empty ones.
TEST_F(QuitTest, AQuitBeforeTheMidiConnectionKeepsTheSavedPorts)
{
    const QStringList saved = {"-1", "-1", "-1", "ver2:ver2 out", "", "ver2:ver2 in", "off", "on", "off", "off"};
    {
        QFile file(appFile(QStringLiteral("qlbzuzv2.ini")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(saved.join(QLatin1Char('\n')).toUtf8() + '\n');
    }
    window.reset(App::startUp(App::MidiStart::AfterFirstPaint));
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(MIDI_IO::existing(), nullptr);
    Additions_Module::QuitWithoutAsking();
    EXPECT_TRUE(Additions_Module::lastSaveAll().failed.isEmpty());
    EXPECT_NE(MIDI_IO::existing(), nullptr);
    const QStringList written = fileLines(appFile(QStringLiteral("qlbzuzv2.ini")));
    ASSERT_EQ(written.size(), saved.size());
    EXPECT_EQ(written.at(3), saved.at(3));
    EXPECT_EQ(written.at(5), saved.at(5));
}

// The library file is read while the window is up. A quit before the read is over leaves the file
// as it was (not an empty library over it); a library changed after the read is written.
TEST_F(QuitTest, TheLibraryFileIsWrittenOnlyWhenTheLibraryChanged)
{
    const QString path = appFile(QStringLiteral("zarezevver2lib.ini"));
    {
        Library_Class saved;
        saved.AddItem(imageNamed("Kept", 'k', 3), 3);
        ASSERT_TRUE(saved.PreSave_Lib());
    }
    const auto identity = [&path] {
        struct stat st;
        return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : ino_t(0);
    };
    const auto bytes = [&path] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const ino_t before = identity();
    const QByteArray written = bytes();

    startApp();
    ASSERT_TRUE(NewLibrary_Module::PLIB()->loading());
    Additions_Module::QuitWithoutAsking();
    EXPECT_TRUE(Additions_Module::lastSaveAll().failed.isEmpty());
    EXPECT_EQ(identity(), before);
    EXPECT_EQ(bytes(), written);

    // The next run reads it whole, and writes it with the program added.
    window.reset();
    resetShellGlobals();
    startApp();
    ASSERT_TRUE(QTest::qWaitFor([] { return !NewLibrary_Module::PLIB()->loading(); }, 20000));
    ASSERT_EQ(NewLibrary_Module::PLIB()->getCatSize(3), 1);
    NewLibrary_Module::PLIB()->AddItem(imageNamed("Added", 'a', 5), 5);
    Additions_Module::QuitWithoutAsking();
    EXPECT_TRUE(Additions_Module::lastSaveAll().failed.isEmpty());
    Library_Class again;
    again.PreLoad_Lib();
    EXPECT_EQ(again.getCatSize(3), 1);
    EXPECT_EQ(again.getCatSize(5), 1);
}

TEST_F(QuitTest, ChangedSnapshotsAreSavedAfterTheBanks)
{
    startApp();
    answerQuit(QMessageBox::Yes);
    session().snapshots.SnapShots_Modified = true;
    EXPECT_TRUE(window->close());
    session().snapshots.SnapShots_Modified = false;
    QStringList order = SaveOrder;
    order.insert(order.indexOf("window bounds"), "zv2snap.ini");
    EXPECT_EQ(Additions_Module::lastSaveAll().ran, order);
    EXPECT_TRUE(QFileInfo::exists(appFile("zv2snap.ini")));
}

TEST_F(QuitTest, ASecondQuitNeitherAsksNorSaves)
{
    startApp();
    answerQuit(QMessageBox::Yes);
    ASSERT_FALSE(App::Event_CancelClose());
    ASSERT_EQ(asked, 1);
    for (const QString &name : SettingsFiles)
        ASSERT_TRUE(QFile::remove(appFile(name)));
    recorded.clear();

    EXPECT_TRUE(window->close());
    EXPECT_FALSE(App::Event_CancelClose());
    EXPECT_EQ(asked, 1);
    for (const QString &name : SettingsFiles)
        EXPECT_FALSE(QFileInfo::exists(appFile(name))) << name.toStdString();
    EXPECT_TRUE(recorded.packets().isEmpty());
}

TEST_F(QuitTest, NoKeepsEverythingAndTheNextQuitAsksAgain)
{
    startApp();
    answerQuit(QMessageBox::No);
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(Additions_Module::QUITED());
    EXPECT_TRUE(recorded.packets().isEmpty());
    for (const QString &name : SettingsFiles)
        EXPECT_FALSE(QFileInfo::exists(appFile(name))) << name.toStdString();

    answerQuit(QMessageBox::Yes);
    EXPECT_TRUE(window->close());
    EXPECT_EQ(asked, 2);
}

TEST_F(QuitTest, TheMenuQuitTakesTheSamePath)
{
    startApp();
    answerQuit(QMessageBox::Yes);
    QAction *quit = MenuBarApp::instance().action(MenuBarApp::QuitItemName);
    ASSERT_NE(quit, nullptr);
    EXPECT_TRUE(quit->isEnabled());
    quit->trigger();
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(Additions_Module::lastSaveAll().ran, SaveOrder);
}

// A tool window open when the user quits: the save runs once, every window closes and the
// event loop (the program) ends; none keeps it alive by refusing its close.
struct ToolWindowCase
{
    const char *name;
    // Opens the window the way the user does (the menu item, or what a load opens).
    std::function<void(EditX &)> open;
};

void PrintTo(const ToolWindowCase &c, std::ostream *os) { *os << c.name; }

void triggerItem(EditX &main, const char *name)
{
    QAction *item = main.menu()->item(QString::fromLatin1(name));
    ASSERT_NE(item, nullptr) << name;
    ASSERT_TRUE(item->isEnabled()) << name;
    item->trigger();
}

class QuitWithToolWindow : public ShellFixture, public ::testing::WithParamInterface<ToolWindowCase>
{
};

TEST_P(QuitWithToolWindow, QuitEndsTheProgram)
{
    // Each case runs in a process of its own: the window it opens, and the save step the
    // window adds, stay there.
    if (qEnvironmentVariableIsEmpty("CORVANEL_QUIT_CHILD")) {
        const ::testing::TestInfo *test = ::testing::UnitTest::GetInstance()->current_test_info();
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("CORVANEL_QUIT_CHILD"), QStringLiteral("1"));
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=%1.%2").arg(QString::fromLatin1(test->test_suite_name()),
                                                                QString::fromLatin1(test->name()))});
        ASSERT_TRUE(child.waitForStarted(ProgramPatienceMs));
        const bool ended = child.waitForFinished(ProgramPatienceMs);
        const std::string output = child.readAll().toStdString();
        ASSERT_TRUE(ended) << "the program went on after the quit\n" << output;
        EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << output;
        EXPECT_EQ(child.exitCode(), 0) << output;
        for (const QString &line : QString::fromStdString(output).split(QLatin1Char('\n')))
            if (line.startsWith(QLatin1String("Quit with")))
                std::printf("%s\n", qPrintable(line));
        return;
    }
    startApp();
    answerQuit(QMessageBox::Yes);
    auto *main = qobject_cast<EditX *>(window.get());
    ASSERT_NE(main, nullptr);
    const auto shown = [] {
        QWidgetList list;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible())
                list << w;
        return list;
    };
    const QWidgetList before = shown();
    ASSERT_NO_FATAL_FAILURE(GetParam().open(*main));
    QWidget *tool = nullptr;
    for (QWidget *w : shown())
        if (!before.contains(w))
            tool = w;
    ASSERT_NE(tool, nullptr) << "no tool window opened";
    QPointer<QWidget> watched = tool;

    // The quit from the menu, once the event loop runs; a program that does not end is ended
    // by the deadline with another status.
    constexpr int NotEnded = 2;
    QElapsedTimer sinceQuit;
    QTimer::singleShot(0, [&sinceQuit] {
        sinceQuit.start();
        MenuBarApp::instance().action(MenuBarApp::QuitItemName)->trigger();
    });
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, [] { QCoreApplication::exit(NotEnded); });
    deadline.start(ProgramPatienceMs);
    const int status = QApplication::exec();
    const qint64 took = sinceQuit.elapsed();
    std::printf("Quit with the %s window open: the program ended %lld ms after the quit\n", GetParam().name,
                static_cast<long long>(took));
    EXPECT_EQ(status, 0) << "the program went on after the quit";
    EXPECT_LE(took, EndsWithinMs);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(Additions_Module::QUITED());
    EXPECT_TRUE(Additions_Module::lastSaveAll().failed.isEmpty());
    EXPECT_FALSE(main->isVisible());
    ASSERT_TRUE(watched.isNull() || !watched->isVisible());
    // Asked again while the program quits, the window lets its close go.
    if (watched) {
        EXPECT_TRUE(watched->close()) << "the window refuses its close while the program quits";
    }
}

INSTANTIATE_TEST_SUITE_P(
    EachToolWindow, QuitWithToolWindow,
    ::testing::Values(ToolWindowCase{"X-Y Pad", [](EditX &m) { triggerItem(m, "OptionsMousePad"); }},
                      ToolWindowCase{"V-Piano", [](EditX &) { VPiano::ShowPiano(); }},
                      ToolWindowCase{"Patch Maker", [](EditX &m) { triggerItem(m, "SoundGeneratorsPatchMaker"); }},
                      ToolWindowCase{"templates", [](EditX &m) { triggerItem(m, "FileArpTemplates"); }},
                      ToolWindowCase{"Bank Manager", [](EditX &m) { triggerItem(m, "FileVr208BankManagerLibrarian"); }},
                      ToolWindowCase{"Phantom Banks", [](EditX &m) { triggerItem(m, "FilePhantomBanks"); }},
                      ToolWindowCase{"Bank Loader", [](EditX &) { PstLoader::instance(); }}),
    [](const ::testing::TestParamInfo<ToolWindowCase> &info) {
        QString name = QString::fromLatin1(info.param.name);
        name.remove(QLatin1Char(' ')).remove(QLatin1Char('-'));
        return name.toStdString();
    });

TEST_F(QuitTest, AFailedSaveIsReportedTheOthersAreWrittenAndTheUserMayStay)
{
    startApp();
    // Folders where "ver2_user.dat" and "ver2pro.ini" must go: their writes fail whoever runs
    // the test. The bank writer explains its failure itself; the other gets a plain line.
    ASSERT_TRUE(QDir().mkpath(appFile("ver2_user.dat")));
    ASSERT_TRUE(QDir().mkpath(appFile("ver2pro.ini")));
    ASSERT_TRUE(QDir().mkpath(appFile("qlbzuzv2.ini")));
    answerQuit(QMessageBox::Yes);
    QString shown;
    bool whole = false;
    ZZZZZ::setMOKBoxHook([&shown, &whole](MesQ &box) {
        shown = box.label()->text();
        // The box shows all of it: every failed file and the question OK answers.
        whole = box.label()->height() >= box.textHeight(box.label()->width());
        box.cmdOK(0)->click(); // Cancel: stay
    });

    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    // Each failed file by its whole path, so that the user can find it.
    const auto wholePath = [this](const char *name) { return QDir::toNativeSeparators(appFile(name)); };
    EXPECT_TRUE(shown.contains(QStringLiteral("Could not save \"%1\".").arg(wholePath("ver2pro.ini"))))
        << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("Could not save \"%1\".").arg(wholePath("qlbzuzv2.ini"))))
        << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("The user banks could not be saved to \"%1\"").arg(wholePath("ver2_user.dat"))))
        << shown.toStdString();
    EXPECT_FALSE(shown.contains("Could not save ver2")) << shown.toStdString();
    EXPECT_FALSE(shown.contains("Could not save qlbzuzv2")) << shown.toStdString();
    EXPECT_TRUE(shown.contains("Quit anyway?"));
    EXPECT_TRUE(whole);
    EXPECT_TRUE(messages.texts().filter("could not be saved").isEmpty()); // shown once, in the box
    EXPECT_EQ(Additions_Module::lastSaveAll().ran, SaveOrder);
    EXPECT_EQ(Additions_Module::lastSaveAll().failed, (QStringList{"qlbzuzv2.ini", "ver2_user.dat", "ver2pro.ini"}));
    EXPECT_TRUE(QFileInfo::exists(appFile("ver2_factory.dat")));
    EXPECT_EQ(fileLines(appFile("ver2rf.ini")).size(), 34);
    // Staying means the next quit asks and saves again.
    EXPECT_FALSE(Additions_Module::QUITED());
    // The save's collecting of the messages ended with it: what is told now reaches the
    // presenter installed before.
    UserMessage::show(QStringLiteral("told after the save"));
    EXPECT_EQ(messages.texts().filter("told after the save").size(), 1);

    ZZZZZ::setMOKBoxHook([](MesQ &box) { box.cmdOK(1)->click(); }); // OK: quit anyway
    EXPECT_TRUE(window->close());
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(Additions_Module::QUITED());
}

namespace {

// The start-up's MIDI service: one in memory with the instrument's two ports, whose held close
// holds every open as JACK's client library does, with those ports saved as the chosen ones.
void useInstrumentService(const std::shared_ptr<FakeMidiService> &service)
{
    service->sources = {{"s0", "ver2:ver2 out"}};
    service->destinations = {{"d0", "ver2:ver2 in"}};
    service->sharesCloseLock = true;
    MIDI_OSX_Module::setBackendFactory([service] { return std::make_unique<FakeMidiBackend>(service); });
    session().ports.MIDI_IN_STRING = QStringLiteral("ver2:ver2 out");
    session().ports.MIDI_OUT_STRING = QStringLiteral("ver2:ver2 in");
    ASSERT_TRUE(Preferences_Module::ReadWrite_MIDI(Preferences_Module::Access::Write));
    MidiGlobalsGuard::reset();
}

// Whether MIDI is back: a client open, connected to the instrument's two ports.
bool backWithTheInstrument(const FakeMidiService &service)
{
    return MIDI_OSX_Module::client() && MIDI_OSX_Module::client()->isOpen() && service.connectedOutput == QLatin1String("d0")
           && service.connectedInput[MidiBackend::SynthInput] == QLatin1String("s0");
}

} // namespace

// A quit whose save failed, answered with Cancel while the MIDI service still holds the client's
// close (JACK's client library can, and while it does no JACK client opens): the connection
// cannot start again at once and says so. Once the close ends, the client opens again by itself
// and the saved ports are connected; the instrument is asked for its global settings.
TEST_F(QuitTest, StayingAfterAFailedSaveMidiComesBackOnceAHeldCloseEnds)
{
    const auto service = std::make_shared<FakeMidiService>();
    ASSERT_NO_FATAL_FAILURE(useInstrumentService(service));
    startApp();
    ASSERT_NE(MIDI_OSX_Module::client(), nullptr);
    ASSERT_EQ(service->connectedOutput, QStringLiteral("d0"));
    const auto hold = std::make_shared<CloseHold>();
    service->closeHold = hold;
    ASSERT_TRUE(QDir().mkpath(appFile("ver2pro.ini"))); // its write fails
    answerQuit(QMessageBox::Yes);
    ZZZZZ::setMOKBoxHook([](MesQ &box) { box.cmdOK(0)->click(); }); // Cancel: stay

    EXPECT_FALSE(window->close());
    EXPECT_EQ(Additions_Module::lastSaveAll().failed, QStringList{"ver2pro.ini"});
    EXPECT_EQ(hold->held(), 1);
    EXPECT_TRUE(ClientCloser::stillClosing());
    EXPECT_EQ(MIDI_OSX_Module::client(), nullptr);
    EXPECT_EQ(messages.texts().filter(MIDI_OSX_Module::NoClientMessage).size(), 1);

    FakeReceiveTargets editor;
    int asked = 0;
    editor.dump_Request = [&](int, int, int) { ++asked; };
    hold->letGo();
    EXPECT_TRUE(QTest::qWaitFor([&] { return backWithTheInstrument(*service); }, PatienceMs))
        << "MIDI did not come back once the held close ended: " << service->log.join(QLatin1String(", ")).toStdString();
    EXPECT_FALSE(ClientCloser::stillClosing());
    EXPECT_GE(asked, 1) << "the instrument was not asked for its global settings";
    EXPECT_EQ(messages.texts().filter(MIDI_OSX_Module::NoClientMessage).size(), 1) << "a second box";
}

// The same quit, with the close let go while the box saying there is no MIDI client is open (it
// waits for its answer in an event loop of its own). From the close on, every display of the
// connection says OFF-LINE; once the client is open again the instrument is asked for its global
// settings at once, whether or not the box is still open; each saved port is connected once.
TEST_F(QuitTest, StayingAfterAFailedSaveTheDisplaysSayOffLineAndTheInstrumentIsAskedWhileTheBoxIsOpen)
{
    const auto service = std::make_shared<FakeMidiService>();
    ASSERT_NO_FATAL_FAILURE(useInstrumentService(service));
    startApp();
    auto *editor = qobject_cast<EditX *>(window.get());
    ASSERT_NE(editor, nullptr);
    // Every display shows the state once painted, within a second (what a user notices).
    const auto showsEverywhere = [editor](const char *state) {
        return QTest::qWaitFor(
            [&] {
                const QStringList shown = connectionShown(editor);
                return shown.size() >= 2 && shown == QStringList(shown.size(), QLatin1String(state));
            },
            1000);
    };
    // The start-up's look for the instrument and the time of its request are over (the service in
    // memory answers nothing); then the instrument answered: the editor is on line.
    ASSERT_TRUE(QTest::qWaitFor(
        [] {
            return PortSearch::instance() && !PortSearch::instance()->SearchForIF().isActive()
                   && N_o_t_e_s::onLineTimer() && !N_o_t_e_s::onLineTimer()->isActive();
        },
        PatienceMs));
    N_o_t_e_s::setOnLine(true);
    ASSERT_TRUE(showsEverywhere("ON-LINE")) << connectionShown(editor).join(", ").toStdString();

    const auto hold = std::make_shared<CloseHold>();
    service->closeHold = hold;
    ASSERT_TRUE(QDir().mkpath(appFile("ver2pro.ini"))); // its write fails
    answerQuit(QMessageBox::Yes);
    ZZZZZ::setMOKBoxHook([](MesQ &box) { box.cmdOK(0)->click(); }); // Cancel: stay
    service->log.clear();
    service->sent.clear();

    // What the box's time showed: the displays as it opened, then the client open again and the
    // instrument asked, both before it closes.
    int boxes = 0;
    bool offLineWhileNoClient = false;
    QStringList shownWithNoClient;
    bool onLineAsTheBoxOpened = true;
    bool openAgain = false;
    bool askedWhileOpen = false;
    FakeUserMessage box;
    box.onShow = [&](const QString &text) {
        if (text != MIDI_OSX_Module::NoClientMessage)
            return;
        ++boxes;
        onLineAsTheBoxOpened = session().onLine.ON_LINE;
        offLineWhileNoClient = showsEverywhere("OFF-LINE");
        shownWithNoClient = connectionShown(editor);
        hold->letGo();
        openAgain = QTest::qWaitFor([] { return MIDI_OSX_Module::client() && MIDI_OSX_Module::client()->isOpen(); },
                                    PatienceMs);
        askedWhileOpen = QTest::qWaitFor([&] { return service->sent.contains(Ver2Sysex::globalRequest()); }, PatienceMs);
    };

    EXPECT_FALSE(window->close());
    EXPECT_EQ(Additions_Module::lastSaveAll().failed, QStringList{"ver2pro.ini"});
    ASSERT_EQ(boxes, 1);
    EXPECT_FALSE(onLineAsTheBoxOpened);
    EXPECT_TRUE(offLineWhileNoClient) << "with no client open: " << shownWithNoClient.join(", ").toStdString();
    EXPECT_TRUE(openAgain) << "the client did not open again once the held close ended";
    EXPECT_TRUE(askedWhileOpen) << "the instrument was not asked while the box was open: "
                                << service->log.join(QLatin1String(", ")).toStdString();
    // Each saved port connected once, and not disconnected since.
    EXPECT_EQ(service->log.count(QStringLiteral("connect out d0")), 1) << service->log.join(QLatin1String(", ")).toStdString();
    EXPECT_EQ(service->log.count(QStringLiteral("connect in0 s0")), 1) << service->log.join(QLatin1String(", ")).toStdString();
    EXPECT_EQ(service->connectedOutput, QStringLiteral("d0"));
    EXPECT_EQ(service->connectedInput[MidiBackend::SynthInput], QStringLiteral("s0"));
}

// The same quit and stay, twice, with the close held for good each time: once the held close has
// kept MIDI away for HeldCloseNotice::StuckAfterMs, MIDI Setup's status line says MIDI can't come
// back until the program is started again, steadily, and a box says so, the first time only. A
// close that ends after all brings MIDI back by itself as always, and the status line says "Not
// Connected" again, until the instrument answers.
TEST_F(QuitTest, ACloseHeldForLongIsToldOnMidiSetupsStatusLineAndOnceInABox)
{
    const auto service = std::make_shared<FakeMidiService>();
    ASSERT_NO_FATAL_FAILURE(useInstrumentService(service));
    startApp();
    // The start-up made the run's notice; from here its time runs on the test's clock.
    ASSERT_NE(HeldCloseNotice::instance(), nullptr);
    HeldCloseNoticeOnClock held;
    MIDI_IO *setup = MIDI_IO::existing();
    ASSERT_NE(setup, nullptr);
    QLabel *status = setup->StatC();
    setup->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(setup));
    const auto toldInABox = [&] { return messages.texts().count(HeldCloseNotice::Message); };
    ASSERT_TRUE(QDir().mkpath(appFile("ver2pro.ini"))); // its write fails
    answerQuit(QMessageBox::Yes);
    ZZZZZ::setMOKBoxHook([](MesQ &box) { box.cmdOK(0)->click(); }); // Cancel: stay

    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(testing::Message() << "held close " << round);
        ASSERT_TRUE(QTest::qWaitFor([] { return MIDI_OSX_Module::client() && MIDI_OSX_Module::client()->isOpen(); },
                                    PatienceMs));
        const auto hold = std::make_shared<CloseHold>();
        service->closeHold = hold;
        EXPECT_FALSE(window->close());
        ASSERT_EQ(hold->held(), 1);
        ASSERT_TRUE(ClientCloser::stillClosing());
        ASSERT_TRUE(QTest::qWaitFor([&] { return held.timing(); }, PatienceMs)) << "the held close was not timed";
        EXPECT_EQ(status->text(), QStringLiteral("Not Connected")) << status->text().toStdString();

        held.clock.advance(HeldCloseNotice::StuckAfterMs - 1);
        EXPECT_EQ(status->text(), QStringLiteral("Not Connected")) << status->text().toStdString();
        EXPECT_EQ(toldInABox(), round - 1);
        held.clock.advance(1);
        EXPECT_TRUE(held.notice().stuck());
        EXPECT_EQ(status->text(), HeldCloseNotice::StatusText) << status->text().toStdString();
        EXPECT_EQ(toldInABox(), 1) << messages.texts().join(" | ").toStdString();
        // Whole on the line, and not blinked: shown at each tick of the window's timer.
        EXPECT_LE(QFontMetrics(status->font()).horizontalAdvance(status->text()), status->width());
        for (int tick = 0; tick < 3; ++tick) {
            setup->TimerConn_Action();
            EXPECT_FALSE(status->isHidden()) << "tick " << tick;
        }
        // Time passing says nothing more.
        held.clock.advance(10 * HeldCloseNotice::StuckAfterMs);
        EXPECT_EQ(toldInABox(), 1);
        EXPECT_EQ(status->text(), HeldCloseNotice::StatusText) << status->text().toStdString();

        // Let go after all: MIDI comes back, the status line says "Not Connected" again.
        hold->letGo();
        EXPECT_TRUE(QTest::qWaitFor([&] { return backWithTheInstrument(*service); }, PatienceMs))
            << "MIDI did not come back once the held close ended: "
            << service->log.join(QLatin1String(", ")).toStdString();
        EXPECT_FALSE(held.notice().stuck());
        EXPECT_EQ(status->text(), QStringLiteral("Not Connected")) << status->text().toStdString();
        EXPECT_FALSE(held.timing());
    }
    EXPECT_EQ(messages.texts().count(MIDI_OSX_Module::NoClientMessage), 2);
}

TEST_F(QuitTest, ATerminationSignalSavesWithoutAsking)
{
    startApp();
    answerQuit(QMessageBox::No); // would keep the program open if it were asked
    App::onTerminationSignal();
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(Additions_Module::QUITED());
    EXPECT_EQ(recorded.bytes(), nrpn(164, 0) + nrpn(2212, 0));
    EXPECT_EQ(Additions_Module::lastSaveAll().ran, SaveOrder);
    for (const QString &name : SettingsFiles)
        EXPECT_TRUE(QFileInfo::exists(appFile(name))) << name.toStdString();
    // The window's close that follows passes without a question.
    EXPECT_TRUE(window->close());
    EXPECT_EQ(asked, 0);
}

// A program dump that the MIDI service had handed over before a termination signal, but that
// the program had not yet taken (the service's thread queues it to the user-interface thread,
// which was busy), is in the saved banks: what came before the quit is kept.
TEST_F(QuitTest, ADumpReceivedJustBeforeATerminationSignalIsSaved)
{
    startApp();
    MidiInPort *port = session().midiConnection.portIn.get();
    ASSERT_NE(port, nullptr);
    constexpr int Bank = 2;
    constexpr int Program = 9;
    const QByteArray image = steppedImage();
    const QByteArray dump = Ver2Sysex::programDump(Bank, Program, image);
    // Handed over in pieces from another thread, as the service's thread does.
    std::thread([&] {
        for (qsizetype at = 0; at < dump.size(); at += 256)
            port->post(dump.mid(at, 256));
    }).join();
    App::onTerminationSignal();
    EXPECT_TRUE(Additions_Module::lastSaveAll().failed.isEmpty());

    const QByteArray saved = savedSlot(appFile(QStringLiteral("ver2_user.dat")), Bank, Program);
    ASSERT_FALSE(saved.isEmpty()) << "no whole banks file saved";
    EXPECT_EQ(saved.left(ProgramLayout::ImageSize - 2), image.left(ProgramLayout::ImageSize - 2));
}

// The child half of the next test: runs the application until a signal ends it. Skipped unless
// the parent test started this program for it.
TEST(SignalChild, RunsUntilSignalled)
{
    if (qEnvironmentVariableIsEmpty("CORVANEL_SIGNAL_CHILD"))
        GTEST_SKIP() << "runs only as the child of TerminationSignalTest";
    resetShellGlobals();
    // What the program tells the user is dropped.
    const FakeUserMessage dropped;
    MIDI_OSX_Module::setBackendFactory([] { return std::unique_ptr<MidiBackend>(); });
    App::setYesNoHook([](QMessageBox &box) { box.button(QMessageBox::No)->click(); });
    ASSERT_TRUE(App::installTerminationHandlers());
    std::unique_ptr<QMainWindow> window(App::startUp());
    ASSERT_NE(window, nullptr);
    printf("ready\n");
    fflush(stdout);
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_TRUE(Additions_Module::QUITED());
}

// The child half for a signal during the start-up: the box saying there is no MIDI service
// waits for an answer before the main loop runs.
TEST(SignalChild, SignalledWhileAStartUpBoxWaits)
{
    if (qEnvironmentVariableIsEmpty("CORVANEL_SIGNAL_CHILD"))
        GTEST_SKIP() << "runs only as the child of TerminationSignalTest";
    resetShellGlobals();
    MIDI_OSX_Module::setBackendFactory([] { return std::unique_ptr<MidiBackend>(); });
    // A damaged bank file: its box waits while the start-up loads the banks, before the window.
    {
        QDir().mkpath(app_App_Path());
        QFile damaged(app_App_Path() + Declaration_Module::Data_User_File_Name());
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
        damaged.write(QByteArray(5000, 'x'));
    }
    QTimer::singleShot(300, [] {
        printf("ready\n");
        fflush(stdout);
    });
    App::run(*qobject_cast<QApplication *>(QCoreApplication::instance()));
    ADD_FAILURE() << "the program went on past the signal";
}

TEST(TerminationSignalTest, SigtermSavesEverythingAndEndsTheProgram)
{
    for (const char *child : {"SignalChild.RunsUntilSignalled", "SignalChild.SignalledWhileAStartUpBoxWaits"}) {
        TempFolders folders;
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("CORVANEL_SIGNAL_CHILD", "1");
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(QProcess::SeparateChannels);
        process.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=%1").arg(child)});
        ASSERT_TRUE(process.waitForStarted(30000)) << child;
        QByteArray out;
        while (!out.contains("ready\n") && process.waitForReadyRead(60000))
            out += process.readAllStandardOutput();
        ASSERT_TRUE(out.contains("ready\n")) << child << out.toStdString();

        ASSERT_EQ(::kill(pid_t(process.processId()), SIGTERM), 0);
        ASSERT_TRUE(process.waitForFinished(60000)) << child;
        out += process.readAllStandardOutput();
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << child << out.toStdString();
        EXPECT_EQ(process.exitCode(), 0) << child << out.toStdString() << process.readAllStandardError().toStdString();
        const QString folder = app_App_Path();
        EXPECT_EQ(fileLines(folder + "qlbzuzv2.ini").size(), 10) << child;
        EXPECT_EQ(fileLines(folder + "ver2pro.ini").size(), 49) << child;
        EXPECT_EQ(fileLines(folder + "ver2rf.ini").size(), 34) << child;
    }
}
