// The web window on a view without an engine: the page's links as its
// caption takes them, its title band, its XML helpers, the page it shows and
// the downloads it leaves behind.
#include "QMXSYShare/download/YJBGDownProc.h"
#include "QMXSYShare/web/QmxWeb.h"

#include "../QmxTestSupport.h"
#include "FakeWebView.h"
#include "TestFiles.h"
#include "ThemeFakes.h"

#include "ZorControl/general/panel/QmxPanelUnit.h"

#include <QLabel>
#include <QPointer>

#include <gtest/gtest.h>

namespace {

using namespace QMXSYShare;
using qmxtest::waitUntil;

// Builds the window on a fake view, with fake theme, services, desktop and message boxes around
// it. The tests drive it by offering links through page and read the outcome from the recorders.
class QmxWebTest : public ::testing::Test {
protected:
    QmxWebTest()
    {
        // The picture's size is its mark: the title test recognises the picture by 300 by 28.
        theme->images->sizes.insert(QStringLiteral("QMX_GridCaptionBK"), QSize(300, 28));
        palettehub::ColorThemeServices.set(theme);
        // Makes the test server the place reports may come from; a report of another host is
        // refused.
        work.setReportBase(web.base());
        auto view = std::make_unique<FakeWebView>();
        // The pointer and the record are taken before the view is moved into the window, which
        // owns it from then on.
        page = view.get();
        record = view->record();
        window = new TFrmQmxWeb(nullptr, std::move(view));
    }
    ~QmxWebTest() override
    {
        // The window goes while the theme, the services and the work folder are still there. Tests
        // that closed or freed it leave a null pointer here, and deleting that does nothing.
        delete window;
        palettehub::ColorThemeServices.reset();
    }

    std::shared_ptr<themefakes::FakeTheme> theme = std::make_shared<themefakes::FakeTheme>();
    qmxtest::WorkFolder work;
    qmxtest::WebServer web;
    qmxtest::DesktopRecorder desktop;
    qmxtest::MessageBoxes boxes;
    std::shared_ptr<qmxtest::CurrentCode> codes = std::make_shared<qmxtest::CurrentCode>(QStringLiteral("600000"));
    std::shared_ptr<servicefakes::RecordingAddressServices> addresses =
        std::make_shared<servicefakes::RecordingAddressServices>();
    // Members are initialised in the order they are declared, so codes and addresses must stand
    // above the holders that assign them.
    servicefakes::Assigned<ZorPlugInterface::ICodeNumServices> codesAssigned{ZorPlugInterface::CodeNumServices, codes};
    servicefakes::Assigned<ZorPlugInterface::IAddressServices> addressesAssigned{ZorPlugInterface::AddressServices,
                                                                                addresses};
    FakeWebView* page = nullptr;
    // Shared with the view, so a test can still read it once the window and its view are gone.
    std::shared_ptr<FakeWebView::Record> record;
    // A QPointer turns null by itself when the window is destroyed, which is how the tests see
    // that it went.
    QPointer<TFrmQmxWeb> window;
};

// In a report window the report is downloaded into YJBG and opened, and the
// page still follows the link.
TEST_F(QmxWebTest, AReportLinkDownloadsTheReportAndIsFollowed)
{
    web.serve(QStringLiteral("/YJBG/2024/r7.pdf"), "%PDF-1.4 r7");
    window->setWindowTitle(QStringLiteral("最新研究报告"));
    // The report's address is written with backslashes, as the pages may do; the request must
    // still reach the server as "/YJBG/2024/r7.pdf".
    const QUrl link(QStringLiteral("http://pages.cn/list.htm@SecuCode@") + web.base() + QStringLiteral("YJBG\\2024\\r7.pdf"));
    // offer answers true when the page may go on to the link and false when the window cancelled
    // it.
    EXPECT_TRUE(page->offer(link));
    ASSERT_EQ(window->DownForms().Count(), 1);
    const TDownProc& download = window->DownForms().Form(0);
    EXPECT_EQ(download.URL, web.base() + QStringLiteral("YJBG/2024/r7.pdf"));
    // Only the file name is kept below YJBG: the folder 2024 of the address doesn't appear in the
    // local path.
    EXPECT_EQ(download.FileName, work.path(QStringLiteral("YJBG/r7.pdf")));
    // The transfer goes on after offer returns. The report is opened once it has arrived, so the
    // file is read only after this wait.
    ASSERT_TRUE(waitUntil([&] { return !desktop.opened.isEmpty(); }));
    EXPECT_EQ(testsupport::readFile(work.path(QStringLiteral("YJBG/r7.pdf"))), "%PDF-1.4 r7");
    EXPECT_TRUE(codes->madeCurrent.isEmpty());
}

// Three reports are refused: one of another host, an .exe, and a name whose "%20" has been decoded
// to a space by the time the download sees it. The page follows the link in each case, because a
// refused download doesn't cancel the navigation.
TEST_F(QmxWebTest, AReportOfAnotherHostOrOfNoDocumentTypeIsRefused)
{
    window->setWindowTitle(QStringLiteral("相关研究报告"));
    for (const QString& report : {QStringLiteral("http://evil.example.com/YJBG/r7.pdf"),
                                  web.base() + QStringLiteral("YJBG/tool.exe"), web.base() + QStringLiteral("YJBG/a%20b.pdf")})
        EXPECT_TRUE(page->offer(QUrl(QStringLiteral("http://pages.cn/a@SecuCode@") + report)));
    // A request that must not come can't be waited for, so the test gives it time to show up
    // before looking.
    qmxtest::pause(std::chrono::milliseconds(100));
    EXPECT_TRUE(web.requested.isEmpty());
    EXPECT_TRUE(desktop.opened.isEmpty());
    // The refusal reaches the log.
    EXPECT_TRUE(work.logged(QStringLiteral("QMXShare.bpl->YJBGDownProc->DoDownFile1 发生错误!错误信息:report ")));
}

// The last six characters decide: "code=000001" gives 000001 and so 1000001, 000000 is no stock,
// and "news.htm" ends in "ws.htm". The first two links are cancelled and the last two followed, so
// exactly two codes are recorded, in the order offered.
TEST_F(QmxWebTest, InOtherWindowsAStockLinkOpensItsRatingPageInstead)
{
    window->setWindowTitle(QStringLiteral("个股新闻"));
    EXPECT_FALSE(page->offer(QUrl(QStringLiteral("http://pages.cn/stock/600036"))));
    EXPECT_FALSE(page->offer(QUrl(QStringLiteral("http://pages.cn/stock?code=000001"))));
    EXPECT_TRUE(page->offer(QUrl(QStringLiteral("http://pages.cn/stock/000000"))));
    EXPECT_TRUE(page->offer(QUrl(QStringLiteral("http://pages.cn/news.htm"))));
    EXPECT_EQ(codes->madeCurrent, (QStringList{QStringLiteral("600036"), QStringLiteral("1000001")}));
    EXPECT_EQ(addresses->entered, (QStringList{QStringLiteral("个股评测|600036"), QStringLiteral("个股评测|1000001")}));
    EXPECT_EQ(window->DownForms().Count(), 0);
}

TEST_F(QmxWebTest, ANewTitleIsShownTrimmedOnTheThemesTitlePicture)
{
    EXPECT_EQ(window->LblContent->text(), QStringLiteral("没有相关资讯"));
    window->SetTitle(QStringLiteral("  浦发银行研究报告 "));
    EXPECT_EQ(window->LblContent->text(), QStringLiteral("浦发银行研究报告"));
    // SetTitle also hands the theme's picture to the title panel, so its size appears there.
    EXPECT_EQ(window->QmxPanel1->GetTitle().size(), QSize(300, 28));
}

// Nothing provides the file here, so TakeLoadFile answers false and there is no document to
// search. An empty attribute value ends DownloadFile before its message; a value that isn't found
// brings the message with the four names filled in.
TEST_F(QmxWebTest, WithoutACachedFileNoElementIsFoundAndTheUserIsTold)
{
    EXPECT_FALSE(window->TakeLoadFile(QStringLiteral("QMX\\a.xml"), work.path(QStringLiteral("a.xml"))));
    EXPECT_EQ(window->DownloadFile(QStringLiteral("QMX\\a.xml"), work.path(QStringLiteral("a.xml")), QString(),
                                   QStringLiteral("Func"), QStringLiteral("Caption")),
              nullptr);
    // Lets pending events run first, so that a message shown late would be caught.
    qmxtest::settle();
    EXPECT_TRUE(boxes.texts.isEmpty());
    EXPECT_EQ(window->DownloadFile(QStringLiteral("QMX\\a.xml"), work.path(QStringLiteral("a.xml")),
                                   QStringLiteral("机构晨会"), QStringLiteral("Func"), QStringLiteral("Caption")),
              nullptr);
    EXPECT_EQ(boxes.texts, QStringList{QStringLiteral("文件[QMX\\a.xml]格式、或节点名[Func]、或属性名[Caption]、"
                                                      "或属性值[机构晨会] 不正确")});
}

// The window shows modally and goes once it is closed.
TEST_F(QmxWebTest, NavigateShowsAnExistingPageModallyAndTheWindowGoesWhenClosed)
{
    // The constructor doesn't set the global pointer, so the test does, to see the destructor
    // clear it.
    FrmQmxWeb = window;
    const QString page = work.path(QStringLiteral("QMX/page.htm"));
    testsupport::writeFile(page, "<html>研报</html>");
    // Must be arranged before Navigate, which runs the dialog modally and returns only once it is
    // closed.
    messageboxfakes::WhenModal([](QWidget& dialog) { dialog.close(); });
    window->Navigate(page);
    EXPECT_EQ(record->navigated, QList<QUrl>{QUrl::fromLocalFile(page)});
    EXPECT_TRUE(waitUntil([&] { return !window; }));
    EXPECT_EQ(FrmQmxWeb, nullptr);
}

// The window opens even when there is no page to show, so it has to be closed here too. The record
// is read after the window may be gone, which its shared ownership allows.
TEST_F(QmxWebTest, AMissingPageLeavesTheViewEmpty)
{
    messageboxfakes::WhenModal([](QWidget& dialog) { dialog.close(); });
    window->Navigate(work.path(QStringLiteral("QMX/none.htm")));
    EXPECT_TRUE(record->navigated.isEmpty());
}

// Its download windows go with it, each transfer stopped first.
TEST_F(QmxWebTest, FreeingTheWindowStopsItsDownloads)
{
    // The stalled answer keeps the transfer running, so there is something to stop when the window
    // is freed.
    web.stall(QStringLiteral("/YJBG/big.pdf"));
    window->setWindowTitle(QStringLiteral("最新研究报告"));
    page->offer(QUrl(QStringLiteral("http://pages.cn/x@SecuCode@") + web.base() + QStringLiteral("YJBG/big.pdf")));
    ASSERT_EQ(window->DownForms().Count(), 1);
    // Waits until the transfer has its thread and the server has seen the request. Freed earlier,
    // the window might have no connection to drop.
    ASSERT_TRUE(waitUntil([&] { return window->DownForms().Form(0).Thread() && !web.requested.isEmpty(); }));
    FrmQmxWeb = window;
    FreeFrmQmxWeb();
    // FreeFrmQmxWeb deletes at once, so the pointer is null without a wait.
    EXPECT_FALSE(window);
    EXPECT_EQ(FrmQmxWeb, nullptr);
    // The server notices the closed connection a little later. Stopping leaves neither a partial
    // file nor a message.
    EXPECT_TRUE(waitUntil([&] { return web.droppedByClient == 1; }));
    EXPECT_FALSE(QFile::exists(work.path(QStringLiteral("YJBG/big.pdf"))));
    EXPECT_TRUE(boxes.texts.isEmpty());
}

}  // namespace
