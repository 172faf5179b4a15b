/*
 * Checks how the global MIDI channel setting moves the editor's channel. SetMidiChan sends its
 * four-message announcement on the current editor channel, and only then updates
 * Key_Piano_Module::MIDI_CH(). EditorChannel maps a stored global value onto a zero-based editor
 * channel. The fixture routes MIDI_Module output into a RecordingMidiOutput and empties the shared
 * paced queue at both ends, so no earlier message reaches the recording.
 */
#include "core/app/Global_Module.h"
#include "core/app/Key_Piano_Module.h"
#include "core/midi/MidiSenders.h"
#include "core/midi/PacedSendQueue.h"
#include "core/midi/RecordingMidiOutput.h"

#include <gtest/gtest.h>

namespace {

class GlobalMidiChannel : public ::testing::Test
{
protected:
    void SetUp() override
    {
        MIDI_Module::pacedQueue().clear();
        MIDI_Module::setOutput(&out);
    }
    void TearDown() override
    {
        MIDI_Module::pacedQueue().clear();
        MIDI_Module::setOutput(nullptr);
        // MIDI_CH() is module state that outlives the fixture, so it is put back to channel 0 for
        // whichever test runs next.
        Key_Piano_Module::MIDI_CH() = 0;
    }

    RecordingMidiOutput out;
};

QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

} // namespace

// The channel box's choice goes out as NRPN 4098 on the old channel, then the editor moves.
TEST_F(GlobalMidiChannel, ChoiceIsSentOnTheOldChannelThenTaken)
{
    struct Case
    {
        // before and after are zero-based editor channels, and chosen is the box value where 0 is
        // All Channels: choosing 5 from channel 3 leaves channel 4, and 16 leaves 15.
        int before;
        qint64 chosen;
        QList<QByteArray> sent;
        int after;
    };
    const Case cases[] = {
        {0, 0, {hex("b06320"), hex("b06202"), hex("b00600"), hex("b02600")}, 0},   // All Channels
        {0, 1, {hex("b06320"), hex("b06202"), hex("b00600"), hex("b02601")}, 0},
        {3, 5, {hex("b36320"), hex("b36202"), hex("b30600"), hex("b32605")}, 4},
        {4, 16, {hex("b46320"), hex("b46202"), hex("b40600"), hex("b42610")}, 15},
        {15, 0, {hex("bf6320"), hex("bf6202"), hex("bf0600"), hex("bf2600")}, 0},
        {7, 7, {hex("b76320"), hex("b76202"), hex("b70600"), hex("b72607")}, 6}, // the same channel again
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.before << " choose " << c.chosen);
        out.clear();
        Key_Piano_Module::MIDI_CH() = c.before;
        Global_Module::SetMidiChan(c.chosen);
        EXPECT_EQ(out.packets(), c.sent);
        EXPECT_EQ(Key_Piano_Module::MIDI_CH(), c.after);
    }
}

TEST_F(GlobalMidiChannel, EditorChannelOfAGlobalValue)
{
    struct Case
    {
        qint64 value;
        int current;
        int expected;
    };
    // Values 1 to 16 give value minus one and 0 gives 0; anything outside 0 to 16, such as 17, -1
    // or 127, keeps the current channel.
    const Case cases[] = {{0, 9, 0}, {1, 9, 0}, {16, 0, 15}, {17, 9, 9}, {-1, 9, 9}, {127, 3, 3}};
    for (const Case &c : cases)
        EXPECT_EQ(Global_Module::EditorChannel(c.value, c.current), c.expected) << c.value;
}
