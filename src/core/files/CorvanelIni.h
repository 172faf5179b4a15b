#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <optional>

// "corvanel.ini" in our own preferences folder: a settings file in INI form that the user may
// edit ([About] ProductPage and HelpPage) and the file dialogs add to ([FileDialogs]). Every
// reader and writer of it goes through here. The file is read only when it is a regular file of
// at most MaxBytes (a FIFO there would block every reader, a link to a device fill memory); it
// is never written over when it could not be read, and never written through a link to
// anything but a regular file.
namespace CorvanelIni {

// Far more than the file ever holds.
inline constexpr qint64 MaxBytes = 64 * 1024;

// Its path; empty when the platform gives no preferences folder.
QString path();

// The value under the key ("Group/key"); invalid when the file, or the key, is missing, or the
// file cannot be read.
QVariant value(const QString &key);

// The value under the key as the text the user wrote: QSettings takes a value with an unquoted
// comma in it (a web address with query parameters, say) for a list, which is joined by commas
// again (blanks around a comma are not kept). Empty when there is no such value.
QString text(const QString &key);
QString asText(const QVariant &value);

// Sets the key and writes the file again, atomically. False with the reason in `error` (when
// given) when it could not be read or written; it is then left as it was.
[[nodiscard]] bool setValue(const QString &key, const QVariant &value, QString *error = nullptr);

// What the two do with the file's text: the value under the key in the text, and the text with
// the key set (none when the text could not be taken as a settings file).
QVariant valueIn(const QByteArray &text, const QString &key);
std::optional<QByteArray> withValue(const QByteArray &text, const QString &key, const QVariant &value);

} // namespace CorvanelIni
