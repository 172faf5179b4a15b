#include "core/model/ProgramDisplayViews.h"

#include "core/app/Session.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using ProgramDisplayViews::layerPanel;
using ProgramDisplayViews::registerLayerPanel;

// A layer panel that shows nothing: only where it is registered counts here.
class Panel final : public ProgramDisplayViews::LayerPanel
{
public:
    ProgramDisplayViews::GroupPanel *ParGroupA(int) override { return nullptr; }
    void SetEnvelopesAUX() override {}
    void SetEnvelopesFLT() override {}
    void SetEnvelopesVCA() override {}
};

// A panel is the layer's until its registration goes; a panel registered since in its place
// stays when the earlier one goes; moved, the registration still stands.
TEST(ProgramDisplayViewsTest, APanelIsTheLayersUntilItsRegistrationGoes)
{
    Panel first;
    Panel second;
    Panel other;
    {
        Registration a = registerLayerPanel(Layer::A, &first);
        Registration b = registerLayerPanel(Layer::B, &other);
        EXPECT_EQ(layerPanel(Layer::A), &first);
        EXPECT_EQ(layerPanel(Layer::B), &other);
        Registration moved = std::move(a);
        a.reset();
        EXPECT_EQ(layerPanel(Layer::A), &first);
        Registration replacing = registerLayerPanel(Layer::A, &second);
        moved.reset();
        EXPECT_EQ(layerPanel(Layer::A), &second);
        EXPECT_EQ(layerPanel(Layer::B), &other);
        replacing.reset();
        EXPECT_EQ(layerPanel(Layer::A), nullptr);
    }
    EXPECT_EQ(layerPanel(Layer::B), nullptr);
}

// A panel of an earlier session (made in an earlier test, or the program's as its session goes
// at quit) is not a later session's, and going while the later one is in use takes nothing
// from it and reaches no freed registry.
TEST(ProgramDisplayViewsTest, APanelOfAnEarlierSessionLeavesALaterOneAlone)
{
    Panel earlier;
    Panel later;
    std::optional<Registration> earlierRegistration;
    {
        SessionScope first;
        earlierRegistration = registerLayerPanel(Layer::A, &earlier);
        EXPECT_EQ(layerPanel(Layer::A), &earlier);
    }
    SessionScope second;
    EXPECT_EQ(layerPanel(Layer::A), nullptr);
    Registration laterRegistration = registerLayerPanel(Layer::A, &later);
    earlierRegistration.reset();
    EXPECT_EQ(layerPanel(Layer::A), &later);
}

} // namespace
