#include "core/app/Additions_Module.h"

#include "core/app/Session.h"
#include <QByteArray>

namespace Additions_Module {

bool &QUITED() { return session().quitting.QUITED; }

QString checkFileName(const QString &text)
{
    QByteArray bytes = text.toUtf8();
    for (char &c : bytes) {
        switch (c) {
        case '/': case '\\': case '|': case '.': case ',': case ':': case ';':
            c = ' ';
            break;
        default:
            break;
        }
    }
    return QString::fromUtf8(bytes).trimmed();
}

} // namespace Additions_Module
