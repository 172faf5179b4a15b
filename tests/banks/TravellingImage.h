#pragma once

#include <QByteArray>

// An image as it travels in a dump: its last two bytes do not.
inline QByteArray travelling(QByteArray image)
{
    image[2046] = image[2047] = 0;
    return image;
}
