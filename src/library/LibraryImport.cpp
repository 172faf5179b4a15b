/*
 * Turns the bytes of a chosen or dropped file into library programs by trying several readers in
 * turn: the library's own file reader, a single program image or dump, and a SysEx file of program
 * dumps. Load and Import try them in different orders. Each reader that adds programs calls the
 * owner's callbacks, so the list and the window redraw. A file too short for the caller's limit is
 * told as a wrong library file before any reader runs.
 */
#include "library/LibraryImport.h"

#include "controls/MesQ.h"
#include "core/app/Declaration_Module.h"
#include "core/app/Session.h"
#include "core/app/UserMessage.h"
#include "core/files/File_Manager.h"
#include "core/files/FileType.h"
#include "core/files/SysexClass.h"
#include "core/files/WrongFile.h"
#include "core/files/ZUZ_FileL_Module_Frames.h"
#include "core/files/ZUZ_FileL_Module_Library.h"
#include "core/files/ZZZZZ_Files.h"
#include "core/files/Library_Class.h"
#include "library/NewLibrary_Module.h"
#include "core/midi/MidiCc.h"
#include "core/midi/Ver2Sysex.h"
#include "core/midi/ZUZ_Zip.h"
#include "core/model/ProgramLayout.h"

namespace LibraryImport {

namespace {

constexpr qsizetype Record = ProgramLayout::ImageSize;
constexpr qsizetype EditDumpBytes = Ver2Sysex::EditBufferDumpSize;
constexpr qsizetype ProgramDumpBytes = Ver2Sysex::ProgramDumpSize;
// Load and Import refuse files under ShortestLoad bytes; a drop only needs one Record.
constexpr qsizetype ShortestLoad = 1000;

void call(const std::function<void()> &f)
{
    // An Owner member left empty is skipped, so callers set only the callbacks they need.
    if (f)
        f();
}

QString dialogTitle()
{
    return QStringLiteral("Load ") + NewLibrary_Module::SYNTH_NAME + QStringLiteral(" Programs");
}

// A file too short to hold anything the library takes is told, as every load tells a file
// that is not of its kind; true then.
bool toldTooShort(const QByteArray &data, qsizetype least, const QString &path)
{
    // A file of exactly `least` bytes passes, so 1000 bytes is enough for Load.
    if (data.size() >= least)
        return false;
    WrongFile::show(path, V2_FileTypes::X6_Library().Name());
    return true;
}

// The bytes of the file chosen in the open dialog; nothing when the user cancelled or the file
// could not be read (reported).
std::optional<QByteArray> chooseAndRead(const FileFilter &filter)
{
    return File_Manager::File_Read_As(dialogTitle(), filter, QString(), ZUZ_FileL_Module::LibraryMaxReadBytes);
}

// The library reader; true when it took records. A damaged file is told with the count.
bool loadLibrary(Library_Class &library, const QByteArray &data, const Owner &owner)
{
    Library_Class::LoadResult r;
    // A false return means the data is not a library, and the caller goes on to the next reader
    // without any message.
    if (!library.file_Load(data, &r))
        return false;
    if (r.damaged)
        UserMessage::show(QStringLiteral("The library file is damaged: %1 programs were taken from it.").arg(r.added));
    call(owner.DISPLAY_CATS);
    call(owner.DISPLAY_BANK);
    return true;
}

// A category byte names a shown category, or counts as "- Not Assigned -".
qint64 shownCategory(const QByteArray &image)
{
    // The byte is read as unsigned, so a byte like 200 stays 200 and falls above MaxCategory to 0
    // instead of going negative.
    const int c = static_cast<unsigned char>(image.at(ProgramLayout::CategoryByte));
    return c > ProgramLayout::MaxCategory ? 0 : c;
}

} // namespace

QString noProgramsText()
{
    return QStringLiteral("No VER 2 Programs Data found in this file!");
}

bool Load_LibraryPrg_As(Library_Class &library, const Owner &owner)
{
    const std::optional<QByteArray> read = chooseAndRead(V2_FileTypes::X6_Library().filter());
    if (!read)
        return true;
    const QByteArray &data = *read;
    if (toldTooShort(data, ShortestLoad, session().lastFile.FILEMANFileName))
        return false;
    if (loadLibrary(library, data, owner))
        return true;
    switch (Load_LibraryPrgSysex_File(library, data, owner)) {
    case SysexOutcome::Added:
        return true;
    case SysexOutcome::Cancelled:
        // Cancel in the sort question ends the load without the no-programs message.
        return false;
    case SysexOutcome::Nothing:
        break;
    }
    if (Load_Program_Single_to_Lib(library, data, owner))
        return true;
    UserMessage::show(noProgramsText());
    return false;
}

bool Load_LibraryPrg_Import_As(Library_Class &library, const Owner &owner)
{
    // The four types in one filter, in this order.
    FileFilter filter = V2_FileTypes::V2_ProgramBank() + V2_FileTypes::X6_SingleProgram();
    // The two extra types add their names to the filter's name, and add only the extensions not
    // already listed, compared without letter case.
    for (const FileType *type : {&V2_FileTypes::RawSysex(), &V2_FileTypes::X6_Library()}) {
        filter.name += QStringLiteral(", ") + type->Name();
        for (const QString &extension : type->extensionList())
            if (!filter.extensions.contains(extension, Qt::CaseInsensitive))
                filter.extensions.append(extension);
    }
    const std::optional<QByteArray> data = chooseAndRead(filter);
    if (!data)
        return true;
    if (toldTooShort(*data, ShortestLoad, session().lastFile.FILEMANFileName))
        return false;
    return Import_Data(library, *data, owner);
}

void Drop_File_toLib(Library_Class &library, const QString &path, const Owner &owner)
{
    if (path.isEmpty())
        return;
    bool failed = false;
    const QByteArray data = ZZZZZ::Open_File(path, &failed, ZUZ_FileL_Module::LibraryMaxReadBytes);
    if (failed) {
        UserMessage::show(QStringLiteral("The file \"%1\" could not be read.").arg(path));
        return;
    }
    // The drop's limit is one program image, which is smaller than Load's ShortestLoad, so a lone
    // program file can be dropped; Import_Data's result is not used.
    if (toldTooShort(data, Record, path))
        return;
    Import_Data(library, data, owner);
}

bool Import_Data(Library_Class &library, const QByteArray &data, const Owner &owner)
{
    if (loadLibrary(library, data, owner))
        return true;
    if (Load_Program_Single_to_Lib(library, data, owner))
        return true;
    switch (Load_LibraryPrgSysex_File(library, data, owner)) {
    case SysexOutcome::Added:
        // After SysEx dumps the library side is also redrawn, on top of the ChangeCategory the
        // reader called.
        call(owner.DISPLAY_CATS);
        return true;
    case SysexOutcome::Cancelled:
        return false;
    case SysexOutcome::Nothing:
        break;
    }
    UserMessage::show(noProgramsText());
    return false;
}

bool Load_Program_Single_to_Lib(Library_Class &library, const QByteArray &data, const Owner &owner)
{
    QByteArray image;
    if (data.size() == Record) {
        image = data;
    } else if (data.size() == EditDumpBytes || data.size() == ProgramDumpBytes) {
        // For a dump, the bytes between the SysEx start and end markers are taken, wrapped again
        // in those markers and unpacked; any result that is not one Record-sized image is refused
        // by the check below.
        const QByteArray inner = ZUZ_FileL_Module::GET_DATA_FROM_FILE(QByteArray(1, char(MidiCc::SysexStart)),
                                                                     QByteArray(1, char(MidiCc::SysexEnd)), data);
        image = ZUZ_Zip::UnPackData(char(MidiCc::SysexStart) + inner + char(MidiCc::SysexEnd));
    } else {
        return false;
    }
    if (image.size() != Record)
        return false;
    const qint64 category = shownCategory(image);
    library.AddItem(image, category);
    // The program's category becomes the current one, so the list opens where the program was
    // filed.
    library.Current_Cat = category;
    call(owner.ChangeCategory);
    return true;
}

SysexOutcome Load_LibraryPrgSysex_File(Library_Class &library, const QByteArray &data, const Owner &owner)
{
    SysexClass sysex;
    sysex.Extract(data);
    // No question when nothing could be added.
    if (sysex.programDumps() == 0)
        return SysexOutcome::Nothing;
    const ZZZZZ::Answer answer = ZZZZZ::MOKBox(
        QStringLiteral("Sort bank programs into corresponding library categories?"), true, true, true);
    if (answer == ZZZZZ::Answer::Cancel)
        return SysexOutcome::Cancelled;
    // The current category is taken once, before the loop: with any answer but OK, every program
    // goes to the category that was current when the question was asked.
    const qint64 current = library.Current_Cat;
    qint64 added = 0;
    // The loop runs over every extracted item, and only items giving a Record-sized image are
    // added; when none does, the result is Nothing even though the question was already asked.
    for (qint64 i = 0; i < sysex.Count; ++i) {
        const QByteArray image = sysex.programImage(i);
        if (image.size() != Record)
            continue;
        library.AddItem(image, answer == ZZZZZ::Answer::OK ? shownCategory(image) : current);
        ++added;
    }
    if (added == 0)
        return SysexOutcome::Nothing;
    call(owner.ChangeCategory);
    return SysexOutcome::Added;
}

} // namespace LibraryImport
