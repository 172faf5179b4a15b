#pragma once

#include <array>
#include <cstdint>
#include <optional>

// One of the two layers of a Ver2 program. Code passes a Layer; a layer becomes a number only
// where the number itself travels: a byte offset in the program image, a field of an NRPN or
// SysEx message, a byte of a file, the row of a two-item list. Those places convert with
// layerNumber() and layerFromNumber() and nowhere else.
enum class Layer { A, B };

// Both layers, A first, for code that does the same to each.
inline constexpr std::array<Layer, 2> BothLayers{Layer::A, Layer::B};

// 0 for A, 1 for B: the layer's number on the instrument, in files and in two-item lists.
constexpr int layerNumber(Layer layer)
{
    return layer == Layer::B ? 1 : 0;
}

// The layer a number names: 0 A, 1 B. Any other number names no layer; numbers from received
// MIDI, files and other outside input go through here and are dropped when it gives nothing.
constexpr std::optional<Layer> layerFromNumber(std::int64_t number)
{
    if (number == 0)
        return Layer::A;
    if (number == 1)
        return Layer::B;
    return std::nullopt;
}

// B for a set flag ("layer B is the one edited"), A for a clear one.
constexpr Layer layerWhereB(bool isB)
{
    return isB ? Layer::B : Layer::A;
}

constexpr Layer otherLayer(Layer layer)
{
    return layer == Layer::A ? Layer::B : Layer::A;
}
