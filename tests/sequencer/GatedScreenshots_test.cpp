// Pictures of the gated sequencer window for review: screenshots/gated-sequencer-a.png and -b.png,
// with steps of every kind (values, RST, OFF) and one selected range.
#include "SequencerFixture.h"

#include "app/Screenshots.h"
#include "sequencer/RunGTClass.h"

using GatedScreenshots = SequencerFixture;

TEST_F(GatedScreenshots, BothLayers)
{
    for (int i = 0; i < 64; ++i) {
        edit().setByteAt(140 + i, (i * 37) % 126);
        edit().setByteAt(1164 + i, 125 - (i * 8) % 126);
    }
    edit().setByteAt(141, 126);
    edit().setByteAt(142, 127);
    edit().setByteAt(1180, 126);
    edit().setByteAt(130, 120);
    edit().setByteAt(131, 6);
    edit().setByteAt(1154, 90);
    edit().setByteAt(1162, 4);
    edit().setByteAt(112, 53);
    for (Layer layer : BothLayers) {
        SeqGATE *w = open(layer);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        if (layer == Layer::B)
            w->SeqGE()->SeqC(2)->SelectSliders(4, 9, true);
        ASSERT_TRUE(saveScreenshot(*w, layer == Layer::A ? QStringLiteral("gated-sequencer-a") : QStringLiteral("gated-sequencer-b")));
        // The window's own background shows nowhere: the panel covers it.
        const QImage picture = w->grab().toImage();
        EXPECT_EQ(picture.size(), QSize(920, 700 + w->menuBarHeight()));
        EXPECT_NE(picture.pixel(5, w->menuBarHeight() + 5) & 0xFFFFFF, SeqGATE::Background);
    }
}
