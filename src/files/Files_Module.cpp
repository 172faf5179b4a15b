/*
 * Maps file-kind numbers to a file type with an optional loader and producer, and runs the open
 * and save dialogs for them. F_LOAD goes through SetFileDial mode 1, which gets a path from
 * ShowMeOpen and reads it with Load_File, then hands the bytes to the kind's loader. F_SAVE asks
 * the producer for the bytes first and then goes through mode 2, which writes them. Along the way
 * SetFileDial sets DefExt and ShowMeOpen records the chosen path in FILEMANFileName, shared state
 * that ShowMeOpen itself reads and that others read later.
 */
#include "files/Files_Module.h"

#include "app/core/Additions_Module.h"
#include "app/core/UserMessage.h"
#include "files/FileDialogs.h"
#include "files/FileServices.h"
#include "files/Migration_Module.h"
#include "files/ZUZ_FileL_Module_Banks.h"
#include "files/ZUZ_FileL_Module_Sysex.h"

#include "files/ZZZZZ_Files.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

namespace Files_Module {

namespace {

// F_LOAD returns files shorter than this without passing them to any loader or to the SysEx
// routing.
constexpr qsizetype ShortestLoad = 10;

struct Kind
{
    const FileType *type = nullptr;
    std::function<void(const QByteArray &)> loader;
    std::function<QByteArray()> producer;
};

QHash<int, Kind> &kinds()
{
    // Built once, on the first call. Kinds without built-in handlers start with empty ones and can
    // get them later through setKindHandlers.
    static QHash<int, Kind> table = [] {
        QHash<int, Kind> t;
        t.insert(5, {&V2_FileTypes::X6_MainSettings(), {}, {}});
        t.insert(6, {&V2_FileTypes::X6_AllData(), ZUZ_FileL_Module::Load_Synth_All,
                     ZUZ_FileL_Module::Save_Synth_All_Banks});
        t.insert(12, {&V2_FileTypes::X6_SequencerTemplatesPoly(), {}, {}});
        t.insert(15, {&V2_FileTypes::RawSysex(), {}, ZUZ_FileL_Module::SaveAllBanksasSysexFile});
        t.insert(16, {&V2_FileTypes::X6_ArpTemplates(), {}, {}});
        t.insert(17, {&V2_FileTypes::X6_FilterTemplates(), {}, {}});
        t.insert(18, {&V2_FileTypes::X6_LayerTemplates(), {}, {}});
        t.insert(19, {&V2_FileTypes::X6_SequencerTemplatesGated(), {}, {}});
        t.insert(25, {&V2_FileTypes::X6_FXTemplates(), {}, {}});
        return t;
    }();
    return table;
}

} // namespace

void setKindHandlers(int kind, std::function<void(const QByteArray &)> loader, std::function<QByteArray()> producer)
{
    auto it = kinds().find(kind);
    // Kinds 6 and 15 keep their built-in handlers and kind 5 keeps none. An unknown kind is not
    // added.
    if (it == kinds().end() || kind == 5 || kind == 6 || kind == 15)
        return;
    it->loader = std::move(loader);
    it->producer = std::move(producer);
}

bool hasKindHandlers(int kind)
{
    const auto it = kinds().constFind(kind);
    return it != kinds().cend() && it->loader && it->producer;
}

std::optional<QByteArray> F_LOAD(int kind, int channel)
{
    const std::optional<FileDialResult> read = SetFileDial(kind, 1, QString());
    // Set before the cancel check, so after a cancelled dialog FILEMANData holds an empty array,
    // not the previous file.
    FILEMANData = read ? read->bytes : QByteArray("");
    if (!read)
        return std::nullopt;
    const QByteArray &bytes = read->bytes;
    if (bytes.size() < ShortestLoad)
        return bytes;
    // Kind 15 is routed by channel rather than through the table, whose entry for it has no
    // loader.
    if (kind == 15) {
        if (channel == 98)
            ZUZ_FileL_Module::LoadSysexFileToBanks(bytes);
        else if (channel == 99)
            FileServices::importToLibrary(bytes);
        return bytes;
    }
    const Kind &k = kinds().value(kind);
    if (k.loader)
        k.loader(bytes);
    return bytes;
}

std::optional<QString> F_SAVE(int kind, const QString &suggestedName)
{
    // Cleared first, so a save that stops before its dialog does not leave a path from an earlier
    // dialog.
    ZUZ_FileL_Module::FILEMANFileName.clear();
    const auto it = kinds().constFind(kind);
    if (it == kinds().constEnd() || !it->producer)
        return std::nullopt;
    // The producer runs before any dialog, so empty bytes mean no dialog is shown at all.
    const QByteArray bytes = it->producer();
    if (bytes.isEmpty())
        return std::nullopt;
    // A failed write has been reported by the dialog step.
    const std::optional<FileDialResult> written = SetFileDial(kind, 2, suggestedName, bytes);
    if (!written)
        return std::nullopt;
    return written->path;
}

std::optional<FileDialResult> SetFileDial(int kind, int mode, const QString &suggestedName, const QByteArray &bytes)
{
    const auto it = kinds().constFind(kind);
    if (it == kinds().constEnd())
        return std::nullopt;
    const FileType &type = *it->type;
    // Set for every known kind, whatever the mode, so ShowMeOpen can read it.
    DefExt = type.extensionList().value(0);
    if (mode == 1) {
        const std::optional<QString> path = ShowMeOpen(1, QStringLiteral("Load ") + type.Name(), type, suggestedName);
        if (!path)
            return std::nullopt;
        // The result is returned even when Load_File found the file missing or unreadable. Its
        // bytes are then empty or null.
        return FileDialResult{*path, Load_File(*path)};
    }
    if (mode == 2) {
        const std::optional<QString> path =
            ShowMeOpen(2, QStringLiteral("Save ") + type.Name() + QStringLiteral(" As"), type, suggestedName);
        if (!path)
            return std::nullopt;
        if (Migration_Module::Save_File(*path, bytes))
            return FileDialResult{*path, bytes};
        UserMessage::show(QStringLiteral("The file \"%1\" could not be saved.").arg(*path));
        return std::nullopt;
    }
    return std::nullopt;
}

std::optional<QString> ShowMeOpen(int mode, const QString &title, const FileType &type, const QString &suggestedName)
{
    using ZUZ_FileL_Module::FILEMANFileName;
    if (mode != 1 && mode != 2)
        return std::nullopt;
    FILEMANFileName.clear();
    QString path = mode == 2
                       ? FileDialogs::current().saveFile(title, type, Additions_Module::checkFileName(suggestedName))
                       : FileDialogs::current().openFile(title, type, suggestedName);
    if (path.isEmpty())
        return std::nullopt;
    // Only the last DefExt.size() characters are compared with the known extensions. With DefExt
    // ".syx", "a.SYX" is kept and "a" becomes "a.syx". A path ending in an extension of a
    // different length, such as ".ver_2", still gets ".syx" appended.
    if (mode == 2 && !CheckExtensions(path.right(DefExt.size())))
        path += DefExt;
    FILEMANFileName = path;
    return path;
}

QByteArray Load_File(const QString &path)
{
    // A missing file gives an empty but non-null array, while a failed read is reported and gives
    // a null one, so isNull tells the two apart.
    if (!QFileInfo::exists(path))
        return QByteArray("");
    bool failed = false;
    const QByteArray bytes = ZZZZZ::Open_File(path, &failed);
    if (failed) {
        UserMessage::show(QStringLiteral("The file \"%1\" could not be read.").arg(QDir::toNativeSeparators(path)));
        return {};
    }
    return bytes.isNull() ? QByteArray("") : bytes;
}

bool CheckExtensions(const QString &text)
{
    // Scans the extensions of every file type, not only those of the current kind.
    for (const FileType *type : V2_FileTypes::all()) {
        for (const QString &ext : type->extensionList()) {
            if (text.compare(ext, Qt::CaseInsensitive) == 0)
                return true;
        }
    }
    return false;
}

} // namespace Files_Module
