#pragma once

#include "model/V2_program.h"

#include <QByteArray>

// A whole program image for tests: every byte fill, the layer-A name padded or cut to 20
// characters and, when given, the category byte.
inline QByteArray imageNamed(const QByteArray &name, char fill, int category = -1)
{
    QByteArray image(V2_program::ImageSize, fill);
    image.replace(V2_program::NameA, V2_program::NameLength, name.leftJustified(V2_program::NameLength, ' ', true));
    if (category >= 0)
        image[V2_program::CategoryByte] = char(category);
    return image;
}
