#pragma once

#include "core/model/ProgramLayout.h"

#include <QByteArray>
#include <QList>

// Framed files: a start marker, a payload of fixed-size records, an end marker.
namespace ZUZ_FileL_Module {

// The all-banks frame of the bank data files and ".ver_2" files: four raw banks of 128
// program images each.
inline const QByteArray DataStart = QByteArrayLiteral("VER2____Data>");
inline const QByteArray DataEnd = QByteArrayLiteral("<VER2____Data");
// The program-list frame of the snapshot file and the program library: N program images.
inline const QByteArray LibrStart = QByteArrayLiteral("VER2____Libr>");
inline const QByteArray LibrEnd = QByteArrayLiteral("<VER2____Libr");

inline constexpr qsizetype MarkerBytes = 13;
inline constexpr qsizetype BankBytes = qsizetype(ProgramLayout::ProgramsPerBank) * ProgramLayout::ImageSize; // 262,144
inline constexpr qsizetype AllBanksBytes = ProgramLayout::UserBanks * BankBytes; // 1,048,576
inline constexpr qsizetype AllBanksFrameBytes = AllBanksBytes + 2 * MarkerBytes; // 1,048,602

// The bytes strictly between the first start delimiter and the first end delimiter that
// begins at offset 14 or later; empty when either is missing or the end does not lie behind
// the start. Serves every delimited file, one-byte delimiters (F0 ... F7) included.
QByteArray GET_DATA_FROM_FILE(const QByteArray &start, const QByteArray &end, const QByteArray &text);

// The payload of an all-banks frame: exactly AllBanksBytes, or empty when the text holds no
// complete frame. The end marker is looked for only at its fixed place behind a start marker,
// so program bytes that happen to spell a marker cannot cut the payload short. Leading and
// trailing bytes around the frame are allowed.
QByteArray AllBanksPayload(const QByteArray &text);
// Where that payload begins in the text, or -1 when the text holds no complete frame.
qsizetype AllBanksPayloadOffset(const QByteArray &text);

// DataStart + payload + DataEnd.
QByteArray AllBanksFrame(const QByteArray &payload);

// The payload of a program-list frame. The end marker is looked for at the record boundaries
// behind the first start marker, the last such boundary first, so a record that happens to
// hold the marker (even at its start) cannot cut the list short; when no boundary holds it,
// the plain delimiter search decides. `whole` (when
// given) is true only when the text is exactly one frame of whole records and nothing else.
QByteArray ProgramListPayload(const QByteArray &text, bool *whole = nullptr);

// Where ProgramListPayload's bytes lie in the text, so a large file's records can be read in
// place: offset -1 when the text holds no frame. The end marker lies at offset + length.
struct ProgramListSpan
{
    qsizetype offset = -1;
    qsizetype length = 0;
    bool whole = false;
};
ProgramListSpan ProgramListPayloadSpan(const QByteArray &text);

// The whole records of a payload, in order; a trailing part shorter than a record is left out.
QList<QByteArray> ProgramListImages(const QByteArray &payload);

// LibrStart + the images one after the other + LibrEnd.
QByteArray ProgramListFrame(const QList<QByteArray> &images);

} // namespace ZUZ_FileL_Module
