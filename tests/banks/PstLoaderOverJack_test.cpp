// The Bank Loader's sends against the simulated instrument over JACK: what lands in the
// instrument's banks and in the editor's bank store.
#if __has_include("Ver2Simulator.h") && __has_include("support/JackServer.h")

#include "PstLoaderFixture.h"
#include "core/app/Session.h"

#include "Ver2Simulator.h"
#include "core/files/ZUZ_FileL_Module_Frames.h"
#include "core/midi/MIDI_Module_Receive.h"
#include "core/midi/ZUZ_MIDI_Module_Router.h"
#include "support/JackServer.h"
#include "support/MidiGlobalsGuard.h"
#include "support/Patience.h"
#include "support/SimulatorConnection.h"

#include <QTest>
#include <QTimer>

namespace {

using Transmit_Support::S5_Bank;

// A 2048-byte filler image written into every simulator slot before each test; a slot that still
// equals it afterwards received no dump.
const QByteArray Untouched(2048, char(0x70));

// The loader fixture with a simulated instrument reached over a JACK server. TearDown stops the
// simulator before the base fixture closes the loader.
class PstLoaderOverJack : public PstLoaderFixture
{
protected:
    void SetUp() override
    {
        PstLoaderFixture::SetUp();
        MIDI_Module::setOutput(nullptr); // the port layer installs the real output
        // Clears any receive state an earlier test left behind, so a stray partial message cannot
        // mix with this test's traffic.
        MIDI_Module::resetReceiveState();
        // The slots are filled before the simulator starts, so every test begins with the same
        // known contents.
        for (int b = 0; b < 8; ++b)
            for (int p = 0; p < 128; ++p)
                sim.setProgram(b, p, Untouched);
        ASSERT_NO_FATAL_FAILURE(startSimulatorOnJack(server, sim));
        ASSERT_NO_FATAL_FAILURE(connectToSimulator(sim, PatienceMs));
        // Empties the record of stored slots after connecting, so waitForDumps and the slot checks
        // count only what the test body sends.
        sim.clearStoredSlots();
    }

    void TearDown() override
    {
        stopSimulatorOnJack(sim);
        MIDI_Module::resetReceiveState();
        PstLoaderFixture::TearDown();
    }

    // Shown: the interval set to 1 ms; a window still open after the patience is closed so
    // that the test ends.
    void transmitAtOneMs()
    {
        whenShown([this](M_TRN &w) {
            // The transmit window's heading is kept so that tests can check which banks the send
            // names.
            topLine = w.SType->text();
            w.TM->setValue(1);
            // A watchdog at three times the patience. Because the window is the timer's context,
            // the timer is dropped if the window goes away first; it only fires when a send hangs.
            QTimer::singleShot(PatienceMs * 3, &w, [&w] {
                ADD_FAILURE() << "the transmission did not end";
                w.close();
            });
        });
    }

    bool waitForDumps(int count)
    {
        // Polls every 20 ms, up to the patience, for `count` dumps. Stored and dropped dumps both
        // count, so a dropped dump also ends the wait and the caller's droppedDumps check reports
        // it. Returns false on timeout.
        for (int waited = 0; waited < PatienceMs; waited += 20) {
            if (int(sim.storedSlots().size()) + sim.droppedDumps() >= count)
                return true;
            QTest::qWait(20);
        }
        return false;
    }

    MidiGlobalsGuard globals;
    JackServer server;
    Ver2Simulator sim;
    QString topLine;
};

TEST_F(PstLoaderOverJack, SourceOneIntoU3AfterYes)
{
    ZUZ_FileL_Module::Load_Synth_All(ZUZ_FileL_Module::AllBanksFrame(loadedBanks(4)));
    PstLoader &w = loader();
    const QByteArray u2 = image(1, 0);
    // Source is staging bank 1 (U2) and destination is bank 2 (U3).
    w.PushL(1)->click();
    w.PushA(2)->click();

    // No: nothing goes out.
    yes = false;
    bool shown = false;
    whenShown([&](M_TRN &t) {
        shown = true;
        t.close();
    });
    w.PushSend()->click();
    // Answering No means the transmit window never appears.
    EXPECT_FALSE(shown);
    (void)receivedUntilNow(sim, PatienceMs); // nothing was sent before the marker
    EXPECT_TRUE(sim.storedSlots().empty());

    yes = true;
    transmitAtOneMs();
    w.PushSend()->click();
    // The question comes once for each press of SEND, the refused press and the accepted one.
    EXPECT_EQ(questions, (QStringList{QStringLiteral("This will replace User Bank 3. Are you sure?"),
                                      QStringLiteral("This will replace User Bank 3. Are you sure?")}));
    EXPECT_EQ(topLine, QStringLiteral("Transmit Program  Bank User 3"));
    // A whole bank is 128 program dumps.
    ASSERT_TRUE(waitForDumps(128));
    EXPECT_EQ(sim.droppedDumps(), 0);
    for (int p = 0; p < 128; ++p) {
        // The instrument and the editor's bank store both end up with the staging bank's images.
        ASSERT_EQ(sim.program(2, p), S5_Bank()[1]->PRG[size_t(p)].image()) << p;
        ASSERT_EQ(image(2, p), S5_Bank()[1]->PRG[size_t(p)].image()) << p;
    }
    // The staging bank holds the file's bank 1, so the images sent are the loaded ones.
    EXPECT_EQ(S5_Bank()[1]->PRG[9].image(), loadedImage(1, 9));
    // The source slot U2 is left alone in the instrument and in the editor.
    EXPECT_EQ(sim.program(1, 0), Untouched);
    EXPECT_EQ(image(1, 0), u2);
    // The window keeps its choice.
    EXPECT_EQ(w.source_Bank, 1);
    EXPECT_EQ(w.destin_Bank, 2);
}

TEST_F(PstLoaderOverJack, SysexDumpsToTheirOriginalLocations)
{
    session().lastFile.FILEMANFileName = QStringLiteral("/data/dumps.syx");
    const QList<QPair<int, int>> filled{{0, 0}, {0, 77}, {5, 3}, {5, 127}};
    QByteArray text;
    for (const auto &[b, p] : filled)
        text += programDump(loadedImage(b, p), b, p);
    ZUZ_FileL_Module::LoadSysexFileToBanks(text);
    PstLoader &w = loader();
    const QByteArray u1p1 = image(0, 1);

    transmitAtOneMs();
    w.PushAll()->click();
    // Only the banks that had dumps are named: bank 0 is User Bank 1 and bank 5 is Factory Bank 2.
    EXPECT_EQ(questions, QStringList{QStringLiteral("This will replace User Bank 1, Factory Bank 2. Are you sure?")});
    EXPECT_EQ(topLine, QStringLiteral("Transmit Programs to Banks  U:1 ,  F:2 , "));
    ASSERT_TRUE(waitForDumps(int(filled.size())));
    (void)receivedUntilNow(sim, PatienceMs); // nothing follows the dumps
    // Slots are numbered bank * 128 + program, for example 5 * 128 + 3 = 643, and are stored in
    // the order of the file's dumps.
    EXPECT_EQ(sim.storedSlots(), (std::vector<int>{0, 77, 5 * 128 + 3, 5 * 128 + 127}));
    for (int b = 0; b < 8; ++b) {
        for (int p = 0; p < 128; ++p) {
            if (filled.contains(QPair<int, int>(b, p))) {
                EXPECT_EQ(sim.program(b, p), loadedImage(b, p)) << b << " " << p;
                EXPECT_EQ(image(b, p), loadedImage(b, p)) << b << " " << p;
            } else {
                ASSERT_EQ(sim.program(b, p), Untouched) << b << " " << p;
            }
        }
    }
    // A slot with no dump keeps its earlier image in the editor's bank store.
    EXPECT_EQ(image(0, 1), u1p1);
}

} // namespace

#endif
