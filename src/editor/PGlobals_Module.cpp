/*
 * Builds the globals part of the parameter table: every slot of Global_Module::MprV first gets a
 * new VirMainCont, then each row of Rows initialises the control in the slot its index names. The
 * rows cover slots 0-9 and 11-25, so slot 10 gets a control that InitializeMe never reaches. Each
 * row passes its caption, its rectangle on the globals panel, its value range, its control type,
 * its value-text type and its NRPN, all under PanelGroup::Globals.
 */
#include "editor/PGlobals_Module.h"

#include "editor/Global_Module_Panel.h"
#include "editor/VirMainCont.h"
#include "core/model/PanelGroup.h"

#include <QString>

namespace PGlobals_Module {

namespace {

struct GlobalRow
{
    // The MprV slot this row fills; each slot appears at most once in Rows.
    int index;
    const char *caption;
    // The control's rectangle on the globals panel, in pixels.
    int left, top, width, height;
    // The value range handed to InitializeMe.
    int min, max;
    int type;  // VirMainCont control type
    int param; // value-text type of Global_Module::MainValDes
    int nrpn;
};

// Short names for the control types used in the type column of Rows.
constexpr int Box = VirMainCont::ValueBox;
constexpr int Led = VirMainCont::LedSwitch;
constexpr int Knob = VirMainCont::Knob;

// Slot 10 is the dump byte that belongs to no global. The NRPNs do not follow the slots.
constexpr GlobalRow Rows[] = {
    {0, "Coarse", 30, 60, 64, 65, 0, 24, Knob, 1, 4097},
    {1, "Fine", 100, 60, 64, 65, 0, 100, Knob, 2, 4096},
    {2, "MIDI Channel:", 330, 50, 100, 22, 0, 16, Box, 3, 4098},
    {3, "MIDI Clock Mode", 130, 148, 100, 32, 0, 4, Box, 4, 4099},
    {4, "MIDI Clock Cable", 130, 182, 100, 32, 0, 1, Box, 5, 4100},
    {5, "MIDI Param Send", 130, 216, 100, 32, 0, 2, Box, 6, 4101},
    {6, "MIDI Param Recv", 130, 250, 100, 32, 0, 2, Box, 7, 4102},
    {7, "MIDI Controller Enable", 270, 148, 170, 20, 0, 1, Led, 8, 4103},
    {8, "MIDI SysEx Cable", 130, 284, 100, 32, 0, 1, Box, 9, 4104},
    {9, "MIDI Out Select", 130, 318, 100, 32, 0, 2, Box, 10, 4105},
    {11, "MIDI Arp Seq", 510, 250, 170, 20, 0, 1, Led, 8, 4123},
    {12, "Local Control Off/On", 230, 78, 170, 20, 0, 1, Led, 8, 4107},
    {13, "Seq. Pedal Mode", 610, 182, 100, 32, 0, 3, Box, 12, 4111},
    {14, "Pot Mode:", 370, 318, 100, 32, 0, 2, Box, 11, 4109},
    {15, "Pedal Polarity", 610, 216, 100, 32, 0, 1, Box, 13, 4112},
    {16, "Alt. Tunings", 610, 78, 140, 32, 0, 16, Box, 17, 4116},
    {17, "Velocity Curve", 370, 216, 100, 32, 0, 7, Box, 50, 4113},
    {18, "Pressure Curve", 370, 250, 100, 32, 0, 3, Box, 51, 4114},
    {19, "Mono/Stereo", 370, 284, 100, 32, 0, 1, Box, 16, 4115},
    {20, "ScreenSaver", 510, 106, 170, 20, 0, 1, Led, 8, 4120},
    {21, "Multi Mode", 230, 106, 170, 20, 0, 1, Led, 8, 4119},
    {22, "MIDI Program Enable", 270, 182, 170, 20, 0, 1, Led, 8, 4118},
    {23, "Sustain Arp", 610, 148, 100, 32, 0, 2, Box, 52, 4121},
    {24, "Foot Assign:", 610, 284, 100, 32, 0, 5, Box, 4142, 4122},
    {25, "Arp Beat Sync:", 610, 318, 100, 32, 0, 1, Box, 4143, 4124},
};

} // namespace

void ConstructMain()
{
    // Any control already in a slot is replaced and destroyed, so a second call starts every slot
    // over.
    for (auto &slot : Global_Module::MprV)
        slot = std::make_unique<VirMainCont>();
    for (const GlobalRow &row : Rows) {
        // MprV must have more than 25 slots, since the highest index in Rows is 25.
        Global_Module::MprV[size_t(row.index)]->InitializeMe(
            row.index, PanelGroup::Globals, QString::fromLatin1(row.caption), row.left, row.top, row.width,
            row.height, row.min, row.max, row.type, row.param, row.nrpn);
    }
}

} // namespace PGlobals_Module
