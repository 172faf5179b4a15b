/*
 * Gives the build's version text, CORVANEL_VERSION, as a QString.
 */
#include "controls/App_Version.h"

namespace App {

QString ShortVersion()
{
    return QStringLiteral(CORVANEL_VERSION);
}

} // namespace App
