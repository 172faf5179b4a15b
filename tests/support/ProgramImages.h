#pragma once

#include "core/model/ProgramLayout.h"
#include "core/model/V2_program.h"

#include <QByteArray>

// A whole program image for tests: every byte fill, the layer-A name padded or cut to 20
// characters and, when given, the category byte.
inline QByteArray imageNamed(const QByteArray &name, char fill, int category = -1)
{
    QByteArray image(ProgramLayout::ImageSize, fill);
    image.replace(ProgramLayout::NameA, ProgramLayout::NameLength, name.leftJustified(ProgramLayout::NameLength, ' ', true));
    if (category >= 0)
        image[ProgramLayout::CategoryByte] = char(category);
    return image;
}
