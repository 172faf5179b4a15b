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

constexpr qsizetype ShortestLoad = 10;

struct Kind
{
    const FileType *type = nullptr;
    std::function<void(const QByteArray &)> loader;
    std::function<QByteArray()> producer;
};

QHash<int, Kind> &kinds()
{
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

std::optional<QByteArray> F_LOAD(int kind, const QString &name, int channel, int)
{
    if (!SetFileDial(kind, 1, name, QString()))
        return std::nullopt;
    const QByteArray bytes = FILEMANData;
    if (bytes.size() < ShortestLoad)
        return bytes;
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

std::optional<QString> F_SAVE(int kind, const QString &name, int, const QString &, const QString &suggestedName)
{
    ZUZ_FileL_Module::FILEMANFileName.clear();
    const auto it = kinds().constFind(kind);
    if (it == kinds().constEnd() || !it->producer)
        return std::nullopt;
    const QByteArray bytes = it->producer();
    if (bytes.isEmpty())
        return std::nullopt;
    FILEMANData = bytes;
    // A failed write has been reported by the dialog step.
    if (!SetFileDial(kind, 2, name, suggestedName))
        return std::nullopt;
    return ZUZ_FileL_Module::FILEMANFileName;
}

bool SetFileDial(int kind, int mode, const QString &preset, const QString &suggestedName)
{
    const auto it = kinds().constFind(kind);
    if (it == kinds().constEnd())
        return false;
    const FileType &type = *it->type;
    DefExt = type.extensionList().value(0);
    ZUZ_FileL_Module::FILEMANFileName = preset;
    if (mode == 1) {
        ZUZ_FileL_Module::FILEMANDialogTitle = QStringLiteral("Load ") + type.Name();
        FILEMANData = QByteArray("");
        if (!ShowMeOpen(1, type, suggestedName))
            return false;
        FILEMANData = Load_File(ZUZ_FileL_Module::FILEMANFileName);
        return true;
    }
    if (mode == 2) {
        ZUZ_FileL_Module::FILEMANDialogTitle = QStringLiteral("Save ") + type.Name() + QStringLiteral(" As");
        if (!ShowMeOpen(2, type, suggestedName))
            return false;
        const QString &path = ZUZ_FileL_Module::FILEMANFileName;
        if (Migration_Module::Save_File(path, FILEMANData))
            return true;
        UserMessage::show(QStringLiteral("The file \"%1\" could not be saved.").arg(path));
        return false;
    }
    return false;
}

bool ShowMeOpen(int mode, const FileType &type, const QString &suggestedName)
{
    using ZUZ_FileL_Module::FILEMANDialogTitle;
    using ZUZ_FileL_Module::FILEMANFileName;
    if (mode == 2) {
        FILEMANFileName.clear();
        QString path = FileDialogs::current().saveFile(FILEMANDialogTitle, type,
                                                       Additions_Module::checkFileName(suggestedName));
        if (path.isEmpty())
            return false;
        if (!CheckExtensions(path.right(DefExt.size())))
            path += DefExt;
        FILEMANFileName = path;
        return true;
    }
    if (mode == 1) {
        FILEMANFileName.clear();
        const QString path = FileDialogs::current().openFile(FILEMANDialogTitle, type, suggestedName);
        if (path.isEmpty())
            return false;
        FILEMANFileName = path;
        return true;
    }
    return false;
}

QByteArray Load_File(const QString &path)
{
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
    for (const FileType *type : V2_FileTypes::all()) {
        for (const QString &ext : type->extensionList()) {
            if (text.compare(ext, Qt::CaseInsensitive) == 0)
                return true;
        }
    }
    return false;
}

} // namespace Files_Module
