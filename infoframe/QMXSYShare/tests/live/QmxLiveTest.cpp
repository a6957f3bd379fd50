// The show-more windows and the report download against the data server
// started in the test's process: the framework active and logged in, the
// server replaying a trading day, the current security 600000.
#include "QMXSYShare/download/YJBGDownProc.h"
#include "QMXSYShare/showmore/ShowMoreFormMD.h"
#include "QMXSYShare/web/QmxWeb.h"

#include "../QmxTestSupport.h"
#include "FakeWebView.h"
#include "TestFiles.h"
#include "TestServer.h"
#include "WaitScale.h"

#include "DataServer/market/MarketClock.h"
#include "ZorControl/general/richedit/ZorRichEditUnit.h"
#include "qpl/Control.h"
#include "qpl/Login.h"

#include <QCryptographicHash>
#include <QLabel>

#include <gtest/gtest.h>

namespace {

using namespace QMXSYShare;

// What the login window sends for a password or a machine id.
QString digest(const QString& text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex().toUpper());
}

void replayedDay(dataserver::ServerConfig& config)
{
    QString error;
    auto replay = dataserver::MarketClock::replay(dataserver::TradingCalendar::shipped(), QStringLiteral("2024-06-14"),
                                                  1, &error);
    ASSERT_TRUE(replay) << error.toStdString();
    config.marketClock = *replay;
}

class QmxLiveTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::writeFile(work.path(QStringLiteral("qpl/cfg/qpl.ini")),
                               QStringLiteral("[Server]\nHost=127.0.0.1\nPort=%1\n").arg(server.port()).toUtf8());
        control.SetAppFootPath(work.path(QStringLiteral("qpl/app")));
        control.SetLogFullPath(work.path(QStringLiteral("qpl/log")));
        control.SetCfgFullPath(work.path(QStringLiteral("qpl/cfg")));
        control.SetActive(true);
        ASSERT_NO_FATAL_FAILURE(logIn());
        work.setReportBase(QStringLiteral("http://127.0.0.1:%1/").arg(server.httpPort()));
    }
    void TearDown() override
    {
        login.reset();
        control.SetActive(false);
    }

    void logIn()
    {
        login = std::make_unique<qpl::TQPLLogin>();
        login->SetComponentName(QStringLiteral("QPL_LOGINACTIVE"));
        std::optional<qpl::TDMessage> answer;
        login->SetQPLOnAuthBackEven([&answer](qpl::TQPLCComponent*, const qpl::TDMessage& message) { answer = message; });
        const QString user = QString::fromLatin1(dataserver::test::Active);
        login->Login(user, digest(dataserver::test::passwordOf(user)), false, QStringLiteral("5.2"),
                     digest(QStringLiteral("machine")));
        const bool answered = waitUntil([&] { return answer.has_value(); });
        login->SetQPLOnAuthBackEven({});
        ASSERT_TRUE(answered) << "no answer to the login";
        ASSERT_EQ(qpl::GetUInt32Optional(*answer, QStringLiteral("ErrorCode")), 0u);
    }

    static bool waitUntil(const std::function<bool()>& condition)
    {
        return qmxtest::waitUntil(condition, dataserver::test::Patience * dataserver::test::WaitScale());
    }

    dataserver::test::TestServer server{replayedDay};
    qmxtest::WorkFolder work;
    qmxtest::DesktopRecorder desktop;
    qmxtest::MessageBoxes boxes;
    std::shared_ptr<qmxtest::CurrentCode> codes = std::make_shared<qmxtest::CurrentCode>(QStringLiteral("600000"));
    servicefakes::Assigned<ZorPlugInterface::ICodeNumServices> codesAssigned{ZorPlugInterface::CodeNumServices, codes};
    qpl::TQPLOSGIControl control;
    std::unique_ptr<qpl::TQPLLogin> login;
};

// The company news of 600000: the list fills the grid and the first item's
// text shows below it without a click.
TEST_F(QmxLiveTest, TheMasterDetailWindowShowsTheListAndTheFirstItemsText)
{
    TFrmShowMoreMD form;
    form.setAttribute(Qt::WA_DeleteOnClose, false);
    form.setWindowTitle(QStringLiteral("公司新闻动态"));
    form.Key = QStringLiteral("更多新闻动态");
    form.FileName = QStringLiteral("QMX\\GGPC\\XWDT\\600000\\More\\XWDT.dat");
    form.FMoreType = TMoreFormType::mftGGPCDynaNews;
    form.show();
    ASSERT_TRUE(waitUntil([&] { return !form.Rerx1->toPlainText().isEmpty(); }));
    const TStringGrid& grid = *form.sgrdShowMore;
    ASSERT_GT(grid.GetRowCount(), 1);
    EXPECT_EQ(grid.GetCells(0, 1), QStringLiteral("01"));
    EXPECT_FALSE(grid.GetCells(1, 1).trimmed().isEmpty());
    EXPECT_TRUE(QDate::fromString(grid.GetCells(2, 1).left(10), Qt::ISODate).isValid()) << grid.GetCells(2, 1).toStdString();
    EXPECT_EQ(form.LblContent->text(), grid.GetCells(1, 1).trimmed());
    EXPECT_EQ(form.DetailFile(1), QStringLiteral("QMX\\GGPC\\XWDT\\600000\\More\\%1.dat").arg(grid.GetCells(3, 1)));
}

// A morning-meeting report is downloaded from the server's report address
// into YJBG and opened; the same report from another host is refused.
TEST_F(QmxLiveTest, AReportLinkDownloadsTheServedPdfAndAForeignHostIsRefused)
{
    TFrmShowMore list;
    list.setAttribute(Qt::WA_DeleteOnClose, false);
    list.setWindowTitle(QStringLiteral("机构晨会"));
    list.Key = QStringLiteral("机构晨会");
    list.FileName = QStringLiteral("QMX\\FWSY_New\\MoreList.xml");
    list.show();
    ASSERT_TRUE(waitUntil([&] { return !list.sgrdShowMore->GetCells(3, 1).isEmpty(); }));
    const QString link = list.sgrdShowMore->GetCells(3, 1);
    ASSERT_TRUE(link.endsWith(QStringLiteral(".pdf"))) << link.toStdString();
    bool canSelect = true;
    list.sgrdShowMore->GetOnHotClick()(list.sgrdShowMore, 1, 1, canSelect);
    ASSERT_TRUE(waitUntil([&] { return !desktop.opened.isEmpty() || !boxes.texts.isEmpty(); }));
    const QString report = work.path(QStringLiteral("YJBG/") + link);
    EXPECT_EQ(desktop.opened, QList<QUrl>{QUrl::fromLocalFile(report)});
    EXPECT_TRUE(testsupport::readFile(report).startsWith("%PDF-"));
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(u'|').toStdString();

    QFile::remove(report);
    auto view = std::make_unique<FakeWebView>();
    FakeWebView* page = view.get();
    TFrmQmxWeb web(nullptr, std::move(view));
    web.setAttribute(Qt::WA_DeleteOnClose, false);
    web.setWindowTitle(QStringLiteral("最新研究报告"));
    page->offer(QUrl(QStringLiteral("http://pages.cn/a@SecuCode@http://localhost:%1/YJBG/%2")
                         .arg(server.httpPort())
                         .arg(link)));
    qmxtest::pause(std::chrono::milliseconds(200));
    EXPECT_FALSE(QFile::exists(report));
    EXPECT_EQ(desktop.opened.size(), 1);
    EXPECT_TRUE(work.logged(QStringLiteral("not on the report server's host")));
}

}  // namespace
