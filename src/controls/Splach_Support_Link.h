#pragma once

#include <QString>
#include <QUrl>

#include <functional>

// The product's web pages: where their addresses are set and how they are opened.
namespace Splach_Support {

// The product's web page address, the setting "About/ProductPage" in the preferences file
// "corvanel.ini" of our preferences folder. Empty when not set (the default).
QString ProductPage();
QString ProductPageSettingsFile();
// The on-line help page's address, "About/HelpPage" in the same file; empty when not set (the
// default: no address is made up).
QString HelpPage();

// The address as a web address to open: valid only for an http or https address with a host.
QUrl WebPageUrl(const QString &address);

// Opens the page in the user's default browser (QDesktopServices); tests put their own opener
// in place for their session (an empty function restores the browser).
void OpenWebPage(const QUrl &url);
void setWebPageOpener(std::function<void(const QUrl &)> opener);

} // namespace Splach_Support
