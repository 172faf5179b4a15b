#pragma once

#include "core/model/Layer.h"

#include <array>
#include <cstddef>

// One value of T for each layer, indexed by Layer: per-layer state held together instead of in
// an A and a B member.
template<class T>
class PerLayer
{
public:
    T &operator[](Layer layer) { return m_values[std::size_t(layerNumber(layer))]; }
    const T &operator[](Layer layer) const { return m_values[std::size_t(layerNumber(layer))]; }

private:
    std::array<T, 2> m_values{};
};
