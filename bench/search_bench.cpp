// The program search as the user waits for it: one keystroke that completes a name in the
// search box, its match over the 1024 listed names (near the end of the list, the longest
// scans) and the program's selection on the simulated instrument over JACK through the real
// backend (bank select, program change, program request handed to the port). Target: at most
// 10 ms.
//
// The keystrokes alternate between two names, F 4 P 127 and F 4 P 128, so each one is a new
// selection, as a user who types another name makes. The search sends a selection only once
// the instrument has answered the one before; so after each timed keystroke the benchmark waits,
// untimed, as the user sees it: until the instrument's dump of the selected program has come
// back and refreshed the bank lists. A selection that does not reach the instrument, or whose
// answer does not come, fails the run.
#include "core/app/Session.h"
#include <benchmark/benchmark.h>

#include "BenchMain.h"

#if __has_include("Ver2Simulator.h") && __has_include("support/JackServer.h")

#include "InstrumentOverJack.h"

#include "core/app/Declaration_Module.h"
#include "core/app/NewLibrary_Module.h"
#include "library/ProgSearch.h"
#include "library/VIMSearchCombo.h"
#include "core/midi/Program_Module.h"
#include "core/midi/Ver2Sysex.h"
#include "core/midi/Program_Module_Dumps.h"
#include "core/model/ProgramLayout.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

#include <array>

namespace {

// The longest untimed wait for the instrument's answer to one selection.
constexpr int AnswerPatienceMs = 10000;

QByteArray namedImage(int bank, int program)
{
    QByteArray image(ProgramLayout::ImageSize, ' ');
    const QByteArray name = "Sound " + QByteArray::number(bank * 128 + program).rightJustified(4, '0');
    image.replace(ProgramLayout::NameA, name.size(), name);
    // Bytes 2046 and 2047 do not travel in a dump: the answer leaves the slot as it is.
    image[2046] = image[2047] = 0;
    return image;
}

void BM_SearchKeystroke(benchmark::State &state)
{
    InstrumentOverJack rig;
    if (!rig.error().isEmpty()) {
        state.SkipWithError(qPrintable(rig.error()));
        return;
    }
    // The instrument holds the programs the lists show.
    for (int bank = 0; bank < ProgramLayout::Banks; ++bank)
        for (int program = 0; program < ProgramLayout::ProgramsPerBank; ++program) {
            const QByteArray image = namedImage(bank, program);
            Declaration_Module::V2_PROG()[size_t(bank)][size_t(program)].SetData(image);
            rig.sim.setProgram(bank, program, image);
        }
    // The user sees an answer arrive when the bank lists show it.
    int lastBankRefreshes = 0;
    auto refresher = NewLibrary_Module::addBankListRefresher([&lastBankRefreshes](int bank) {
        if (bank == ProgramLayout::Banks - 1)
            ++lastBankRefreshes;
    });

    ProgSearch *search = ProgSearch::instance();
    search->show();
    QCoreApplication::processEvents();
    QLineEdit *field = search->SearchBox_prg()->lineEdit();
    // The last character of "Sound 1022" (F 4 P 127) and of "Sound 1023" (F 4 P 128).
    const std::array<std::pair<Qt::Key, QString>, 2> keys{{{Qt::Key_2, QStringLiteral("2")}, {Qt::Key_3, QStringLiteral("3")}}};
    const int bank = ProgramLayout::Banks - 1;
    size_t which = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const int program = ProgramLayout::ProgramsPerBank - 2 + int(which);
        {
            const QSignalBlocker blocker(search->SearchBox_prg());
            field->setText(QStringLiteral("Sound 102"));
        }
        rig.sim.clearReceived();
        const int refreshesBefore = lastBankRefreshes;
        state.ResumeTiming();
        QKeyEvent press(QEvent::KeyPress, keys[which].first, Qt::NoModifier, keys[which].second);
        QCoreApplication::sendEvent(field, &press);
        state.PauseTiming();
        // The instrument has the request, and its answer is in the lists; the search's own
        // handling of the answer comes right after the lists' refresh.
        const QByteArray request = Ver2Sysex::programRequest(bank, program);
        const bool answered = QTest::qWaitFor(
            [&] { return lastBankRefreshes > refreshesBefore && rig.sim.received().contains(request); }, AnswerPatienceMs);
        QCoreApplication::processEvents();
        if (!answered || session().slot.Cur_SBn != bank || session().slot.Cur_SPr != program) {
            state.SkipWithError("a keystroke's selection did not reach the instrument, or its answer did not come");
            break;
        }
        which ^= 1;
        state.ResumeTiming();
    }
    delete search;
    refresher.reset();
    state.counters["target_ms"] = 10;
}
// Each keystroke waits for the instrument's answer, untimed: a fixed count keeps the run short.
BENCHMARK(BM_SearchKeystroke)->Unit(benchmark::kMillisecond)->Iterations(60);

} // namespace

int main(int argc, char **argv) { return runBenchmarks<QApplication>(argc, argv); }

#else

static void BM_SearchKeystroke(benchmark::State &state) { state.SkipWithError("built without the simulated instrument"); }
BENCHMARK(BM_SearchKeystroke);

BENCHMARK_MAIN();

#endif
