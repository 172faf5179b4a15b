#pragma once

// The panel group numbers: every parameter's record carries one (QlbVirCont::Group), telling
// which panel of the main window, or which part of another window, shows its control.
namespace PanelGroup {

// The panels of a layer in the main window, numbered as the parameter table numbers them; the
// names of 1-18 are the panels' captions (Ver_2_Module::GrpName).
inline constexpr int Oscillators = 1;
inline constexpr int Amplifier = 2;
inline constexpr int AuxEnvelope = 3;
inline constexpr int Filter = 4;
inline constexpr int Effect = 5;
inline constexpr int Lfo = 6;
inline constexpr int Modulation = 7;
inline constexpr int Glide = 8;
inline constexpr int Unison = 9;
inline constexpr int Miscellaneous = 10;
inline constexpr int Clock = 11;
inline constexpr int Sequencer = 12;
inline constexpr int Arpeggiator = 13;
inline constexpr int Controllers = 14;
inline constexpr int LayerDisplay = 15; // the layer's LCD
inline constexpr int GatedSequencer = 16;
inline constexpr int PolySequencer = 17;
inline constexpr int ABMode = 18;

// The panels the main window draws for a layer: 1 to the layer display.
inline constexpr int FirstPanel = Oscillators;
inline constexpr int LastPanel = LayerDisplay;
// The last group with a caption and a clipboard slot of its own.
inline constexpr int LastNamed = ABMode;
// The panel places (Ver_2_Module::GrpLeft and the others) are set up for groups 0 to this one.
inline constexpr int LastPlaced = 22;
// Group numbers from here on are no panel of a layer.
inline constexpr int FirstNonPanel = 22;

// The gated sequencer's 64 steps: no control of their own, the gated sequencer window draws them.
inline constexpr int GatedSteps = 60;
// The template window's panel of the filter's cutoff and resonance.
inline constexpr int CutoffResonance = 70;
// The global settings panel's controls.
inline constexpr int Globals = 77;
// The gated sequencer window's panels: the four track destinations (90-93) and the mode.
inline constexpr int GatedDestination1 = 90;
inline constexpr int GatedMode = 94;
// The program's name characters and its category.
inline constexpr int Name = 100;
inline constexpr int Category = 101;

} // namespace PanelGroup
