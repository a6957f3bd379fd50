#pragma once

#include "ZorControl/general/web/WebView.h"

#include <QSize>
#include <QString>
#include <QUrl>
#include <QWidget>

#include <memory>
#include <optional>

namespace ZorControl {
class TZorWebBrowser;
}

namespace L1Login {

// The password-retrieval page: "找回密码"/"找回密码" of "WebInfo.txt", the
// comma-separated address, client height and client width.
struct TRetrievePage {
    static constexpr int DefaultHeight = 504;
    static constexpr int DefaultWidth = 744;

    QString address;  // trimmed
    int height = DefaultHeight;
    int width = DefaultWidth;
};
// Exactly three items, or none; a size that is not a positive integer takes
// its default, a larger one than ZorControl::MaxPageWindowSide that bound.
std::optional<TRetrievePage> RetrievePageOf(const QString& value);
// None without the file or the key.
std::optional<TRetrievePage> ReadRetrievePage();

// The password-retrieval window: the configured page of the account site, at
// its configured size. A link that leads to a login, a sign-up, the site's
// script library or the site's home page closes it.
class TRetrievePawFm : public QWidget {
public:
    static constexpr QSize ClientSize{768, 472};

    // view: the web view to use; MakeWebView's when none is given.
    explicit TRetrievePawFm(QWidget* parent = nullptr, std::unique_ptr<ZorControl::IWebView> view = nullptr);
    ~TRetrievePawFm() override;

    // The home page of the account site: the scheme, host and port of the
    // configured address with the path "/"; empty while unconfigured.
    const QUrl& SiteRoot() const { return FSiteRoot; }

private:
    void DocumentComplete();
    void DocumentClick(const ZorControl::TPageClick& click);
    bool LeavesRetrieval(const QString& href) const;

    ZorControl::TZorWebBrowser* YTWebBrowser;
    QUrl FSiteRoot;
};

}  // namespace L1Login
