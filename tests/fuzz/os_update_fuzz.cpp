// Feeds arbitrary bytes to the check of a chosen OS update file. A file passed is SysEx
// messages only, from its first byte to its last, none of them a dump of the instrument's
// programs or settings; the input's bytes as the data of one message pass unless they begin
// such a dump.

#include "core/app/Session.h"
#include "core/files/ZUZ_FileL_Module_OsUpdate.h"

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

bool isDumpHead(const QByteArray &body)
{
    if (body.size() < 3 || body[0] != 0x01 || body[1] != 0x2F)
        return false;
    return body[2] == 0x02 || body[2] == 0x03 || body[2] == 0x0F;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Each input meets a fresh running state, as the program does at start.
    SessionScope running;
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));

    if (ZUZ_FileL_Module::isOsUpdateFile(input)) {
        check(static_cast<unsigned char>(input.front()) == 0xF0 && static_cast<unsigned char>(input.back()) == 0xF7);
        bool inside = false;
        for (qsizetype i = 0; i < input.size(); ++i) {
            const auto byte = static_cast<unsigned char>(input[i]);
            if (byte == 0xF0) {
                check(!inside);
                check(!isDumpHead(input.mid(i + 1, 3)));
                inside = true;
            } else if (byte == 0xF7) {
                check(inside);
                inside = false;
            } else {
                check(inside && byte < 0x80);
            }
        }
        check(!inside);
    }

    // The input's low seven bits as the data of one message, then of two.
    QByteArray body = input;
    for (char &c : body)
        c = char(c & 0x7F);
    const QByteArray message = char(0xF0) + body + char(0xF7);
    const bool dump = isDumpHead(body);
    check(ZUZ_FileL_Module::isOsUpdateFile(message) == !dump);
    check(ZUZ_FileL_Module::isOsUpdateFile(message + message) == !dump);
    // A stray byte before, between or after the messages refuses the file.
    const char stray = size > 0 ? char(data[0] == 0xF0 ? 0x00 : data[0]) : char(0x00);
    check(!ZUZ_FileL_Module::isOsUpdateFile(stray + message));
    check(!ZUZ_FileL_Module::isOsUpdateFile(message + stray + message));
    check(!ZUZ_FileL_Module::isOsUpdateFile(message + stray));
    return 0;
}
