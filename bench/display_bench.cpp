// Cost of showing a whole program (V2_program::Display_Sound) on the editor: every record's
// value, both layer panels with all their group panels visible, the layer displays, the six
// envelope editors and the split strip. The layer panels here are stand-ins that hold the real
// envelope editors, key-zone strip and program displays; their group panels redraw a picture
// of the group's size with a rectangle per member.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <memory>

#include "app/core/Declaration_Module.h"
#include "controls/EnvClass.h"
#include "controls/OLEDvirClass.h"
#include "controls/ZoneKeyClass_V.h"
#include "controls/ProgramRows.h"
#include "model/ProgramDisplayViews.h"
#include "model/Ver_2_Module.h"

namespace {

void EnsureApp()
{
    static int argc = 1;
    static char name[] = "display_bench";
    static char *argv[] = {name, nullptr};
    if (!QApplication::instance()) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        static QApplication app(argc, argv);
    }
}

// A group panel as the layer panels hold it: visible, an off-screen picture of the group's
// size, and the layer display on group 15. Showing values copies the edit buffer's bytes
// into the panel's records and redraws the picture.
class BenchGroup : public ProgramDisplayViews::GroupPanel
{
public:
    BenchGroup(int layer, int group)
        : m_layer(layer), m_group(group), m_display(0, 0, layer != 0),
          m_picture(int(std::max<qint64>(Ver_2_Module::GrpWidth[size_t(group)], 1)),
                    int(std::max<qint64>(Ver_2_Module::GrpHeight[size_t(group)], 1)), QImage::Format_ARGB32_Premultiplied)
    {
    }

    bool isVisible() const override { return true; }
    void ParamS_SetValueS() override
    {
        const int base = m_layer ? V2_program::LayerSize : 0;
        QPainter g(&m_picture);
        g.fillRect(m_picture.rect(), QColor(0x303030));
        for (int i = base; i <= base + 240; ++i) {
            QlbVirCont *r = Ver_2_Module::ParV[size_t(i)].get();
            if (!r || r->Group != m_group)
                continue;
            r->xValue = std::clamp<qint64>(Declaration_Module::EVL_EDIT.byteAt(i), r->Min, r->Max);
            g.fillRect(QRect(int(r->Left), int(r->Top), int(r->Width), int(r->Height)), QColor(0x505050));
        }
    }
    void Refresh() override {}
    void set_LCD(const QString &name, const QString &category, const QString &number) override
    {
        m_display.setLCD(name, category, number);
    }
    void ZoneS_SetValue(qint64 low, qint64 high) override
    {
        if (m_layer == 0 || m_group != 15)
            return;
        QPainter g(&m_picture);
        m_zone.Set_KeyZone(low, high, &g, 1.0f);
    }
    void Set_Visible_Sequencer() override { ParamS_SetValueS(); }

private:
    int m_layer;
    int m_group;
    OLEDvirClass m_display;
    QImage m_picture;
    ZoneKeyClass_V m_zone = [] {
        ZoneKeyClass_V z;
        z.Constructor(20, 80, 253, 18, true);
        return z;
    }();
};

class BenchLayer : public ProgramDisplayViews::LayerPanel
{
public:
    explicit BenchLayer(int layer) : m_offset(layer ? V2_program::LayerSize : 0)
    {
        for (int g = 1; g <= 15; ++g)
            m_groups[size_t(g)] = std::make_unique<BenchGroup>(layer, g);
        for (auto &e : m_envelopes) {
            e = std::make_unique<EnvClass>();
            e->Initialize(10, 10, 200, 58, true, true);
        }
    }
    ProgramDisplayViews::GroupPanel *ParGroupA(int group) override
    {
        return group >= 1 && group <= 15 ? m_groups[size_t(group)].get() : nullptr;
    }
    // Attack, decay, sustain and release bytes of the aux, filter and amplifier envelopes.
    void SetEnvelopesAUX() override { setEnvelope(*m_envelopes[0], 43); }
    void SetEnvelopesFLT() override { setEnvelope(*m_envelopes[1], 41); }
    void SetEnvelopesVCA() override { setEnvelope(*m_envelopes[2], 42); }

private:
    void setEnvelope(EnvClass &e, int first)
    {
        const V2_program &p = Declaration_Module::EVL_EDIT;
        e.SetValueS(p.byteAt(m_offset + first), p.byteAt(m_offset + first + 3), p.byteAt(m_offset + first + 6),
                    p.byteAt(m_offset + first + 9));
    }
    int m_offset;
    std::array<std::unique_ptr<BenchGroup>, 16> m_groups;
    std::array<std::unique_ptr<EnvClass>, 3> m_envelopes;
};

void BM_DisplaySound_RecordsOnly(benchmark::State &state)
{
    EnsureApp();
    Ver_2_Module::Load_X6_Parameters();
    Declaration_Module::EVL_EDIT.INITIALIZE();
    for (auto _ : state)
        Declaration_Module::EVL_EDIT.Display_Sound();
}
BENCHMARK(BM_DisplaySound_RecordsOnly)->Unit(benchmark::kMicrosecond);

void BM_DisplaySound_StandInPanels(benchmark::State &state)
{
    EnsureApp();
    Ver_2_Module::Load_X6_Parameters();
    Declaration_Module::EVL_EDIT.INITIALIZE();
    BenchLayer a(0), b(1);
    ProgramDisplayViews::setLayerPanel(0, &a);
    ProgramDisplayViews::setLayerPanel(1, &b);
    for (auto _ : state)
        Declaration_Module::EVL_EDIT.Display_Sound();
    ProgramDisplayViews::setLayerPanel(0, nullptr);
    ProgramDisplayViews::setLayerPanel(1, nullptr);
}
BENCHMARK(BM_DisplaySound_StandInPanels)->Unit(benchmark::kMillisecond);

// One expanded list row, as a bank list paints it on every paint of the cell.
void BM_ExpandedRow(benchmark::State &state)
{
    EnsureApp();
    V2_program p;
    p.INITIALIZE();
    QImage target(320, 48, QImage::Format_ARGB32_Premultiplied);
    QPainter g(&target);
    for (auto _ : state)
        ProgramRows::ROW_DRAW_exp(p, false, 0, 5, g, target.rect(), 24);
}
BENCHMARK(BM_ExpandedRow)->Unit(benchmark::kMicrosecond);

} // namespace
