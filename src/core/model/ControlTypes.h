#pragma once

#include <QtGlobal>

// Control-type codes of a parameter record (QlbVirCont::CntType): how the
// record is drawn and how the mouse edits it.
namespace ControlType {
inline constexpr qint64 DataOnly = -1;       // never painted (poly-sequencer steps)
inline constexpr qint64 ValueBox = 0;        // value text; a click in the top band opens a menu
inline constexpr qint64 LedCheck = 1;        // LED check box, toggles at x <= 24
inline constexpr qint64 Knob = 3;            // film-strip knob
inline constexpr qint64 Slider = 4;          // vertical slider
inline constexpr qint64 Toggle = 5;          // any press toggles
inline constexpr qint64 InertDrag = 9;       // a drag that changes nothing
inline constexpr qint64 TwoFixedLeds = 11;   // two LEDs at fixed places
inline constexpr qint64 SplitDisplay = 12;   // painted only
inline constexpr qint64 ThreeState = 65;     // lower half value 1, upper half value 2
inline constexpr qint64 Switch = 101;        // on/off switch, centred band toggles
inline constexpr qint64 TwoCentreLeds = 102; // two LEDs about the centre
inline constexpr qint64 Toggle2 = 103;       // any press toggles
inline constexpr qint64 StripArpMode = 305;  // LED strip, 5 rows
inline constexpr qint64 Strip3 = 306;        // LED strip, 3 rows
inline constexpr qint64 StripGlideMode = 307; // LED strip, 4 rows
inline constexpr qint64 StripLfoShape = 308; // LED strip, 5 rows
inline constexpr qint64 StripClockDivide = 309; // LED strip, 2 columns of 7
inline constexpr qint64 StripOscShape = 310; // oscillator shape strip, 4 rows
inline constexpr qint64 StripSeqType = 313;  // two-state strip in halves

// True for the codes whose control is an LED strip drawn once at initialisation.
constexpr bool isLedStrip(qint64 code)
{
    return (code >= StripArpMode && code <= StripOscShape) || code == StripSeqType;
}
} // namespace ControlType
