/*
 * Holds the eight Zarezev '08 file types in a function-local static table built on first use, and
 * maps the importer's dialog kinds to them. _Initialize only forces that first build. A later call
 * to it, or to any accessor, returns the same objects.
 */
#include "core/files/FileTypes_Z8.h"

namespace FileTypes_Z8 {

namespace {

struct Table
{
    FileType p_p{QStringLiteral("Zarezev Program"), QStringLiteral(".p_p;.syx")};
    FileType p_m{QStringLiteral("Zarezev Main Settings"), QStringLiteral(".p_m")};
    FileType p_b{QStringLiteral("Zarezev Program Bank"), QStringLiteral(".p_b;.syx")};
    FileType p_l{QStringLiteral("Zarezev Program Library"), QStringLiteral(".p_l"), QStringLiteral("PE00")};
    FileType p_s{QStringLiteral("Sequence Templates"), QStringLiteral(".p_s"), QStringLiteral("PE01")};
    FileType z08{QStringLiteral("Zarezev All Banks Data"), QStringLiteral(".z08"), QStringLiteral("PE01")};
    FileType syx{QStringLiteral("Raw Sysex Data"), QStringLiteral(".syx"), QStringLiteral("PE01")};
    // Its extensions overlap the others': ".syx" appears in four of the eight entries.
    FileType programs{QStringLiteral("Zarezev Programs"), QStringLiteral(".p_l;.p_b;.p_p;.syx")};
};

const Table &table()
{
    static const Table t;
    return t;
}

} // namespace

// The cast discards the returned reference; calling table() is what builds the types at the chosen
// moment.
void _Initialize() { static_cast<void>(table()); }

const FileType &ApplicationZuzP_p() { return table().p_p; }
const FileType &ApplicationZuzP_m() { return table().p_m; }
const FileType &ApplicationZuzP_b() { return table().p_b; }
const FileType &ApplicationZuzP_l() { return table().p_l; }
const FileType &ApplicationZuzP_s() { return table().p_s; }
const FileType &ApplicationZuzZ08() { return table().z08; }
const FileType &ApplicationZuzSyx() { return table().syx; }
const FileType &ZarezevProgramsP_P() { return table().programs; }

QList<const FileType *> pAllFileTypes()
{
    const Table &t = table();
    return {&t.p_p, &t.p_m, &t.p_b, &t.p_l, &t.p_s, &t.z08, &t.syx, &t.programs};
}

const FileType *forDialogNumber(Z8FileKind kind)
{
    const Table &t = table();
    // Every enumerator of Z8FileKind has a case here. Only an integer cast to the enum outside
    // those values falls through to the nullptr below.
    switch (kind) {
    case Z8FileKind::Bank: return &t.p_b;
    case Z8FileKind::Library: return &t.p_l;
    // Programs maps to the combined type, which accepts ".p_l", ".p_b", ".p_p" and ".syx" in one
    // filter.
    case Z8FileKind::Programs: return &t.programs;
    case Z8FileKind::Single: return &t.p_p;
    case Z8FileKind::AllBanks: return &t.z08;
    case Z8FileKind::SequenceTemplates: return &t.p_s;
    case Z8FileKind::RawSysex: return &t.syx;
    }
    return nullptr;
}

} // namespace FileTypes_Z8
