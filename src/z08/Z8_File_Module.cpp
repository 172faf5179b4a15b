/*
 * Loads '08 bank and single-program files into Z8_Module's bank. In Z8_LOAD the dialog picks a
 * path and Z8_Load_File reads it. Length gates are then checked, and the kind's loader parses the
 * bytes through Z8_FileContents, copies them into bank slots and redraws the '08 list. A rejected
 * file, a too-short one included, ends in the WrongFile notice. An unreadable file gets its own
 * message in Z8_Load_File instead.
 */
#include "z08/Z8_File_Module.h"

#include "core/app/UserMessage.h"
#include "core/files/FileDialogs.h"
#include "core/files/FileTypes_Z8.h"
#include "core/files/WrongFile.h"
#include "core/files/ZZZZZ_Files.h"
#include "z08/Z8_FileContents.h"
#include "z08/Z8_MIDI_MOdule.h"
#include "z08/Z8_Module.h"
#include "z08/Z8_program.h"

#include <QDir>

namespace Z8_File_Module {

namespace {

// Shorter files reach no loader.
constexpr qsizetype ShortestLoad = 10;

} // namespace

void Z8_Load_Bank() { Z8_LOAD(Z8FileKind::Bank); }
void Z8_Load_Single() { Z8_LOAD(Z8FileKind::Single); }

void Z8_LOAD(Z8FileKind kind)
{
    // Other kinds still open their dialog and read the chosen file, but the bytes are dropped and
    // no notice is shown.
    if (kind != Z8FileKind::Bank && kind != Z8FileKind::Single) {
        (void)Z8_SetFileDial(kind);
        return;
    }
    QString path;
    const std::optional<QByteArray> read = Z8_SetFileDial(kind, &path);
    if (!read)
        return;
    const QByteArray &bytes = *read;
    // Files under ShortestLoad (10) bytes count as wrong without reaching either loader.
    const bool loaded = bytes.size() >= ShortestLoad &&
                        (kind == Z8FileKind::Bank ? Z8_Load_Program_Bank(bytes) : Z8_Filter_Program_Single(bytes));
    if (!loaded)
        WrongFile::show(path, FileTypes_Z8::forDialogNumber(kind)->Name());
}

std::optional<QByteArray> Z8_SetFileDial(Z8FileKind kind, QString *chosenPath)
{
    const FileType *type = FileTypes_Z8::forDialogNumber(kind);
    if (!type)
        return std::nullopt;
    const std::optional<QString> path = Z8_ShowMeOpen(QStringLiteral("Load ") + type->Name(), *type);
    if (!path)
        return std::nullopt;
    if (chosenPath)
        *chosenPath = *path;
    return Z8_Load_File(*path);
}

std::optional<QString> Z8_ShowMeOpen(const QString &title, const FileType &type)
{
    const QString path = FileDialogs::current().openFile(title, type.filter(), QString());
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

std::optional<QByteArray> Z8_Load_File(const QString &path)
{
    // An empty path reads as zero bytes, which the ShortestLoad gate in Z8_LOAD then rejects as a
    // wrong file.
    if (path.isEmpty())
        return QByteArray();
    // Read only a regular file of a sane size (the program's limit for files it loads).
    bool failed = false;
    const QByteArray bytes = ZZZZZ::Open_File(path, &failed);
    if (failed) {
        UserMessage::show(QStringLiteral("The file \"%1\" could not be read.").arg(QDir::toNativeSeparators(path)));
        return std::nullopt;
    }
    return bytes;
}

bool Z8_Load_Program_Bank(const QByteArray &bytes)
{
    const std::optional<Z8_FileContents::BankPrograms> programs = Z8_FileContents::bank(bytes);
    if (!programs)
        return false;
    for (int i = 0; i < Z8_Module::Programs; ++i) {
        // Slots whose message was not a program dump keep their current program; the '08 list is
        // redrawn once, after all copies.
        if (const std::optional<Z8_program> &program = (*programs)[size_t(i)])
            Z8_Module::program(i)->CopyFrom(*program);
    }
    Z8_Module::Z8_Bank_Display_Z8();
    return true;
}

bool Z8_Filter_Program_Single(const QByteArray &bytes)
{
    // The lengths Z8_FileContents::single reads: an image, with or without a leading byte, or
    // an edit-buffer or program dump, with one byte to spare.
    const qsizetype size = bytes.size();
    const bool image = size == Z8_program::ImageSize || size == Z8_program::ImageSize + 1;
    // With dump sizes 444 and 446, this admits 444 to 447 bytes; Z8_FileContents::single still
    // checks the framed message's exact length.
    const bool dump = size >= Z8_MIDI_MOdule::EditDumpBytes && size <= Z8_MIDI_MOdule::ProgramDumpBytes + 1;
    return (image || dump) && Z8_Load_Program_Single_File(bytes);
}

bool Z8_Load_Program_Single_File(const QByteArray &bytes)
{
    const std::optional<Z8_program> loaded = Z8_FileContents::single(bytes);
    if (!loaded)
        return false;
    // The file is parsed before the slot is looked up, so a bad file is reported as wrong even
    // when no slot is chosen.
    Z8_program *slot = Z8_Module::program(Z8_Module::Cur_Z8_Prog());
    if (!slot)
        return true; // a whole program, with no slot chosen to take it
    slot->CopyFrom(*loaded);
    Z8_Module::Z8_Bank_Display_Z8();
    // Selecting after the redraw keeps the loaded slot selected in the refilled list.
    Z8_Module::selectZ8Row(Z8_Module::Cur_Z8_Prog());
    return true;
}

} // namespace Z8_File_Module
