#pragma once

#include <QString>
#include <QUrl>

#include <functional>

class IntroCon;

// The way in to the intro and About panel of the main window.
namespace Splach_Support {

// The main window registers its panel here (nullptr when it goes away). The panel is shown over
// its parent widget, at that widget's current size.
void setIntroPanel(IntroCon *panel);
IntroCon *IntroPanel();

// The intro view, and the About view, on the main window's panel. Nothing without a panel.
void ShowSplash();
void ShowAbout();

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
