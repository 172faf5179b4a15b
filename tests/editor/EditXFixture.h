#pragma once

#include "app/AppCategoryNames.h"
#include "app/AppCommandTargets.h"
#include "app/AppHookProbe.h"
#include "app/AppQuit.h"
#include "app/AppSwitchHooks.h"
#include "app/AppMainWindowViews.h"
#include "app/AppParameterDisplays.h"
#include "banks/PRBK_cont.h"
#include "core/app/CommandDispatch.h"
#include "core/app/Declaration_Module.h"
#include "controls/QlbVirContPainter.h"
#include "editor/EditX.h"
#include "editor/IntroCon.h"
#include "core/midi/TimerService.h"
#include "controls/MenuEdit.h"
#include "editor/V2_FunctionsModule.h"
#include "core/midi/MidiOutput.h"
#include "core/midi/N_o_t_e_s.h"
#include "core/midi/RecordingMidiOutput.h"
#include "core/midi/ZUZ_MIDI_Module_Requesters.h"
#include "core/model/Ver_2_Module.h"
#include "core/model/newUpdateModule.h"
#include "support/ManualTimer.h"
#include "support/MessageCapture.h"
#include "support/TempFolders.h"

#include <QMenuBar>
#include <QWidget>
#include <gtest/gtest.h>

// The main window on hand-driven timers, its MIDI output recorded (a JACK test puts the real
// port in its place), in temporary folders. The window is made and opened in openWindow().
class EditXFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The records paint their controls as in the program.
        QlbVirContPainter::install();
        if (!Ver_2_Module::ParV[0])
            Ver_2_Module::Load_X6_Parameters();
        newUpdateModule::UNDO_PARAM() = UndoClass();
        newUpdateModule::UNDO_PARAM().Constructor();
        Declaration_Module::EVL_EDIT().INITIALIZE();
        V2_FunctionsModule::Block_Ed() = true;
        V2_FunctionsModule::GlbNoShow() = false;
        ZUZ_MIDI_Module::lowerRequestFlags();
        N_o_t_e_s::setOnLineTimer(&onLineTimer);
        MIDI_Module::setOutput(&output);
    }

    void TearDown() override
    {
        delete EditX::existing();
        N_o_t_e_s::setOnLineTimer(nullptr);
        MIDI_Module::setOutput(nullptr);
        ZUZ_MIDI_Module::lowerRequestFlags();
    }

    EditX *openWindow()
    {
        window = EditX::instance(clock.timers(), &views);
        return window;
    }

    // The window's banks view.
    PRBK_cont *prbk() const { return qobject_cast<PRBK_cont *>(window->PRBK()); }

    // Gives the content area this size (the menu bar lies above it).
    void resizeArea(int width, int height)
    {
        const int bar = window->menuBar()->isVisible() ? window->menuBar()->height() : 0;
        window->resize(width, height + bar);
    }

    ManualTimer &timer(SingleShotTimer &t) { return static_cast<ManualTimer &>(t); }

    TempFolders folders;
    MessageCapture messages;
    ManualClock clock;
    ManualTimer onLineTimer{clock};
    RecordingMidiOutput output;
    AppHookProbe hookProbe; // the menus ask the hook list which of their hooks are installed
    AppCategoryNames categoryNames; // the category menu shows the library's names
    AppQuit quit;                   // the window's close asks the quit's question, as in the program
    AppMainWindowViews views;
    AppParameterDisplays parameterDisplays; // a parameter change shows on the window's panels, as in the program
    AppSwitchHooks switchHooks; // the layer panels' switches and the clock runners follow the switches
    EditX *window = nullptr;
};
