#include "core/model/ProgramNames.h"

#include "core/model/ProgramLayout.h"

#include <QtGlobal>

namespace ProgramNames {

QByteArray fitName(const QByteArray &text)
{
    constexpr int Length = ProgramLayout::NameLength;
    qsizetype cut = qMin(text.size(), qsizetype(Length));
    // A continuation byte at the cut belongs to a character that began before it: when that
    // character's lead byte says it runs past the cut, the whole character is left out.
    const auto continuation = [&](qsizetype i) { return (static_cast<unsigned char>(text.at(i)) & 0xC0) == 0x80; };
    if (text.size() > Length && continuation(Length)) {
        qsizetype lead = Length - 1;
        while (lead > Length - 4 && lead > 0 && continuation(lead))
            --lead;
        const auto first = static_cast<unsigned char>(text.at(lead));
        const int bytes = first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC0 ? 2 : 1;
        if (bytes > 1 && lead + bytes > Length)
            cut = lead;
    }
    return text.left(cut) + QByteArray(Length - cut, ' ');
}

} // namespace ProgramNames
