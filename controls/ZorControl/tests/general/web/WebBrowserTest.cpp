/*
 * Runs TWebBrowser on a real TTextBrowserView and checks both sides: the fixed answers it gives as
 * a host, and the settings and events it passes to and from the view. Navigate goes through the
 * before-navigate handler first, and only an accepted address is loaded and reported.
 */
#include "ZorControl/general/web/WebBrowser.h"
#include "ZorControl/general/web/detail/TextBrowserView.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

using namespace ZorControl;

namespace {

// The host-page browser on the plain view, with a local page to show.
struct WebBrowserTest : ::testing::Test {
    // EXPECT_TRUE is needed here because the ASSERT macros return from the function, which a
    // constructor does not allow.
    WebBrowserTest()
    {
        QFile file(folder.filePath(QStringLiteral("page.html")));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<p>page</p>");
    }

    QString pagePath() const { return QDir::cleanPath(folder.filePath(QStringLiteral("page.html"))); }

    QTemporaryDir folder;
    // The browser owns the view through the unique_ptr, and this raw pointer only watches it. It
    // must be declared before browser, whose initializer reads it. The null fetcher is enough
    // because only local pages are opened.
    TTextBrowserView* view = new TTextBrowserView(nullptr, nullptr);
    TWebBrowser browser{nullptr, std::unique_ptr<IWebView>(view)};
};

TEST_F(WebBrowserTest, AnswersAsADialogWithoutHelpMenuBorderOrScrollBars)
{
    TDocHostUIInfo info;
    EXPECT_EQ(browser.GetHostInfo(info), S_OK);
    EXPECT_EQ(info.cbSize, 12u);
    EXPECT_EQ(info.dwFlags, 15u);
    EXPECT_EQ(info.dwDoubleClick, 0u);
    EXPECT_EQ(browser.ShowContextMenu(), S_OK);
    TKeyMessage key;
    EXPECT_EQ(browser.TranslateAccelerator(key), S_FALSE);

    EXPECT_EQ(view->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(view->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(view->frameShape(), QFrame::NoFrame);
}

TEST_F(WebBrowserTest, TheWindowsHandlersSeeEveryNavigationAndLoadedPage)
{
    std::vector<QUrl> offered;
    bool allow = false;
    std::vector<bool> loads;
    browser.SetOnBeforeNavigate([&](const QUrl& url) {
        offered.push_back(url);
        return allow;
    });
    browser.SetOnDocumentComplete([&](bool ok) { loads.push_back(ok); });

    browser.Navigate(pagePath());
    EXPECT_TRUE(browser.GetUrl().isEmpty());
    EXPECT_TRUE(loads.empty());

    allow = true;
    browser.Navigate(pagePath());
    // Both attempts are offered, but only the second is loaded, so two offers go with a single
    // load result.
    EXPECT_EQ(offered, (std::vector<QUrl>(2, QUrl::fromLocalFile(pagePath()))));
    EXPECT_EQ(loads, std::vector<bool>{true});
    EXPECT_EQ(browser.GetUrl(), QUrl::fromLocalFile(pagePath()).toString());
}

}  // namespace
