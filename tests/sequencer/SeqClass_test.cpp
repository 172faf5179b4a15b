// The step slider strip: hit tests, drag values, reset-box cycles, the wheel, the pen mode and
// the drawn columns.
#include "SequencerFixture.h"

#include "controls/Back_Module.h"

#include <QSignalSpy>

class StepStrip : public SequencerFixture
{
protected:
    void SetUp() override
    {
        SequencerFixture::SetUp();
        strip.setGeometry(181, 194, 458, 140);
        strip.Event_Open();
        useTrack(0);
        // The owner's round trip: the step is written and sent, then shown from the edit buffer.
        QObject::connect(&strip, &SeqClass::Value_Changed, [this](qint64 step, qint64 value) {
            raised << QStringLiteral("%1=%2").arg(step).arg(value);
            Declaration_Module::EVL_GATE()->Send_TrackStep(strip.Layer_ID, strip.Index, step, value);
            strip.SetSlider(step, Declaration_Module::EVL_GATE()->get_StepValue(strip.Layer_ID, strip.Index, step), true);
        });
    }

    void useTrack(qint64 track)
    {
        strip.SeqIndex = track;
        strip.Index = track;
        strip.SetAllSliders();
    }

    void setStep(qint64 step, int value)
    {
        edit().setByteAt(140 + 16 * strip.SeqIndex + step, value);
        strip.SetAllSliders();
        raised.clear();
        output.clear();
    }

    // Press at (x, y), drag through the points, release at the last one.
    void stroke(qint64 x, qint64 y, std::initializer_list<QPoint> drags)
    {
        QPoint last{int(x), int(y)};
        if (!strip.Event_MouseDown(x, y))
            return;
        for (QPoint p : drags) {
            strip.Event_MouseDrag(p.x(), p.y());
            last = p;
        }
        strip.Event_MouseUp(last.x(), last.y());
    }

    // Column picture colour of a step at (x, y).
    QRgb columnAt(qint64 step, int x, int y) const
    {
        return strip.Slider[std::size_t(step)].SliderBack.pixel(x, y) & 0xFFFFFF;
    }

    static constexpr QRgb Back = 0x153A55;
    SeqClass strip;
    QStringList raised;
};

TEST_F(StepStrip, GeometryAndHitTests)
{
    EXPECT_EQ(strip.StepWidth, 28);
    EXPECT_EQ(strip.SliderWidth, 16);
    EXPECT_EQ((QList<qint64>{strip.Slider_Left(0), strip.Slider_Left(1), strip.Slider_Left(15)}),
              (QList<qint64>{5, 33, 425}));
    for (auto [x, expected] : std::initializer_list<std::pair<qint64, qint64>>{
             {0, -1}, {1, 0}, {27, 0}, {28, -1}, {29, 1}, {447, 15}, {448, -1}, {457, -1}, {-5, -1}})
        EXPECT_EQ(strip.FindIndex(x), expected) << x;

    struct Hit
    {
        const char *kind;
        qint64 y;
        qint64 step;
    };
    const Hit hits[] = {
        {"slider", 17, -1}, {"slider", 18, 0}, {"slider", 125, 0}, {"slider", 126, -1},
        {"reset", 3, -1},   {"reset", 4, 0},   {"reset", 15, 0},   {"reset", 16, -1},
        {"label", 130, -1}, {"label", 131, 0}, {"label", 139, 0},
    };
    for (const Hit &h : hits) {
        SCOPED_TRACE(std::string(h.kind) + " " + std::to_string(h.y));
        strip.CurCnt = 0;
        const QString kind = QString::fromLatin1(h.kind);
        const qint64 got = kind == "slider" ? strip.FindSlider(10, h.y)
                           : kind == "reset" ? strip.FindReset(10, h.y)
                                             : strip.FindLabel(10, h.y);
        EXPECT_EQ(got, h.step);
        const qint64 code = kind == "slider" ? 12 : kind == "reset" ? 10 : 11;
        EXPECT_EQ(strip.CurCnt, h.step >= 0 ? code : 0);
    }
    // Rows on no element, and a miss after a hit keeps the hit's kind.
    for (qint64 y : {0, 1, 2, 3, 16, 17, 126, 127, 128, 129, 130}) {
        EXPECT_EQ(strip.FindSlider(10, y), -1) << y;
        EXPECT_EQ(strip.FindReset(10, y), -1) << y;
        EXPECT_EQ(strip.FindLabel(10, y), -1) << y;
    }
    strip.FindSlider(10, 50);
    strip.FindReset(10, 50);
    EXPECT_EQ(strip.CurCnt, 12);
    // Inside step 0's drawn column, but in step 1's hit column.
    EXPECT_EQ(strip.FindSlider(30, 50), 1);

    SeqClass narrow;
    narrow.resize(100, 140);
    narrow.Event_Open();
    EXPECT_EQ(narrow.StepWidth, 6);
    EXPECT_EQ(narrow.FindIndex(7), 1);
    EXPECT_EQ(narrow.FindIndex(96), -1);
    SeqClass unopened;
    EXPECT_EQ(unopened.FindSlider(10, 50), -1);
}

TEST_F(StepStrip, FreshStripAndItsRecords)
{
    SeqClass fresh;
    fresh.resize(458, 140);
    fresh.Event_Open();
    EXPECT_EQ(fresh.BUFF.size(), QSize(458, 140));
    EXPECT_EQ(fresh.BUFF.pixel(0, 0) & 0xFFFFFF, Back);
    EXPECT_EQ(fresh.BUFF.pixel(457, 139) & 0xFFFFFF, Back);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(fresh.mValue[i], 0);
        EXPECT_FALSE(fresh.Slider[i].Visible);
        EXPECT_EQ(fresh.Slider[i].SliderBack.size(), QSize(27, 140));
        EXPECT_EQ((QList<qint64>{fresh.ResetBut[i].Top, fresh.ResetBut[i].Height, fresh.Slider[i].Top,
                                 fresh.Slider[i].Height, fresh.Label[i].Top, fresh.Label[i].Height}),
                  (QList<qint64>{3, 13, 17, 100, 130, 15}));
    }
}

TEST_F(StepStrip, DragValuesByHeightAndTrack)
{
    struct Case
    {
        qint64 y;
        qint64 track1;
        qint64 others;
    };
    const Case cases[] = {{-300, 125, 125}, {19, 125, 125}, {20, 125, 124}, {21, 124, 123}, {22, 122, 121},
                          {117, 4, 3},      {118, 2, 1},    {119, 1, 0},    {120, 0, 0},    {900, 0, 0}};
    for (qint64 track : {0, 2}) {
        useTrack(track);
        for (const Case &c : cases) {
            SCOPED_TRACE(QStringLiteral("track %1 y %2").arg(track).arg(c.y).toStdString());
            setStep(4, 126);
            stroke(4 * 28 + 10, 60, {QPoint(4 * 28 + 10, int(c.y))});
            const qint64 expected = track == 0 ? c.track1 : c.others;
            EXPECT_EQ(raised, QStringList{QStringLiteral("4=%1").arg(expected)});
            EXPECT_EQ(edit().byteAt(140 + 16 * track + 4), expected);
        }
    }
}

TEST_F(StepStrip, PressesDragsAndTheEditMode)
{
    // A press and release with no drag changes nothing; a press on a column edge is not taken.
    setStep(3, 40);
    stroke(3 * 28 + 10, 60, {});
    EXPECT_TRUE(raised.isEmpty());
    EXPECT_FALSE(strip.Event_MouseDown(3 * 28, 60));

    // Slider mode: a drag wandering sideways edits the pressed step only; holding still sends
    // nothing more.
    stroke(3 * 28 + 10, 60, {QPoint(300, 60), QPoint(400, 70), QPoint(400, 70), QPoint(10, 70)});
    EXPECT_EQ(raised, (QStringList{"3=75", "3=62"}));
    EXPECT_EQ(sentNrpns(), (QList<Nrpn>{{195, 75}, {195, 62}}));

    // Pen mode: one event jumping from step 2 to step 9 sets step 9 only.
    Declaration_Module::sequencers().GrMode = 1;
    for (int s = 0; s < 16; ++s)
        edit().setByteAt(140 + s, 10);
    setStep(0, 10);
    stroke(2 * 28 + 10, 60, {QPoint(9 * 28 + 10, 40)});
    EXPECT_EQ(raised, QStringList{"9=100"});
    QList<int> expected(64, 0);
    for (int s = 0; s < 16; ++s)
        expected[s] = s == 9 ? 100 : 10;
    EXPECT_EQ(steps(Layer::A), expected);

    // On a column edge the pen keeps the step edited last.
    raised.clear();
    stroke(4 * 28 + 10, 60, {QPoint(5 * 28, 80)});
    EXPECT_EQ(raised, QStringList{"4=50"});

    // A press on a caption or a reset box followed by a drag changes no step.
    raised.clear();
    stroke(6 * 28 + 10, 135, {QPoint(6 * 28 + 10, 40)});
    stroke(6 * 28 + 10, 8, {QPoint(6 * 28 + 10, 40)});
    EXPECT_TRUE(raised.isEmpty());
}

TEST_F(StepStrip, ResetBoxesCycleTheStepUnderTheRelease)
{
    // Track 1: value, RST, OFF, value.
    setStep(4, 37);
    for (int click = 0; click < 3; ++click)
        stroke(4 * 28 + 10, 8, {});
    EXPECT_EQ(raised, (QStringList{"4=126", "4=127", "4=37"}));
    // Track 3: value, RST, value.
    useTrack(2);
    setStep(4, 37);
    for (int click = 0; click < 2; ++click)
        stroke(4 * 28 + 10, 8, {});
    EXPECT_EQ(raised, (QStringList{"4=126", "4=37"}));
    // A step at RST that never showed a value goes to 0.
    SeqClass fresh;
    fresh.resize(458, 140);
    fresh.Event_Open();
    fresh.SeqIndex = fresh.Index = 1;
    QSignalSpy changes(&fresh, &SeqClass::Value_Changed);
    edit().setByteAt(156 + 7, 126);
    fresh.Event_MouseDown(7 * 28 + 10, 8);
    fresh.Event_MouseUp(7 * 28 + 10, 8);
    ASSERT_EQ(changes.size(), 1);
    EXPECT_EQ(changes[0], (QVariantList{qint64(7), qint64(0)}));
    // Pressed on step 4's box, released over step 6's: step 6 cycles. Released over nothing:
    // nothing.
    useTrack(0);
    setStep(6, 20);
    strip.Event_MouseDown(4 * 28 + 10, 8);
    strip.Event_MouseUp(6 * 28 + 10, 8);
    strip.Event_MouseDown(4 * 28 + 10, 8);
    strip.Event_MouseUp(4 * 28 + 10, 50);
    EXPECT_EQ(raised, QStringList{"6=126"});
}

TEST_F(StepStrip, CaptionClicksAreReportedWithTheirPlace)
{
    QSignalSpy clicks(&strip, &SeqClass::Label_Click);
    strip.Event_MouseDown(2 * 28 + 10, 135);
    strip.Event_MouseUp(2 * 28 + 10, 135);
    strip.Event_MouseDown(2 * 28 + 10, 135);
    strip.Event_MouseUp(2 * 28 + 10, 60);
    ASSERT_EQ(clicks.size(), 2);
    EXPECT_EQ(clicks[0], (QVariantList{qint64(2), qint64(181 + 56), qint64(194 + 130)}));
    EXPECT_EQ(clicks[1], (QVariantList{qint64(-1), qint64(181 - 28), qint64(194 + 130)}));
    EXPECT_TRUE(raised.isEmpty());
}

TEST_F(StepStrip, TheWheelStepsTheStepUnderTheLastMove)
{
    // Before any move the stored place (0, 0) is on no element.
    setStep(0, 50);
    EXPECT_FALSE(strip.Event_MouseWheel(10, 60, 0, 1));
    EXPECT_TRUE(raised.isEmpty());
    struct Case
    {
        qint64 preference, deltaY, value;
        const char *raised;
    };
    const Case cases[] = {{1, 1, 50, "5=51"},   {1, 1, 125, nullptr},  {1, 1, 126, nullptr}, {1, 1, 127, nullptr},
                          {1, -1, 125, "5=124"}, {1, -1, 126, "5=125"}, {1, -1, 127, "5=126"}, {1, -1, 0, nullptr},
                          {1, 0, 50, nullptr},   {-1, 1, 50, "5=49"},   {-1, -1, 50, "5=51"}};
    for (qint64 y : {60, 8, 135}) { // the slider, the reset box and the caption alike
        for (const Case &c : cases) {
            SCOPED_TRACE(QStringLiteral("y %1 pref %2 delta %3 value %4").arg(y).arg(c.preference).arg(c.deltaY).arg(c.value).toStdString());
            Prefer_Module::Pref_Control()[0] = c.preference;
            setStep(5, int(c.value));
            strip.Event_MouseMove(5 * 28 + 10, y);
            EXPECT_FALSE(strip.Event_MouseWheel(0, 0, 7, c.deltaY));
            EXPECT_EQ(raised, c.raised ? QStringList{QString::fromLatin1(c.raised)} : QStringList{});
        }
    }
}

TEST_F(StepStrip, ColumnsShowBarsAndCaptions)
{
    struct Case
    {
        int value;
        int top;    // first bar row, -1 for no bar
        int bottom; // last row surely inside the bar
    };
    const Case cases[] = {{0, 117, 125}, {1, 116, 124}, {5, 113, 125}, {125, 17, 125}, {126, -1, 0}, {127, -1, 0}, {200, -1, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        strip.mValue[2] = 50;
        strip.SetSlider(2, c.value, false);
        if (c.top >= 0) {
            EXPECT_EQ(columnAt(2, 15, c.top - 1), Back);
            for (int y = c.top; y <= c.bottom; ++y)
                ASSERT_NE(columnAt(2, 15, y), Back) << y;
            EXPECT_EQ(columnAt(2, 6, 100), Back) << "the bar is 16 wide from x 7";
            EXPECT_EQ(strip.mValue[2], c.value);
        } else {
            for (int y = 17; y < 127; ++y)
                ASSERT_EQ(columnAt(2, 15, y), Back) << y;
            EXPECT_EQ(strip.mValue[2], 50);
        }
        // A value caption shows for 0-127, none for 200.
        bool captionInk = false;
        for (int y = 127; y < 140; ++y)
            for (int x = 0; x < 27; ++x)
                captionInk |= columnAt(2, x, y) != Back;
        EXPECT_EQ(captionInk, c.value <= 127);
        // The column is copied into the strip's picture at its place.
        EXPECT_EQ(strip.BUFF.pixel(strip.Slider_Left(2) + 15, 120) & 0xFFFFFF, columnAt(2, 15, 120));
    }
    // A negative index draws nothing.
    const QImage before = strip.BUFF;
    strip.SetSlider(-1, 60, true);
    EXPECT_EQ(strip.BUFF, before);
}

TEST_F(StepStrip, SelectedStepsTakeTheOtherBar)
{
    for (int s = 0; s < 16; ++s)
        edit().setByteAt(140 + s, 100);
    strip.SetAllSliders();
    const QRgb plain = columnAt(4, 15, 80);
    strip.SelectSliders(3, 5, true);
    for (int s = 0; s < 16; ++s) {
        EXPECT_EQ(strip.Slider[s].Visible, s >= 3 && s <= 5) << s;
        EXPECT_EQ(columnAt(s, 15, 80) != plain, s >= 3 && s <= 5) << s;
    }
    strip.SelectSliders(5, 3, true);
    for (int s = 0; s < 16; ++s)
        EXPECT_FALSE(strip.Slider[s].Visible);
    EXPECT_EQ(columnAt(4, 15, 80), plain);
}

TEST_F(StepStrip, ReloadReadsItsLayerAndTrack)
{
    for (int i = 0; i < 16; ++i)
        edit().setByteAt(1196 + i, i * 7);
    strip.Layer_ID = Layer::B;
    useTrack(2);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(strip.mValue[i], i * 7) << i;
    EXPECT_TRUE(output.packets().isEmpty()) << "loading sends nothing";
}
