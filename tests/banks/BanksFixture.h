#pragma once

#include "core/app/Session.h"
#include "app/AppCategoryNames.h"
#include "support/ManualTimer.h"
#include "support/ProgramImages.h"

#include "core/app/Bank_Module.h"
#include "core/app/Declaration_Module.h"
#include "core/app/Declarations.h"
#include "core/app/Key_Piano_Module.h"
#include "core/app/NewLibrary_Module.h"
#include "controls/MenuTreePopup.h"
#include "core/files/Library_Class.h"
#include "library/NewLibrary_Module.h"
#include "core/midi/MidiSenders.h"
#include "core/midi/Program_Module.h"
#include "core/midi/RecordingMidiOutput.h"
#include "core/model/V2_program.h"
#include "core/model/Ver_2_Module.h"
#include "core/model/newUpdateModule.h"

#include <QAction>
#include <QMenu>
#include <gtest/gtest.h>

// The name of the program the fixture puts into a bank slot: "B<bank> P<program>".
inline QByteArray slotName(int bank, int program)
{
    return QByteArray("B") + QByteArray::number(bank) + " P" + QByteArray::number(program);
}

// Every slot of banks 0-7: its own name, category (bank + program) % 26 and filler byte.
inline void fillBankStore()
{
    for (int b = 0; b < 8; ++b)
        for (int p = 0; p < 128; ++p)
            Declaration_Module::V2_PROG()[size_t(b)][size_t(p)].SetData(
                imageNamed(slotName(b, p), char((b * 128 + p) % 100), (b + p) % 26));
}

// A bank store whose every slot holds a program named after its slot, with a category and a
// filler byte of its own; MIDI recorded; the category menu and the VIEW pop-up answered by
// `pick` (the tag of the entry to choose, -1 closes the menu).
class BanksFixture : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        if (!Ver_2_Module::ParV[0])
            Ver_2_Module::Load_X6_Parameters();
    }

    void SetUp() override
    {
        MIDI_Module::setOutput(&output);
        newUpdateModule::UNDO_PARAM() = UndoClass();
        NewLibrary_Module::PLIB() = std::make_unique<Library_Class>();
        V2_program::setCategoryNameProvider([](qint64 c) { return NewLibrary_Module::Default_Category(c); });
        MenuTreePopup::setChooser([this](QMenu &menu) -> QAction * {
            for (QAction *a : menu.actions())
                if (pick >= 0 && a->data().toLongLong() == pick)
                    return a;
            return nullptr;
        });
        fillBankStore();
        Key_Piano_Module::MIDI_CH() = 0;
        Declarations::GONOT() = false;
        session().slot.Cur_SBn = 0;
        session().slot.Cur_SPr = 0;
        NewLibrary_Module::RowsHeight() = NewLibrary_Module::ExpandedRowsHeight;
        resetExchange();
    }

    void TearDown() override
    {
        MenuTreePopup::setChooser({});
        MIDI_Module::setOutput(nullptr);
        V2_program::setCategoryNameProvider({});
        NewLibrary_Module::PLIB().reset();
        NewLibrary_Module::RowsHeight() = NewLibrary_Module::ExpandedRowsHeight;
        Key_Piano_Module::MIDI_CH() = 0;
        Declarations::GONOT() = false;
        resetExchange();
    }

    static void resetExchange()
    {
        session().exchange.Exch_Bn_A = session().exchange.Exch_Bn_B = -1;
        session().exchange.Exch_Pr_A = session().exchange.Exch_Pr_B = 0;
        session().exchange.EXCH_ENA = false;
    }

    static const QByteArray &image(int bank, int program)
    {
        return Declaration_Module::V2_PROG()[size_t(bank)][size_t(program)].image();
    }
    static void setImage(int bank, int program, const QByteArray &bytes)
    {
        Declaration_Module::V2_PROG()[size_t(bank)][size_t(program)].SetData(bytes);
    }

    RecordingMidiOutput output;
    AppCategoryNames categoryNames; // the category menu shows the library's names
    qint64 pick = -1;
};
