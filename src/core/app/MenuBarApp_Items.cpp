/*
 * Holds the application's default menu bar as one static table of three menus, Edit, Voice and
 * Sequencer, with each item written directly as its name, caption and key. A separator is an item
 * whose caption is "-" and whose key is empty, which is what Item::isSeparator tests. The vector
 * is built on the first call to menus() and returned by reference after that.
 */
#include "core/app/MenuBarApp_Items.h"

namespace MenuBarApp_Items {

const std::vector<Menu> &menus()
{
    // These items are plain Item aggregates: there are no roles, indices or submenus, and no
    // caption has an "&" access letter. The bracketed digits in the Sequencer captions are only
    // text shown to the user; the key that gets bound is the third field, and Sequencer A+B has
    // none.
    static const std::vector<Menu> table = {
        {QStringLiteral("EditMenu"), QStringLiteral("Edit"),
         {
             {QStringLiteral("EditUndo"), QStringLiteral("Undo"), QStringLiteral("Ctrl+Z")},
             {QStringLiteral("EditRedo"), QStringLiteral("Redo"), QStringLiteral("Ctrl+Y")},
         }},
        {QStringLiteral("ParametersMenu"), QStringLiteral("Voice"),
         {
             {QStringLiteral("VoiceOSCCLOCK"), QStringLiteral("OSC / CLOCK"), QStringLiteral("Ctrl+1")},
             {QStringLiteral("VoiceAMPLPF"), QStringLiteral("AMP / LPF"), QStringLiteral("Ctrl+2")},
             {QStringLiteral("VoiceEFFECTAUX"), QStringLiteral("EFFECT / AUX"), QStringLiteral("Ctrl+3")},
             {QStringLiteral("VoiceLFO"), QStringLiteral("LFO"), QStringLiteral("Ctrl+4")},
             {QStringLiteral("VoiceMODULATION"), QStringLiteral("MODULATION"), QStringLiteral("Ctrl+5")},
             {QStringLiteral("VoiceCONTROLS"), QStringLiteral("CONTROLS"), QStringLiteral("Ctrl+6")},
         }},
        {QStringLiteral("SequencerMenu"), QStringLiteral("Sequencer"),
         {
             {QStringLiteral("ParametersSequencerB"), QStringLiteral("Show Sequencer B"), QStringLiteral("Ctrl+7")},
             {QStringLiteral("ParametersSequencerA"), QStringLiteral("Show Sequencer A"), QStringLiteral("Ctrl+8")},
             {QStringLiteral("UntitledSeparator"), QStringLiteral("-"), QString()},
             {QStringLiteral("ParametersSeqOnOff_A"), QStringLiteral("Sequencer A On/Off  [8]"), QStringLiteral("F8")},
             {QStringLiteral("ParametersSeqOnOff_B"), QStringLiteral("Sequencer B On/Off  [9]"), QStringLiteral("F9")},
             {QStringLiteral("ParametersSequencerABOnOff"), QStringLiteral("Sequencer A+B On/Off  [0]"), QString()},
             {QStringLiteral("UntitledSeparator1"), QStringLiteral("-"), QString()},
             {QStringLiteral("ParametersArpBOnOff8"), QStringLiteral("Arp B On/Off         [7]"), QStringLiteral("F7")},
             {QStringLiteral("ParametersArpAOnOff7"), QStringLiteral("Arp A On/Off         [6]"), QStringLiteral("F6")},
         }},
    };
    // The table is a function-local static, so the reference stays valid for the rest of the
    // program.
    return table;
}

} // namespace MenuBarApp_Items
