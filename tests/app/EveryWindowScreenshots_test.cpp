// Every window of the running program, opened as its menu item (or its button) opens it, on a
// fresh start in temporary folders without a MIDI service: one picture a window under the test
// build's screenshots/every-window/, with a name that stays from run to run, so the pictures of
// two builds can be compared pixel for pixel (scripts/compare-screenshots.sh).
#include "ShellFixture.h"

#include "core/app/CommandDispatch.h"
#include "core/app/Declaration_Module.h"
#include "core/files/ZUZ_FileL_Module_OsUpdate.h"
#include "core/midi/SingleShotTimer.h"
#include "core/model/ProgramLayout.h"
#include "editor/ArpEdit.h"
#include "editor/CreditClass.h"
#include "editor/EditX.h"
#include "editor/Group_Class.h"
#include "editor/IntroCon.h"
#include "editor/MIDI_IO.h"
#include "controls/MenuEdit.h"
#include "library/NewLibrary_Module.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QMenu>
#include <QPointer>
#include <QSet>
#include <QTest>
#include <QTimer>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace {

constexpr int WindowPatienceMs = 20000;

QString pictureFolder()
{
    return QStringLiteral(CORVANEL_TEST_BINARY_DIR "/screenshots/every-window");
}

// The windows on the screen: top-level widgets shown, menus and tool tips left out.
QSet<QWidget *> shownWindows()
{
    QSet<QWidget *> shown;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = w->windowType();
        if (w->isVisible() && type != Qt::Popup && type != Qt::ToolTip)
            shown.insert(w);
    }
    return shown;
}

// The widget's picture once its layout and first paints are done: the event loop turns until two
// grabs in a row are the same, within the patience.
QImage settledPicture(QWidget &widget)
{
    QImage last = widget.grab().toImage();
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < WindowPatienceMs) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents();
        QImage now = widget.grab().toImage();
        if (now == last)
            return now;
        last = now;
    }
    return last;
}

// The number of different colours in a picture, up to limit.
int coloursUpTo(const QImage &picture, int limit)
{
    QSet<QRgb> colours;
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height() && colours.size() < limit; ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width() && colours.size() < limit; ++x)
            colours.insert(row[x]);
    }
    return int(colours.size());
}

// A picture's name and the menu item that shows what it is of.
struct NamedItem
{
    const char *name;
    const char *item;
};

// What a picture was taken of.
struct Picture
{
    QSize size;
    int colours = 0;
    bool saved = false;
};

// Runs steps on the first window that shows after arm(), also inside the event loop of a modal
// window (the call that opened it returns only once it has closed).
class NewWindowCatcher
{
public:
    NewWindowCatcher()
    {
        m_poll.setInterval(5);
        QObject::connect(&m_poll, &QTimer::timeout, [this] { look(); });
    }

    void arm(std::function<void(QWidget &)> steps)
    {
        m_known = shownWindows();
        m_steps = std::move(steps);
        m_caught = nullptr;
        m_served = false;
        m_poll.start();
    }

    void disarm() { m_poll.stop(); }
    bool served() const { return m_served; }

private:
    void look()
    {
        for (QWidget *w : shownWindows()) {
            if (m_known.contains(w))
                continue;
            m_poll.stop();
            m_caught = w;
            const auto steps = m_steps;
            steps(*w);
            m_served = true;
            return;
        }
    }

    QTimer m_poll;
    QSet<QWidget *> m_known;
    std::function<void(QWidget &)> m_steps;
    QPointer<QWidget> m_caught;
    bool m_served = false;
};

class EveryWindowScreenshots : public ShellFixture
{
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        for (QWidget *w : QApplication::topLevelWidgets())
            m_earlier.insert(w);
        // A text caret that blinks would be in one picture and not in the next.
        m_flashTime = QApplication::cursorFlashTime();
        QApplication::setCursorFlashTime(0);
        QDir(pictureFolder()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(pictureFolder()));
        // Questions before a window are answered so that the window opens.
        App::setYesNoHook([](QMessageBox &box) { box.button(QMessageBox::Yes)->click(); });
        ZZZZZ::setMOKBoxHook([](MesQ &box) { box.cmdOK(1)->click(); });
    }

    void TearDown() override
    {
        catcher.disarm();
        // The windows this test made go, so the tests after it find none of them.
        QList<QPointer<QWidget>> made;
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w != window.get() && !m_earlier.contains(w))
                made << w;
        }
        for (const QPointer<QWidget> &w : made) {
            if (w)
                w->close();
        }
        for (const QPointer<QWidget> &w : made)
            delete w.data();
        ShellFixture::TearDown();
        QApplication::setCursorFlashTime(m_flashTime);
    }

    void take(const QString &name, QWidget &widget)
    {
        SCOPED_TRACE(name.toStdString());
        EXPECT_FALSE(pictures.count(name)) << "two windows share the name";
        const QImage image = settledPicture(widget);
        Picture &p = pictures[name];
        p.size = image.size();
        p.colours = coloursUpTo(image, 3);
        p.saved = image.save(pictureFolder() + QLatin1Char('/') + name + QStringLiteral(".png"));
    }

    // The main window's credits stand still at their start, so two runs draw them alike.
    void freezeCredits()
    {
        IntroCon *intro = main->IntroPanel();
        intro->TimerCredit().stop();
        intro->Credlab()->CR = 0;
        intro->Credlab()->FireImg();
    }

    void trigger(const char *item, int index = -1)
    {
        // Items that wait for a window are freed when their menu opens.
        for (QAction *title : main->menu()->actions()) {
            if (QMenu *m = title->menu())
                emit m->aboutToShow();
        }
        QAction *action = main->menu()->item(QString::fromLatin1(item), index);
        ASSERT_NE(action, nullptr) << item;
        ASSERT_TRUE(action->isEnabled()) << item << " is greyed";
        action->trigger();
    }

    // The main window after the item has switched what it shows. A window that the switch
    // opens on its way (a hint on leaving a view) has its picture too, named after its class.
    void takeMainAfter(const QString &name, const char *item)
    {
        catcher.arm([this, name](QWidget &w) {
            if (!QTest::qWaitForWindowExposed(&w, WindowPatienceMs))
                ADD_FAILURE() << "the window never showed";
            take(name + QStringLiteral("-then-") + QString::fromLatin1(w.metaObject()->className()), w);
            w.close();
        });
        trigger(item);
        catcher.disarm();
        if (HasFatalFailure())
            return;
        take(name, *main);
    }

    // The window that opens, modal or not, when open() runs; closed again afterwards.
    void takeWindowOpenedBy(const QString &name, const std::function<void()> &open)
    {
        SCOPED_TRACE(name.toStdString());
        QPointer<QWidget> caught;
        catcher.arm([&](QWidget &w) {
            caught = &w;
            if (!QTest::qWaitForWindowExposed(&w, WindowPatienceMs))
                ADD_FAILURE() << "the window never showed";
            take(name, w);
            w.close();
        });
        open();
        EXPECT_TRUE(QTest::qWaitFor([this] { return catcher.served(); }, WindowPatienceMs)) << "nothing opened";
        catcher.disarm();
        if (caught) {
            caught->close();
            EXPECT_TRUE(QTest::qWaitFor([&] { return !caught || !caught->isVisible(); }, WindowPatienceMs));
        }
    }

    void takeWindowOf(const QString &name, const char *item, int index = -1)
    {
        takeWindowOpenedBy(name, [this, item, index] { trigger(item, index); });
    }

    NewWindowCatcher catcher;
    EditX *main = nullptr;
    std::map<QString, Picture> pictures;

private:
    int m_flashTime = 0;
    QSet<QWidget *> m_earlier;
};

TEST_F(EveryWindowScreenshots, EveryWindowOpensWithAPictureOfItsOwn)
{
    ASSERT_NO_FATAL_FAILURE(startApp());
    main = qobject_cast<EditX *>(window.get());
    ASSERT_NE(main, nullptr);
    main->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main));

    // The intro over the main window, then the main window without it.
    ASSERT_TRUE(QTest::qWaitFor([this] { return main->IntroPanel()->isVisible(); }, WindowPatienceMs));
    freezeCredits();
    take(QStringLiteral("intro"), *main);
    main->IntroPanel()->TimerIntroEnd().stop();
    main->IntroPanel()->HideMe();
    take(QStringLiteral("main"), *main);

    // The main window's views and voice pages.
    const NamedItem views[] = {
        {"main-osc-clock", "ParametersOSCCLOCK"},
        {"main-amp-lpf", "ParametersAMPLPF"},
        {"main-effect-aux", "ParametersEFFECTAUX"},
        {"main-lfo", "ParametersLFO"},
        {"main-modulation", "ParametersMODULATION"},
        {"main-controls", "ParametersCONTROLS"},
        {"main-program-banks", "FileProgramBanks"},
        {"main-global-settings", "mueMainSet"},
        {"main-program-genetics", "OptionsProgramGenetics"},
        {"main-morpher", "OptionsMorpher"},
    };
    for (const auto &v : views)
        ASSERT_NO_FATAL_FAILURE(takeMainAfter(QString::fromLatin1(v.name), v.item));
    ASSERT_NO_FATAL_FAILURE(takeMainAfter(QStringLiteral("main-osc-clock-again"), "ParametersOSCCLOCK"));

    ASSERT_NO_FATAL_FAILURE(trigger("AppleAbout"));
    ASSERT_TRUE(QTest::qWaitFor([this] { return main->IntroPanel()->aboutShowing(); }, WindowPatienceMs));
    freezeCredits();
    take(QStringLiteral("about"), *main);
    main->IntroPanel()->HideMe();

    // The windows of their own, each opened by its menu item.
    const NamedItem windows[] = {
        {"bank-manager-library", "FileVr208BankManagerLibrarian"},
        {"phantom-banks", "FilePhantomBanks"},
        {"program-bank-names", "FileProgramBankNames"},
        {"z08-importer", "FileZarezev08toVER2ProgramConverter"},
        {"preferences", "FilePreferences"},
        {"midi-setup", "meuMIDISet"},
        {"snapshots", "SnapShotViewSnapShots"},
        {"search", "EditSearch"},
        {"rename-program", "EditRenameProgram"},
        {"write-program", "EditWriteProgram"},
        {"copy-layer-from-other-programs", "TemplatesLayerTemplates"},
        {"arp-templates", "FileArpTemplates"},
        {"filter-templates", "FileFilterTemplates"},
        {"gated-sequencer-templates", "TemplatesGatedSequencerTemplates"},
        {"poly-sequencer-templates", "TemplatesPolySequencerTemplates"},
        {"layer-templates", "TemplatesLayerTempl"},
        {"effect-templates", "TemplatesEffectTemplates"},
        {"patch-maker", "SoundGeneratorsPatchMaker"},
        {"v-piano", "OptionsVPiano"},
        {"x-y-pad", "OptionsMousePad"},
        {"gated-sequencer-a", "ParametersSequencerA"},
        {"receive-bank-u1", "ReceiveBankProgramBankU1"},
        {"receive-all-factory-banks", "ReceiveBankAllFactoryBanks"},
        {"transmit-bank-u1", "TransmitBankProgramBankU1"},
        {"transmit-all-user-banks", "TransmitBankAllBanks"},
    };
    for (const auto &w : windows)
        ASSERT_NO_FATAL_FAILURE(takeWindowOf(QString::fromLatin1(w.name), w.item));

    // Layer B's sequencer as a poly sequencer, in the poly sequencer window.
    Declaration_Module::EVL_EDIT().setByteAt(ProgramLayout::LayerSize + ProgramLayout::SequencerType, 1);
    ASSERT_NO_FATAL_FAILURE(takeWindowOf(QStringLiteral("poly-sequencer-b"), "ParametersSequencerB"));

    // Windows opened from inside other windows: the arpeggiator editor from the arpeggiator
    // panel's surfaces, the OS updater from an update file read in, the Send window from a bank
    // list's Initialize, the split point window from layer B's key-zone strip, the developer's
    // sequencer note list by its command code, the global setup help from MIDI Setup.
    takeWindowOpenedBy(QStringLiteral("arpeggiator-editor"), [] { ArpEdit::Toggle(); });
    takeWindowOpenedBy(QStringLiteral("os-updater"), [] { ZUZ_FileL_Module::OSUPDATER(); });
    takeWindowOpenedBy(QStringLiteral("send"), [] {
        NewLibrary_Module::EXE_Initialize_Programs_In_Bank(0, QStringLiteral("Write/Replace Program: "),
                                                           QStringLiteral("U1P1 Basic Program in the Bank?"), {0});
    });
    Group_Class *layerB = nullptr;
    for (QWidget *child : main->findChildren<QWidget *>()) {
        auto *group = dynamic_cast<Group_Class *>(child);
        if (group && group->layer() == Layer::B && group->Zones)
            layerB = group;
    }
    ASSERT_NE(layerB, nullptr);
    takeWindowOpenedBy(QStringLiteral("split-point"), [layerB] { layerB->ZoneS_Click(); });
    takeWindowOpenedBy(QStringLiteral("sequencer-note-list"),
                       [] { ModuleNew::SendCommandMessage(CommandCode::SequencerNoteList); });
    ASSERT_NO_FATAL_FAILURE(trigger("meuMIDISet"));
    ASSERT_TRUE(QTest::qWaitFor([] { return MIDI_IO::existing() && MIDI_IO::existing()->isVisible(); },
                                WindowPatienceMs));
    takeWindowOpenedBy(QStringLiteral("global-setup-help"), [] { MIDI_IO::existing()->Gtt1_Action(); });
    MIDI_IO::existing()->close();

    // Every picture was taken, saved, and shows more than one colour.
    EXPECT_GE(pictures.size(), 40u);
    for (const auto &[name, p] : pictures) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(p.saved);
        EXPECT_GT(p.size.width(), 16);
        EXPECT_GT(p.size.height(), 16);
        EXPECT_GT(p.colours, 1) << "an empty picture";
    }
}

} // namespace
