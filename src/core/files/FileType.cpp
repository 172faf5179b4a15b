/*
 * Implements file types, the dialog filters made from them, and the table of the program's own
 * types. A FileType keeps its extensions as one ';'-separated text, which extensionList splits.
 * filter() and operator+ turn one or two types into a FileFilter. The filter renders the dialog
 * pattern and appends a missing extension to save paths. The table is a function-local static
 * built on first use, so every accessor and all() point into the same objects.
 */
#include "core/files/FileType.h"

#include <QFileInfo>

QString FileFilter::dialogFilter() const
{
    QStringList patterns;
    for (const QString &ext : extensions)
        patterns.append(QLatin1Char('*') + ext);
    // For example, ".syx" and ".ver2_b" under "VER 2 Banks" give "VER 2 Banks (*.syx *.ver2_b)".
    return name + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

QString FileFilter::withExtension(const QString &path) const
{
    // An empty path, as a cancelled dialog gives, comes back as it was; with no extensions there
    // is nothing to append.
    if (path.isEmpty() || extensions.isEmpty())
        return path;
    // Only the file name is tested, so a dot in a folder name does not count as an extension.
    const QString name = QFileInfo(path).fileName();
    for (const QString &ext : extensions) {
        // The size test means a name that is only the extension, such as ".syx", does not count as
        // having it: it becomes ".syx.syx".
        if (name.size() > ext.size() && name.endsWith(ext, Qt::CaseInsensitive))
            return path;
    }
    // For example, "bank" under ".syx;.ver2_b" becomes "bank.syx", while "bank.SYX" was kept as it
    // was.
    return path + extensions.constFirst();
}

QStringList FileType::extensionList() const
{
    // SkipEmptyParts drops the empty pieces of a doubled or trailing ';'; an empty text gives an
    // empty list.
    return m_extensions.split(QLatin1Char(';'), Qt::SkipEmptyParts);
}

FileFilter FileType::filter() const
{
    return {m_name, extensionList()};
}

FileFilter FileType::Operator_Add(const FileType &other) const
{
    // This type's name and extensions come first, unchanged. Then each extension of the other that
    // is not yet present is added, compared without letter case. VER2Banks + V2_ProgramBank, for
    // example, keeps ".syx" and ".ver2_b" once each, since ".ver2_b" is already there.
    FileFilter joined{m_name + QStringLiteral(", ") + other.m_name, extensionList()};
    for (const QString &ext : other.extensionList()) {
        if (!joined.extensions.contains(ext, Qt::CaseInsensitive))
            joined.extensions.append(ext);
    }
    return joined;
}

namespace V2_FileTypes {

namespace {
struct Table
{
    FileType singleProgram{QStringLiteral("VER 2 Program"), QStringLiteral(".ver2_p")};
    FileType mainSettings{QStringLiteral("VER 2 Main Settings"), QStringLiteral(".ver2_m")};
    FileType programBank{QStringLiteral("VER 2 Program Bank"), QStringLiteral(".ver2_b")};
    FileType library{QStringLiteral("VER 2 Program Library"), QStringLiteral(".ver2_l")};
    FileType rawSysex{QStringLiteral("Raw Sysex Data"), QStringLiteral(".syx"), QStringLiteral("PE01")};
    FileType allData{QStringLiteral("VER 2 All Banks Data"), QStringLiteral(".ver_2")};
    FileType seqPoly{QStringLiteral("VER 2 Poly Sequencer Templates"), QStringLiteral(".ver2_sqp")};
    FileType filter{QStringLiteral("VER 2 Filter Templates"), QStringLiteral(".ver2_ft")};
    FileType arp{QStringLiteral("VER 2 Arp Templates"), QStringLiteral(".ver2_arp")};
    FileType layer{QStringLiteral("VER 2 Layer Templates"), QStringLiteral(".ver2_lr")};
    FileType seqGated{QStringLiteral("VER 2 Gated Sequencer Templates"), QStringLiteral(".ver2_sqg")};
    FileType fx{QStringLiteral("VER 2 FX Templates"), QStringLiteral(".ver2_fx")};
    FileType banksCollection{QStringLiteral("VER 2 Banks Collection"), QStringLiteral(".ver2_banks")};
    FileType banks{QStringLiteral("VER 2 Banks"), QStringLiteral(".syx;.ver2_b")};
};

const Table &table()
{
    // C++ builds a function-local static once, on the first call, even when calls race; the
    // returned references stay valid until the program ends.
    static const Table t;
    return t;
}
} // namespace

const FileType &X6_SingleProgram() { return table().singleProgram; }
const FileType &X6_MainSettings() { return table().mainSettings; }
const FileType &V2_ProgramBank() { return table().programBank; }
const FileType &X6_Library() { return table().library; }
const FileType &RawSysex() { return table().rawSysex; }
const FileType &X6_AllData() { return table().allData; }
const FileType &X6_SequencerTemplatesPoly() { return table().seqPoly; }
const FileType &X6_FilterTemplates() { return table().filter; }
const FileType &X6_ArpTemplates() { return table().arp; }
const FileType &X6_LayerTemplates() { return table().layer; }
const FileType &X6_SequencerTemplatesGated() { return table().seqGated; }
const FileType &X6_FXTemplates() { return table().fx; }
const FileType &VER2BanksCollection() { return table().banksCollection; }
const FileType &VER2Banks() { return table().banks; }

QList<const FileType *> all()
{
    const Table &t = table();
    // The list follows the members' declaration order in Table, which is also the order they are
    // built.
    return {&t.singleProgram, &t.mainSettings, &t.programBank, &t.library, &t.rawSysex,
            &t.allData, &t.seqPoly, &t.filter, &t.arp, &t.layer, &t.seqGated, &t.fx,
            &t.banksCollection, &t.banks};
}

} // namespace V2_FileTypes
