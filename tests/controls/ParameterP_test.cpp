// The wheel control: its opening values, the drag mapping, what it raises and what it leaves
// to its owner.
#include "controls/ParameterP.h"

#include "controls/Back_Module.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

class Wheel : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { Back_Module::SetEditBack(); }

    void open(ParameterP &w, qint64 type, QSize laidOut)
    {
        w.resize(laidOut);
        w.CntType = type;
        w.Min = 0;
        w.Max = 127;
        w.Open();
    }
};

TEST_F(Wheel, OpensAtItsStartValuesWithoutRaising)
{
    ParameterP mod;
    ParameterP pitch;
    QSignalSpy modChanged(&mod, &ParameterP::ValueChanged);
    QSignalSpy pitchChanged(&pitch, &ParameterP::ValueChanged);
    open(mod, ParameterP::ModulationWheel, {19, 90});
    open(pitch, ParameterP::PitchWheel, {18, 90});
    EXPECT_EQ(mod.Value, 0);
    EXPECT_EQ(mod.shownValue(), -99);
    EXPECT_EQ(pitch.Value, 64);
    EXPECT_EQ(pitch.shownValue(), 64);
    // The control takes the track's size; its picture keeps the laid-out one.
    const QImage &track = Back_Module::Picture(QStringLiteral("SliderVBlue.bmp"));
    const QImage &thumb = Back_Module::Picture(QStringLiteral("ThumbBlue.bmp"));
    EXPECT_EQ(mod.size(), track.size());
    EXPECT_EQ(mod.BUFF.size(), QSize(19, 90));
    EXPECT_FLOAT_EQ(mod.range(), float(127.0 / (track.height() - thumb.height())));
    EXPECT_TRUE(modChanged.isEmpty());
    EXPECT_TRUE(pitchChanged.isEmpty());
}

TEST_F(Wheel, ADragMapsTheRowToAValueAndRaisesOnlyChanges)
{
    ParameterP w;
    open(w, ParameterP::ModulationWheel, {19, 90});
    QSignalSpy changed(&w, &ParameterP::ValueChanged);
    const double range = w.range();
    struct Case {
        qint64 y;
        qint64 value;
    };
    // Row 10 and above give Max; the thumb's top follows 10 pixels above the pointer.
    const Case cases[] = {{-50, 127}, {0, 127}, {10, 127}, {11, 127 - qint64(1 * range)}, {40, 127 - qint64(30 * range)},
                          {86, 127 - qint64(76 * range)}, {87, 0}, {500, 0}};
    for (const Case &c : cases)
        EXPECT_EQ(w.valueAt(c.y), c.value) << c.y;
    // The first drag counts even at 0; equal values raise once.
    w.Event_MouseDrag(3, 500);
    w.Event_MouseDrag(-40, 600);
    w.Event_MouseDrag(3, 10);
    w.Event_MouseDrag(3, 9);
    EXPECT_EQ(changed.size(), 2);
    EXPECT_EQ(w.Value, 127);
    // A press changes nothing; keys and the wheel are not used.
    EXPECT_TRUE(w.Event_MouseDown(3, 40));
    EXPECT_EQ(w.Value, 127);
}

TEST_F(Wheel, SetValueShowsWithoutRaisingOrClamping)
{
    ParameterP w;
    open(w, ParameterP::PitchWheel, {18, 90});
    QSignalSpy changed(&w, &ParameterP::ValueChanged);
    w.SetValue(200);
    EXPECT_EQ(w.Value, 200);
    EXPECT_EQ(w.shownValue(), 200);
    w.SetValue(-5);
    EXPECT_EQ(w.Value, -5);
    EXPECT_EQ(w.shownValue(), 200);
    EXPECT_TRUE(changed.isEmpty());
    // The thumb is drawn at the value's place: at Max its top is at the top.
    w.SetValue(127);
    w.PaintBUFF();
    const QImage &thumb = Back_Module::Picture(QStringLiteral("ThumbBlue.bmp"));
    EXPECT_EQ(w.BUFF.pixel(4 + thumb.width() / 2, thumb.height() / 2), thumb.pixel(thumb.width() / 2, thumb.height() / 2));
}

} // namespace
