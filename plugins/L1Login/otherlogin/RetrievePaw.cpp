/*
 * Shows the configured page in a frameless-margin browser that fills a fixed-size window, and
 * closes the window when a clicked link leaves the retrieval steps. The constructor reads the
 * page's address and size once and derives from the address the home page that clicks are later
 * compared with. Each finished load hides the scroll bars again, and each click on an "a" element
 * is tested against that home page and a few marker words. Without a configured page the window
 * opens empty at its own default size.
 */
#include "L1Login/otherlogin/RetrievePaw.h"

#include "L1Login/datamodule/LoginFiles.h"

#include "ZorControl/general/web/WebSafety.h"
#include "ZorControl/general/web/ZorWebBrowser.h"

#include "classlib/StringList.h"

#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace L1Login {
namespace {

const QString RetrieveName = QStringLiteral("找回密码");

// "600" gives 600; "0", "-5", "abc" and an empty item give def, since toInt fails or the value is
// not positive.
int sideOr(const QString& item, int def)
{
    bool ok = false;
    const int value = item.trimmed().toInt(&ok);
    return ok && value > 0 ? std::min(value, ZorControl::MaxPageWindowSide) : def;
}

// fromUserInput also accepts an address without a scheme and supplies one. An address without a
// host gives an empty URL, which turns the home page comparison off.
QUrl siteRootOf(const QString& address)
{
    const QUrl url = QUrl::fromUserInput(address);
    if (url.host().isEmpty())
        return {};
    QUrl root;
    root.setScheme(url.scheme());
    root.setHost(url.host());
    root.setPort(url.port());
    root.setPath(QStringLiteral("/"));
    return root;
}

// "http://host" is the home page "http://host/".
QUrl withRootPath(QUrl url)
{
    if (url.path().isEmpty())
        url.setPath(QStringLiteral("/"));
    return url;
}

}  // namespace

std::optional<TRetrievePage> RetrievePageOf(const QString& value)
{
    // The height comes before the width here, while QSize takes the width first.
    const QStringList items = classlib::fromStrictDelimitedText(value);
    if (items.size() != 3)
        return std::nullopt;
    return TRetrievePage{items[0].trimmed(), sideOr(items[1], TRetrievePage::DefaultHeight),
                         sideOr(items[2], TRetrievePage::DefaultWidth)};
}

std::optional<TRetrievePage> ReadRetrievePage()
{
    const auto webInfo = OpenConfigIni(QStringLiteral("WebInfo.txt"));
    if (!webInfo)
        return std::nullopt;
    return RetrievePageOf(webInfo->readString(RetrieveName, RetrieveName, QString()));
}

TRetrievePawFm::TRetrievePawFm(QWidget* parent, std::unique_ptr<ZorControl::IWebView> view)
    : QWidget(parent, Qt::Dialog | Qt::WindowStaysOnTopHint),
      YTWebBrowser(new ZorControl::TZorWebBrowser(this, std::move(view)))
{
    setWindowTitle(RetrieveName);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(YTWebBrowser);
    ZorControl::IWebView& page = YTWebBrowser->View();
    // The site's steps lead on inside the window; the links that leave them close it.
    page.setLinkHandler(nullptr);
    page.setLoadedHandler([this](bool) { DocumentComplete(); });
    page.setClickSink({}, [this](const ZorControl::TPageClick& click) { DocumentClick(click); });
    QSize size = ClientSize;
    if (const std::optional<TRetrievePage> configured = ReadRetrievePage()) {
        YTWebBrowser->Navigate(configured->address);
        FSiteRoot = siteRootOf(configured->address);
        size = {configured->width, configured->height};
    }
    // The size is set before the move, because the centring reads rect().
    setFixedSize(size);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

TRetrievePawFm::~TRetrievePawFm() = default;

void TRetrievePawFm::DocumentComplete()
{
    YTWebBrowser->View().setScrollBarsVisible(false);
}

void TRetrievePawFm::DocumentClick(const ZorControl::TPageClick& click)
{
    if (click.tag == u"a" && LeavesRetrieval(click.href.trimmed()))
        close();
}

// A relative link is compared with the home page as the page resolves it.
bool TRetrievePawFm::LeavesRetrieval(const QString& href) const
{
    // An empty link would resolve to the current page, which on the home page would count as
    // leaving.
    if (href.isEmpty())
        return false;
    if (href.contains(u"login") || href.contains(u"register") || href.contains(u"javascript:jwLib"))
        return true;
    // The whole URL must match, so a link to the same host with another path or a query keeps the
    // window open.
    return !FSiteRoot.isEmpty() && withRootPath(YTWebBrowser->View().url().resolved(QUrl(href))) == FSiteRoot;
}

}  // namespace L1Login
