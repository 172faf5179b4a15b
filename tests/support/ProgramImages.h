#pragma once

#include "core/files/ZUZ_FileL_Module_Frames.h"
#include "core/model/ProgramLayout.h"
#include "core/model/V2_program.h"

#include <QByteArray>
#include <QFile>
#include <QString>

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

// An image whose bytes count up in steps of 11, as data bytes (0-127) a dump carries; the last
// two bytes, which a dump does not carry whole, are 0.
inline QByteArray steppedImage()
{
    QByteArray image(ProgramLayout::ImageSize, 0);
    for (int i = 0; i < ProgramLayout::ImageSize - 2; ++i)
        image[i] = char((i * 11 + 3) & 0x7F);
    return image;
}

// A slot of a saved banks file (ver2_user.dat) as it holds it; empty when the file cannot be read
// or is no whole banks file.
inline QByteArray savedSlot(const QString &path, int bank, int program)
{
    QFile banks(path);
    if (!banks.open(QIODevice::ReadOnly))
        return {};
    const QByteArray frame = banks.readAll();
    if (frame.size() != ZUZ_FileL_Module::AllBanksFrameBytes)
        return {};
    const qsizetype at = ZUZ_FileL_Module::MarkerBytes + (bank * ProgramLayout::ProgramsPerBank + program) * ProgramLayout::ImageSize;
    return frame.mid(at, ProgramLayout::ImageSize);
}
