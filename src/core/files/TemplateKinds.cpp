/*
 * Holds the table of template kinds and builds and takes apart their files: Frame wraps templates
 * in a kind's header and footer, PayloadRange and Payload find the bytes between them, and Split
 * cuts those into templates. find and byFileType search the table that all() builds.
 */
#include "core/files/TemplateKinds.h"

namespace TemplateKinds {

const std::vector<Kind> &all()
{
    // Built on the first call and kept for the run, so the pointers that find and byFileType
    // return stay valid.
    static const std::vector<Kind> kinds = {
        {44, "Gated Sequencer Templates", "v2seqgatelib.ini", "VER2SeqGTmpl>", "<VER2SeqGTmpl", FileKind::GatedSequencerTemplates},
        {55, "Poly Sequencer Templates", "v2seqpolylib.ini", "VER2SeqPTmpl>", "<VER2SeqPTmpl", FileKind::PolySequencerTemplates},
        {66, "Filter Templates", "zv2fltlib.ini", "VER2FltTempl>", "<VER2FltTempl", FileKind::FilterTemplates},
        {77, "Arp Templates", "zv2arplib.ini", "VER2ArpTempl>", "<VER2ArpTempl", FileKind::ArpTemplates},
        {88, "Ver2 Layer Templates", "v2laylib.ini", "VER2LayTempl>", "<VER2LayTempl", FileKind::LayerTemplates},
        {99, "FX Templates", "zv2fxlib.ini", "VER2FX_Templ>", "<VER2FX_Templ", FileKind::EffectTemplates},
    };
    return kinds;
}

const Kind *find(int code)
{
    for (const Kind &k : all())
        if (k.code == code)
            return &k;
    return nullptr;
}

const Kind *byFileType(FileKind fileType)
{
    for (const Kind &k : all())
        if (k.fileType == fileType)
            return &k;
    return nullptr;
}

QByteArray Frame(int code, const std::vector<QByteArray> &templates)
{
    const Kind *k = find(code);
    if (!k)
        return {};
    QByteArray out;
    // Two 13-byte marks plus 1024 bytes per template; a template of another size only makes the
    // reserve inexact.
    out.reserve(2 * MarkLength + qsizetype(templates.size()) * TemplateSize);
    out += k->header;
    for (const QByteArray &t : templates)
        out += t;
    out += k->footer;
    return out;
}

std::optional<Range> PayloadRange(int code, const QByteArray &bytes)
{
    const Kind *k = find(code);
    if (!k)
        return std::nullopt;
    const qsizetype start = bytes.indexOf(k->header);
    if (start < 0)
        return std::nullopt;
    const qsizetype from = start + MarkLength;
    // A footer found only before from gives nothing. Example: header at 0 and footer at 13 give
    // from 13, end 13, and an empty payload of length 0.
    const qsizetype end = bytes.lastIndexOf(k->footer);
    if (end < from)
        return std::nullopt;
    return Range{from, end - from};
}

std::optional<QByteArray> Payload(int code, const QByteArray &bytes)
{
    const std::optional<Range> r = PayloadRange(code, bytes);
    if (!r)
        return std::nullopt;
    return bytes.mid(r->from, r->length);
}

std::vector<QByteArray> Split(const QByteArray &payload)
{
    std::vector<QByteArray> out;
    // Example: 2500 bytes give n = 2 templates; the last 452 bytes are dropped.
    const qsizetype n = payload.size() / TemplateSize;
    out.reserve(size_t(n));
    for (qsizetype i = 0; i < n; ++i)
        out.push_back(payload.mid(i * TemplateSize, TemplateSize));
    return out;
}

} // namespace TemplateKinds
