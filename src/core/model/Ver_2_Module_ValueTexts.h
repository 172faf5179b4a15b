#pragma once

#include <QString>
#include <QtGlobal>

// Value texts: the short text the editor shows for a parameter value. The value-text type is the
// parameter record's Param field. Unknown types and values outside a table give the empty text.
namespace Ver_2_Module {

QString SndValDes(qint64 type, qint64 value);

QString ValDes_Destination(qint64 value);   // modulation destinations 0-52
QString ValDes_Sources(qint64 value);       // modulation sources 0-22
QString ValDes_arpmode(qint64 value);       // arpeggiator modes 0-4
QString ValDes_arpTimeSig(qint64 value);    // clock divides 0-12
QString ValDes_GlideMode(qint64 value);     // glide modes 0-3
QString ValDes_LfoFrqSync(qint64 value);    // LFO frequency as clock steps; every value has a text
QString ValDes_LfoShape(qint64 value);      // LFO shapes 0-4
QString ValDes_PitchBR(qint64 value);       // pitch-bend range 0-12
QString ValDes_UnisonMode(qint64 value);    // unison voices; counts to the Max of record 124
QString ValDes_KeyMode(qint64 value);       // key modes 0-5
QString ValDes_FX_type(qint64 value);       // effect names 0-13
QString ValDes_PanMod(qint64 value);        // pan modes 0-1
QString ValDes_GatesSeqMode(qint64 value);  // sequencer modes 0-4
QString ValDes_SplitPoint(qint64 value);    // note name with octave - 2 (60 is C3)
QString ValDes_FXDlyTmSync(qint64 value);   // effect sync rates 0-10
QString ValDes_small_FX(qint64 value);      // four-letter effect names 0-13 (list rows)

} // namespace Ver_2_Module
