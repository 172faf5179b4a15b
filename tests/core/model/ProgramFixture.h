#pragma once

#include <gtest/gtest.h>

#include <QByteArray>

#include "core/app/Declaration_Module.h"
#include "core/midi/MidiSenders.h"
#include "core/midi/RecordingMidiOutput.h"
#include "core/model/ProgramLayout.h"
#include "core/model/V2_program.h"
#include "core/model/newUpdateModule.h"

// A fresh edit buffer and undo store, a recording MIDI output and a counting display.
class ProgramFixture : public ::testing::Test
{
protected:
    RecordingMidiOutput output;
    int displayed = 0;
    QByteArray lastShown;
    Registration displayer;

    void SetUp() override
    {
        MIDI_Module::setOutput(&output);
        newUpdateModule::UNDO_PARAM() = UndoClass();
        Declaration_Module::EVL_EDIT() = V2_program();
        Declaration_Module::EVL_EDIT().SetData(image(0));
        Declaration_Module::MIDIOutXBuffer().clear();
        displayer = V2_program::addDisplayHandler([this](V2_program &p) {
            ++displayed;
            lastShown = p.image();
        });
    }

    void TearDown() override
    {
        displayer.reset();
        MIDI_Module::setOutput(nullptr);
        newUpdateModule::UNDO_PARAM() = UndoClass();
        Declaration_Module::EVL_EDIT() = V2_program();
    }

    // A recognisable image: byte i = (i * 7 + seed) mod 256, high bits included, except the
    // category (234), which holds a category in range (showing a program sets a larger one to 0).
    static QByteArray image(int seed)
    {
        QByteArray b(2048, '\0');
        for (int i = 0; i < b.size(); ++i)
            b[i] = char((i * 7 + seed) & 0xFF);
        b[ProgramLayout::CategoryByte] = char(seed % 26);
        return b;
    }

    static V2_program &edit() { return Declaration_Module::EVL_EDIT(); }
    static UndoClass &undo() { return newUpdateModule::UNDO_PARAM(); }
};
