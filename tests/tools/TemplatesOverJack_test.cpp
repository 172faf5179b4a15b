// The template windows in the whole program, opened from the main window's Templates menu,
// against the simulated instrument over JACK: one edit-buffer dump per send carrying exactly the
// kind's parameters into the target layer, Auto Dump ending on the newest choice, and the panels'
// knobs sending their NRPNs.
#if __has_include("Ver2Simulator.h") && __has_include("support/JackServer.h")

#include "sequencer/GatedJackFixture.h"

#include "controls/LedCheckBox.h"
#include "core/model/QlbVirCont.h"
#include "tools/TemplateGrid.h"
#include "tools/TemplateWindow.h"

#include <QWheelEvent>

#include <functional>

namespace {

constexpr int EveryKind[] = {44, 55, 77, 66, 88, 99};

// A layer whose every byte differs from the start image's, under a name.
QByteArray distinctLayer(const QByteArray &name, int seed)
{
    QByteArray t(1024, '\0');
    for (int i = 0; i < 1024; ++i)
        t[i] = char(1 + (i * 7 + seed) % 97);
    t.replace(ProgramLayout::NameA, 20, name.leftJustified(20, ' ', true));
    t[ProgramLayout::CategoryByte] = 5;
    return t;
}

class TemplatesOverJack : public GatedJackFixture
{
protected:
    void TearDown() override
    {
        for (int kind : EveryKind)
            delete TemplateWindow::existing(kind);
        GatedJackFixture::TearDown();
    }

    TemplateWindow *openFromMenu(const char *item, int kind)
    {
        QAction *action = editor->menu()->item(QString::fromLatin1(item));
        EXPECT_NE(action, nullptr) << item;
        if (!action)
            return nullptr;
        EXPECT_TRUE(action->isEnabled()) << item;
        action->trigger();
        TemplateWindow *w = TemplateWindow::existing(kind);
        EXPECT_NE(w, nullptr) << item;
        if (w) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
        }
        return w;
    }

    // Puts the template into the list and chooses its row with the mouse.
    void addAndChoose(TemplateWindow *w, const QByteArray &t)
    {
        TemplateGrid *grid = w->tpGrid();
        grid->Seq_Temp_Add(t);
        grid->setVisible();
        const int row = int(grid->OBJ_count() - 1);
        click(grid, QPoint(60, row * 46 + 20));
        EXPECT_EQ(grid->Row, row);
    }

    static int dumpsIn(const QList<QByteArray> &messages)
    {
        int n = 0;
        for (const QByteArray &m : messages)
            n += m.startsWith(QByteArray("\xF0\x01\x2F\x03", 4)) ? 1 : 0;
        return n;
    }

    // The NRPNs in a list of messages, as (number, value).
    static QList<std::pair<int, int>> nrpnsIn(const QList<QByteArray> &messages)
    {
        QList<std::pair<int, int>> out;
        QByteArray cc;
        for (const QByteArray &m : messages)
            if (m.size() == 3 && (quint8(m.at(0)) & 0xF0) == 0xB0)
                cc += m;
        for (qsizetype k = 0; k + 11 < cc.size(); k += 12)
            out.append({quint8(cc[k + 2]) * 128 + quint8(cc[k + 5]), quint8(cc[k + 8]) * 128 + quint8(cc[k + 11])});
        return out;
    }

    // Sends a button press the way the mouse does.
    void press(QWidget *button) { click(button, QPoint(20, 9)); }

    // One wheel step over the panel's point (the panel acts where the pointer last moved).
    void wheel(QWidget *panel, QPoint at, int steps)
    {
        QTest::mouseMove(panel, at);
        QMouseEvent move(QEvent::MouseMove, QPointF(at), panel->mapToGlobal(QPointF(at)), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(panel, &move);
        QWheelEvent e(QPointF(at), panel->mapToGlobal(QPointF(at)), QPoint(), QPoint(0, steps * 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(panel, &e);
    }

    // The instrument's edit buffer once it differs from before.
    QByteArray instrumentAfter(const QByteArray &before)
    {
        EXPECT_TRUE(QTest::qWaitFor([&] { return sim.editBuffer() != before; }, PatienceMs));
        return sim.editBuffer();
    }

    // The instrument's edit buffer before a send and once the send reached it.
    struct Sent
    {
        QByteArray before;
        QByteArray after;
    };

    // Chooses the template in the window's list and sends it with the button: exactly one
    // edit-buffer dump goes out.
    Sent chooseAndSend(TemplateWindow *w, const QByteArray &t, QWidget *button)
    {
        addAndChoose(w, t);
        (void)receivedUntilNow(sim, PatienceMs);
        Sent sent;
        sent.before = sim.editBuffer();
        press(button);
        sent.after = instrumentAfter(sent.before);
        EXPECT_EQ(dumpsIn(receivedUntilNow(sim, PatienceMs)), 1);
        return sent;
    }

    // Each byte i of the program (all but the two last) holds the template's byte
    // templateIndex(i), or where that is -1 the byte it held before.
    static void expectBytes(const Sent &sent, const QByteArray &t, const std::function<int(int)> &templateIndex)
    {
        for (int i = 0; i < 2046; ++i) {
            const int from = templateIndex(i);
            EXPECT_EQ(quint8(sent.after[i]), quint8(from >= 0 ? t[from] : sent.before[i])) << i;
        }
    }
};

} // namespace

TEST_F(TemplatesOverJack, EveryTemplatesMenuItemOpensItsWindowFromTheRealStartUp)
{
    const std::pair<const char *, int> items[] = {
        {"TemplatesGatedSequencerTemplates", 44}, {"TemplatesPolySequencerTemplates", 55}, {"FileArpTemplates", 77},
        {"FileFilterTemplates", 66},             {"TemplatesLayerTempl", 88},             {"TemplatesEffectTemplates", 99}};
    for (const auto &[item, kind] : items) {
        TemplateWindow *w = openFromMenu(item, kind);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->tpGrid()->tmpl_Type, kind);
        EXPECT_TRUE(w->isVisible());
    }
}

TEST_F(TemplatesOverJack, AFilterTemplateIntoBChangesOnlyTheFilterBytesOfB)
{
    TemplateWindow *w = openFromMenu("FileFilterTemplates", 66);
    ASSERT_NE(w, nullptr);
    const QByteArray t = distinctLayer("Filter Tmpl", 3);
    const Sent sent = chooseAndSend(w, t, w->ButSendB());
    int filterBytes = 0;
    expectBytes(sent, t, [&filterBytes](int i) {
        const int p = i - 1024;
        const bool filter = p >= 0 && p <= 256 && Ver_2_Module::ParV[size_t(p)] && Ver_2_Module::ParV[size_t(p)]->Group == 4;
        filterBytes += filter ? 1 : 0;
        return filter ? p : -1;
    });
    EXPECT_GT(filterBytes, 3);
    EXPECT_EQ(edit().image().left(2046), sent.after.left(2046));
    // The panel shows layer B's new cutoff.
    EXPECT_EQ(Ver_2_Module::GateV[1046]->xValue, quint8(t[22]));
}

TEST_F(TemplatesOverJack, AGatedTemplateAlsoSetsTempoAndClockDivide)
{
    TemplateWindow *w = openFromMenu("TemplatesGatedSequencerTemplates", 44);
    ASSERT_NE(w, nullptr);
    QByteArray t = distinctLayer("Gated Tmpl", 11);
    t[130] = char(77);
    t[131] = 4;
    const Sent sent = chooseAndSend(w, t, w->ButSendA());
    EXPECT_EQ(quint8(sent.after[130]), 77);
    EXPECT_EQ(quint8(sent.after[131]), 4);
    expectBytes(sent, t, [](int i) {
        const bool gated = (i >= 111 && i <= 114) || i == 138 || (i >= 140 && i <= 203) || i == 130 || i == 131;
        return gated ? i : -1;
    });
    EXPECT_EQ(Ver_2_Module::GateV[130]->xValue, 77);
}

TEST_F(TemplatesOverJack, ALayerTemplateIntoAKeepsModeSplitCategoryAndName)
{
    TemplateWindow *w = openFromMenu("TemplatesLayerTempl", 88);
    ASSERT_NE(w, nullptr);
    const QByteArray t = distinctLayer("Layer Tmpl", 5);
    const Sent sent = chooseAndSend(w, t, w->ButSendA());
    expectBytes(sent, t, [](int i) {
        const bool kept = i >= 1024 || i == 231 || i == 232 || i == 234 || (i >= 235 && i <= 254);
        return kept ? -1 : i;
    });
    EXPECT_EQ(sent.after.mid(235, 20), sent.before.mid(235, 20));
}

TEST_F(TemplatesOverJack, AutoDumpToBWithTheDownArrowHeldEndsOnTheLastChoice)
{
    TemplateWindow *w = openFromMenu("FileFilterTemplates", 66);
    ASSERT_NE(w, nullptr);
    TemplateGrid *grid = w->tpGrid();
    for (int i = 0; i < 8; ++i) {
        QByteArray t = distinctLayer("Step", i);
        t[22] = char(20 + i);
        grid->Seq_Temp_Add(t);
    }
    grid->setVisible();
    press(w->ButSendB()); // no selection yet: only the target layer
    click(w->LedCheckClass1(), QPoint(8, 8));
    ASSERT_TRUE(grid->AutoSend);
    EXPECT_TRUE(w->LedCheckClass1()->Value);
    (void)receivedUntilNow(sim, PatienceMs);
    click(grid, QPoint(60, 20)); // row 0 goes at once
    for (int i = 0; i < 7; ++i)
        QTest::keyClick(grid, Qt::Key_Down, Qt::NoModifier);
    EXPECT_EQ(grid->Row, 7);
    ASSERT_TRUE(QTest::qWaitFor([&] { return quint8(sim.editBuffer().at(1046)) == 27; }, PatienceMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !grid->gate().hasPending(); }, PatienceMs));
    const QList<QByteArray> messages = receivedUntilNow(sim, PatienceMs);
    // The first choice, then the newest once the wire was free; the ones between were replaced.
    EXPECT_EQ(dumpsIn(messages), 2);
    EXPECT_EQ(quint8(sim.editBuffer().at(1046)), 27);
    EXPECT_EQ(edit().byteAt(1046), 27);
}

TEST_F(TemplatesOverJack, TheClockPanelsTempoKnobSendsItsNrpnAndShowsTheEditBuffer)
{
    TemplateWindow *w = openFromMenu("TemplatesGatedSequencerTemplates", 44);
    ASSERT_NE(w, nullptr);
    const int before = edit().byteAt(130);
    (void)receivedUntilNow(sim, PatienceMs);
    wheel(w->panel(), QPoint(46, 48), 1);
    const int now = edit().byteAt(130);
    ASSERT_NE(now, before);
    EXPECT_TRUE(instrumentHas(130, now));
    EXPECT_TRUE(nrpnsIn(receivedUntilNow(sim, PatienceMs)).contains(std::pair<int, int>(179, now)));
    EXPECT_EQ(Ver_2_Module::GateV[130]->xValue, now);
}

TEST_F(TemplatesOverJack, TheFilterPanelsCutoffOnLayerBWritesItsByteAndSendsItsNrpn)
{
    TemplateWindow *w = openFromMenu("FileFilterTemplates", 66);
    ASSERT_NE(w, nullptr);
    edit().setByteAt(1046, 80); // room both ways
    press(w->ButSendB());
    EXPECT_EQ(w->LedCheckClass1()->Caption, QStringLiteral("Auto Dump To B"));
    const int before = edit().byteAt(1046);
    const int beforeA = edit().byteAt(22);
    (void)receivedUntilNow(sim, PatienceMs);
    wheel(w->panel(), QPoint(32, 32), 1);
    const int now = edit().byteAt(1046);
    ASSERT_NE(now, before);
    EXPECT_EQ(edit().byteAt(22), beforeA);
    EXPECT_TRUE(instrumentHas(1046, now));
    const QList<QByteArray> messages = receivedUntilNow(sim, PatienceMs);
    EXPECT_TRUE(nrpnsIn(messages).contains(std::pair<int, int>(2063, now)));
    EXPECT_EQ(dumpsIn(messages), 0);
    EXPECT_EQ(Ver_2_Module::GateV[1046]->xValue, now);
}

#endif
