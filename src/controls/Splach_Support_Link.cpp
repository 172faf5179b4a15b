// The product's web page: where its address is set and how it is opened.
#include "controls/Splach_Support_Link.h"

#include "core/app/Session.h"
#include "core/files/CorvanelIni.h"

#include <QDesktopServices>

namespace Splach_Support {

QString ProductPageSettingsFile()
{
    return CorvanelIni::path();
}

namespace {

// A setting of the [About] section as written (an address with commas too), trimmed; empty when
// the file is missing or is no settings file.
QString AboutSetting(const QString &key)
{
    return CorvanelIni::text(QStringLiteral("About/") + key).trimmed();
}

} // namespace

QString ProductPage()
{
    return AboutSetting(QStringLiteral("ProductPage"));
}

QString HelpPage()
{
    return AboutSetting(QStringLiteral("HelpPage"));
}

QUrl WebPageUrl(const QString &address)
{
    const QString text = address.trimmed();
    if (text.isEmpty())
        return QUrl();
    const QUrl url(text, QUrl::StrictMode);
    // Only web pages: a setting must not make a click start some other handler.
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) || url.host().isEmpty())
        return QUrl();
    return url;
}

void OpenWebPage(const QUrl &url)
{
    if (!url.isValid())
        return;
    if (const auto &open = session().splash.openWebPage)
        open(url);
    else
        QDesktopServices::openUrl(url);
}

void setWebPageOpener(std::function<void(const QUrl &)> opener) { session().splash.openWebPage = std::move(opener); }

} // namespace Splach_Support
