#pragma once

#include <QByteArray>

// The Ver2's 7-in-8 packing of a 2048-byte program image into 2339 MIDI data bytes.
namespace ZUZ_Zip {

inline constexpr int PackedSize = 2339;

// The packed program data of a 2048-byte image; empty for an image of any other size.
// Image bytes 0-2045 travel whole; of bytes 2046 and 2047 only bit 7 of 2046 travels.
QByteArray PackData(const QByteArray &image);

// The 2048-byte image carried by a whole dump message, picked by its length alone:
// 2344 bytes (edit-buffer dump, data at 4-2342) or 2346 bytes (program dump, data at 6-2344).
// Any other length gives an empty result. Header, command and F7 are not looked at.
QByteArray UnPackData(const QByteArray &message);

} // namespace ZUZ_Zip
