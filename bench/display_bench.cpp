// Showing a whole program (V2_program::Display_Sound) in the started program, its main window
// open on the voice view with the intro card hidden, as the user meets it once the intro has
// ended: the real layer panels show their visible group panels, layer displays, envelope
// editors and split strip. Two different programs alternate, so every display changes most
// values, as choosing another program does.
//
//   BM_DisplaySound_LayerPanelsAndRepaint the display with the window's repaint that the event
//                                         loop does right after (target: 3 ms of the main
//                                         thread's processor time, the CPU column)
//   BM_DisplaySound_LayerPanels           the display alone, without the painting
//   BM_ProgramValuesIntoRecords           the model half alone: every record takes its byte
//                                         with no panel open (a copy loop, for comparison)
//   BM_ExpandedRow                        one expanded bank-list row
//
// With CORVANEL_BENCH_SHOTS naming a folder, the painting benchmark first saves the main
// window as it shows each of the two programs there (program1.png, program2.png), so that two
// builds can be compared for their look pixel by pixel.
#include "BenchMain.h"
#include "OffscreenEditor.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QImage>
#include <QPixmap>
#include <QPainter>
#include <QtCore/qtestsupport_core.h>
#include <benchmark/benchmark.h>

#include "core/app/Declaration_Module.h"
#include "core/app/Session.h"
#include "controls/ProgramRows.h"
#include "core/midi/SingleShotTimer.h"
#include "core/model/ProgramDisplayViews.h"
#include "core/model/Ver_2_Module.h"

#include <array>
#include <utility>

namespace {

// The initial program, and one where every parameter with a range holds another value of it
// and the names differ.
std::array<QByteArray, 2> twoPrograms()
{
    V2_program first;
    first.INITIALIZE();
    V2_program second = first;
    for (int i = 0; i < Ver_2_Module::ParameterCount; ++i) {
        const QlbVirCont *r = Ver_2_Module::ParV[size_t(i)].get();
        if (!r || r->Max <= r->Min)
            continue;
        const qint64 span = r->Max - r->Min + 1;
        qint64 v = r->Min + (qint64(i) * 7 + 3) % span;
        if (v == first.byteAt(i))
            v = r->Min + (v - r->Min + 1) % span;
        second.setByteAt(i, int(v));
    }
    second.SetNameA("Alternate Program");
    second.SetNameB("Alternate Layer B");
    return {first.getData(), second.getData()};
}

void BM_ProgramValuesIntoRecords(benchmark::State &state)
{
    if (!offscreenEditor()) {
        state.SkipWithError("the program did not start");
        return;
    }
    // No panel shows anything: the registered panels are set aside for the run.
    ProgramDisplayViews::Registry &views = *session().displayViews;
    const auto panels = std::exchange(views.panels, {});
    const auto programs = twoPrograms();
    size_t which = 0;
    for (auto _ : state) {
        Declaration_Module::EVL_EDIT().SetData(programs[which]);
        Declaration_Module::EVL_EDIT().Display_Sound();
        which ^= 1;
    }
    views.panels = panels;
}
BENCHMARK(BM_ProgramValuesIntoRecords)->Unit(benchmark::kMicrosecond);

// The real layer panels of the main window; withPaint adds the window's repaint that the event
// loop does afterwards.
void displayOnPanels(benchmark::State &state, bool withPaint)
{
    EditX *editor = offscreenEditor();
    if (!editor) {
        state.SkipWithError("the program did not start");
        return;
    }
    // The intro card lies over the panels for its first seconds, from a moment after the
    // window opens; the user shows programs after it. Its start is waited for, so it neither
    // comes up during the timing nor fails a run that begins before it.
    if (!QTest::qWaitFor([editor] { return !editor->TimerIntr().isActive(); }, 10000)) {
        state.SkipWithError("the intro card did not start");
        return;
    }
    editor->hideIntro();
    QCoreApplication::processEvents();
    if (editor->introShowing()) {
        state.SkipWithError("the intro card did not hide");
        return;
    }
    const auto programs = twoPrograms();
    if (const QString shots = qEnvironmentVariable("CORVANEL_BENCH_SHOTS"); withPaint && !shots.isEmpty()) {
        for (size_t n = 0; n < programs.size(); ++n) {
            Declaration_Module::EVL_EDIT().SetData(programs[n]);
            Declaration_Module::EVL_EDIT().Display_Sound();
            QCoreApplication::processEvents();
            if (!editor->grab().save(QDir(shots).filePath(QStringLiteral("program%1.png").arg(n + 1)))) {
                state.SkipWithError("the picture of the window could not be saved");
                return;
            }
        }
    }
    Declaration_Module::EVL_EDIT().SetData(programs[1]);
    Declaration_Module::EVL_EDIT().Display_Sound();
    QCoreApplication::processEvents();
    size_t which = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Declaration_Module::EVL_EDIT().SetData(programs[which]);
        which ^= 1;
        state.ResumeTiming();
        Declaration_Module::EVL_EDIT().Display_Sound();
        if (withPaint) {
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        } else {
            state.PauseTiming();
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            state.ResumeTiming();
        }
    }
}

void BM_DisplaySound_LayerPanels(benchmark::State &state) { displayOnPanels(state, false); }
BENCHMARK(BM_DisplaySound_LayerPanels)->Unit(benchmark::kMillisecond);

void BM_DisplaySound_LayerPanelsAndRepaint(benchmark::State &state) { displayOnPanels(state, true); }
BENCHMARK(BM_DisplaySound_LayerPanelsAndRepaint)->Unit(benchmark::kMillisecond);

// One expanded list row, as a bank list paints it on every paint of the cell.
void BM_ExpandedRow(benchmark::State &state)
{
    V2_program p;
    p.INITIALIZE();
    QImage target(320, 48, QImage::Format_ARGB32_Premultiplied);
    QPainter g(&target);
    for (auto _ : state)
        ProgramRows::ROW_DRAW_exp(p, false, 0, 5, g, target.rect(), 24);
}
BENCHMARK(BM_ExpandedRow)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return runBenchmarks<QApplication>(argc, argv, [] { closeOffscreenEditor(); });
}
