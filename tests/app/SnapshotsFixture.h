#pragma once

#include "controls/KeyboardKeys.h"
#include "app/QuitApp.h"
#include "app/SNAP.h"
#include "app/SnapshotCellDelegate.h"
#include "core/app/CommandDispatch.h"
#include "support/FakeCommandTargets.h"
#include "app/AppCategoryNames.h"
#include "app/AppFileServices.h"
#include "core/app/Declaration_Module.h"
#include "core/app/Declarations.h"
#include "core/app/Session.h"
#include "banks/renwin.h"
#include "controls/MenuTreePopup.h"
#include "core/files/FileServices.h"
#include "core/files/Folders.h"
#include "core/files/QSnapShots.h"
#include "core/files/ScriptedDialogs.h"
#include "core/files/ZUZ_FileL_Module_Frames.h"
#include "core/files/ZUZ_FileL_Module_Snapshots.h"
#include "core/files/Library_Class.h"
#include "library/NewLibrary_Module.h"
#include "core/midi/MidiOutput.h"
#include "core/midi/RecordingMidiOutput.h"
#include "core/midi/ZZZZZ_ProgramSend.h"
#include "core/model/ProgramLayout.h"
#include "core/model/V2_program.h"
#include "support/MessageCapture.h"
#include "support/TempFolders.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QStringList>
#include <QTableWidget>
#include <gtest/gtest.h>

// A whole 2048-byte program image with a name and a category of its own.
inline QByteArray namedImage(const QString &name, int category, int seed = 0)
{
    QByteArray image(ProgramLayout::ImageSize, '\0');
    for (int i = 0; i < 2046; ++i)
        image[i] = char((i * 7 + seed * 31) & 0x7F);
    image.replace(ProgramLayout::NameA, ProgramLayout::NameLength, name.toUtf8().leftJustified(20, ' ', true));
    image[ProgramLayout::CategoryByte] = char(category);
    return image;
}

inline V2_program namedProgram(const QString &name, int category, int seed = 0)
{
    V2_program p;
    p.SetData(namedImage(name, category, seed));
    return p;
}

// The snapshot store, the program library and a recording MIDI output in temporary folders,
// with every pop-up menu answered by the test.
class SnapshotsFixture : public ::testing::Test
{
public:
    TempFolders folders;
    MessageCapture messages;
    ScriptedDialogs dialogs;
    RecordingMidiOutput output;
    QStringList menuTexts;    // the entries of the last menu shown
    QString choice;           // the entry the next menu chooses, by the start of its text
    FakeCommandTargets targets; // the "View Snap Shots" command opens the window
    AppFileServices services;   // a snapshot added anywhere gets its row in the window
    AppCategoryNames categoryNames; // the category menu shows the library's names

    void SetUp() override
    {
        startRun();
        NewLibrary_Module::PLIB() = std::make_unique<Library_Class>();
        V2_program::setCategoryNameProvider([](qint64 c) { return NewLibrary_Module::Default_Category(c); });
        Declaration_Module::LIVEEDIT() = true;
        Declaration_Module::EVL_EDIT().SetData(namedImage(QStringLiteral("Edit Buffer"), 1, 99));
        MIDI_Module::setOutput(&output);
        targets.showSnapshots = [] { SNAP::showSnapshots(); };
        // Key releases and deactivations are watched application-wide, as at start-up.
        KeyboardKeys::install();
        MenuTreePopup::setChooser([this](QMenu &menu) -> QAction * {
            menuTexts.clear();
            QAction *chosen = nullptr;
            for (QAction *action : menu.actions()) {
                if (action->isSeparator())
                    continue;
                menuTexts << action->text();
                if (!chosen && !choice.isEmpty() && action->text().startsWith(choice))
                    chosen = action;
            }
            return chosen;
        });
    }

    void TearDown() override
    {
        delete renwin::existing();
        delete SNAP::existing();
        MenuTreePopup::setChooser({});
        MIDI_Module::setOutput(nullptr);
        V2_program::setCategoryNameProvider({});
        NewLibrary_Module::PLIB().reset();
        Declaration_Module::LIVEEDIT() = false;
        Declarations::GONOT() = false;
        startRun();
    }

    // The snapshot globals as a new run of the program finds them.
    static void startRun()
    {
        session().snapshots.SnapPrg.clear();
        session().snapshots.SnapPrgCount = 0;
        session().snapshots.SnapShots_PreLoaded = false;
        session().snapshots.SnapShots_Modified = false;
        session().snapshots.SnapShots_FileHeld = false;
        Declaration_Module::Win_Open_SN() = false;
    }

    // Quits as the application does (the snapshot file is written only when the list changed)
    // and starts a new run with the window not yet opened.
    void quitAndRestart()
    {
        for (const Additions_Module::SaveStep &step : Additions_Module::saveSteps()) {
            if (step.name == ZUZ_FileL_Module::SnapShots_File_Name()) {
                EXPECT_TRUE(step.run());
            }
        }
        delete SNAP::existing();
        startRun();
    }

    static QString snapshotFile() { return app_App_Path() + ZUZ_FileL_Module::SnapShots_File_Name(); }

    static bool writeSnapshotFile(const QList<QByteArray> &images)
    {
        QFile file(snapshotFile());
        return file.open(QIODevice::WriteOnly) && file.write(ZUZ_FileL_Module::ProgramListFrame(images)) > 0;
    }

    // The visible texts of the list, row by row: number | name | category.
    static QStringList rows(SNAP &w)
    {
        QStringList out;
        for (int r = 0; r < w.SnGrid()->rowCount(); ++r)
            out << w.SnGrid()->item(r, 0)->text() + QLatin1Char('|') + w.SnGrid()->item(r, 1)->text()
                       + QLatin1Char('|') + w.SnGrid()->item(r, 2)->text();
        return out;
    }

    static QString row(int number, const QString &name, const QString &category)
    {
        return QString::number(number) + QLatin1Char('|') + name.leftJustified(20, QLatin1Char(' '), true)
            + QLatin1Char('|') + category;
    }

    // The bytes that sending the program into the edit buffer puts on the wire.
    static QByteArray editDump(const V2_program &p) { return ZZZZZ::Format_V2_program_Edit(p); }

    // All Notes Off on the 16 channels, as sent.
    static QByteArray silence()
    {
        QByteArray out;
        for (int channel = 0; channel < 16; ++channel)
        {
            out.append(char(0xB0 + channel));
            out.append(char(123));
            out.append(char(0));
        }
        return out;
    }
};
