// Feeds arbitrary bytes to the reader of the template libraries and template files, for each of
// the six kinds: alone, and framed by the kind's header and footer. The payload found always
// lies inside the bytes, between a header and a footer; a framed input always comes back whole,
// and the templates split from it write back to the same library.

#include "core/app/Session.h"
#include "core/files/TemplateKinds.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

void checkTemplates(int code, const QByteArray &payload)
{
    const std::vector<QByteArray> templates = TemplateKinds::Split(payload);
    check(qsizetype(templates.size()) == payload.size() / TemplateKinds::TemplateSize);
    for (size_t i = 0; i < templates.size(); ++i)
        check(templates[i] == payload.mid(qsizetype(i) * TemplateKinds::TemplateSize, TemplateKinds::TemplateSize));
    // Written back, the whole templates are read again as they were.
    const std::optional<QByteArray> again = TemplateKinds::Payload(code, TemplateKinds::Frame(code, templates));
    check(again && *again == payload.left(qsizetype(templates.size()) * TemplateKinds::TemplateSize));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Each input meets a fresh running state, as the program does at start.
    SessionScope running;
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    check(!TemplateKinds::PayloadRange(0, input));

    for (const TemplateKinds::Kind &kind : TemplateKinds::all()) {
        const QByteArray header(kind.header);
        const QByteArray footer(kind.footer);
        check(header.size() == TemplateKinds::MarkLength && footer.size() == TemplateKinds::MarkLength);

        const std::optional<TemplateKinds::Range> range = TemplateKinds::PayloadRange(kind.code, input);
        if (range) {
            check(range->from >= TemplateKinds::MarkLength && range->length >= 0);
            check(range->from + range->length + TemplateKinds::MarkLength <= input.size());
            check(input.mid(range->from - TemplateKinds::MarkLength, TemplateKinds::MarkLength) == header);
            check(input.mid(range->from + range->length, TemplateKinds::MarkLength) == footer);
            const std::optional<QByteArray> payload = TemplateKinds::Payload(kind.code, input);
            check(payload && *payload == input.mid(range->from, range->length));
            checkTemplates(kind.code, *payload);
        } else {
            check(!TemplateKinds::Payload(kind.code, input));
            check(!input.contains(header) || input.lastIndexOf(footer) < input.indexOf(header) + header.size());
        }

        // Framed by the kind's marks, the input is the payload, whatever marks it holds itself.
        const QByteArray framed = header + input + footer;
        const std::optional<QByteArray> payload = TemplateKinds::Payload(kind.code, framed);
        check(payload && *payload == input);
        checkTemplates(kind.code, input);
    }
    return 0;
}
