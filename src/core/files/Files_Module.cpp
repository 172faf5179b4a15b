/*
 * Drives the open and save dialogs of each FileKind through a fixed table of nine kinds, each
 * naming its FileType and, for the kinds that keep their own, a loader and a producer. The
 * template kinds take their handlers from session().kindHandlers, which setKindHandlers fills.
 * F_LOAD calls SetFileDial, which shows the dialog through ShowMeOpen and reads the file with
 * Load_File, then hands the bytes to the kind's loader or, for raw SysEx, to the chosen target.
 * F_SAVE asks the producer for bytes first and only then calls SetFileDial to write them.
 * SetFileDial sets DefExt before ShowMeOpen reads it.
 */
#include "core/files/Files_Module.h"

#include "core/app/Additions_Module.h"
#include "core/app/Session.h"
#include "core/app/UserMessage.h"
#include "core/files/FileDialogs.h"
#include "core/files/FileServices.h"
#include "core/files/Migration_Module.h"
#include "core/files/WrongFile.h"
#include "core/files/ZUZ_FileL_Module_Banks.h"
#include "core/files/ZUZ_FileL_Module_Sysex.h"

#include "core/files/ZZZZZ_Files.h"

#include <QDir>
#include <QFileInfo>

#include <array>

namespace Files_Module {

namespace {

// Loaded files shorter than this many bytes are reported as not of the kind and never reach a
// loader.
constexpr qsizetype ShortestLoad = 10;

// A kind's file type, and the handlers of the kinds that keep their own (all banks, raw SysEx);
// the template kinds' handlers are those their windows installed (KindHandlers).
struct Kind
{
    FileKind kind;
    // Points at a shared FileType; every table entry sets it.
    const FileType *type = nullptr;
    // Set only for AllBanks; the template kinds' loaders live in the session instead.
    std::function<bool(const QByteArray &)> loader;
    // Set only for AllBanks and RawSysex.
    std::function<QByteArray()> producer;
};

const std::array<Kind, 9> &kinds()
{
    // Built on first call and shared afterwards.
    static const std::array<Kind, 9> table = {{
        {FileKind::MainSettings, &V2_FileTypes::X6_MainSettings(), {}, {}},
        {FileKind::AllBanks, &V2_FileTypes::X6_AllData(), ZUZ_FileL_Module::Load_Synth_All,
         ZUZ_FileL_Module::Save_Synth_All_Banks},
        {FileKind::PolySequencerTemplates, &V2_FileTypes::X6_SequencerTemplatesPoly(), {}, {}},
        {FileKind::RawSysex, &V2_FileTypes::RawSysex(), {}, ZUZ_FileL_Module::SaveAllBanksasSysexFile},
        {FileKind::ArpTemplates, &V2_FileTypes::X6_ArpTemplates(), {}, {}},
        {FileKind::FilterTemplates, &V2_FileTypes::X6_FilterTemplates(), {}, {}},
        {FileKind::LayerTemplates, &V2_FileTypes::X6_LayerTemplates(), {}, {}},
        {FileKind::GatedSequencerTemplates, &V2_FileTypes::X6_SequencerTemplatesGated(), {}, {}},
        {FileKind::EffectTemplates, &V2_FileTypes::X6_FXTemplates(), {}, {}},
    }};
    return table;
}

// The kind's entry; null for a value outside the enumeration.
const Kind *find(FileKind kind)
{
    for (const Kind &k : kinds())
        if (k.kind == kind)
            return &k;
    return nullptr;
}

// The main settings, all banks and raw SysEx keep their own handlers.
bool keepsOwnHandlers(FileKind kind)
{
    // For these three kinds the table's own entries are used even when empty. MainSettings has
    // neither a loader nor a producer there, so hasKindHandlers is false for it and F_SAVE does
    // nothing for it.
    return kind == FileKind::MainSettings || kind == FileKind::AllBanks || kind == FileKind::RawSysex;
}

// The handlers of the kind of an entry: its own, or those its window installed (none yet: empty).
KindHandlers::Handlers handlersOf(const Kind &k)
{
    if (keepsOwnHandlers(k.kind))
        return {k.loader, k.producer};
    // A template kind whose window has not installed handlers yet gets an empty pair.
    const std::map<FileKind, KindHandlers::Handlers> &installed = session().kindHandlers.byKind;
    const auto it = installed.find(k.kind);
    return it == installed.end() ? KindHandlers::Handlers{} : it->second;
}

} // namespace

void setKindHandlers(FileKind kind, std::function<bool(const QByteArray &)> loader, std::function<QByteArray()> producer)
{
    // Kinds outside the table and the three that keep their own handlers are ignored. A second
    // call for a kind replaces the first pair.
    if (!find(kind) || keepsOwnHandlers(kind))
        return;
    session().kindHandlers.byKind[kind] = {std::move(loader), std::move(producer)};
}

bool hasKindHandlers(FileKind kind)
{
    const Kind *k = find(kind);
    if (!k)
        return false;
    const KindHandlers::Handlers handlers = handlersOf(*k);
    // Both must be set: a kind with only a loader counts as having no handlers.
    return handlers.loader && handlers.producer;
}

std::optional<QByteArray> F_LOAD(FileKind kind, SysexTarget target)
{
    const std::optional<FileDialResult> read = SetFileDial(kind, DialogMode::Load, QString());
    // Refreshed on every call, so it never holds an earlier file's bytes. It gets the bytes read,
    // or a non-null empty array after a cancel.
    session().lastFile.FILEMANData = read ? read->bytes : QByteArray("");
    if (!read)
        return std::nullopt;
    const QByteArray &bytes = read->bytes;
    // A file that could not be read has been reported; the OS update window checks its own.
    if (bytes.isNull() || (kind == FileKind::RawSysex && target == SysexTarget::Nobody))
        return bytes;
    const Kind *k = find(kind);
    const KindHandlers::Handlers handlers = k ? handlersOf(*k) : KindHandlers::Handlers{};
    // A kind without a loader gets its bytes back unchecked. This covers MainSettings and template
    // kinds whose windows have not installed one.
    if (kind != FileKind::RawSysex && !handlers.loader)
        return bytes;
    // An empty or too short file is no file of the kind.
    if (bytes.size() < ShortestLoad) {
        // k is non-null here, because a kind outside the table would already have made SetFileDial
        // return nothing.
        WrongFile::show(read->path, k->type->Name());
        return bytes;
    }
    // Raw SysEx goes to the banks or to the library; the bytes are returned either way.
    if (kind == FileKind::RawSysex) {
        if (target == SysexTarget::Banks)
            ZUZ_FileL_Module::LoadSysexFileToBanks(bytes);
        else if (target == SysexTarget::Library)
            FileServices::importToLibrary(bytes);
        return bytes;
    }
    // A false from the loader means the bytes are no file of its kind. The bytes are still
    // returned.
    if (!handlers.loader(bytes))
        WrongFile::show(read->path, k->type->Name());
    return bytes;
}

std::optional<QString> F_SAVE(FileKind kind, const QString &suggestedName)
{
    // Cleared before anything else, so a save that stops early leaves no stale path.
    session().lastFile.FILEMANFileName.clear();
    const Kind *k = find(kind);
    const KindHandlers::Handlers handlers = k ? handlersOf(*k) : KindHandlers::Handlers{};
    if (!handlers.producer)
        return std::nullopt;
    // The producer runs before the dialog, so a kind with nothing to save never shows one.
    const QByteArray bytes = handlers.producer();
    if (bytes.isEmpty())
        return std::nullopt;
    // A failed write has been reported by the dialog step.
    const std::optional<FileDialResult> written = SetFileDial(kind, DialogMode::Save, suggestedName, bytes);
    if (!written)
        return std::nullopt;
    return written->path;
}

std::optional<FileDialResult> SetFileDial(FileKind kind, DialogMode mode, const QString &suggestedName,
                                          const QByteArray &bytes)
{
    const Kind *k = find(kind);
    if (!k)
        return std::nullopt;
    const FileType &type = *k->type;
    // Must be set before ShowMeOpen, which appends it to save paths. value(0) gives an empty
    // string for a type with no extensions, and then nothing is appended.
    session().lastFile.DefExt = type.extensionList().value(0);
    if (mode == DialogMode::Load) {
        const std::optional<QString> path =
            ShowMeOpen(DialogMode::Load, QStringLiteral("Load ") + type.Name(), type, suggestedName);
        if (!path)
            return std::nullopt;
        // The read result is passed on as is; it is null when the read failed, which F_LOAD
        // checks.
        return FileDialResult{*path, Load_File(*path)};
    }
    if (mode == DialogMode::Save) {
        const std::optional<QString> path =
            ShowMeOpen(DialogMode::Save, QStringLiteral("Save ") + type.Name() + QStringLiteral(" As"), type, suggestedName);
        if (!path)
            return std::nullopt;
        if (Migration_Module::Save_File(*path, bytes))
            return FileDialResult{*path, bytes};
        UserMessage::show(QStringLiteral("The file \"%1\" could not be saved.").arg(*path));
        return std::nullopt;
    }
    // A mode other than Load or Save shows no dialog.
    return std::nullopt;
}

std::optional<QString> ShowMeOpen(DialogMode mode, const QString &title, const FileType &type,
                                  const QString &suggestedName)
{
    if (mode != DialogMode::Load && mode != DialogMode::Save)
        return std::nullopt;
    // Cleared before the dialog, so a cancel leaves the field empty.
    session().lastFile.FILEMANFileName.clear();
    QString path = mode == DialogMode::Save
                       ? FileDialogs::current().saveFile(title, type, Additions_Module::checkFileName(suggestedName))
                       : FileDialogs::current().openFile(title, type, suggestedName);
    if (path.isEmpty())
        return std::nullopt;
    // Only a tail as long as DefExt is compared with the known extensions. With a four-character
    // DefExt, a path ending "name" matches none and gets DefExt appended; a path already ending in
    // a known four-character extension is kept.
    if (mode == DialogMode::Save && !CheckExtensions(path.right(session().lastFile.DefExt.size())))
        path += session().lastFile.DefExt;
    session().lastFile.FILEMANFileName = path;
    return path;
}

QByteArray Load_File(const QString &path)
{
    // A missing file is not an error: it reads as a non-null empty array and no message is shown.
    if (!QFileInfo::exists(path))
        return QByteArray("");
    bool failed = false;
    const QByteArray bytes = ZZZZZ::Open_File(path, &failed);
    if (failed) {
        UserMessage::show(QStringLiteral("The file \"%1\" could not be read.").arg(QDir::toNativeSeparators(path)));
        return {};
    }
    // A null read of an existing file becomes a non-null empty array, so null only ever marks a
    // failure.
    return bytes.isNull() ? QByteArray("") : bytes;
}

bool CheckExtensions(const QString &text)
{
    // Every registered type's extensions are searched, not only the current kind's.
    for (const FileType *type : V2_FileTypes::all()) {
        for (const QString &ext : type->extensionList()) {
            if (text.compare(ext, Qt::CaseInsensitive) == 0)
                return true;
        }
    }
    return false;
}

} // namespace Files_Module
