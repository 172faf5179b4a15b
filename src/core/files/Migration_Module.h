#pragma once

#include <QByteArray>
#include <QString>

namespace Migration_Module {

// The writer of the save commands and the library: the same atomic whole-file write as
// ZZZZZ::Save_Settings. False on failure; the caller reports it.
[[nodiscard]] bool Save_File(const QString &path, const QByteArray &bytes);

} // namespace Migration_Module
