#pragma once

#include <QString>

// What a user load tells when the chosen file is empty or not of the kind it loads: the file's
// name and the kind, in one message. The load then changes nothing.
namespace WrongFile {

// "The file "<path>" is not a <kind> file. Nothing was loaded." (the path in the system's form).
QString text(const QString &path, const QString &kind);
// Shows that text to the user; nothing for a file that is not there (gone since it was chosen),
// which a load takes as no file at all.
void show(const QString &path, const QString &kind);

} // namespace WrongFile
