// The layer type and its only conversions to and from numbers.
#include "core/model/Layer.h"
#include "core/model/Ver_2_Module_Switches.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

namespace {

TEST(LayerNumbers, EachLayerHasItsNumberAndBack)
{
    EXPECT_EQ(layerNumber(Layer::A), 0);
    EXPECT_EQ(layerNumber(Layer::B), 1);
    for (Layer layer : BothLayers)
        EXPECT_EQ(layerFromNumber(layerNumber(layer)), layer);
    EXPECT_EQ(BothLayers[0], Layer::A);
    EXPECT_EQ(BothLayers[1], Layer::B);
}

// Numbers from outside (received MIDI, files) other than 0 and 1 name no layer. Before the type,
// -1 read as layer A in some functions and as layer B in others.
TEST(LayerNumbers, OtherNumbersNameNoLayer)
{
    for (std::int64_t number : {std::int64_t(2), std::int64_t(-1), std::int64_t(-4), std::int64_t(5), std::int64_t(7),
                                std::int64_t(127), std::int64_t(511), std::int64_t(1) << 40}) {
        SCOPED_TRACE(number);
        EXPECT_EQ(layerFromNumber(number), std::nullopt);
    }
}

TEST(LayerNumbers, FlagAndOtherLayer)
{
    EXPECT_EQ(layerWhereB(true), Layer::B);
    EXPECT_EQ(layerWhereB(false), Layer::A);
    EXPECT_EQ(otherLayer(Layer::A), Layer::B);
    EXPECT_EQ(otherLayer(Layer::B), Layer::A);
    static_assert(layerNumber(otherLayer(Layer::A)) == 1);
}

TEST(LayerNumbers, Names)
{
    EXPECT_EQ(Ver_2_Module::LayerName(Layer::A), "Layer A");
    EXPECT_EQ(Ver_2_Module::LayerName(Layer::B), "Layer B");
}

} // namespace
