#pragma once

#include "core/files/FileKind.h"
#include "core/model/ProgramLayout.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

// The six kinds of template library (gated sequencer 44, poly sequencer 55, filter 66,
// arpeggiator 77, whole layer 88, effects 99) and the one file format of their libraries and
// template files: the kind's 13-byte header, the templates (1024 bytes each, in list order),
// the kind's 13-byte footer. There is no count: it follows from the distance between the two.
namespace TemplateKinds {

inline constexpr int TemplateSize = ProgramLayout::LayerSize;
inline constexpr int MarkLength = 13;

struct Kind
{
    int code;
    const char *title;       // the template window's title
    const char *libraryFile; // in the application folder
    const char *header;
    const char *footer;
    FileKind fileType;       // Files_Module's file kind of the user's template files
};

// The kind of a code, or null for any other code.
const Kind *find(int code);
// The kind whose template files have that file type, or null.
const Kind *byFileType(FileKind fileType);
// The six kinds in code order.
const std::vector<Kind> &all();

// Header + templates + footer; empty for an unknown kind. The templates are taken whole as
// they are (each is expected to hold 1024 bytes). No template gives header and footer only.
QByteArray Frame(int code, const std::vector<QByteArray> &templates);

// The bytes between the kind's header and footer: the header's first occurrence, the footer's
// last one, which must begin after the header ends (so template bytes that spell the footer
// cannot cut a library short). Nothing when the kind is unknown, the header is missing or no
// footer follows it.
std::optional<QByteArray> Payload(int code, const QByteArray &bytes);
// The same as where the payload lies in the bytes, without copying it.
struct Range
{
    qsizetype from = 0;
    qsizetype length = 0;
};
std::optional<Range> PayloadRange(int code, const QByteArray &bytes);

// The whole 1024-byte templates of a payload in order; a rest shorter than a template is
// dropped.
std::vector<QByteArray> Split(const QByteArray &payload);

} // namespace TemplateKinds
