/*
 * Tests the rules for naming MIDI ports. The display name drops the ALSA sequencer's trailing
 * client:port numbers and leaves JACK names as they are. A port is our own if its client is
 * exactly our client name, or that name followed by a dash and digits, with case counting. A port
 * is the instrument's if its name starts with "ver2" in any case.
 */
#include "core/midi/MidiPortNames.h"

#include <gtest/gtest.h>

namespace {

TEST(MidiPortNames, DisplayNameIsClientColonPortOnBothServices)
{
    // With alsa true, only the trailing " 14:0"-style suffix goes: "Ver2:Ver2 MIDI 1 24:0" becomes
    // "Ver2:Ver2 MIDI 1", and ":" has none to drop.
    const struct
    {
        const char *service;
        bool alsa;
        const char *display;
    } cases[] = {
        {"Midi Through:Midi Through Port-0 14:0", true, "Midi Through:Midi Through Port-0"},
        {"Ver2:Ver2 MIDI 1 24:0", true, "Ver2:Ver2 MIDI 1"},
        {"ver2:ver2 out", false, "ver2:ver2 out"},
        {"a2j:Keys 20:0", false, "a2j:Keys 20:0"}, // JACK names are taken as they are
        {":", true, ":"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(MidiPortNames::displayName(QString::fromLatin1(c.service), c.alsa), QString::fromLatin1(c.display))
            << c.service;
}

TEST(MidiPortNames, OwnPortsAreOurClientAndItsNumberedTwins)
{
    // "Corvanel-" and "Corvanel-x1" fail because the dash needs digits after it, and "corvanel"
    // fails because case counts.
    const QString client = QStringLiteral("Corvanel");
    const struct
    {
        const char *display;
        bool own;
    } cases[] = {
        {"Corvanel:outport", true},        {"Corvanel-01:inport", true}, {"Corvanel-12:inport", true},
        {"Corvanel-:inport", false},       {"Corvanel-x1:inport", false}, {"CorvanelX:outport", false},
        {"corvanel:outport", false},       {"ver2:ver2 out", false},      {"Other:Corvanel", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(MidiPortNames::isOwnPort(QString::fromLatin1(c.display), client), c.own) << c.display;
}

TEST(MidiPortNames, InstrumentPortsBeginWithVer2InAnyCase)
{
    // The prefix must come first: " ver2:ver2" fails on its leading space, and "MIDI:ver2" fails
    // because "ver2" is only in the port part.
    const struct
    {
        const char *display;
        bool instrument;
    } cases[] = {
        {"ver2:ver2", true},      {"VER2:VER2", true},         {"Ver2:Ver2 MIDI 1", true},
        {"ver2-01:ver2 in", true}, {"ver2:ver2 out", true},     {"MIDI:ver2", false},
        {"ver:2", false},         {"", false},                 {" ver2:ver2", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(MidiPortNames::isInstrumentPort(QString::fromLatin1(c.display)), c.instrument) << c.display;
}

} // namespace
