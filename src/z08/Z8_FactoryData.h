#pragma once

#include <QByteArray>

// Stand-ins for the Zarezev '08 data files the program would carry: the initial '08 program
// and the two '08 factory banks. The instrument maker's factory sounds are not ours to ship;
// both are built here, in code, the first time they are asked for and kept for the run.
namespace Z8_FactoryData {

// The initial '08 program, "Basic Program", category 0: a 400-byte image whose values lie in
// the ranges of the Ver2 parameters they convert into. Layer B is layer A's sound.
QByteArray initialImage();

// The initial program's resource: one leading byte, then the 400-byte image.
const QByteArray &initialProgramResource();

// "Z8_factory_v0_9.syx": 256 program dumps of 446 bytes, bank A (programs "A 001" to
// "A 128") then bank B ("B 001" to "B 128"). Each is the initial program renamed, with its
// category and a few fields stepped through their values: oscillator and LFO shapes, key
// mode, unison, sequencer state, arpeggiator mode and modulation destinations.
const QByteArray &factoryResource();

// The image of factory program `index` (0-255) as factoryResource() packs it.
QByteArray factoryImage(int index);

} // namespace Z8_FactoryData
