/*
 * Turns global-setting values into display text, offers them as a pop-up menu and exposes the last
 * global dump's values. MainValDes picks a text rule by value-text type: an offset number, a fixed
 * word list, numbered curves or the tuning names of MasterScale. Any type or value without a text
 * gives an empty string. Main_Menu_Parameter walks values up from 0 through MainValDes and stops
 * at the first empty text, so a menu covers only the unbroken run of texts from 0.
 */
#include "core/app/Global_Module_Values.h"

#include "core/app/Declaration_Module.h"
#include "core/app/MenuPresenter.h"
#include "core/app/Session.h"

#include <initializer_list>

namespace Global_Module {

// Returns the session's dump values by reference.
std::array<qint64, TableSize> &MAIN_PAR() { return session().globalDump.MAIN_PAR; }

namespace {

// The value menu lists at most the values 0-101.
constexpr qint64 LastMenuValue = 101;

// Indexes the list by value; a negative or past-the-end value gives an empty string, e.g. {"OFF",
// "ON"} with 2 is empty, which ends a menu after two entries.
QString fromList(std::initializer_list<const char *> texts, qint64 value)
{
    if (value < 0 || value >= qint64(texts.size()))
        return {};
    return QString::fromLatin1(texts.begin()[value]);
}

// "Curve 1" for 0 and so on; only the upper bound is tested.
QString numbered(const char *word, qint64 value, qint64 highest)
{
    // Above highest there is no text: with highest 7, value 8 is empty, so that curve menu runs
    // Curve 1 to Curve 8.
    if (value > highest)
        return {};
    return QString::fromLatin1(word) + QString::number(value + 1);
}

} // namespace

// Seventeen names, so values 0-16 have text and 17 ends the menu.
QString MasterScale(qint64 value)
{
    return fromList({"Equal Temperam.", "HrmA1-60", "HrmA-12T", "Meantone", "1/4 Tone Equal Temp.",
                     "19 Tone Equal Temp.", "31 Tone Equal Temp.", "Pythagorean C", "JI A7/5D", "3-5 Latt A",
                     "3-7 Latt A", "7 Lim Blk C", "Pel Slen B", "JI Maj Yam", "JI Min Yam", "Partch 11", "Arabian C"},
                    value);
}

QString MainValDes(qint64 type, qint64 value)
{
    switch (type) {
    // The stored value is offset for display: coarse value 0 shows -12 and 24 shows 12; fine value
    // 50 shows 0.
    case 1: return QString::number(value - 12); // "Coarse": -12 to 12
    case 2: return QString::number(value - 50); // "Fine": -50 to 50
    case 3:
        // Value 0 is all channels and 1-16 become "Channel n"; above 16 the text is empty, so the
        // channel menu lists 17 entries.
        if (value == 0)
            return QStringLiteral("All Channels");
        return value > HighestChannel ? QString() : QStringLiteral("Channel ") + QString::number(value);
    case 4: return fromList({"OFF", "Out Master", "Slave", "Slave Thru", "Slave No S/S"}, value);
    case 5: return fromList({"MIDI port", "USB"}, value);
    case 6:
    case 7: return fromList({"OFF", "CC", "NRPN"}, value);
    case 8: return fromList({"OFF", "ON"}, value);
    case 9: return fromList({"MIDI", "USB"}, value);
    case 10: return fromList({"MIDI", "USB", "MIDI/USB"}, value);
    case 11: return fromList({"Relative", "PassThru", "Jump"}, value);
    case 12: return fromList({"Pedal", "Trigger", "Gate", "Gate+Trigger"}, value);
    case 13: return fromList({"Normal", "Reverse"}, value);
    case 16: return fromList({"Stereo", "Mono"}, value);
    case 17: return MasterScale(value);
    case 50: return numbered("Curve ", value, 7);
    case 51: return numbered("Curve ", value, 3);
    case 52: return fromList({"Arp Hold", "Sustain", "Arp Hold Mom"}, value);
    case 4142: return fromList({"Breath CC2", "Foot CC4", "Exp CC11", "Volume", "LPF Full", "LPF Half"}, value);
    case 4143: return fromList({"Off", "Quantize"}, value);
    // An unknown type gives empty text for value 0, so its menu has no entries.
    default: return {};
    }
}

qint64 Main_Menu_Parameter(qint64 param)
{
    // Each entry carries its value as tag, so the chosen tag is the value to store.
    MenuNode menu;
    for (qint64 value = 0; value <= LastMenuValue; ++value) {
        const QString text = MainValDes(param, value);
        // The first value without text ends the list; higher values are not tried even if they
        // would have a text.
        if (text.isEmpty())
            break;
        menu.children.push_back(MenuNode::entry(text, value));
    }
    return MenuPresenter::popUp(menu, 0);
}

} // namespace Global_Module
