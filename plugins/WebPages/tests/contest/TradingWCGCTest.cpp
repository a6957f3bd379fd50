// The trading-contest page.
#include "WebPagesFakes.h"

#include "WebPages/package/WebPagesAddrPlugInUnit.h"

#include <gtest/gtest.h>

namespace WebPages {
namespace {

TEST(ContestPageKeyTest, TheFirstKeyOfTheListThatTheParameterHoldsWins)
{
    const std::pair<const char*, const char*> cases[] = {
        {"大赛牛股,炒股大赛", "炒股大赛"}, {"看大赛牛人和大赛牛股", "大赛牛股"}, {"大赛牛人", "大赛牛人"},
        {"三人行大赛牛人", "大赛牛人"},    {"三人行", "三人行"},             {"炒股", ""},
        {"", ""},
    };
    for (const auto& [param, key] : cases)
        EXPECT_EQ(ContestPageKey(QString::fromUtf8(param)), QString::fromUtf8(key)) << param;
}

using TradingWCGCTest = webpagesfakes::WebPagesFixture;

TEST_F(TradingWCGCTest, TheContestPageShowsTheConfiguredAddressOfItsKey)
{
    writeConfig(QStringLiteral("WebInfo.txt"), "[炒股大赛]\n炒股大赛=http://127.0.0.1:9101/Site/Contest/Main\n"
                                               "大赛牛股=http://127.0.0.1:9101/Site/Contest/Stocks\n");
    TTradingWCGCAddrItem contest;
    EXPECT_EQ(contest.GetAddressType(), ZorPlugInterface::AT_MainFormPanel);
    EXPECT_FALSE(contest.GetIsWorkState());
    contest.EnterAddress(QStringLiteral("大赛牛股 炒股大赛"));
    ASSERT_TRUE(FrmTradingWCGC);
    EXPECT_TRUE(contest.GetIsWorkState());
    EXPECT_EQ(host->shownFrames, QList<QWidget*>({FrmTradingWCGC.data()}));
    const std::shared_ptr<FakeWebView::Record> record = views.back()->record();
    EXPECT_EQ(record->navigated, QList<QUrl>({QUrl(QStringLiteral("http://127.0.0.1:9101/Site/Contest/Main"))}));

    contest.EnterAddress(QStringLiteral("三人行"));
    EXPECT_EQ(views.size(), 1u) << "the frame is kept";
    EXPECT_EQ(record->navigated.size(), 1) << "no address for 三人行";
    EXPECT_EQ(host->shownFrames.size(), 2);

    contest.LeaveAddress();
    EXPECT_FALSE(contest.GetIsWorkState());
    EXPECT_EQ(record->stops, 1);
}

TEST_F(TradingWCGCTest, WithoutWebInfoTheFrameIsShownWithoutAPage)
{
    QFile::remove(folder_.filePath(QStringLiteral("Config/WebInfo.txt")));
    TTradingWCGCAddrItem contest;
    contest.EnterAddress(QStringLiteral("炒股大赛"));
    ASSERT_TRUE(FrmTradingWCGC);
    EXPECT_EQ(host->shownFrames.size(), 1);
    EXPECT_TRUE(views.back()->record()->navigated.isEmpty());
}

}  // namespace
}  // namespace WebPages
