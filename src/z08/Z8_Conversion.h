#pragma once

#include <QtGlobal>

class V2_program;
class Z8_program;

// The conversion of Zarezev '08 programs into Ver2 programs, in place in a Ver2 program the
// caller owns: a fixed table of byte assignments from the '08 image into a layer of the Ver2
// image, with value converters where the two instruments' value lists differ.
namespace Z8_Conversion {

// Converts a Zarezev '08 program into `target` in place: layer A from the '08 layer A, then
// layer B from the '08 layer B. Writes only the converted bytes; everything else keeps what
// `target` held. Keep effects false zeroes that layer's seven effect bytes; copy gated sequence
// true takes the '08 layer's 64 steps. Records, sends and shows nothing.
void Convert_Zarezev_08(V2_program &target, const Z8_program &source, bool keepEffectsA, bool copyGatedA,
                        bool keepEffectsB, bool copyGatedB);
void Convert_Layer_A_Z8(V2_program &target, const Z8_program &source, bool keepEffects, bool copyGated);
void Convert_Layer_B_Z8(V2_program &target, const Z8_program &source, bool keepEffects, bool copyGated);
// Kept empty: nothing imports through it.
void ImportZ81(V2_program &target, const Z8_program &source);

// The value converters; positions are absolute image indexes of `target` (layer B adds 1024).
void Convert_ShapeZ8(V2_program &target, qint64 value, qint64 shapeIndex, qint64 shapeModIndex);
void Convert_SeqGZ8(V2_program &target, qint64 value, qint64 firstIndex, qint64 secondIndex);
void Convert_UniModeZ8(V2_program &target, qint64 value, qint64 modeIndex, qint64 detuneIndex);
qint64 Convert_ArpModeZ8(qint64 value);
qint64 Convert_LFOshapeZ8(qint64 value);
qint64 Convert_destZ8(qint64 value);
qint64 Convert_UniAssZ8(qint64 value);

} // namespace Z8_Conversion
