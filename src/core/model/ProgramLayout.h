#pragma once

// Where everything lives in a Ver2 program image, and the shape of the bank store.
// The image is two layers of the same layout: a byte of layer B sits LayerSize above the
// same byte of layer A. A byte's index is also the index of its parameter record.
namespace ProgramLayout {

inline constexpr int LayerSize = 1024;
inline constexpr int ImageSize = 2 * LayerSize; // layer A 0-1023, layer B 1024-2047
// A layer-B parameter's NRPN number is its layer-A number plus this.
inline constexpr int LayerBNrpnOffset = 2048;

// Sound bytes of a layer (add LayerSize for layer B).
inline constexpr int Cutoff = 22;
inline constexpr int Resonance = 23;
inline constexpr int FirstTrackDestination = 111; // gated-sequencer track destinations 111-114
inline constexpr int LastTrackDestination = 114;
inline constexpr int EffectType = 115;
inline constexpr int EffectMix = 117;
inline constexpr int EffectClockSync = 120;
inline constexpr int Unison = 123;

// Clock, arpeggiator and sequencer bytes of a layer.
inline constexpr int ClockBpm = 130;
inline constexpr int ClockDivide = 131;
inline constexpr int ArpMode = 132; // arpeggiator bytes 132-136
inline constexpr int ArpOnOff = 136;
inline constexpr int SequencerMode = 138;
inline constexpr int SequencerType = 139;
inline constexpr int FirstStep = 140; // the 64 gated-sequencer steps 140-203, 16 per track
inline constexpr int StepCount = 64;
inline constexpr int StepsPerTrack = 16;

// Bytes 0-230 are a layer's sound: layer sync mirrors them into the other layer.
inline constexpr int LastLayerSound = 230;

// The program's own bytes, in layer A.
inline constexpr int ABMode = 231;
inline constexpr int SplitPoint = 232;
inline constexpr int CategoryByte = 234;
inline constexpr int MaxCategory = 25;
inline constexpr int Categories = MaxCategory + 1; // the named program categories 0-25
inline constexpr int NameA = 235; // the program's name, bytes 235-254
inline constexpr int NameB = NameA + LayerSize; // layer B's name, bytes 1259-1278
inline constexpr int NameLength = 20;

// The bank store: user banks U1-U4 are banks 0-3, factory banks F1-F4 banks 4-7.
inline constexpr int Banks = 8;
inline constexpr int UserBanks = 4;
inline constexpr int ProgramsPerBank = 128;

} // namespace ProgramLayout
