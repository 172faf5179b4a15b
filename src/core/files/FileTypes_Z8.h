#pragma once

#include "core/files/FileKind.h"
#include "core/files/FileType.h"

#include <QList>

// The eight kinds of Zarezev '08 file. Only two are ever offered: "Zarezev Program Bank" when
// an '08 bank is loaded and "Zarezev Program" when a single '08 program is. The others are
// described all the same. They are made at start-up, before the Ver2 types.
namespace FileTypes_Z8 {

// Makes the eight types, in the order of pAllFileTypes(); a second call changes nothing.
void _Initialize();

const FileType &ApplicationZuzP_p();  // "Zarezev Program"
const FileType &ApplicationZuzP_m();  // "Zarezev Main Settings"
const FileType &ApplicationZuzP_b();  // "Zarezev Program Bank"
const FileType &ApplicationZuzP_l();  // "Zarezev Program Library"
const FileType &ApplicationZuzP_s();  // "Sequence Templates"
const FileType &ApplicationZuzZ08();  // "Zarezev All Banks Data"
const FileType &ApplicationZuzSyx();  // "Raw Sysex Data"
const FileType &ZarezevProgramsP_P(); // "Zarezev Programs"

// All eight, in the order they are made; each entry is the object its accessor returns.
QList<const FileType *> pAllFileTypes();

// The type an '08 open dialog of the kind offers; null for a value outside the enumeration.
const FileType *forDialogNumber(Z8FileKind kind);

} // namespace FileTypes_Z8
