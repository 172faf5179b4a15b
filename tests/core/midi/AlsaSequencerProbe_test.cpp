// The ALSA backend's probe at start: a machine without an ALSA sequencer is normal (the editor
// goes on to JACK), so neither RtMidi nor the ALSA library prints anything about it, while the
// ALSA library's other messages are printed as it prints them.
#include "core/midi/MissingSequencerQuiet.h"
#include "core/midi/RtMidiBackend.h"

#include <QTemporaryFile>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <iostream>
#include <string>

#include <alsa/error.h>
#include <unistd.h>

namespace {

// Everything written to standard error (file descriptor 2, where the ALSA library and
// std::cerr write) while the object lives goes into a temporary file; text() ends that.
class StandardErrorCapture
{
public:
    StandardErrorCapture()
    {
        if (!m_file.open())
            return;
        std::cerr.flush();
        std::fflush(stderr);
        m_saved = ::dup(2);
        if (m_saved >= 0)
            ::dup2(m_file.handle(), 2);
    }
    ~StandardErrorCapture() { restore(); }
    StandardErrorCapture(const StandardErrorCapture &) = delete;
    StandardErrorCapture &operator=(const StandardErrorCapture &) = delete;

    bool isCapturing() const { return m_saved >= 0; }

    std::string text()
    {
        restore();
        m_file.seek(0);
        return m_file.readAll().toStdString();
    }

private:
    void restore()
    {
        if (m_saved < 0)
            return;
        std::cerr.flush();
        std::fflush(stderr);
        ::dup2(m_saved, 2);
        ::close(m_saved);
        m_saved = -1;
    }

    QTemporaryFile m_file;
    int m_saved = -1;
};

TEST(AlsaSequencerProbe, OpeningPrintsNothingWhetherOrNotThereIsASequencer)
{
    RtMidiBackend backend;
    StandardErrorCapture err;
    ASSERT_TRUE(err.isCapturing());
    const bool opened = backend.open(QStringLiteral("corvanel-probe"), nullptr);
    backend.close();
    EXPECT_EQ(err.text(), "") << (opened ? "the sequencer opened" : "there is no sequencer");
}

struct AlsaMessageCase
{
    const char *function;
    int err;
    bool shown; // while the probe is quiet
};

// What the ALSA library prints of a message of the case.
std::string alsaMessage(const AlsaMessageCase &c)
{
    StandardErrorCapture err;
    EXPECT_TRUE(err.isCapturing());
    snd_lib_error("seq_hw.c", 466, c.function, c.err, "open %s failed", "/dev/snd/seq");
    return err.text();
}

// Only the message that the sequencer device is missing is left out, and only while the probe
// is quiet: a sequencer that is there but does not open is still reported, as are other parts
// of the library.
TEST(AlsaSequencerProbe, OnlyTheMissingSequencerIsLeftOut)
{
    const AlsaMessageCase cases[] = {
        {"snd_seq_hw_open", ENOENT, false}, // no device file: no sequencer
        {"snd_seq_hw_open", ENODEV, false}, // a device file without its driver
        {"snd_seq_hw_open", ENXIO, false},
        {"snd_seq_hw_open", EACCES, true}, // there, but not for this user
        {"snd_seq_hw_open", EBUSY, true},
        {"snd_seq_hw_open", 0, true},
        {"snd_pcm_hw_open", ENOENT, true}, // not the sequencer
    };
    for (const AlsaMessageCase &c : cases) {
        const std::string printed = alsaMessage(c);
        ASSERT_NE(printed.find("open /dev/snd/seq failed"), std::string::npos) << printed;
        std::string whileQuiet;
        {
            MissingSequencerQuiet quiet;
            whileQuiet = alsaMessage(c);
        }
        EXPECT_EQ(whileQuiet, c.shown ? printed : std::string()) << c.function << " errno " << c.err;
        EXPECT_EQ(alsaMessage(c), printed) << "after the quiet scope: " << c.function << " errno " << c.err;
    }
}

} // namespace
