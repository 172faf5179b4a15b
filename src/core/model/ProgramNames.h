#pragma once

#include <QByteArray>

// How a name is stored in a program image or a library record: exactly 20 bytes.
namespace ProgramNames {

// The text's UTF-8 bytes up to byte 20, cut before a character that byte 20 would split, then
// blanks (byte 32) up to 20. Bytes that are not UTF-8 are cut at byte 20 as they stand.
QByteArray fitName(const QByteArray &text);

} // namespace ProgramNames
