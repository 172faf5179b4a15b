#include "app/QuitApp.h"

#include "core/app/Session.h"
#include "editor/V2_FunctionsModule.h"

#include "app/App.h"
#include "controls/MesQ.h"
#include "controls/YesNoBox.h"
#include "app/WindowSession.h"
#include "core/app/Additions_Module.h"
#include "core/app/Declaration_Module.h"
#include "core/app/Preferences_Module.h"
#include "core/app/Preferences_Module_Editor.h"
#include "core/app/UserMessage.h"
#include "core/midi/MIDI_OSX_Module.h"
#include "core/files/Folders.h"
#include "core/files/ZUZ_FileL_Module_Banks.h"
#include "core/files/ZUZ_FileL_Module_Library.h"
#include "core/files/Library_Class.h"
#include "library/NewLibrary_Module.h"
#include "core/files/ZUZ_FileL_Module_Snapshots.h"
#include "core/midi/MidiSenders.h"
#include "phantom/FileH.h"
#include "phantom/PhantomClass.h"

#include <QDir>
#include <QPointer>
#include <QWidget>
#include <QtDebug>

#include <algorithm>
#include <exception>

namespace Additions_Module {

namespace {

// The sequencer switches of layers A and B.
constexpr int SequencerA_NRPN = 164;
constexpr int SequencerB_NRPN = 2212;
// How long a quit takes in what the instrument sent before it (a flood that goes on is not waited
// out): a moment the user does not wait for, and far more than a dump takes.
constexpr int QuitDeliveryMs = 500;

QPointer<QWidget> &mainWindow()
{
    return App::windowSession().mainWindow;
}

SaveAllReport &report()
{
    return App::windowSession().lastSaveAll;
}

// While it lives, what the core tells the user goes to the warning log instead.
class MessagesToLog final : public UserMessage::Presenter
{
public:
    void show(const QString &text) override { qWarning().noquote() << text; }

private:
    UserMessage::PresenterInstallation m_installed{this};
};

// While it lives, what the core tells the user is added to a list instead, which outlives it.
class MessagesCollected final : public UserMessage::Presenter
{
public:
    explicit MessagesCollected(QStringList &into) : m_into(into) {}

    void show(const QString &text) override { m_into << text; }

private:
    QStringList &m_into;
    UserMessage::PresenterInstallation m_installed{this};
};

bool runStep(const SaveStep &step)
{
    try {
        return step.run();
    } catch (const std::exception &e) {
        qWarning().noquote() << "Saving" << step.name << "failed:" << e.what();
    } catch (...) {
        qWarning().noquote() << "Saving" << step.name << "failed";
    }
    return false;
}

// What a failure line calls the step: its file's whole path, so the user can find it, or its
// name when it writes no file of its own.
QString whereFrom(const SaveStep &step)
{
    const QString folder = step.folder ? step.folder() : QString();
    if (folder.isEmpty())
        return step.name;
    return QStringLiteral("\"%1\"").arg(QDir::toNativeSeparators(folder + step.name));
}

// The questions OK answers in the box that tells a failed save: the quit's, and that of a
// session manager's "save yourself" (a checkpoint or a logout).
constexpr const char *QuitAnywayQuestion = "Quit anyway?";
constexpr const char *GoOnAnywayQuestion = "Go on without what could not be saved? Cancel stops a logout.";

// What could not be saved, then the question OK answers.
QString failureText(const SaveAllReport &r, const char *question)
{
    return QStringLiteral("Not everything could be saved:\n\n%1\n\n%2")
        .arg(r.messages.join(QLatin1Char('\n')), QString::fromLatin1(question));
}

// The box that tells a failed save: true on OK, false on Cancel. It grows to the whole text:
// which files failed, and the question.
bool askAfterFailedSave(const SaveAllReport &r, const char *question)
{
    return ZZZZZ::MOKBox(failureText(r, question), true, true, false, ZZZZZ::BoxSize::FitText) == ZZZZZ::Answer::OK;
}

} // namespace

std::vector<SaveStep> saveSteps(SaveKind kind)
{
    const bool quitting = kind == SaveKind::Quit;
    std::vector<SaveStep> steps;
    if (quitting) {
        steps.push_back({QStringLiteral("sequencers off"),
                         [] {
                             // Both numbers are in range, so the senders cannot refuse them.
                             (void)MIDI_Module::Send_NRPN(SequencerA_NRPN, 0);
                             (void)MIDI_Module::Send_NRPN(SequencerB_NRPN, 0);
                             return true;
                         },
                         {}});
    }
    std::vector<SaveStep> files = {
        // The MIDI settings: the ports chosen now, whose client closes only once every file is
        // written.
        {Preferences_Module::MIDI_File_Name(),
         [] { return Preferences_Module::ReadWrite_MIDI(Preferences_Module::Access::Write); }, app_App_Path},
        {Declaration_Module::Data_User_File_Name(), ZUZ_FileL_Module::PreSave_App, app_App_Path},
        {Declaration_Module::Data_Factory_File_Name(), ZUZ_FileL_Module::PreSave_Factory, app_App_Path},
        {ZUZ_FileL_Module::Library_File_Name(),
         [] { return !NewLibrary_Module::PLIB() || NewLibrary_Module::PLIB()->PreSave_Lib(); }, app_App_Path},
        // The genetics and morpher views' exclusions and pad blocks, as their hides write them.
        {QStringLiteral("generator settings"), V2_FunctionsModule::saveGeneratorViews, {}},
    };
    steps.insert(steps.end(), files.begin(), files.end());
    // The snapshots are written only when they changed, so an unchanged file keeps its date.
    if (session().snapshots.SnapShots_Modified)
        steps.push_back({ZUZ_FileL_Module::SnapShots_File_Name(), ZUZ_FileL_Module::PreSave_SnapShots, app_App_Path});
    steps.insert(steps.end(), addedSaveSteps().begin(), addedSaveSteps().end());
    std::vector<SaveStep> settings = {
        {QStringLiteral("window bounds"),
         [] {
             if (QWidget *window = mainWindow()) {
                 const QRect bounds = window->geometry();
                 Preferences_Module::editorPrefs().ED_WIN_L = bounds.x();
                 Preferences_Module::editorPrefs().ED_WIN_T = bounds.y();
                 Preferences_Module::editorPrefs().ED_WIN_W = bounds.width();
                 Preferences_Module::editorPrefs().ED_WIN_H = bounds.height();
             }
             return true;
         },
         {}},
        {Preferences_Module::INI_File_Name(), [] { return Preferences_Module::ReadWrite_INI(Preferences_Module::Access::Write); },
         app_App_Path},
        {Preferences_Module::PREF_File_Name(), [] { return Preferences_Module::ReadWrite_PREF(Preferences_Module::Access::Write); },
         app_App_Path},
    };
    steps.insert(steps.end(), settings.begin(), settings.end());
    // The phantom banks last of the files: the largest, and nothing else depends on it.
    steps.push_back(
        {QStringLiteral("ver2phantombanks.dat"), [] { return !FileH::PhC() || FileH::PhC()->saveAtQuit(); }, PREFER_FOLDER});
    if (!quitting)
        return steps;
    // The MIDI client closes after every file is written: a MIDI service that holds the close
    // holds it a moment at most, and it has nothing left to lose. The sequencers' messages left
    // long before; the close lets whatever still waits leave first.
    steps.push_back({QStringLiteral("MIDI client"),
                     [] {
                         MIDI_OSX_Module::CloseMIDI_OSX();
                         return true;
                     },
                     {}});
    return steps;
}

SaveAllReport SaveAll(SaveKind kind)
{
    // A quit before the start-up has opened the MIDI connection opens it first: the MIDI
    // settings written below are then the ones read from the file, not empty ones. What the
    // connection has to say goes to the log: no box waits for an answer while the program ends.
    {
        MessagesToLog toLog;
        App::finishStartUp();
    }
    // What the instrument sent before the quit and the program has not taken in yet is taken in
    // first, for a moment at most: a dump that came just before is saved with the rest.
    MIDI_OSX_Module::deliverAllReceived(QuitDeliveryMs);
    SaveAllReport r;
    // The steps' own messages are collected and shown once, together, at the end.
    {
        MessagesCollected collected(r.messages);
        for (const SaveStep &step : saveSteps(kind)) {
            r.ran << step.name;
            const qsizetype told = r.messages.size();
            if (runStep(step))
                continue;
            r.failed << step.name;
            if (r.messages.size() == told)
                r.messages << QStringLiteral("Could not save %1.").arg(whereFrom(step));
        }
    }
    report() = r;
    return r;
}

const SaveAllReport &lastSaveAll()
{
    return report();
}

bool QuitApp()
{
    if (QUITED())
        return false;
    if (!App::askYesNo(QStringLiteral("Are you sure you want to exit?")))
        return true;
    QUITED() = true;
    const SaveAllReport r = SaveAll();
    if (r.failed.isEmpty() && r.messages.isEmpty())
        return false;
    if (quitAnyway(r))
        return false;
    // Staying: the next quit asks and saves again, and MIDI works as before.
    QUITED() = false;
    MIDI_OSX_Module::Initialize_MIDI_OSX();
    return true;
}

bool quitAnyway(const SaveAllReport &report)
{
    return askAfterFailedSave(report, QuitAnywayQuestion);
}

bool goOnAnyway(const SaveAllReport &report)
{
    return askAfterFailedSave(report, GoOnAnywayQuestion);
}

void QuitWithoutAsking()
{
    if (QUITED())
        return;
    QUITED() = true;
    const SaveAllReport r = SaveAll();
    for (const QString &text : r.messages)
        qWarning().noquote() << text;
}

void setMainWindow(QWidget *window)
{
    mainWindow() = window;
}

} // namespace Additions_Module

namespace App {

bool Event_CancelClose()
{
    try {
        return Additions_Module::QuitApp();
    } catch (...) {
        return false;
    }
}

} // namespace App
