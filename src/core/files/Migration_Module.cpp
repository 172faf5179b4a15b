/*
 * Writes a whole file by handing the path and bytes to ZZZZZ::Save_Settings and returning its
 * result.
 */
#include "core/files/Migration_Module.h"

#include "core/files/ZZZZZ_Files.h"

namespace Migration_Module {

bool Save_File(const QString &path, const QByteArray &bytes)
{
    return ZZZZZ::Save_Settings(path, bytes);
}

} // namespace Migration_Module
