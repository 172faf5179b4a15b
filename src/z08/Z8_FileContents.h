#pragma once

#include "z08/Z8_Module.h"
#include "z08/Z8_program.h"

#include <QByteArray>

#include <array>
#include <optional>

// What a Zarezev '08 bank file or single-program file holds, read from its bytes alone: the
// loaders of Z8_File_Module put it into the importer's '08 bank. Nothing here has state.
namespace Z8_FileContents {

// Slot i of the '08 bank takes program i, or stays as it is where that is empty.
using BankPrograms = std::array<std::optional<Z8_program>, Z8_Module::Programs>;

// A bank file is exactly 128 or 256 SysEx messages (ZUZ_FileL_Module::SysexMessages: each from
// an F0 to the first F7 after it, bytes between them passed over; of 256 the first 128 count).
// Message n that is a 446-byte program dump gives program n - 1 (its 400-byte image), any other
// leaves it empty. None for a file of another count.
std::optional<BankPrograms> bank(const QByteArray &bytes);

// A single program's file: a 400-byte image, the same after one leading byte (401 bytes), or
// an edit-buffer dump (444 bytes) or program dump (446 bytes) between the first F0 and the first
// F7 from byte 15 on. The program has a 400-byte image; none for anything else.
std::optional<Z8_program> single(const QByteArray &bytes);

} // namespace Z8_FileContents
