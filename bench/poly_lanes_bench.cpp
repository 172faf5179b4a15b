// What the user waits for on the poly sequencer's note surface: a full rebuild and paint of a
// surface offered 1600 x 1000 with all six tracks holding 64 notes, and one transpose drag sample
// (the note written, its NRPN sent to a recording output, its columns redrawn, the surface
// painted).
#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <benchmark/benchmark.h>

#include "BenchMain.h"

#include "core/app/Declaration_Module.h"
#include "core/midi/MidiSenders.h"
#include "core/midi/RecordingMidiOutput.h"
#include "core/model/Ver_2_Module.h"
#include "core/model/newUpdateModule.h"
#include "sequencer/PolySeqClass.h"
#include "sequencer/SeqPolyClass.h"
#include "sequencer/Sequen_Module.h"
#include "sequencer/SqS_Surface_Control.h"

namespace {

struct PolyScene
{
    RecordingMidiOutput output;
    SqS_Surface_Control surf;
    QImage screen;

    // Parameters are loaded only when ParV[0] is still empty. MIDI goes to the recording output,
    // the 2048-byte edit image is zeroed, and new sequencer objects are installed before the notes
    // are written.
    PolyScene()
    {
        if (!Ver_2_Module::ParV[0])
            Ver_2_Module::Load_X6_Parameters();
        MIDI_Module::setOutput(&output);
        Declaration_Module::EVL_EDIT().SetData(QByteArray(2048, '\0'));
        SeqX_Module::SEQ_EDIT = std::make_unique<PolySeqClass>();
        Declaration_Module::EVL_SEQ = std::make_unique<SeqPolyClass>();
        auto &edit = Declaration_Module::EVL_EDIT();
        for (int t = 0; t < 6; ++t)
            for (int s = 0; s < 64; ++s) {
                // Track t's block starts at 256 + 128t; its first 64 bytes take note 40 + 3t + (s
                // % 12), so track 6, step 4 gives 40 + 15 + 4 = 59. The byte 64 further on takes
                // 128 + 60 + 10t, which is 188 for track 1.
                edit.setByteAt(256 + 128 * t + s, 40 + 3 * t + (s % 12));
                edit.setByteAt(320 + 128 * t + s, 128 + 60 + t * 10);
            }
        surf.ResizeSurf(1600, 1000);
        surf.SetPosition(0, 0, 20, true);
        // The picture takes the surface's own size after ResizeSurf, not the 1600 x 1000 it was
        // offered.
        screen = QImage(surf.size(), QImage::Format_RGB32);
    }
    ~PolyScene() { MIDI_Module::setOutput(nullptr); }

    void paint()
    {
        QPainter g(&screen);
        surf.render(&g);
    }
    // sendEvent delivers the event at once, so the surface has handled it before this returns.
    void mouse(QEvent::Type type, int x, int y, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        QMouseEvent e(type, QPointF(x, y), QPointF(x, y), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(&surf, &e);
    }
};

void BM_SurfaceFullRebuildAndPaint(benchmark::State &state)
{
    PolyScene scene;
    for (auto _ : state) {
        scene.surf.SET_SURFACE();
        scene.paint();
    }
    state.counters["target_ms"] = 8;
}
BENCHMARK(BM_SurfaceFullRebuildAndPaint)->Unit(benchmark::kMillisecond);

void BM_TransposeDragSample(benchmark::State &state)
{
    PolyScene scene;
    Sequen_Module::Cur_Track() = 5;
    // Track 6's note at step 4: 40 + 15 + 4 = 59.
    const int x = 4 * 30 + 10;
    const int top = int(scene.surf.pTop);
    // Rows are taken as 10 px tall, with note 127 at the top, offset by pTop, and +5 aims at a
    // row's middle. With pTop 0, note 59 gives (127 - 59) * 10 + 5 = 685.
    auto y = [top](int note) { return (127 - note - top) * 10 + 5; };
    scene.mouse(QEvent::MouseButtonPress, x, y(59), Qt::LeftButton, Qt::LeftButton);
    // The rest of the run needs the press to leave Drag_Type at 3.
    if (scene.surf.Drag_Type != 3) {
        state.SkipWithError("the press did not start a transpose");
        return;
    }
    int note = 59;
    qsizetype sent = 0;
    for (auto _ : state) {
        // Alternating 59 and 60 makes every move change the note.
        note = note == 59 ? 60 : 59;
        const qsizetype before = scene.output.packets().size();
        scene.mouse(QEvent::MouseMove, x, y(note), Qt::NoButton, Qt::LeftButton);
        scene.paint();
        sent += scene.output.packets().size() - before;
        // Clearing past 100,000 packets keeps the recording from growing without end. The count is
        // taken before the clear, so sent stays correct.
        if (scene.output.packets().size() > 100000)
            scene.output.clear();
    }
    scene.mouse(QEvent::MouseButtonRelease, x, y(note), Qt::LeftButton, Qt::NoButton);
    // Needs four packets or more per sample on average.
    if (sent < 4 * qsizetype(state.iterations()))
        state.SkipWithError("a sample sent no NRPN");
    state.counters["target_ms"] = 2;
}
BENCHMARK(BM_TransposeDragSample)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runBenchmarks<QApplication>(argc, argv, [] {
        // The sequencer objects are dropped before exit, EVL_SEQ first, then SEQ_EDIT.
        Declaration_Module::EVL_SEQ.reset();
        SeqX_Module::SEQ_EDIT.reset();
    });
}
