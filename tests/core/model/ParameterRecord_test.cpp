/*
 * Exercises one QlbVirCont record on its own, with no table around it. InitializeMe takes one of
 * two paths. With a zero width it keeps only the value, group and NRPN. With a size it stores the
 * whole entry and derives the control-type fields. Reserved turns a record into a hidden entry and
 * keeps any NRPN and geometry it already had. ScaleMe rebuilds the integer geometry.
 */
#include <gtest/gtest.h>

#include "core/model/ControlTypes.h"
#include "core/model/QlbVirCont.h"

TEST(ParameterRecordTest, InitializeWithoutSizeSetsOnlyValueGroupAndNrpn)
{
    QlbVirCont r;
    // The width argument is 0, so this takes the sizeless path. Caption, range, index, position
    // and control type stay at their defaults, and xValue becomes -1.
    r.InitializeMe(5, 4, QStringLiteral("CUTOFF"), 10, 10, 0, 65, 3, 9, ControlType::Knob, 7, 99);
    EXPECT_EQ(r.xValue, -1);
    EXPECT_EQ(r.Group, 4);
    EXPECT_EQ(r.NRPN, 99);
    EXPECT_TRUE(r.Caption.isEmpty());
    EXPECT_EQ(r.Min, 0);
    EXPECT_EQ(r.Max, 0);
    EXPECT_EQ(r.xIndex, 0);
    EXPECT_EQ(r.Left, 0);
    EXPECT_EQ(r.CntType, 0);
    EXPECT_FALSE(r.Visible);
    EXPECT_FALSE(r.hasGeometry());
}

TEST(ParameterRecordTest, InitializeWithSizeStoresEverythingAndStartsAtZero)
{
    QlbVirCont r;
    // Range is Max minus Min: 250 - 30 = 220.
    r.InitializeMe(130, 11, QStringLiteral("BPM"), 16, 20, 65, 65, 30, 250, ControlType::Knob, 6, 179);
    EXPECT_EQ(r.xValue, 0); // also with Min above 0
    EXPECT_TRUE(r.Visible);
    EXPECT_EQ(r.xIndex, 130);
    EXPECT_EQ(r.Caption, QStringLiteral("BPM"));
    EXPECT_EQ(r.Left, 16);
    EXPECT_EQ(r.Top, 20);
    EXPECT_EQ(r.mLeft, 16.0f);
    EXPECT_EQ(r.mTop, 20.0f);
    EXPECT_EQ(r.mWidth, 65.0f);
    EXPECT_EQ(r.mHeight, 65.0f);
    EXPECT_EQ(r.LedType, 1);
    EXPECT_EQ(r.Range, 220);
    EXPECT_EQ(r.KnobIndex, 0);
}

TEST(ParameterRecordTest, ControlTypeSetup)
{
    struct Case
    {
        qint64 type, min, max;
        qint64 range, knobIndex, thumbSize, sliderZone, thumbPosition;
    };
    // Knob gives Range = Max - Min. InertDrag leaves Range at 0 and sets KnobIndex to 2. Switch
    // sets none of these fields.
    const Case cases[] = {
        {ControlType::Knob, 0, 254, 254, 0, 0, 0, 0},
        {ControlType::InertDrag, 0, 127, 0, 2, 0, 0, 0},
        // 127 / 61 = 2.08 and 255 / 61 = 4.18, truncated; the thumb starts at Min.
        {ControlType::Slider, 0, 127, 2, 0, 31, 80, 64},
        {ControlType::Slider, 0, 255, 4, 0, 31, 80, 64},
        {ControlType::Switch, 0, 1, 0, 0, 0, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        QlbVirCont r;
        // Every case uses the same 40 by 80 size, so only the type and the range change the
        // derived fields.
        r.InitializeMe(1, 1, QStringLiteral("X"), 0, 0, 40, 80, c.min, c.max, c.type, 0, 1);
        EXPECT_EQ(r.Range, c.range);
        EXPECT_EQ(r.KnobIndex, c.knobIndex);
        EXPECT_EQ(r.THUMBSize, c.thumbSize);
        EXPECT_EQ(r.SliderZone, c.sliderZone);
        EXPECT_EQ(r.ThumbPosition, c.thumbPosition);
    }
}

TEST(ParameterRecordTest, ReservedKeepsNrpnAndGeometry)
{
    QlbVirCont fresh;
    // On a fresh record, Reserved sets the index, group, caption and range. Size and NRPN stay 0
    // and the record stays hidden.
    fresh.Reserved(234, 101, QStringLiteral("Category"), 0, 127);
    EXPECT_EQ(fresh.Width, 0);
    EXPECT_EQ(fresh.Height, 0);
    EXPECT_EQ(fresh.NRPN, 0);
    EXPECT_FALSE(fresh.Visible);
    EXPECT_EQ(fresh.xIndex, 234);
    EXPECT_EQ(fresh.Group, 101);
    EXPECT_EQ(fresh.Max, 127);

    QlbVirCont shown;
    shown.InitializeMe(7, 1, QStringLiteral("A"), 1, 2, 30, 40, 0, 9, ControlType::Knob, 0, 55);
    shown.xValue = 4;
    // On a record that was already shown, Reserved keeps the NRPN, width and control type, but
    // resets xValue to 0 and hides the record.
    shown.Reserved(8, 0, QStringLiteral("B"), 0, 0);
    EXPECT_EQ(shown.NRPN, 55);
    EXPECT_EQ(shown.Width, 30);
    EXPECT_EQ(shown.CntType, ControlType::Knob);
    EXPECT_EQ(shown.xValue, 0);
    EXPECT_FALSE(shown.Visible);
}

TEST(ParameterRecordTest, ScaleMeRestoresInitialGeometry)
{
    QlbVirCont r;
    r.InitializeMe(1, 1, QStringLiteral("X"), 11, 12, 13, 14, 0, 1, ControlType::Switch, 12, 1);
    r.Left = r.Top = r.Width = r.Height = 0;
    // The integer geometry was zeroed, yet ScaleMe restores the values passed to InitializeMe. So
    // it does not read the integers: it works from the float copies (mLeft and the rest) stored at
    // initialisation.
    r.ScaleMe();
    EXPECT_EQ(r.Left, 11);
    EXPECT_EQ(r.Top, 12);
    EXPECT_EQ(r.Width, 13);
    EXPECT_EQ(r.Height, 14);
}
